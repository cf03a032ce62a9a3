#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "commands/args.h"
#include "commands/call.h"

namespace lumora {

inline constexpr size_t kMaxLibraryBytes = 26'214'400;  // 25 MiB

// Folders of earlier installations, inside the per-user data folder, in the
// order they are searched.
const std::vector<std::string>& legacy_library_folders();

// The stored library text, or nothing when there is none (after bringing in a
// library left by an earlier installation, if one is found).
Result<std::optional<std::string>> library_load();

// Checks size and JSON shape before touching the disk, then backs up and
// replaces the library file.
Status library_save(std::string_view contents);

// Keeps a byte-for-byte copy of the current library file under a name of its
// own, before an unreadable library is replaced; answers the copy's path, or
// nothing when there is no library file.
Result<std::optional<std::string>> library_set_aside();

}  // namespace lumora

// The commands library_load, library_save and library_set_aside.
namespace lumora::library {

// The library text, or null when there is none.
Reply load(const Args& args);
// `contents`: the whole library text.
Reply save(const Args& args);
// Where the unreadable library was kept, or null when there was none.
Reply set_aside(const Args& args);

}  // namespace lumora::library
