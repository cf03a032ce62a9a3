#pragma once

#include <string>
#include <vector>

#include "commands/command_table.h"

namespace lumora {

class ShowOnce;

// The boot information: version, platform, os, arch, data_dir, library_path,
// open_path, in that order.
Reply boot_info(const std::vector<std::string>& argv);

// boot, app_ready and the library commands.
void add_core_commands(CommandTable& table, const std::vector<std::string>& argv,
                       ShowOnce& show_main_window);

}  // namespace lumora
