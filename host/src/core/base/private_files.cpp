/*
 * Keeps folders and files private to their owner through the os layer.
 */
#include "base/private_files.h"

#include <system_error>

#include "base/os.h"
#include "base/os_error.h"

namespace lumora {
namespace fs = std::filesystem;

Status create_private_folder(const fs::path& folder) {
  std::error_code ec;
  const bool created = fs::create_directories(folder, ec);
  if (ec) return os_error(folder, ec);
  // A folder that already existed keeps its permissions; make_private is the call for those.
  if (created) return os::restrict_to_owner(folder);
  return Ok{};
}

void make_private(const fs::path& path) { os::take_away_others_access(path); }

}  // namespace lumora
