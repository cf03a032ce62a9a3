// A centre's answer body, in whatever bytes and charset, decodes to valid UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "centre/charset.h"
#include "base/os_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the declared charset, the rest is the body.
  static const char* kTypes[] = {"application/json", "application/json; charset=utf-8",
                                 "application/json; charset=UTF-16LE", "text/plain; charset=utf-16be",
                                 "application/json; charset=windows-1251", "application/json; charset=iso-8859-1",
                                 "application/json; charset=\"koi8-r\"", "application/json; charset=nonsense"};
  const std::string_view type = kTypes[data[0] % (sizeof kTypes / sizeof *kTypes)];
  const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
  if (!lumora::is_valid_utf8(lumora::centre::decode_body(body, type))) std::abort();
  if (!lumora::is_valid_utf8(lumora::centre::charset_label(body))) {
    // a label is read out of a header; it may echo bytes, but never crash
  }
  return 0;
}
