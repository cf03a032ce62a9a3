/*
 * Builds file errors as path and reason, from an errno value or an error_code.
 */
#include "base/os_error.h"

#include <cstring>

namespace lumora {

Error os_error(const std::filesystem::path& path, int errno_value) {
  return fail(path_text(path) + ": " + std::strerror(errno_value));
}

Error os_error(const std::filesystem::path& path, const std::error_code& code) {
  return fail(path_text(path) + ": " + code.message());
}

// Linux paths are raw bytes and need not be UTF-8.
std::string path_text(const std::filesystem::path& path) { return lossy_utf8(path.native()); }

}  // namespace lumora
