/*
 * Opens a manuscript in alternating steps: a worker prepares the starting folder, the UI thread
 * shows the dialog, a worker reads the chosen file and the UI thread answers. Each step starts the
 * next, and the lambdas hold copies because run_open_writer may already have returned.
 */
#include "files/open_manuscript.h"

#include "files/export_folder.h"
#include "files/manuscript_io.h"
#include "files/manuscript_path.h"

namespace lumora::files {

void run_open_writer(const FileServices& services, std::string title, std::string label, Respond respond) {
  services.run_blocking([services, title = std::move(title), label = std::move(label), respond] {
    auto folder = prepare_export_folder();
    services.post_to_ui([services, title, label, respond, folder] {
      platform::FileDialogSpec request{title, label, kManuscriptExtension, folder, {}, {}};
      services.dialogs->choose_open_path(request, [services, respond](auto chosen) {
        if (!chosen) return respond(Json(nullptr));
        services.run_blocking([services, respond, chosen] {
          Reply reply = read_writer(chosen->native());
          services.post_to_ui([respond, reply] { respond(reply); });
        });
      });
    });
  });
}

}  // namespace lumora::files
