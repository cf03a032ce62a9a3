#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumora {

// JSON's grammar lets a \u escape name half of a surrogate pair on its own
// (text pasted from a broken source ends up so), but our parsers refuse such
// strings. Answers `json` with every lone surrogate escape written as \ufffd,
// the same length, or nothing when there is none.
std::optional<std::string> replace_lone_surrogate_escapes(std::string_view json);

}  // namespace lumora
