#include "base/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "base/os_error.h"

namespace lumora {
namespace fs = std::filesystem;

Status create_private_folder(const fs::path& folder) {
  std::error_code ec;
  const bool created = fs::create_directories(folder, ec);
  if (ec) return os_error(folder, ec);
  if (created && ::chmod(folder.c_str(), 0700) != 0) return os_error(folder, errno);
  return Ok{};
}

void make_private(const fs::path& path) {
  // Opened first and judged by the descriptor: the name cannot be swapped
  // for a link between the check and the change. O_NONBLOCK: a FIFO there
  // must not hold start-up.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) &&
      (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    (void)::fchmod(fd, st.st_mode & 07700);
  }
  ::close(fd);
}

}  // namespace lumora
