/*
 * Reads and rewrites manuscripts by path, and lets the user pick one in a dialog. Both directions
 * first require an absolute path with the manuscript extension. Reading returns the text with a
 * version, which the caller passes back when writing so that a file changed in between is refused.
 * Blocking work runs on a worker, while the dialog and its answer use the UI thread.
 */
#include "files/manuscripts.h"

#include <cerrno>
#include <string_view>

#include "base/file_io.h"
#include "base/os.h"
#include "base/os_error.h"
#include "files/names.h"
#include "files/save_export.h"

namespace lumora::files {
Reply read_manuscript(const std::filesystem::path& path) {
  if (!is_manuscript_path(path)) return fail_code("not_a_manuscript");
  auto info = os::file_info(path);
  if (!info) return info.failure();
  // Checked from the file's metadata, so an oversized file is refused before its text is loaded.
  if (info.value().size > kMaxFileBytes) return fail_code("file_too_large");
  auto text = read_text(path);
  if (!text) return text.failure();
  // Editors on Windows often start UTF-8 with a byte-order mark; it marks the
  // encoding and is no part of the text, which JSON.parse would refuse.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // substr clamps to the text's length, so a text shorter than three bytes, even an empty one,
  // compares unequal.
  if (std::string_view(text.value()).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.value().erase(0, kByteOrderMark.size());
  }
  Json record;
  record["path"] = os::path_to_utf8(path);
  record["text"] = std::move(text).value();
  // Taken before the read: a change during it makes the next write ask rather than overwrite.
  record["version"] = info.value().version;
  return record;
}

Status write_manuscript(const std::filesystem::path& path, std::string_view text) {
  if (!is_manuscript_path(path)) return fail_code("not_a_manuscript");
  return write_whole_file(path, text);
}

void open_writer(const FileServices& services, const Call& call, Respond respond) {
  auto args = Args::parse(call);
  if (!args) return respond(args.failure());
  auto title = args.value().string("title");
  if (!title) return respond(title.failure());
  auto label = args.value().string("label");
  if (!label) return respond(label.failure());
  // The steps alternate between threads: folder on a worker, dialog on the UI thread, reading on a
  // worker, answer on the UI thread. Each lambda holds its own copies, because this function
  // returns before they run.
  services.run_blocking([services, title = std::move(title).value(), label = std::move(label).value(), respond] {
    auto folder = prepare_export_folder();
    services.post_to_ui([services, title, label, respond, folder] {
      platform::FileDialogSpec request{title, label, kManuscriptExtension, folder, {}, {}};
      services.dialogs->choose_open_path(request, [services, respond](auto chosen) {
        if (!chosen) return respond(Json(nullptr));
        services.run_blocking([services, respond, chosen] {
          Reply reply = read_manuscript(*chosen);
          services.post_to_ui([respond, reply] { respond(reply); });
        });
      });
    });
  });
}

Reply read_writer(const Args& args) {
  auto path = args.string("path");
  if (!path) return path.failure();
  return read_manuscript(os::path_from_utf8(path.value()));
}

Reply write_linked(const Args& args) {
  auto path = args.string("path");
  if (!path) return path.failure();
  auto text = args.string("text");
  if (!text) return text.failure();
  auto expected = args.optional_string("version");
  if (!expected) return expected.failure();
  const std::filesystem::path file = os::path_from_utf8(path.value());
  if (!is_manuscript_path(file)) return fail_code("not_a_manuscript");
  // Without a version the write is unconditional. When the file's information can't be read, as
  // when it is gone, the comparison is skipped and the write goes ahead.
  if (expected.value()) {
    auto before = os::file_info(file);
    if (before && before.value().version != *expected.value()) return fail_code("linked_file_changed");
  }
  Status written = write_manuscript(file, text.value());
  if (!written) return written.failure();
  // Asked again after the write, since the caller needs the new version for its next write; the
  // earlier one would no longer match.
  auto after = os::file_info(file);
  if (!after) return after.failure();
  Json answer;
  answer["version"] = after.value().version;
  return answer;
}

}  // namespace lumora::files
