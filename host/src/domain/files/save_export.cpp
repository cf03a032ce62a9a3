/*
 * Turns a save command into a file on disk. JSON arguments, or a raw body with headers, become one
 * request, which passes through a save dialog to the write. Control alternates between threads:
 * preparing the folder and writing run as blocking work, while the dialog and the answer after it
 * are posted to the UI. The request is decoded and its kind checked before the first hop, so a bad
 * one is answered without a dialog.
 */
#include "files/save_export.h"

#include <cctype>
#include <cerrno>
#include <memory>

#include "base/os.h"
#include "base/os_error.h"
#include "files/names.h"
#include "system/folders.h"

namespace lumora::files {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Text outside ASCII has to arrive percent-encoded, "é" as "%C3%A9"; a single raw byte of it makes
// the caller drop the whole value.
bool is_header_text(std::string_view value) {
  for (char c : value) {
    const auto b = static_cast<unsigned char>(c);
    if (b != '\t' && (b < 0x20 || b > 0x7E)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> prepare_export_folder() {
  auto documents = platform::documents_folder();
  if (!documents) return std::nullopt;
  std::filesystem::path folder = documents.value() / kExportFolderName;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // An existing folder is no error to create_directories; the second test also requires that the
  // path really leads to a directory.
  if (ec || !std::filesystem::is_directory(folder, ec)) return std::nullopt;
  return folder;
}

Status write_whole_file(const std::filesystem::path& path, std::string_view bytes) {
  auto file = os::create_or_truncate(path);
  if (!file) return file.failure();
  if (auto written = file.value().write_all(bytes); !written) return written;
  // close can report a deferred write error (a full disk on some file systems).
  return file.value().close();
}

std::string percent_decode_lenient(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text: in "%41" i + 2 is 2, below the size 3, and 4 * 16 + 1
    // gives 65, "A"; a final "%4" is copied unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hex_value(text[i + 1]);
      const int lo = hex_value(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        // The loop's own ++i makes the third step. Decoded bytes are not scanned again, so "%2541"
        // becomes "%41", not "A".
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string header_argument(const std::map<std::string, std::string>& headers, const std::string& name) {
  auto it = headers.find(name);
  if (it == headers.end() || !is_header_text(it->second)) return {};
  // Decoding comes first because one UTF-8 character can span several escapes; only the joined
  // bytes can be judged valid.
  return lossy_utf8(percent_decode_lenient(it->second));
}

Result<SaveRequest> save_text_request(const Args& args) {
  SaveRequest request;
  const std::pair<const char*, std::string*> fields[] = {
      {"kind", &request.kind},   {"name", &request.name},   {"text", &request.content},
      {"title", &request.title}, {"label", &request.label}};
  // The first argument that fails ends the request with its own failure, so a half-filled one is
  // never returned.
  for (auto [key, field] : fields) {
    auto value = args.string(key);
    if (!value) return value.failure();
    *field = std::move(value).value();
  }
  auto reveal = args.boolean("reveal");
  if (!reveal) return reveal.failure();
  request.reveal = reveal.value();
  return request;
}

Result<SaveRequest> save_bytes_request(const Call& call) {
  if (!carries_raw_body(call)) return fail_code("expected_bytes");
  // Checked before the body is copied into the request below; exactly 25 MiB still passes.
  if (call.body.size() > kMaxFileBytes) return fail_code("file_too_large");
  SaveRequest request;
  request.kind = header_argument(call.headers, "x-kind");
  request.name = header_argument(call.headers, "x-name");
  request.title = header_argument(call.headers, "x-title");
  request.label = header_argument(call.headers, "x-label");
  // Only "1" asks for the reveal; an absent or refused header decodes to empty and means no.
  request.reveal = header_argument(call.headers, "x-reveal") == "1";
  request.content = call.body;
  return request;
}

void run_save(const FileServices& services, SaveRequest request, Respond respond) {
  const auto extension = kind_extension(request.kind);
  if (!extension) return respond(fail_code("unknown_kind"));
  // The callbacks below outlive this call and are copied between threads. Sharing one constant
  // request keeps it alive without copying its content at each hop.
  auto job = std::make_shared<const SaveRequest>(std::move(request));
  const std::string ext(*extension);

  services.run_blocking([services, job, ext, respond] {
    auto folder = prepare_export_folder();
    services.post_to_ui([services, job, ext, respond, folder] {
      platform::FileDialogSpec request{job->title, job->label, ext, folder,
                                       suggested_file_name(job->name, ext),
                                       [ext](const std::filesystem::path& chosen) { return with_extension(chosen, ext); }};
      services.dialogs->choose_save_path(request, [services, job, ext, respond](auto chosen) {
        if (!chosen) return respond(Json(nullptr));
        services.run_blocking([services, job, ext, respond, chosen] {
          // Applied again in case the dialog did not use the callback; a path that already has the
          // extension is kept, so notes.txt.pdf does not grow a second one.
          const std::filesystem::path target = with_extension(*chosen, ext);
          Status written = write_whole_file(target, job->content);
          Reply reply = written ? Reply(Json(path_text(target))) : Reply(written.failure());
          // The file is saved either way; a file manager that cannot show it changes nothing.
          if (written && job->reveal) (void)services.opener->reveal(target);
          services.post_to_ui([respond, reply] { respond(reply); });
        });
      });
    });
  });
}

void save_text(const FileServices& services, const Call& call, Respond respond) {
  auto args = Args::parse(call);
  if (!args) return respond(args.failure());
  auto request = save_text_request(args.value());
  if (!request) return respond(request.failure());
  run_save(services, std::move(request).value(), respond);
}

void save_bytes(const FileServices& services, const Call& call, Respond respond) {
  auto request = save_bytes_request(call);
  if (!request) return respond(request.failure());
  run_save(services, std::move(request).value(), respond);
}

}  // namespace lumora::files
