#include "library/backup.h"

#include <algorithm>
#include <ctime>
#include <system_error>
#include <vector>

#include "base/file_io.h"
#include "base/os.h"
#include "base/os_error.h"
#include "base/private_files.h"

namespace lumora {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kBackupPrefix = "writer-library-";
}

std::string local_date_today() {
  const std::tm local = os::local_time(std::time(nullptr));
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

Status backup_library(const fs::path& data_dir, const fs::path& library) {
  return backup_library(data_dir, library, local_date_today());
}

Status backup_library(const fs::path& data_dir, const fs::path& library, const std::string& date) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(library, ec))) return Ok{};  // nothing to back up yet

  const fs::path folder = data_dir / "backups";
  const fs::path today = folder / (std::string(kBackupPrefix) + date + ".json");
  // Anything already at today's name, even a folder, means the day is done.
  if (fs::exists(fs::symlink_status(today, ec))) return Ok{};
  if (ec && ec != std::errc::no_such_file_or_directory) return os_error(today, ec);

  if (auto made = create_private_folder(folder); !made) return made.failure();
  auto bytes = read_bytes(library);
  if (!bytes) return bytes.failure();
  Status written = write_atomic(today, bytes.value());

  // Stepping with an error code: the range-for form throws when reading the
  // folder fails part way, and that would fail the save this only precedes.
  std::vector<fs::path> kept;
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = os::path_to_utf8(it->path().filename());
    // A temporary of a backup being written is no backup and takes no place.
    if (is_valid_utf8(name) && name.size() >= kBackupPrefix.size() &&
        name.compare(0, kBackupPrefix.size(), kBackupPrefix) == 0 && !is_temporary_name(name, kBackupPrefix)) {
      kept.push_back(it->path());
    }
  }
  if (ec) return written;
  std::sort(kept.begin(), kept.end());
  for (size_t i = 0; i + kBackupsKept < kept.size(); ++i) {
    os::remove_file(kept[i]);  // a failed deletion is left for a later day
  }
  return written;
}

}  // namespace lumora
