#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"

// UTF-8 and the UTF-16 of the Win32 API, and Win32 errors as the host's.
namespace lumora::win32 {

// Invalid UTF-8 becomes U+FFFD; never throws.
std::wstring wide(std::string_view utf8);
// A lone surrogate becomes U+FFFD; never throws.
std::string utf8(std::wstring_view text);

// "<path>: <the system's message>", with the errno value that names the
// same failure (ENOSPC for a full disk, EACCES for a refusal…).
Error error(const std::filesystem::path& path, unsigned long code);
int errno_of(unsigned long code);

}  // namespace lumora::win32
