#pragma once

#include "app/boot.h"
#include "app/print.h"
#include "app/show_once.h"
#include "app/spelling.h"
#include "centre/centre_call.h"
#include "commands/command_table.h"
#include "files/file_services.h"
#include "library/library_store.h"

namespace lumora {

// Everything the host's commands need from the running program. The show
// callback, the dialogs and the centre client must outlive the table.
struct HostServices {
  BootContext boot;
  ShowOnce* show_main_window = nullptr;
  files::FileServices files;
  library::LibraryStore library;
  centre::CentreServices centre;
  SetSpelling set_spelling;
  PrintPage print_page;
};

// Registers every command the page can call, each by its handler.
void register_commands(CommandTable& table, const HostServices& services);

}  // namespace lumora
