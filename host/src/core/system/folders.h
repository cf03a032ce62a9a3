#pragma once

#include <filesystem>
#include <optional>

#include "base/result.h"

namespace lumora::platform {

// The system's per-user application-data folder ($XDG_DATA_HOME, else
// ~/.local/share; on Windows the roaming AppData known folder). Read from
// the system at every call.
Result<std::filesystem::path> user_data_folder();

// The user's documents folder (XDG documents directory, else ~/Documents;
// on Windows the Documents known folder).
Result<std::filesystem::path> documents_folder();

// The system's temporary folder ($TMPDIR, else /tmp; on Windows GetTempPath);
// not checked to exist.
std::filesystem::path temp_folder();

// Folders a test puts in the system's place, the same way on every system;
// each one set is answered without asking the system.
struct FolderOverrides {
  std::optional<std::filesystem::path> user_data{}, documents{}, temp{};
};
void override_folders(FolderOverrides overrides);
const FolderOverrides& folder_overrides();

}  // namespace lumora::platform
