#pragma once

#include "commands/command_table.h"
#include "files/file_services.h"

namespace lumora::files {

// save_text, save_bytes, open_writer, read_writer, write_linked, reveal,
// open_data_dir and open_url. `services` must outlive the table.
void add_file_commands(CommandTable& table, const FileServices& services);

}  // namespace lumora::files
