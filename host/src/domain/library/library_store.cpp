#include "library/library_store.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <system_error>
#include <thread>

#include "base/escaped.h"
#include "base/file_io.h"
#include "base/os.h"
#include "base/os_error.h"
#include "base/private_files.h"
#include "datadir/data_dir.h"
#include "library/backup.h"
#include "library/json_check.h"
#include "library/library_changes.h"
#include "library/save_failure.h"
#include "system/folders.h"

namespace lumora {
namespace fs = std::filesystem;

const std::vector<std::string>& legacy_library_folders() {
  static const std::vector<std::string> folders = {"Lumora Writer", "Writer", "writer-linux"};
  return folders;
}

namespace {

std::optional<fs::path> find_legacy_library() {
  auto base = platform::user_data_folder();
  if (!base) return std::nullopt;
  for (const auto& name : legacy_library_folders()) {
    fs::path candidate = base.value() / name / kLibraryFileName;
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

constexpr std::string_view kLibraryPrefix = "writer-library";

// What a writer killed mid-save left behind goes (a partial backup would take
// one of the seven places), and the drafts and their copies become the
// owner's alone, as files written now are.
void tidy_data_dir(const fs::path& dir) {
  for (const fs::path& folder : {dir, dir / "backups"}) {
    discard_stale_temporaries(folder, kLibraryPrefix);
    make_private(folder);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (os::path_to_utf8(it->path().filename()).compare(0, kLibraryPrefix.size(), kLibraryPrefix) == 0) {
        make_private(it->path());
      }
    }
  }
}

}  // namespace

Result<std::optional<std::string>> read_library_file() {
  auto dir = resolve_data_dir();
  if (!dir) return dir.failure();
  const fs::path library = dir.value() / kLibraryFileName;
  tidy_data_dir(dir.value());

  std::error_code ec;
  if (!fs::exists(fs::symlink_status(library, ec))) {
    if (auto legacy = find_legacy_library()) {
      if (auto bytes = read_bytes(*legacy)) {
        if (auto written = write_atomic(library, bytes.value()); !written) {
          return written.failure();
        }
      }
    }
  }

  auto text = read_text(library);
  if (!text) {
    if (!fs::exists(fs::symlink_status(library, ec))) return std::optional<std::string>();
    return text.failure();
  }
  return std::optional<std::string>(std::move(text).value());
}

Result<LibrarySaved> library_save(std::string_view contents) {
  if (contents.size() > kMaxLibraryBytes) return fail_code("library_too_large");
  auto dir = resolve_data_dir();
  if (!dir) return is_single_json_value(contents) ? dir.failure() : fail_code("library_invalid");
  const fs::path library = dir.value() / kLibraryFileName;

  // The temporary file is written and synced while this thread checks the
  // JSON; nothing is renamed into place, and no backup is made, unless the
  // check passes, so a refused save leaves the library and backups as they were.
  std::optional<Result<fs::path>> temp;
  std::thread writer([&] { temp.emplace(write_temporary(library, contents)); });
  const bool valid = is_single_json_value(contents);
  writer.join();

  if (!valid) {
    if (temp->ok()) discard_temporary(temp->value());
    return fail_code("library_invalid");
  }
  if (!temp->ok()) return temp->failure();
  const Status backup = backup_library(dir.value(), library);
  if (!backup) std::fprintf(stderr, "Lumora Writer: today's backup could not be written: %s\n", backup.error().c_str());
  auto committed = commit_temporary(temp->value(), library);
  if (!committed) return committed.failure();
  return LibrarySaved{!backup.ok()};
}

Result<std::optional<std::string>> library_set_aside() {
  auto dir = resolve_data_dir();
  if (!dir) return dir.failure();
  const fs::path library = dir.value() / kLibraryFileName;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(library, ec))) return std::optional<std::string>();
  auto bytes = read_bytes(library);
  if (!bytes) return bytes.failure();

  const std::tm local = os::local_time(std::time(nullptr));
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = std::string("writer-library.unreadable-") + stamp;
  fs::path copy = dir.value() / (base + ".json");
  for (int n = 2; fs::exists(fs::symlink_status(copy, ec)); ++n) {
    copy = dir.value() / (base + "-" + std::to_string(n) + ".json");
  }
  if (auto written = write_atomic(copy, bytes.value()); !written) return written.failure();
  return std::optional<std::string>(path_text(copy));
}

}  // namespace lumora

