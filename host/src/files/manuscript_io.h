#pragma once

#include <cstddef>
#include <string>

#include "commands/call.h"
#include "base/result.h"

namespace lumora::files {

inline constexpr size_t kMaxFileBytes = 26'214'400;  // 25 MiB

// The file text record {path, text} of a manuscript; "not_a_manuscript",
// "file_too_large" or the operating system's error text.
Reply read_writer(const std::string& path);

// Rewrites a linked manuscript in place; "not_a_manuscript" or the
// operating system's error text.
Status write_linked(const std::string& path, std::string_view text);

}  // namespace lumora::files
