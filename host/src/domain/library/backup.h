#pragma once

#include <filesystem>
#include <string>

namespace lumora {

inline constexpr size_t kBackupsKept = 7;

// Today's local date as YYYY-MM-DD.
std::string local_date_today();

// Before the first save of a local day, copies the library into
// backups/writer-library-<date>.json and prunes to the seven newest names.
// Never fails: a backup problem must not stop the save it precedes.
void backup_library(const std::filesystem::path& data_dir, const std::filesystem::path& library);
void backup_library(const std::filesystem::path& data_dir, const std::filesystem::path& library,
                    const std::string& date);

}  // namespace lumora
