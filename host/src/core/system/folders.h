#pragma once

#include <filesystem>

#include "base/result.h"

namespace lumora::platform {

// The system's per-user application-data folder ($XDG_DATA_HOME, else
// ~/.local/share). Read from the environment at every call.
Result<std::filesystem::path> user_data_folder();

// The user's documents folder (XDG documents directory, else ~/Documents).
Result<std::filesystem::path> documents_folder();

// The system's temporary folder ($TMPDIR, else /tmp); not checked to exist.
std::filesystem::path temp_folder();

}  // namespace lumora::platform
