/*
 * Scans the text once, stepping over strings whole, and checks each run of number characters
 * against the grammar before overwriting it in a copy. The copy keeps the input's length, so
 * offsets found in `json` also hold in `out`.
 */
#include "json/plain_numbers.h"

namespace lumora {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_number_char(char c) { return is_digit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, the whole of `token`.
bool follows_grammar(std::string_view token) {
  size_t i = 0;
  const size_t n = token.size();
  auto digits = [&] {
    const size_t start = i;
    while (i < n && is_digit(token[i])) ++i;
    return i > start;
  };
  if (i < n && token[i] == '-') ++i;
  // A leading zero stands alone: for `01` the scan stops at 1, short of the length 2, and the
  // token is rejected.
  if (i < n && token[i] == '0') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < n && token[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < n && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == n;
}

}  // namespace

std::optional<std::string> with_plain_numbers(std::string_view json) {
  std::optional<std::string> out;
  size_t i = 0;
  while (i < json.size()) {
    const char c = json[i];
    if (c == '"') {
      // Skip the string: a backslash always takes the character after it.
      for (++i; i < json.size() && json[i] != '"'; ++i) {
        if (json[i] == '\\') ++i;
      }
      ++i;
      continue;
    }
    if (c != '-' && !is_digit(c)) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < json.size() && is_number_char(json[i])) ++i;
    const std::string_view token = json.substr(start, i - start);
    if (!follows_grammar(token)) continue;
    if (!out) out.emplace(json);
    // `-12.5` becomes `0` and four spaces; a token is never empty here, so the count cannot wrap.
    out->replace(start, token.size(), "0" + std::string(token.size() - 1, ' '));
  }
  return out;
}

}  // namespace lumora
