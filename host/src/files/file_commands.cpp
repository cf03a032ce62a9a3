/*
 * Binds the page's file commands to the functions that carry them out. Handlers that take
 * arguments decode them first and answer the first failure without doing any work. The commands
 * that show a dialog, and reveal, answer later through respond; those added with add_sync return
 * their Reply directly. Capturing services by value copies the runners but only the pointers to
 * the dialogs and the opener, so those two objects must stay alive.
 */
#include "files/file_commands.h"

#include "files/manuscript_io.h"
#include "files/open_manuscript.h"
#include "files/save_export.h"
#include "files/shell_actions.h"

namespace lumora::files {

namespace {

// Turns a success that carries no value into JSON null, so the page gets an answer either way.
Reply nothing_or(const Status& status) {
  if (!status) return status.failure();
  return Json(nullptr);
}

}  // namespace

void add_file_commands(CommandTable& table, const FileServices& services) {
  table.add("save_text", [services](const Call& call, Respond respond) {
    auto args = Args::parse(call);
    if (!args) return respond(args.failure());
    auto request = save_text_request(args.value());
    if (!request) return respond(request.failure());
    run_save(services, std::move(request).value(), respond);
  });

  // Works on the Call itself instead of parsed Args, because the content is the raw request body
  // and the other fields travel in headers.
  table.add("save_bytes", [services](const Call& call, Respond respond) {
    auto request = save_bytes_request(call);
    if (!request) return respond(request.failure());
    run_save(services, std::move(request).value(), respond);
  });

  table.add("open_writer", [services](const Call& call, Respond respond) {
    auto args = Args::parse(call);
    if (!args) return respond(args.failure());
    auto title = args.value().string("title");
    if (!title) return respond(title.failure());
    auto label = args.value().string("label");
    if (!label) return respond(label.failure());
    run_open_writer(services, std::move(title).value(), std::move(label).value(), respond);
  });

  table.add_sync("read_writer", [](const Args& args) -> Reply {
    auto path = args.string("path");
    if (!path) return path.failure();
    return read_writer(path.value());
  });

  table.add_sync("write_linked", [](const Args& args) -> Reply {
    auto path = args.string("path");
    if (!path) return path.failure();
    auto text = args.string("text");
    if (!text) return text.failure();
    return nothing_or(write_linked(path.value(), text.value()));
  });

  // A file manager started by D-Bus can take seconds to answer; the window
  // does not wait for it.
  table.add("reveal", [services](const Call& call, Respond respond) {
    auto args = Args::parse(call);
    if (!args) return respond(args.failure());
    auto path = args.value().string("path");
    if (!path) return respond(path.failure());
    // The path is moved into the task because args ends with this handler, possibly before the
    // worker gets to run.
    services.run_blocking([services, path = std::move(path).value(), respond] {
      Reply reply = nothing_or(services.opener->reveal(path));
      // The worker only computes the reply; respond itself is called on the UI thread.
      services.post_to_ui([respond, reply] { respond(reply); });
    });
  });

  table.add_sync("open_data_dir", [services](const Args&) -> Reply {
    return nothing_or(open_data_dir(*services.opener));
  });

  table.add_sync("open_url", [services](const Args& args) -> Reply {
    auto url = args.string("url");
    if (!url) return url.failure();
    return nothing_or(open_url(*services.opener, url.value()));
  });
}

}  // namespace lumora::files
