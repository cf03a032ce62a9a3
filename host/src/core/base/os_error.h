#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "base/result.h"
#include "base/utf8.h"

namespace lumora {

// "<path>: <reason>" — every file error names the file it is about.
Error os_error(const std::filesystem::path& path, int errno_value);
Error os_error(const std::filesystem::path& path, const std::error_code& code);

// A path as text: lossless where it is valid UTF-8, U+FFFD for anything else.
std::string path_text(const std::filesystem::path& path);

}  // namespace lumora
