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

// The library's text, or none; not yet remembered as the file saves build on.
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
    forget_library_file();
    if (!fs::exists(fs::symlink_status(library, ec))) return std::optional<std::string>();
    return text.failure();
  }
  return std::optional<std::string>(std::move(text).value());
}

}  // namespace

Result<std::optional<std::string>> library_load() {
  auto text = read_library_file();
  if (text && text.value()) remember_library_file(*text.value());
  return text;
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
  if (!committed) {
    forget_library_file();
    return committed.failure();
  }
  remember_library_file(std::string(contents));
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


Reply load(const Args&) {
  auto text = library_load();
  if (!text) return text.failure();
  return text.value() ? Json(std::move(*text.value())) : Json(nullptr);
}

namespace {

bool is_object_or_array(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && (text[first] == '{' || text[first] == '[');
}

Reply read_now(const Call&) {
  auto text = read_library_file();
  if (!text) return text.failure();
  if (!text.value()) return Json(nullptr);
  std::string& stored = *text.value();
  // A bare text, number or null stays a string: answered as itself it would
  // read as no library, or as a library's text, on the page.
  if (!is_object_or_array(stored) || !is_single_json_value(stored)) {
    remember_library_file(stored);
    return Json(std::move(stored));
  }
  Json bytes = Json::binary(Json::binary_t::container_type(stored.begin(), stored.end()));
  remember_library_file(std::move(stored));
  return bytes;
}

// The size written, so the page can warn before the library reaches its limit,
// and "backup_failed" when today's backup could not be made: the save itself
// went through.
Reply saved_reply(const Result<LibrarySaved>& saved, size_t bytes) {
  if (!saved) return save_failure(saved.failure());
  Json answer;
  answer["bytes"] = bytes;
  if (saved.value().backup_failed) answer["backup_failed"] = true;
  return answer;
}

Reply save_now(const Call& call) {
  auto args = Args::parse(call);
  if (!args) return args.failure();
  auto contents = args.value().string_view("contents");
  if (!contents) return contents.failure();
  return saved_reply(library_save(contents.value()), contents.value().size());
}

Reply save_changes_now(const Call& call) {
  auto args = Args::parse(call);
  if (!args) return args.failure();
  auto pieces = args.value().json_text("pieces");
  if (!pieces) return pieces.failure();
  auto base = remembered_library_file();
  if (!base) return fail_code("library_base_changed");
  auto contents = apply_library_changes(*base, pieces.value());
  if (!contents) return contents.failure();
  return saved_reply(library_save(contents.value()), contents.value().size());
}

using SaveHandler = Reply (*)(const Call&);

// Saves of either kind run one after another on the save thread, so a save
// of changes always builds on the file the save before it wrote.
void in_order(const SaveServices& services, const Call& call, Respond respond, SaveHandler handler) {
  if (!services.run_in_order || !services.post_to_ui) return respond(handler(call));
  // The body keeps the spare room it was read with, so the arguments are
  // still parsed in place.
  auto copy = std::make_shared<Call>(Call{call.name, {}, call.headers});
  copy->body.reserve(call.body.capacity());
  copy->body = call.body;
  services.run_in_order([services, copy, respond, handler] {
    // Nothing thrown may end the worker thread: it is answered as the command table answers it.
    Reply reply = [&]() -> Reply {
      try {
        return handler(*copy);
      } catch (...) {
        return fail(escaped_failure(copy->name, std::current_exception()));
      }
    }();
    services.post_to_ui([respond, reply = std::move(reply)] { respond(reply); });
  });
}

}  // namespace

void read(const SaveServices& services, const Call& call, Respond respond) {
  in_order(services, call, std::move(respond), read_now);
}

void save(const SaveServices& services, const Call& call, Respond respond) {
  in_order(services, call, std::move(respond), save_now);
}

void save_changes(const SaveServices& services, const Call& call, Respond respond) {
  in_order(services, call, std::move(respond), save_changes_now);
}

Reply set_aside(const Args&) {
  auto copy = library_set_aside();
  if (!copy) return copy.failure();
  return copy.value() ? Json(*copy.value()) : Json(nullptr);
}

}  // namespace lumora::library
