#pragma once

#include <filesystem>
#include <functional>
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

struct LibrarySaved {
  bool backup_failed = false;  // today's backup was due and could not be written
};

// Checks size and JSON shape before touching the disk, then backs up and
// replaces the library file. A failed backup does not fail the save.
Result<LibrarySaved> library_save(std::string_view contents);

// Keeps a byte-for-byte copy of the current library file under a name of its
// own, before an unreadable library is replaced; answers the copy's path, or
// nothing when there is no library file.
Result<std::optional<std::string>> library_set_aside();

}  // namespace lumora

// The commands library_load, library_read, library_save, library_save_changes
// and library_set_aside.
namespace lumora::library {

using Task = std::function<void()>;

// Where a save does its work. Checking and writing a large library takes a
// good part of a second, too long for the UI thread, which draws the page and
// passes its keys on: saves run on one thread of their own, in the order they
// came, and answer on the UI thread. Both runners are thread-safe; without
// them a save runs where it is called.
struct SaveServices {
  std::function<void(Task)> run_in_order;
  std::function<void(Task)> post_to_ui;
};

// The library text, or null when there is none.
Reply load(const Args& args);
// The library itself when it is one JSON object or array: its bytes as they
// are, so the page parses it once instead of a string holding it. Anything
// else is answered as `load` answers it, for the page to judge. Read on the
// save thread, in order with the saves, so the window's thread is not held
// while a large library is read and checked.
void read(const SaveServices& services, const Call& call, Respond respond);
// `contents`: the whole library text. Answers null, or {"backup_failed": true}
// when the library was saved but today's backup could not be written.
void save(const SaveServices& services, const Call& call, Respond respond);
// `pieces`: the new library text as the file last read or written with only
// what changed sent along (see apply_library_changes). Answers
// "library_base_changed" when that file is not the one the page built on;
// the page then saves the whole library.
void save_changes(const SaveServices& services, const Call& call, Respond respond);
// Where the unreadable library was kept, or null when there was none.
Reply set_aside(const Args& args);

}  // namespace lumora::library
