// save_bytes header arguments: whatever the page sends, the decoded value is
// valid UTF-8 and decoding never crashes.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "files/save_export.h"
#include "base/os_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string value(reinterpret_cast<const char*>(data), size);
  const std::map<std::string, std::string> headers = {{"x-name", value}};
  if (!lumora::is_valid_utf8(lumora::files::header_argument(headers, "x-name"))) std::abort();
  (void)lumora::files::percent_decode_lenient(value);
  return 0;
}
