#pragma once

#include <optional>
#include <string_view>

namespace lumora::files {

// The file extension of an export kind ("writer", "pdf", "html", "txt"),
// compared exactly; nothing for any other kind.
std::optional<std::string_view> kind_extension(std::string_view kind);

}  // namespace lumora::files
