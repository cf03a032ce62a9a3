#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The single-byte legacy code pages (windows-1251, koi8-r, iso-8859-5…) a
// centre may answer in, decoded by our own tables: the same on every system,
// and no iconv where there is none (Windows).
namespace lumora::centre {

// A label and the characters of bytes 0x80–0xFF in its code page.
struct CodePageLabel {
  const char* label;
  const char16_t* upper_half;
};
extern const CodePageLabel kCodePageLabels[];
extern const size_t kCodePageLabelCount;

// The upper half of the code page with this lower-case label, or nothing.
const char16_t* find_code_page(std::string_view label);

// `bytes` in that code page as UTF-8; a byte it leaves undefined is U+FFFD.
std::string decode_code_page(std::string_view bytes, const char16_t* upper_half);

}  // namespace lumora::centre
