#include "base/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/os_error.h"

namespace lumora {
namespace fs = std::filesystem;

namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closing can report a deferred write error, so callers that care use this.
  int reset() {
    int rc = 0;
    if (fd_ >= 0) rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

}  // namespace

fs::path temporary_sibling(const fs::path& path, long pid) {
  fs::path temp = path;
  temp.replace_extension("." + std::to_string(pid) + ".tmp");
  return temp;
}

Result<fs::path> write_temporary(const fs::path& path, std::string_view bytes) {
  const fs::path parent = path.parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) return os_error(parent, ec);
  }
  const fs::path temp = temporary_sibling(path, static_cast<long>(::getpid()));
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd.valid()) return os_error(temp, errno);
  // A half-written temporary is removed at once: on a full disk it would
  // hold on to the very space the next save needs.
  auto failed = [&](int err) {
    fd.reset();
    discard_temporary(temp);
    return os_error(temp, err);
  };

  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd.get(), data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failed(errno);
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd.get()) != 0) return failed(errno);
  if (fd.reset() != 0) return failed(errno);
  return temp;
}

void discard_stale_temporaries(const fs::path& path) {
  const std::string prefix = path.stem().string() + ".";
  std::error_code ec;
  for (fs::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0) {
      continue;
    }
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const long pid = std::stol(digits);
    // Only a writer that is gone: another running copy may be mid-save.
    if (pid == static_cast<long>(::getpid()) || pid <= 0) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    if (it->is_regular_file(ec)) discard_temporary(it->path());
  }
}

Status commit_temporary(const fs::path& temp, const fs::path& path) {
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    discard_temporary(temp);
    return os_error(path, err);
  }
  // The directory is not synced: a crash right after the rename may bring
  // back the previous whole file, never a partial one, and the next autosave
  // writes again. Syncing it would add a journal flush to every keystroke pause.
  return Ok{};
}

void discard_temporary(const fs::path& temp) { ::unlink(temp.c_str()); }

Status write_atomic(const fs::path& path, std::string_view bytes) {
  auto temp = write_temporary(path, bytes);
  if (!temp) return temp.failure();
  return commit_temporary(temp.value(), path);
}

Result<std::string> read_bytes(const fs::path& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return os_error(path, errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return os_error(path, errno);
  if (S_ISDIR(st.st_mode)) return os_error(path, EISDIR);
  // Read straight into the string: the library can be 25 MiB. The spare
  // room after it lets a JSON parser read it in place.
  std::string out;
  out.reserve(static_cast<size_t>(st.st_size) + kReadSpareBytes);
  out.resize(static_cast<size_t>(st.st_size));
  size_t filled = 0;
  for (;;) {
    if (filled == out.size()) out.resize(out.size() + (1 << 16));
    ssize_t n = ::read(fd.get(), out.data() + filled, out.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      return os_error(path, errno);
    }
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  out.resize(filled);
  return out;
}

Result<std::string> read_text(const fs::path& path) {
  auto bytes = read_bytes(path);
  if (!bytes) return bytes;
  if (!is_valid_utf8(bytes.value())) {
    return fail(path_text(path) + ": stream did not contain valid UTF-8");
  }
  return bytes;
}

}  // namespace lumora
