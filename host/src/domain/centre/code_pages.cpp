/*
 * Turns single-byte text into UTF-8 by table: an exact label match yields a 128-entry upper half,
 * and decoding copies bytes below 0x80 and looks up the rest.
 */
#include "centre/code_pages.h"

#include "base/utf8.h"

namespace lumora::centre {

const char16_t* find_code_page(std::string_view label) {
  for (size_t i = 0; i < kCodePageLabelCount; ++i) {
    if (label == kCodePageLabels[i].label) return kCodePageLabels[i].upper_half;
  }
  return nullptr;
}

std::string decode_code_page(std::string_view bytes, const char16_t* upper_half) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // Byte 0xC0 reads entry 0x40.
    if (b < 0x80) out += c; else append_utf8(upper_half[b - 0x80], out);
  }
  return out;
}

}  // namespace lumora::centre
