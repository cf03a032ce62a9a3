// A suggested file name is always one that every file system takes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/names.h"
#include "base/os_error.h"

namespace {

size_t scalar_count(const std::string& text) {
  size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name = lumora::files::sanitize_file_name(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (name.empty() || !lumora::is_valid_utf8(name)) std::abort();
  if (scalar_count(name) > lumora::files::kMaxNameChars) std::abort();
  // Cutting at 90 characters may end the name on a space; it never starts with one.
  if (name.front() == ' ') std::abort();
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F || std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos) {
      std::abort();
    }
  }
  return 0;
}
