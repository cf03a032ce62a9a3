/*
 * Accepts the text of one JSON array within the library's size limit and stores it unchanged in
 * the data folder under a dated name that is still free. The text goes to a temporary file first
 * and takes its final name last. The command passes its argument through and answers the path, or
 * the first failure met.
 */
#include "library/unreadable_entries.h"


#include <ctime>
#include <system_error>

#include "base/file_io.h"
#include "base/os.h"
#include "base/os_error.h"
#include "datadir/data_dir.h"
#include "library/json_check.h"
#include "library/library_store.h"

namespace lumora {
namespace fs = std::filesystem;

// For 2025-03-04, n = 1 gives writer-library.unreadable-2025-03-04.json and n = 2 gives
// writer-library.unreadable-2025-03-04-2.json.
std::string unreadable_entries_name(const std::string& date, int n) {
  std::string name = "writer-library.unreadable-" + date;
  if (n > 1) name += "-" + std::to_string(n);
  return name + ".json";
}

Result<std::string> keep_unreadable_entries(std::string_view entries_json) {
  // The JSON check alone would let an object or a number through, so the first character after
  // whitespace must open an array. Blank text gives npos, which is tested before it could be used
  // as an index.
  const size_t first = entries_json.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || entries_json[first] != '[' || entries_json.size() > kMaxLibraryBytes ||
      !is_single_json_value(entries_json)) {
    return fail_code("library_invalid");
  }
  auto dir = resolve_data_dir();
  if (!dir) return dir.failure();

  const std::tm local = os::local_time(std::time(nullptr));
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  // A file kept earlier the same day is never replaced: each holds entries
  // that are in no library any more.
  std::error_code ec;
  fs::path kept = dir.value() / unreadable_entries_name(date, 1);
  // symlink_status does not follow links, so a dangling link counts as a taken name too.
  for (int n = 2; fs::exists(fs::symlink_status(kept, ec)); ++n) {
    kept = dir.value() / unreadable_entries_name(date, n);
  }

  auto temp = write_temporary(kept, entries_json);
  if (!temp) return temp.failure();
  // Owner-only before it takes its name: the entries are the student's words.
  if (auto owned = os::restrict_to_owner(temp.value()); !owned) {
    discard_temporary(temp.value());
    return owned.failure();
  }
  if (auto committed = commit_temporary(temp.value(), kept); !committed) return committed.failure();
  return path_text(kept);
}

}  // namespace lumora

namespace lumora::library {

Reply keep_unreadable(const Args& args) {
  auto entries = args.json_text("entries");
  if (!entries) return entries.failure();
  auto kept = keep_unreadable_entries(entries.value());
  if (!kept) return kept.failure();
  return Json(kept.value());
}

}  // namespace lumora::library
