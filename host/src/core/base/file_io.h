#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"

namespace lumora {

// Replaces the file at `path` with `bytes` through a temporary sibling named
// with the process id (writer-library.json → writer-library.<pid>.tmp), a full
// sync and a rename, so a reader only ever sees the whole old or whole new file.
Status write_atomic(const std::filesystem::path& path, std::string_view bytes);

// write_atomic in two steps, for callers that check the bytes while they are
// being written: the temporary sibling is written and synced, then renamed
// over `path` (or discarded).
Result<std::filesystem::path> write_temporary(const std::filesystem::path& path, std::string_view bytes);
Status commit_temporary(const std::filesystem::path& temp, const std::filesystem::path& path);
void discard_temporary(const std::filesystem::path& temp);

// The temporary sibling write_atomic uses for `path` in process `pid`.
std::filesystem::path temporary_sibling(const std::filesystem::path& path, long pid);

// Removes the temporary siblings of `path` left by processes that died while
// writing (killed, or the power gone); those of running processes stay.
void discard_stale_temporaries(const std::filesystem::path& path);

// Room left after the bytes read (at least a JSON parser's padding).
inline constexpr size_t kReadSpareBytes = 64;

Result<std::string> read_bytes(const std::filesystem::path& path);
// Like read_bytes, but refuses text that is not valid UTF-8.
Result<std::string> read_text(const std::filesystem::path& path);

}  // namespace lumora
