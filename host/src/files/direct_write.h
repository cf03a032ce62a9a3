#pragma once

#include <filesystem>
#include <string_view>

#include "base/result.h"

namespace lumora::files {

// Creates or truncates `path` and writes `bytes` into it. Not through a
// temporary file: a failure part-way can leave the file cut short. A missing
// parent folder is not created.
Status write_whole_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace lumora::files
