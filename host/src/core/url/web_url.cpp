/*
 * Turns the text of an address into normalised parts and joins them back into text. parse_web_url
 * reads the scheme and, if kSpecial lists it, moves one index through authority, path, query and
 * fragment, each step starting where the last one stopped. parse_host sends bracketed text to
 * parse_ipv6; other names are decoded and made ASCII before it chooses between IPv4 and a domain.
 * A step that fails returns an empty optional, which ends the whole parse. href does no encoding,
 * because the parts were encoded while parsing.
 */
#include "url/web_url.h"

#include <idn2.h>

#include <array>
#include <cstdio>
#include <vector>

#include "base/os_error.h"

namespace lumora::url {

namespace {

struct SpecialScheme {
  std::string_view name;
  uint16_t port;
};
// An entry here makes parse_web_url read the whole address and is_special answer true; the rest of
// an unlisted scheme stays unread in `opaque`. The port is the default that parse_web_url leaves
// out of its result.
constexpr SpecialScheme kSpecial[] = {
    {"http", 80}, {"https", 443}, {"ws", 80}, {"wss", 443}, {"ftp", 21}};

const SpecialScheme* special_scheme(std::string_view scheme) {
  for (const auto& s : kSpecial) {
    if (s.name == scheme) return &s;
  }
  return nullptr;
}

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

int hex_value(char c) {
  if (is_digit(c)) return c - '0';
  c = to_lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The percent-encode sets, over bytes of UTF-8; every byte above 0x7E and
// every C0 control is always encoded.
enum class EncodeSet { kFragment, kSpecialQuery, kPath, kUserinfo };

bool in_set(unsigned char b, EncodeSet set) {
  if (b < 0x20 || b > 0x7E) return true;
  const auto has = [b](std::string_view chars) { return chars.find(static_cast<char>(b)) != std::string_view::npos; };
  switch (set) {
    case EncodeSet::kFragment: return has(" \"<>`");
    case EncodeSet::kSpecialQuery: return has(" \"#<>'");
    case EncodeSet::kPath: return has(" \"#<>?`{}");
    case EncodeSet::kUserinfo: return has(" \"#<>?`{}/:;=@[\\]^|");
  }
  return false;
}

// "%" is in none of the sets, so escapes already present are kept: "a b%20c" becomes "a%20b%20c".
// Bytes are taken unsigned so that the shift gives an index from 0 to 15; 0xC3 becomes "%C3".
void append_encoded(std::string& out, std::string_view text, EncodeSet set) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (in_set(b, set)) {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += c;
    }
  }
}

// Decodes in a single pass, so "%2541" becomes "%41" and not "A". A "%" without two hex digits
// after it stays as it is.
std::string percent_decode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The parts point into `text`, which must outlive them. There is always at least one part, even
// for empty text, so callers may use back() unchecked; "a..b" gives an empty part in the middle.
std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(sep, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// One IPv4 part: decimal, 0x hexadecimal or 0-prefixed octal.
std::optional<uint64_t> ipv4_number(std::string_view part) {
  if (part.empty()) return std::nullopt;
  int radix = 10;
  if (part.size() >= 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X')) {
    part.remove_prefix(2);
    radix = 16;
  } else if (part.size() >= 2 && part[0] == '0') {
    part.remove_prefix(1);
    radix = 8;
  }
  // Only a bare "0x" gets here with nothing left, and it counts as zero.
  if (part.empty()) return 0;
  uint64_t value = 0;
  for (char c : part) {
    const int digit = hex_value(c);
    if (digit < 0 || digit >= radix) return std::nullopt;
    value = value * radix + static_cast<uint64_t>(digit);
    // The cap is above the largest limit parse_ipv4 tests (2^32) and small enough that the next
    // multiplication by 16 fits in 64 bits, so a long run of digits cannot wrap round to a valid
    // address.
    if (value > 0xFFFFFFFFull * 256) value = 0xFFFFFFFFull * 256;  // too large either way
  }
  return value;
}

bool ends_in_a_number(std::string_view host) {
  auto parts = split(host, '.');
  if (parts.back().empty()) {
    if (parts.size() == 1) return false;
    parts.pop_back();
  }
  const std::string_view last = parts.back();
  if (!last.empty() && last.find_first_not_of("0123456789") == std::string_view::npos) return true;
  return ipv4_number(last).has_value();
}

std::optional<std::string> parse_ipv4(std::string_view host) {
  auto parts = split(host, '.');
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  if (parts.size() > 4) return std::nullopt;
  std::vector<uint64_t> numbers;
  for (auto part : parts) {
    auto n = ipv4_number(part);
    if (!n) return std::nullopt;
    numbers.push_back(*n);
  }
  for (size_t i = 0; i + 1 < numbers.size(); ++i) {
    if (numbers[i] > 255) return std::nullopt;
  }
  // The last part fills all the bytes the earlier ones leave. "127.1" has two numbers, so the last
  // may go up to 2^24 - 1, and 1 + (127 << 24) prints as 127.0.0.1. With four parts the limit is
  // 256.
  const uint64_t limit = 1ull << (8 * (5 - numbers.size()));
  if (numbers.back() >= limit) return std::nullopt;
  uint64_t address = numbers.back();
  for (size_t i = 0; i + 1 < numbers.size(); ++i) address += numbers[i] << (8 * (3 - i));
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", unsigned((address >> 24) & 255),
                unsigned((address >> 16) & 255), unsigned((address >> 8) & 255), unsigned(address & 255));
  return std::string(text);
}

std::optional<std::string> parse_ipv6(std::string_view input) {
  std::array<uint16_t, 8> address{};
  size_t piece = 0;
  std::optional<size_t> compress;
  size_t i = 0;
  // Reading past the end gives NUL, which is neither a hex digit, a colon nor a dot, so the loops
  // below stop without bounds checks of their own.
  const auto at = [&](size_t k) { return k < input.size() ? input[k] : '\0'; };
  if (at(0) == ':') {
    if (at(1) != ':') return std::nullopt;
    i = 2;
    compress = ++piece;
  }
  while (i < input.size()) {
    if (piece == 8) return std::nullopt;
    if (input[i] == ':') {
      if (compress) return std::nullopt;
      ++i;
      // "::" uses up one piece, left at zero, and `compress` is the index where the pieces after
      // it begin. With seven pieces already read, "::" may still end the address, but one more
      // piece is refused.
      compress = ++piece;
      continue;
    }
    unsigned value = 0;
    size_t length = 0;
    while (length < 4 && hex_value(at(i)) >= 0) {
      value = value * 16 + static_cast<unsigned>(hex_value(at(i)));
      ++i;
      ++length;
    }
    if (at(i) == '.') {
      // An IPv4 address in the last two pieces.
      if (length == 0) return std::nullopt;
      // The digits were read as hexadecimal before the dot showed up, so step back and read them
      // again as decimal.
      i -= length;
      if (piece > 6) return std::nullopt;
      int numbers_seen = 0;
      while (i < input.size()) {
        int ipv4_piece = -1;
        if (numbers_seen > 0) {
          if (input[i] == '.' && numbers_seen < 4) ++i; else return std::nullopt;
        }
        if (!is_digit(at(i))) return std::nullopt;
        while (is_digit(at(i))) {
          const int digit = at(i) - '0';
          if (ipv4_piece == -1) ipv4_piece = digit;
          else if (ipv4_piece == 0) return std::nullopt;
          else ipv4_piece = ipv4_piece * 10 + digit;
          if (ipv4_piece > 255) return std::nullopt;
          ++i;
        }
        address[piece] = static_cast<uint16_t>(address[piece] * 0x100 + ipv4_piece);
        ++numbers_seen;
        if (numbers_seen == 2 || numbers_seen == 4) ++piece;
      }
      if (numbers_seen != 4) return std::nullopt;
      break;
    }
    if (at(i) == ':') {
      ++i;
      // A single colon may not end the address: "1:" is refused, while "1::" still has its second
      // colon to read on the next turn.
      if (i >= input.size()) return std::nullopt;
    } else if (i < input.size()) {
      return std::nullopt;
    }
    address[piece++] = static_cast<uint16_t>(value);
  }
  if (compress) {
    // Moves the pieces read after "::" to the end, last one first, and leaves zeros in the gap.
    // For "::1" the 1 stands at index 1 with `compress` 1 and `piece` 2, so one swap takes it to
    // index 7.
    size_t swaps = piece - *compress;
    piece = 7;
    while (piece != 0 && swaps > 0) {
      std::swap(address[piece], address[*compress + swaps - 1]);
      --piece;
      --swaps;
    }
  } else if (piece != 8) {
    return std::nullopt;
  }

  // Serialise, compressing the first longest run of two or more zero pieces.
  size_t best_start = 8, best_length = 1;
  for (size_t start = 0; start < 8;) {
    size_t end = start;
    while (end < 8 && address[end] == 0) ++end;
    // Starting from a best length of 1 leaves a single zero written out, and the strict comparison
    // keeps the first of equal runs. 1:0:0:2:0:0:0:3 is written as [1:0:0:2::3].
    if (end - start > best_length) {
      best_start = start;
      best_length = end - start;
    }
    start = end == start ? start + 1 : end;
  }
  std::string out = "[";
  bool ignore0 = false;
  for (size_t k = 0; k < 8; ++k) {
    if (ignore0 && address[k] == 0) continue;
    ignore0 = false;
    if (k == best_start) {
      // The piece before the run has already written its own colon, so one more completes "::"; at
      // the start both are needed.
      out += k == 0 ? "::" : ":";
      ignore0 = true;
      continue;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "%x", address[k]);
    out += hex;
    if (k != 7) out += ':';
  }
  return out + "]";
}

bool is_forbidden_domain_byte(unsigned char b) {
  if (b <= 0x20 || b == 0x7F) return true;
  return std::string_view("#%/:<>?@[\\]^|").find(static_cast<char>(b)) != std::string_view::npos;
}

std::optional<std::string> domain_to_ascii(const std::string& domain) {
  bool ascii = true;
  for (char c : domain) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  bool punycode = false;
  for (auto label : split(domain, '.')) {
    punycode = punycode || (label.size() >= 4 && to_lower(label[0]) == 'x' && to_lower(label[1]) == 'n' &&
                            label[2] == '-' && label[3] == '-');
  }
  // Plain ASCII names skip idn2 and are only lowered. A label starting with "xn--" is ASCII too,
  // but still has to go through idn2.
  if (ascii && !punycode) {
    std::string lower = domain;
    for (char& c : lower) c = to_lower(c);
    return lower;
  }
  char* out = nullptr;
  if (idn2_to_ascii_8z(domain.c_str(), &out, IDN2_NONTRANSITIONAL) != IDN2_OK || !out) {
    idn2_free(out);
    return std::nullopt;
  }
  std::string result = out;
  // idn2 allocated `out`, so the text is copied before it is released with idn2's own function.
  idn2_free(out);
  for (char& c : result) c = to_lower(c);
  return result;
}

std::optional<std::string> parse_host(std::string_view input) {
  if (!input.empty() && input.front() == '[') {
    if (input.back() != ']') return std::nullopt;
    return parse_ipv6(input.substr(1, input.size() - 2));
  }
  const std::string domain = lossy_utf8(percent_decode(input));
  // idn2 reads a C string: a NUL would end the name early and let the rest
  // pass unchecked. U+0000 is forbidden in a domain anyway.
  if (domain.find('\0') != std::string::npos) return std::nullopt;
  auto ascii = domain_to_ascii(domain);
  if (!ascii || ascii->empty()) return std::nullopt;
  // Checked after decoding and conversion, because either can bring in such a byte: "a%2Fb" holds
  // a slash only once decoded. "%" is forbidden as well, so a doubly encoded name is refused.
  for (char c : *ascii) {
    if (is_forbidden_domain_byte(static_cast<unsigned char>(c))) return std::nullopt;
  }
  // Tested on the converted name, so digits that were written as escapes are read as an address
  // too.
  if (ends_in_a_number(*ascii)) return parse_ipv4(*ascii);
  return ascii;
}

// Encoded dots count as dots, so "/a/%2e%2e/b" resolves to "/b" just like "/a/../b".
bool is_single_dot(std::string_view s) { return s == "." || s == "%2e" || s == "%2E"; }

bool is_double_dot(std::string_view s) {
  if (s.size() == 2) return s == "..";
  std::string lower(s);
  for (char& c : lower) c = to_lower(c);
  return lower == ".%2e" || lower == "%2e." || lower == "%2e%2e";
}

}  // namespace

