#include "base/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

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

fs::path temporary_sibling(const fs::path& path, long pid, std::string_view tag) {
  fs::path temp = path;
  temp.replace_extension("." + std::to_string(pid) + "." + std::string(tag) + ".tmp");
  return temp;
}

namespace {

constexpr size_t kTagLength = 12;

std::string random_tag() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device source;
  std::string tag(kTagLength, '0');
  for (char& c : tag) c = kHex[source() & 0xF];
  return tag;
}

bool all_of(std::string_view text, std::string_view allowed) {
  return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

// The process id in a temporary's name: <name>.<pid>.<tag>.tmp, or the
// <name>.<pid>.tmp of earlier versions; 0 for any other name.
long temporary_pid(std::string_view name, std::string_view prefix) {
  constexpr std::string_view kSuffix = ".tmp";
  if (name.size() <= prefix.size() + kSuffix.size() || name.substr(0, prefix.size()) != prefix ||
      name.substr(name.size() - kSuffix.size()) != kSuffix) {
    return 0;
  }
  std::string_view rest = name.substr(0, name.size() - kSuffix.size());
  auto last_part = [&rest]() {
    const size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos) return std::string_view();
    std::string_view part = rest.substr(dot + 1);
    rest = rest.substr(0, dot);
    return part;
  };
  std::string_view part = last_part();
  if (part.size() == kTagLength && all_of(part, "0123456789abcdef")) {
    std::string_view before = rest;
    std::string_view pid = last_part();
    if (pid.size() <= 9 && all_of(pid, "0123456789")) part = pid;
    else rest = before;
  }
  if (part.size() > 9 || !all_of(part, "0123456789") || rest.size() < prefix.size()) return 0;
  return std::stol(std::string(part));
}

}  // namespace

Result<fs::path> write_temporary(const fs::path& path, std::string_view bytes) {
  const fs::path parent = path.parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) return os_error(parent, ec);
  }
  // Made afresh, never followed: a link or file planted at the name must not
  // turn the save into a write somewhere else. Only the owner may read it.
  fs::path temp;
  int opened = -1;
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp = temporary_sibling(path, static_cast<long>(::getpid()), random_tag());
    opened = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (opened >= 0 || errno != EEXIST) break;
  }
  if (opened < 0) return os_error(temp, errno);
  Fd fd(opened);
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

bool is_temporary_name(std::string_view name, std::string_view prefix) { return temporary_pid(name, prefix) > 0; }

void discard_stale_temporaries(const fs::path& folder, std::string_view prefix) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const long pid = temporary_pid(it->path().filename().native(), prefix);
    // Only a writer that is gone: another running copy may be mid-save.
    if (pid == static_cast<long>(::getpid()) || pid <= 0) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    if (it->symlink_status(ec).type() == fs::file_type::regular) discard_temporary(it->path());
  }
}

Status commit_temporary(const fs::path& temp, const fs::path& path) {
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    discard_temporary(temp);
    return os_error(path, err);
  }
  // Until the folder is synced the rename itself may not survive a power
  // cut: an acknowledged save could come back as the previous file.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return os_error(folder, errno);
  // EINVAL: a file system that cannot sync folders has nothing more to give.
  if (::fsync(dir.get()) != 0 && errno != EINVAL) return os_error(folder, errno);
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
  return read_open_file(fd.get(), path);
}

Result<std::string> read_open_file(int fd, const fs::path& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return os_error(path, errno);
  if (S_ISDIR(st.st_mode)) return os_error(path, EISDIR);
  // Read straight into the string: the library can be 25 MiB. The spare
  // room after it lets a JSON parser read it in place.
  std::string out;
  out.reserve(static_cast<size_t>(st.st_size) + kReadSpareBytes);
  out.resize(static_cast<size_t>(st.st_size));
  size_t filled = 0;
  for (;;) {
    if (filled == out.size()) out.resize(out.size() + (1 << 16));
    ssize_t n = ::read(fd, out.data() + filled, out.size() - filled);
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
