#pragma once

#include <filesystem>
#include <string>

#include "base/result.h"

namespace lumora {

inline constexpr size_t kBackupsKept = 7;

// Today's local date as YYYY-MM-DD.
std::string local_date_today();

// Before the first save of a local day, copies the library into
// backups/writer-library-<date>.json and prunes to the seven newest names.
// Answers why the day's copy could not be made; the caller goes on with its
// save all the same (a backup problem must not stop it) and tells the student.
Status backup_library(const std::filesystem::path& data_dir, const std::filesystem::path& library);
Status backup_library(const std::filesystem::path& data_dir, const std::filesystem::path& library,
                      const std::string& date);

}  // namespace lumora