bool WebUrl::is_special() const { return special_scheme(scheme) != nullptr; }

std::optional<WebUrl> parse_web_url(std::string_view raw) {
  // Outer C0 controls and spaces go, and tabs and newlines anywhere.
  while (!raw.empty() && static_cast<unsigned char>(raw.front()) <= 0x20) raw.remove_prefix(1);
  while (!raw.empty() && static_cast<unsigned char>(raw.back()) <= 0x20) raw.remove_suffix(1);
  std::string input;
  for (char c : lossy_utf8(raw)) {
    if (c != '\t' && c != '\n' && c != '\r') input += c;
  }

  WebUrl url;
  // There is no base address to resolve against, so text without a scheme, such as "/a", is
  // refused.
  if (input.empty() || !is_alpha(input[0])) return std::nullopt;
  size_t i = 0;
  while (i < input.size() && (is_alpha(input[i]) || is_digit(input[i]) || input[i] == '+' ||
                              input[i] == '-' || input[i] == '.')) {
    url.scheme += to_lower(input[i]);
    ++i;
  }
  if (i >= input.size() || input[i] != ':') return std::nullopt;
  ++i;
  const SpecialScheme* special = special_scheme(url.scheme);
  if (!special) {
    url.opaque = input.substr(i);
    return url;
  }

  while (i < input.size() && (input[i] == '/' || input[i] == '\\')) ++i;
  const size_t authority_end = input.find_first_of("/\\?#", i);
  std::string_view authority = std::string_view(input).substr(i, authority_end - i);
  i = authority_end == std::string::npos ? input.size() : authority_end;

  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
    const std::string_view userinfo = authority.substr(0, at);
    // Only the last "@" ends the credentials; earlier ones are encoded in them.
    const size_t colon = userinfo.find(':');
    // "a@b@host" gives the username "a%40b". Without a colon the whole text is the username and
    // the password stays empty.
    append_encoded(url.username, userinfo.substr(0, colon), EncodeSet::kUserinfo);
    if (colon != std::string_view::npos) {
      append_encoded(url.password, userinfo.substr(colon + 1), EncodeSet::kUserinfo);
    }
    authority.remove_prefix(at + 1);
  }

  bool in_brackets = false;
  size_t port_colon = std::string_view::npos;
  for (size_t k = 0; k < authority.size(); ++k) {
    if (authority[k] == '[') in_brackets = true;
    if (authority[k] == ']') in_brackets = false;
    // Colons inside brackets belong to an IPv6 address: "[::1]:8080" splits at the last one. In
    // "a:1:2" the first colon counts, and "1:2" then fails as a port.
    if (authority[k] == ':' && !in_brackets) {
      port_colon = k;
      break;
    }
  }
  const std::string_view host_text = authority.substr(0, port_colon);
  if (host_text.empty()) return std::nullopt;
  auto host = parse_host(host_text);
  if (!host) return std::nullopt;
  url.host = std::move(*host);
  if (port_colon != std::string_view::npos) {
    const std::string_view port_text = authority.substr(port_colon + 1);
    if (!port_text.empty()) {
      uint32_t port = 0;
      for (char c : port_text) {
        if (!is_digit(c)) return std::nullopt;
        port = port * 10 + static_cast<uint32_t>(c - '0');
        // Testing after each digit keeps `port` from overflowing on long input.
        if (port > 65535) return std::nullopt;
      }
      if (port != special->port) url.port = static_cast<uint16_t>(port);
    }
  }

  // Path: "." and ".." segments resolved, "\" read as "/".
  const size_t path_end = input.find_first_of("?#", i);
  std::string_view path_text = std::string_view(input).substr(i, path_end - i);
  i = path_end == std::string::npos ? input.size() : path_end;
  // The join below puts a slash before each segment, so the leading one is removed here. An empty
  // path still yields one empty segment and becomes "/".
  if (!path_text.empty() && (path_text[0] == '/' || path_text[0] == '\\')) path_text.remove_prefix(1);
  std::vector<std::string> segments;
  size_t start = 0;
  for (;;) {
    const size_t end = path_text.find_first_of("/\\", start);
    const std::string_view segment = path_text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    const bool last = end == std::string_view::npos;
    if (is_double_dot(segment)) {
      // ".." at the root has nothing to remove and is ignored. As the last segment it leaves an
      // empty one behind to keep the closing slash: "/a/b/.." becomes "/a/".
      if (!segments.empty()) segments.pop_back();
      if (last) segments.emplace_back();
    } else if (is_single_dot(segment)) {
      if (last) segments.emplace_back();
    } else {
      std::string encoded;
      append_encoded(encoded, segment, EncodeSet::kPath);
      segments.push_back(std::move(encoded));
    }
    if (last) break;
    start = end + 1;
  }
  for (const auto& segment : segments) url.path += "/" + segment;

  if (i < input.size() && input[i] == '?') {
    const size_t query_end = input.find('#', i);
    // Set even when nothing follows the "?", so that href writes it back; an absent query and an
    // empty one stay distinct. The fragment below works the same way.
    url.query.emplace();
    append_encoded(*url.query, std::string_view(input).substr(i + 1, query_end == std::string::npos ? std::string::npos : query_end - i - 1), EncodeSet::kSpecialQuery);
    i = query_end == std::string::npos ? input.size() : query_end;
  }
  if (i < input.size() && input[i] == '#') {
    url.fragment.emplace();
    append_encoded(*url.fragment, std::string_view(input).substr(i + 1), EncodeSet::kFragment);
  }
  return url;
}

// A password without a username still needs its colon and is written as ":password@".
std::string WebUrl::href() const {
  if (!is_special()) return scheme + ":" + opaque;
  std::string out = scheme + "://";
  if (!username.empty() || !password.empty()) {
    out += username;
    if (!password.empty()) out += ":" + password;
    out += "@";
  }
  out += host;
  if (port) out += ":" + std::to_string(*port);
  out += path;
  if (query) out += "?" + *query;
  if (fragment) out += "#" + *fragment;
  return out;
}

}  // namespace lumora::url
