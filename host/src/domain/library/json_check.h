#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumora {

inline constexpr size_t kMaxLibraryNesting = 127;

// True when `text` is exactly one JSON value, optionally surrounded by
// whitespace, with arrays and objects nested at most `max_depth` deep.
bool is_single_json_value(std::string_view text, size_t max_depth = kMaxLibraryNesting);
// The same, read in place when the string has room for the parser's padding
// after its end (a 25 MiB library is not copied to be checked).
bool is_single_json_value(const std::string& text, size_t max_depth = kMaxLibraryNesting);

}  // namespace lumora
