#include "files/direct_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/os_error.h"

namespace lumora::files {

Status write_whole_file(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return os_error(path, errno);
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return os_error(path, err);
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  // close can report a deferred write error (a full disk on some file systems).
  if (::close(fd) != 0) return os_error(path, errno);
  return Ok{};
}

}  // namespace lumora::files