namespace lumora::library {

namespace {

bool is_object_or_array(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && (text[first] == '{' || text[first] == '[');
}

Reply read_now(HeldFile& held, const Call&) {
  held.text.reset();
  auto text = read_library_file();
  if (!text) return text.failure();
  if (!text.value()) return Json(nullptr);
  std::string& stored = *text.value();
  // A bare text, number or null stays a string: answered as itself it would
  // read as no library, or as a library's text, on the page.
  if (!is_object_or_array(stored) || !is_single_json_value(stored)) {
    held.text = stored;
    return Json(std::move(stored));
  }
  Json bytes = Json::binary(Json::binary_t::container_type(stored.begin(), stored.end()));
  held.text = std::move(stored);
  return bytes;
}

// The size written, so the page can warn before the library reaches its limit,
// and "backup_failed" when today's backup could not be made: the save itself
// went through. Whatever the outcome, the held file is what the disk holds
// now, as far as this process knows.
Reply saved(HeldFile& held, std::string contents) {
  auto result = library_save(contents);
  if (!result) {
    // A refused save left the file as it was; a failed write may or may not
    // have reached it.
    const std::string& code = result.failure().code();
    if (code != "library_too_large" && code != "library_invalid") held.text.reset();
    return save_failure(result.failure());
  }
  Json answer;
  answer["bytes"] = contents.size();
  if (result.value().backup_failed) answer["backup_failed"] = true;
  held.text = std::move(contents);
  return answer;
}

// The library goes as the raw body: inside JSON arguments it would cross as
// a string holding it, escaped on the page and unescaped here.
Reply save_now(HeldFile& held, const Call& call) {
  if (!carries_raw_body(call)) return fail_code("expected_bytes");
  return saved(held, call.body);
}

Reply save_changes_now(HeldFile& held, const Call& call) {
  auto args = Args::parse(call);
  if (!args) return args.failure();
  auto pieces = args.value().json_text("pieces");
  if (!pieces) return pieces.failure();
  if (!held.text) return fail_code("library_base_changed");
  auto contents = apply_library_changes(*held.text, pieces.value());
  if (!contents) return contents.failure();
  return saved(held, std::move(contents).value());
}

using Handler = Reply (*)(HeldFile&, const Call&);

// Reads and saves run one after another on the save thread, so a save of
// changes always builds on the file the task before it read or wrote.
void in_order(const LibraryStore& store, const Call& call, Respond respond, Handler handler) {
  std::shared_ptr<HeldFile> held = store.held;
  if (!store.run_in_order || !store.post_to_ui) return respond(handler(*held, call));
  // The body keeps the spare room it was read with, so the arguments are
  // still parsed in place.
  auto copy = std::make_shared<Call>(Call{call.name, {}, call.headers});
  copy->body.reserve(call.body.capacity());
  copy->body = call.body;
  store.run_in_order([post = store.post_to_ui, held, copy, respond, handler] {
    // Nothing thrown may end the worker thread: it is answered as the command table answers it.
    Reply reply = [&]() -> Reply {
      try {
        return handler(*held, *copy);
      } catch (...) {
        return fail(escaped_failure(copy->name, std::current_exception()));
      }
    }();
    post([respond, reply = std::move(reply)] { respond(reply); });
  });
}

}  // namespace

void read(const LibraryStore& store, const Call& call, Respond respond) {
  in_order(store, call, std::move(respond), read_now);
}

void save(const LibraryStore& store, const Call& call, Respond respond) {
  in_order(store, call, std::move(respond), save_now);
}

void save_changes(const LibraryStore& store, const Call& call, Respond respond) {
  in_order(store, call, std::move(respond), save_changes_now);
}

Reply set_aside(const Args&) {
  auto copy = library_set_aside();
  if (!copy) return copy.failure();
  return copy.value() ? Json(*copy.value()) : Json(nullptr);
}

}  // namespace lumora::library
