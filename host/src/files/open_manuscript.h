#pragma once

#include <string>

#include "commands/call.h"
#include "files/file_services.h"

namespace lumora::files {

// The open dialog (one `writer` filter), then read_writer of the chosen path
// off the UI thread. Answers the file text record, or null when cancelled.
void run_open_writer(const FileServices& services, std::string title, std::string label, Respond respond);

}  // namespace lumora::files
