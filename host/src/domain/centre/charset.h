#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumora::centre {

// The charset named by a Content-Type value ("application/json;
// charset=UTF-16LE" → "utf-16le"), lower case; empty when there is none.
std::string charset_label(std::string_view content_type);

// An answer body as UTF-8 text. A byte-order mark decides the encoding;
// otherwise the Content-Type's charset; UTF-8 when there is none or it is not
// recognised. Malformed input becomes U+FFFD rather than failing.
std::string decode_body(std::string_view bytes, std::string_view content_type);

// `bytes` themselves when decode_body would return them unchanged (valid
// UTF-8 without a byte-order mark, read as UTF-8), so no copy is made; else nothing.
std::optional<std::string_view> utf8_as_is(std::string_view bytes, std::string_view content_type);

}  // namespace lumora::centre
