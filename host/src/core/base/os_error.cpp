/*
 * Builds file errors that keep the system's error number beside the text, so callers can test
 * os_errno() without parsing a message.
 */
#include "base/os_error.h"

#include <cstring>

#include "base/os.h"

namespace lumora {

Error os_error(const std::filesystem::path& path, int errno_value) {
  return fail(path_text(path) + ": " + std::strerror(errno_value)).with_os_errno(errno_value);
}

Error os_error(const std::filesystem::path& path, const std::error_code& code) {
  Error error = fail(path_text(path) + ": " + code.message());
  // Codes from other categories are not system error numbers, so os_errno() stays 0 for them.
  return code.category() == std::generic_category() || code.category() == std::system_category()
             ? std::move(error).with_os_errno(code.value())
             : error;
}

std::string path_text(const std::filesystem::path& path) { return os::path_to_utf8(path); }

}  // namespace lumora
