/*
 * Saves an export that the page sends either as JSON arguments or as a raw body with headers. Both
 * forms are decoded into one SaveRequest, which run_save takes through alternating threads: a
 * worker prepares the folder, the UI thread shows the dialog, a worker writes the file and the UI
 * thread answers. The kind is checked before any of this, since it decides the extension.
 */
#include "files/save_export.h"

#include <memory>

#include "files/direct_write.h"
#include "files/export_folder.h"
#include "files/export_kind.h"
#include "files/file_name.h"
#include "files/header_args.h"
#include "files/manuscript_io.h"
#include "base/os_error.h"

namespace lumora::files {

namespace {

// The page sends raw bytes as application/octet-stream and JSON arguments
// as application/json; only the former is a body to save.
bool carries_raw_body(const Call& call) {
  auto it = call.headers.find("content-type");
  if (it == call.headers.end()) return false;
  // Cuts off parameters: "application/octet-stream; a=b" leaves "application/octet-stream".
  // Without a semicolon find gives npos, and substr keeps the whole value.
  std::string type = it->second.substr(0, it->second.find(';'));
  while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.pop_back();
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return type == "application/octet-stream";
}

}  // namespace

Result<SaveRequest> save_text_request(const Args& args) {
  SaveRequest request;
  // Ties each argument key to the field it fills, so one loop reads them all and stops at the
  // first that fails.
  const std::pair<const char*, std::string*> fields[] = {
      {"kind", &request.kind},   {"name", &request.name},   {"text", &request.content},
      {"title", &request.title}, {"label", &request.label}};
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
  if (call.body.size() > kMaxFileBytes) return fail_code("file_too_large");
  SaveRequest request;
  request.kind = header_argument(call.headers, "x-kind");
  request.name = header_argument(call.headers, "x-name");
  request.title = header_argument(call.headers, "x-title");
  request.label = header_argument(call.headers, "x-label");
  // A header carries text, so the flag is true just for "1"; an absent header reads as empty and
  // gives false.
  request.reveal = header_argument(call.headers, "x-reveal") == "1";
  request.content = call.body;
  return request;
}

void run_save(const FileServices& services, SaveRequest request, Respond respond) {
  const auto extension = kind_extension(request.kind);
  if (!extension) return respond(fail_code("unknown_kind"));
  // Shared so that the lambdas, copied from step to step, pass on a pointer instead of the whole
  // content.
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
          // Applied to the dialog's answer here as well, because a dialog may return the chosen
          // path without using the rule passed in the request.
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

}  // namespace lumora::files
