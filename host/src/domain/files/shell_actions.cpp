/*
 * Hands addresses and folders to the system through services.opener and turns each outcome into a
 * reply. Opening an address or the data directory answers directly from the call, while revealing
 * a file runs off the UI thread and posts its answer back.
 */
#include "files/shell_actions.h"

#include "datadir/data_dir.h"
#include "url/web_url.h"

namespace lumora::files {

namespace {

// Success carries no value, so the page gets null.
Reply nothing_or(const Status& status) {
  if (!status) return status.failure();
  return Json(nullptr);
}

}  // namespace

Reply open_url(const FileServices& services, const Args& args) {
  auto url = args.string("url");
  if (!url) return url.failure();
  auto parsed = lumora::url::parse_web_url(url.value());
  if (!parsed || parsed->scheme != "https") return fail_code("bad_url");
  // Passes on the parsed address rather than the text received, so what is opened is what the
  // scheme check saw.
  return nothing_or(services.opener->open_uri(parsed->href()));
}

Reply open_data_dir(const FileServices& services, const Args&) {
  auto dir = resolve_data_dir();
  if (!dir) return dir.failure();
  return nothing_or(services.opener->open_folder(dir.value()));
}

void reveal(const FileServices& services, const Call& call, Respond respond) {
  auto args = Args::parse(call);
  if (!args) return respond(args.failure());
  auto path = args.value().string("path");
  if (!path) return respond(path.failure());
  // A file manager started by D-Bus can take seconds to answer; the window
  // does not wait for it.
  services.run_blocking([services, path = std::move(path).value(), respond] {
    Reply reply = nothing_or(services.opener->reveal(path));
    services.post_to_ui([respond, reply] { respond(reply); });
  });
}

}  // namespace lumora::files
