/*
 * Turns a response body into UTF-8 text. A byte order mark decides the encoding first, then the
 * charset label from the content type, with UTF-8 when neither settles it. Malformed UTF-8 and
 * UTF-16 come out as U+FFFD instead of failing the call. A caller can first ask for the body as it
 * stands and run the decoder only when that yields nothing, which spares a copy for valid UTF-8.
 */
#include "centre/charset.h"

#include "base/utf8.h"
#include "centre/code_pages.h"

namespace lumora::centre {

namespace {

enum class Encoding { kUtf8, kUtf16Le, kUtf16Be, kOther };

constexpr const char* kReplacement = "\xEF\xBF\xBD";

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool one_of(std::string_view label, std::initializer_list<std::string_view> names) {
  for (auto name : names) {
    if (label == name) return true;
  }
  return false;
}

// Labels as browsers read them: "utf-16" and "unicode" mean little-endian,
// "latin1" and "ascii" mean windows-1252; the single-byte code pages are
// ours (code_pages.h). Anything else is read as UTF-8.
Encoding encoding_of(std::string_view label, const char16_t*& code_page) {
  code_page = nullptr;
  if (label.empty() || one_of(label, {"utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8",
                                      "unicode20utf8", "x-unicode20utf8"})) {
    return Encoding::kUtf8;
  }
  if (one_of(label, {"utf-16le", "utf-16", "unicode", "unicodefeff", "ucs-2", "csunicode",
                     "iso-10646-ucs-2"})) {
    return Encoding::kUtf16Le;
  }
  if (one_of(label, {"utf-16be", "unicodefffe"})) return Encoding::kUtf16Be;
  // Non-null only for a known label, so kOther is returned exactly when `code_page` can be used.
  code_page = find_code_page(label);
  return code_page ? Encoding::kOther : Encoding::kUtf8;
}

std::string decode_utf16(std::string_view bytes, bool little_endian) {
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    // Bytes 41 00 give 0x41 in little-endian order and 0x4100 in big-endian.
    return little_endian ? (b << 8 | a) : (a << 8 | b);
  };
  size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t u = unit(i);
    // A pair needs four bytes, i to i + 3; a high surrogate with fewer left falls through and is
    // replaced.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t next = unit(i + 2);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra step of 2 passes the
        // low half.
        append_utf8(0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00), out);
        i += 2;
        continue;
      }
    }
    // Only this one unit is replaced, so whatever follows a lone surrogate is still decoded.
    if (u >= 0xD800 && u <= 0xDFFF) out += kReplacement; else append_utf8(u, out);
  }
  if (i < bytes.size()) out += kReplacement;  // an odd byte at the end
  return out;
}

}  // namespace

std::string charset_label(std::string_view content_type) {
  size_t semicolon = content_type.find(';');
  while (semicolon != std::string_view::npos) {
    const size_t next = content_type.find(';', semicolon + 1);
    std::string_view param = content_type.substr(semicolon + 1, next == std::string_view::npos ? std::string_view::npos : next - semicolon - 1);
    semicolon = next;
    const size_t equals = param.find('=');
    if (equals == std::string_view::npos) continue;
    std::string name(trim(param.substr(0, equals)));
    for (char& c : name) c = lower(c);
    if (name != "charset") continue;
    std::string_view value = trim(param.substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    std::string label(trim(value));
    for (char& c : label) c = lower(c);
    // The first charset parameter wins, even an empty one, whose empty label then reads as UTF-8.
    return label;
  }
  return {};
}

std::string decode_body(std::string_view bytes, std::string_view content_type) {
  // A mark outranks the header's label and is cut off before decoding.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return lossy_utf8(bytes.substr(3));
  if (bytes.substr(0, 2) == "\xFF\xFE") return decode_utf16(bytes.substr(2), true);
  if (bytes.substr(0, 2) == "\xFE\xFF") return decode_utf16(bytes.substr(2), false);
  const char16_t* code_page = nullptr;
  switch (encoding_of(charset_label(content_type), code_page)) {
    case Encoding::kUtf8: return lossy_utf8(bytes);
    case Encoding::kUtf16Le: return decode_utf16(bytes, true);
    case Encoding::kUtf16Be: return decode_utf16(bytes, false);
    case Encoding::kOther: return decode_code_page(bytes, code_page);
  }
  return lossy_utf8(bytes);
}

std::optional<std::string_view> utf8_as_is(std::string_view bytes, std::string_view content_type) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::nullopt;
  const char16_t* code_page = nullptr;
  if (encoding_of(charset_label(content_type), code_page) != Encoding::kUtf8) return std::nullopt;
  // UTF-16 marks need no test of their own: the bytes FF and FE never occur in valid UTF-8.
  if (!is_valid_utf8(bytes)) return std::nullopt;
  // A view of the caller's own bytes, valid only as long as they are.
  return bytes;
}

}  // namespace lumora::centre
