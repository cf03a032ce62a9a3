#pragma once

#include "base/result.h"
#include "commands/args.h"
#include "commands/call.h"
#include "files/file_services.h"

// What the system's own programs do for the student: the browser and the
// file manager.
namespace lumora::files {

// Opens an https address, in its normalised form, in the default browser;
// "bad_url" for anything that does not parse or is not https.
Reply open_url(const FileServices& services, const Args& args);

// Opens the data directory (created if missing) in the file manager.
Reply open_data_dir(const FileServices& services, const Args& args);

// Shows a file selected in its folder. The path is not checked; a failure
// answers the file manager's error text.
void reveal(const FileServices& services, const Call& call, Respond respond);

}  // namespace lumora::files
