#pragma once

#include <filesystem>
#include <optional>

namespace lumora::files {

inline constexpr const char* kExportFolderName = "Lumora Writer";

// The dialogs' starting folder, `Lumora Writer` inside the documents folder,
// created with its parents on every call; nothing when it cannot be had.
std::optional<std::filesystem::path> prepare_export_folder();

}  // namespace lumora::files
