#pragma once

#include <filesystem>
#include <functional>
#include <memory>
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
Result<std::optional<std::string>> read_library_file();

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

// The commands library_read, library_save, library_save_changes and
// library_set_aside.
namespace lumora::library {

using Task = std::function<void()>;

// The library file as this process last read or wrote it. A save of a large
// library then sends only the drafts that changed and names the rest by where
// they lie in this copy, instead of the whole file through the web view.
struct HeldFile {
  std::optional<std::string> text;
};

// The library as the host keeps it. Checking and writing a large library
// takes a good part of a second, too long for the UI thread, which draws the
// page and passes its keys on: reads and saves run on one thread of their own,
// in the order they came, and answer on the UI thread (both runners are
// thread-safe; without them a task runs where it is called). Only those tasks
// touch the held file, one at a time, so it needs no lock.
struct LibraryStore {
  std::function<void(Task)> run_in_order;
  std::function<void(Task)> post_to_ui;
  std::shared_ptr<HeldFile> held = std::make_shared<HeldFile>();
};

// The library itself when it is one JSON object or array: its bytes as they
// are, so the page parses it once instead of a string holding it. Anything
// else is answered as a string (or null when there is no library), for the
// page to judge.
void read(const LibraryStore& store, const Call& call, Respond respond);
// The whole library text as the call's raw body. Answers {"bytes": n}, with
// "backup_failed": true when the library was saved but today's backup could
// not be written.
void save(const LibraryStore& store, const Call& call, Respond respond);
// `pieces`: the new library text as the file last read or written with only
// what changed sent along (see apply_library_changes). Answers
// "library_base_changed" when that file is not the one the page built on;
// the page then saves the whole library.
void save_changes(const LibraryStore& store, const Call& call, Respond respond);
// Where the unreadable library was kept, or null when there was none.
Reply set_aside(const Args& args);

}  // namespace lumora::library
