#include "json/lone_surrogates.h"

namespace lumora {

namespace {

// The code unit of the four hex digits at `at`, or -1.
int code_unit(std::string_view text, size_t at) {
  if (at + 4 > text.size()) return -1;
  int unit = 0;
  for (size_t k = at; k < at + 4; ++k) {
    const char c = text[k];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

bool is_high(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::optional<std::string> replace_lone_surrogate_escapes(std::string_view json) {
  std::optional<std::string> out;
  // Backslashes only stand outside strings in text that is invalid anyway,
  // so escapes are found without tracking strings.
  for (size_t i = 0; i + 1 < json.size(); ++i) {
    if (json[i] != '\\') continue;
    if (json[i + 1] != 'u') {
      ++i;  // a two-character escape such as \\ or \"
      continue;
    }
    const int unit = code_unit(json, i + 2);
    if (!is_high(unit) && !is_low(unit)) {
      ++i;
      continue;
    }
    if (is_high(unit) && json.substr(i + 6, 2) == "\\u" && is_low(code_unit(json, i + 8))) {
      i += 11;  // a whole pair
      continue;
    }
    if (!out) out.emplace(json);
    out->replace(i, 6, "\\ufffd");
    i += 5;
  }
  return out;
}

}  // namespace lumora
