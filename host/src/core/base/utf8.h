#pragma once

#include <string>
#include <string_view>

namespace lumora {

bool is_valid_utf8(std::string_view bytes);
// Replaces every invalid UTF-8 sequence with U+FFFD.
std::string lossy_utf8(std::string_view bytes);
// Appends one Unicode scalar value, encoded as UTF-8.
void append_utf8(char32_t scalar, std::string& out);

}  // namespace lumora
