/*
 * Reads a save argument out of a request header: the raw value is checked, then percent-decoded,
 * then made valid UTF-8. The check has to come before decoding, because decoded bytes may well lie
 * outside ASCII.
 */
#include "files/header_args.h"

#include "base/os_error.h"

namespace lumora::files {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_header_text(std::string_view value) {
  for (char c : value) {
    const auto b = static_cast<unsigned char>(c);
    if (b != '\t' && (b < 0x20 || b > 0x7E)) return false;
  }
  return true;
}

}  // namespace

std::string percent_decode_lenient(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Two characters must follow the percent sign, so "50%" and "5%2" stay as they are, while
    // "%41" gives 4 * 16 + 1 = 65, the letter A.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hex_value(text[i + 1]);
      const int lo = hex_value(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        // Skips the two digits; the loop's own step passes the percent sign.
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string header_argument(const std::map<std::string, std::string>& headers, const std::string& name) {
  auto it = headers.find(name);
  if (it == headers.end() || !is_header_text(it->second)) return {};
  return lossy_utf8(percent_decode_lenient(it->second));
}

}  // namespace lumora::files
