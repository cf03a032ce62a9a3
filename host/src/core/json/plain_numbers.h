#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumora {

// JSON's grammar sets no bounds on a number (100000000000000000000, 1e400 and
// 1e-400 are all numbers), but simdjson refuses integers past 64 bits and
// exponents past a double's range. Answers `json` with every number outside
// strings that follows the grammar written as 0 padded with spaces, the same
// length, or nothing when there is no number. A run of number characters
// that breaks the grammar (01, 1., 1e+) is left as it is, so text that was
// invalid stays invalid.
std::optional<std::string> with_plain_numbers(std::string_view json);

}  // namespace lumora
