/*
 * Fills the command table, tying each name the page can dispatch to the function that answers it.
 * Handlers that need something from the host are wrapped by bound with one member of HostServices;
 * the others are registered as they are. Callers find a command by its string alone, so a renamed
 * entry still compiles but is no longer reached under the old name.
 */
#include "app/command_registry.h"

#include "files/manuscripts.h"
#include "files/save_export.h"
#include "files/shell_actions.h"
#include "library/library_store.h"
#include "library/unreadable_entries.h"

namespace lumora {

void register_commands(CommandTable& table, const HostServices& services) {
  table.add_sync("boot", bound(services.boot, boot));
  table.add_sync("app_ready", bound(services.show_main_window, app_ready));

  table.add("library_read", bound(services.library, library::read));
  table.add("library_save", bound(services.library, library::save));
  table.add("library_save_changes", bound(services.library, library::save_changes));
  // These two take no host service, unlike the three library commands above.
  table.add_sync("library_set_aside", library::set_aside);
  table.add_sync("library_keep_unreadable", library::keep_unreadable);

  table.add("save_text", bound(services.files, files::save_text));
  table.add("save_bytes", bound(services.files, files::save_bytes));

  table.add("open_writer", bound(services.files, files::open_writer));
  table.add_sync("read_writer", files::read_writer);
  table.add_sync("write_linked", files::write_linked);

  table.add("reveal", bound(services.files, files::reveal));
  table.add_sync("open_data_dir", bound(services.files, files::open_data_dir));
  table.add_sync("open_url", bound(services.files, files::open_url));

  table.add("centre_call", bound(services.centre, centre::call));

  table.add_sync("set_spelling", bound(services.set_spelling, set_spelling));
  table.add("print_page", bound(services.print_page, print_page));
}

}  // namespace lumora
