#pragma once

#include <string>
#include <vector>

#include "commands/command_table.h"

namespace lumora {

class ShowOnce;

// What start-up learned for the boot information: the centre connection
// (null or an object) and why a configured one was refused (null or text).
struct BootExtras {
  Json centre = nullptr;
  Json centre_error = nullptr;
};

// The boot information: version, platform, os, arch, data_dir, library_path,
// open_path, in that order, then centre and centre_error.
Reply boot_info(const std::vector<std::string>& argv, const BootExtras& extras = {});

// boot, app_ready and the library commands.
void add_core_commands(CommandTable& table, const std::vector<std::string>& argv,
                       ShowOnce& show_main_window, BootExtras extras = {});

}  // namespace lumora
