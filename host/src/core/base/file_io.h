#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/os.h"
#include "base/result.h"

namespace lumora {

// Replaces the file at `path` with `bytes` through a temporary sibling named
// with the process id and a random tag (writer-library.json →
// writer-library.<pid>.<tag>.tmp), created afresh without following links and
// readable by its owner only, a full sync, a rename and a sync of the folder,
// so a reader only ever sees the whole old or whole new file, and a save
// answered as done survives a power cut.
Status write_atomic(const std::filesystem::path& path, std::string_view bytes);

// write_atomic in two steps, for callers that check the bytes while they are
// being written: the temporary sibling is written and synced, then renamed
// over `path` (or discarded).
Result<std::filesystem::path> write_temporary(const std::filesystem::path& path, std::string_view bytes);
Status commit_temporary(const std::filesystem::path& temp, const std::filesystem::path& path);
void discard_temporary(const std::filesystem::path& temp);

// A temporary sibling's name for `path` in process `pid` with random `tag`.
std::filesystem::path temporary_sibling(const std::filesystem::path& path, long pid, std::string_view tag);

// True for the name of a temporary that write_atomic made for a file whose
// name begins with `prefix` (earlier versions' <name>.<pid>.tmp included).
bool is_temporary_name(std::string_view name, std::string_view prefix);

// Removes from `folder` the temporaries of files whose names begin with
// `prefix` left by processes that died while writing (killed, or the power
// gone); those of running processes stay.
void discard_stale_temporaries(const std::filesystem::path& folder, std::string_view prefix);

// Room left after the bytes read (at least a JSON parser's padding).
inline constexpr size_t kReadSpareBytes = 64;

Result<std::string> read_bytes(const std::filesystem::path& path);
// read_bytes of a file already open (left open).
Result<std::string> read_open_file(os::File& file);
// Like read_bytes, but refuses text that is not valid UTF-8.
Result<std::string> read_text(const std::filesystem::path& path);

}  // namespace lumora
