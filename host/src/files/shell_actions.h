#pragma once

#include <string>

#include "base/result.h"
#include "platform/opener.h"

namespace lumora::files {

// Opens an https address, in its normalised form, in the default browser;
// "bad_url" for anything that does not parse or is not https.
Status open_url(platform::Opener& opener, const std::string& url);

// Opens the data directory (created if missing) in the file manager.
Status open_data_dir(platform::Opener& opener);

}  // namespace lumora::files
