#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace lumora {

// FNV-1a, 32 bits: the page names each kept range by its length and this hash,
// so a page whose idea of the file differs from the file is found out.
uint32_t fnv1a32(std::string_view bytes);

// The new file from `pieces_json`, a JSON array whose items are either a
// string (written as it is) or [offset, length, hash] (that range of `base`,
// whose bytes must have that hash). Fails with "library_base_changed" when a
// range lies outside `base` or its bytes differ, "library_too_large" past the
// library's limit, and the commands' "invalid args" text when the list is not of that shape.
Result<std::string> apply_library_changes(std::string_view base, std::string_view pieces_json);

}  // namespace lumora
