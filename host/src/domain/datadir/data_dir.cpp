/*
 * Settles the data directory, from the environment variable or else the per-user folder, and
 * returns its path only after creating it and confirming it is a directory.
 */
#include "datadir/data_dir.h"

#include <system_error>

#include "base/identity.h"
#include "base/os.h"
#include "base/os_error.h"
#include "base/private_files.h"
#include "system/folders.h"

namespace lumora {
namespace fs = std::filesystem;

Result<fs::path> resolve_data_dir() {
  fs::path dir;
  if (auto value = os::environment(kDataDirVariable)) {
    dir = os::path_from_utf8(*value);
  } else {
    auto base = platform::user_data_folder();
    if (!base) return base;
    dir = base.value() / kAppIdentifier;
  }
  if (auto created = create_private_folder(dir); !created) return created.failure();
  // With an error code the check does not throw; a failed check counts as no directory.
  std::error_code ec;
  // create_directories accepts an existing file silently on some paths.
  if (!fs::is_directory(dir, ec)) return os_error(dir, ENOTDIR);
  return dir;
}

}  // namespace lumora
