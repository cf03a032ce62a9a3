#pragma once

#include <cstddef>
#include <string_view>

namespace lumora {

inline constexpr size_t kMaxLibraryNesting = 127;

// True when `text` is exactly one JSON value, optionally surrounded by
// whitespace, with arrays and objects nested at most `max_depth` deep.
bool is_single_json_value(std::string_view text, size_t max_depth = kMaxLibraryNesting);

}  // namespace lumora
