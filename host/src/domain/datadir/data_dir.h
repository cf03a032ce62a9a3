#pragma once

#include <filesystem>

#include "base/result.h"

namespace lumora {

inline constexpr const char* kDataDirVariable = "LUMORA_WRITER_DIR";
inline constexpr const char* kLibraryFileName = "writer-library.json";

// The data directory, resolved afresh and created with its parents every time
// (a folder made here is readable by its owner only):
// LUMORA_WRITER_DIR when set, valid UTF-8 and not empty; otherwise the
// per-user data folder joined with the application identifier.
Result<std::filesystem::path> resolve_data_dir();

}  // namespace lumora
