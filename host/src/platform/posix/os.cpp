/*
 * Carries out the host's file, process and environment calls with POSIX functions. The functions
 * that open files pass the descriptor through opened, which yields either a File that owns it or
 * the errno as an error with the path. A File closes its descriptor when destroyed, and a handle
 * of -1 marks one that owns nothing. For a save that survives a power cut, sync the new file
 * before replace_file, which syncs the folder but not the file's contents.
 */
#include "base/os.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/os_error.h"
#include "base/utf8.h"

namespace lumora::os {
namespace fs = std::filesystem;

struct FileAccess {
  static File make(int fd, fs::path path) { return File(fd, std::move(path)); }
  static int fd(const File& file) { return static_cast<int>(file.handle_); }
  static const fs::path& path(const File& file) { return file.path_; }
};

namespace {

FileInfo info_of(const struct stat& st) {
  FileInfo info;
  info.kind = S_ISREG(st.st_mode) ? FileInfo::Kind::kRegular
              : S_ISDIR(st.st_mode) ? FileInfo::Kind::kFolder
                                    : FileInfo::Kind::kOther;
  info.size = static_cast<std::uint64_t>(st.st_size);
  // Size, modification time and inode together, so replacing a file by rename changes the version
  // even when size and time agree. 12 bytes written at 5 s and 7 ns in inode 9 give "12:5.7:9".
  // The text is for comparing, not sorting: the nanoseconds are not padded.
  info.version = std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
                 std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ino);
  return info;
}

Result<File> opened(int fd, const fs::path& path) {
  // errno must still be the one open left, so nothing may run between the open and this call.
  if (fd < 0) return os_error(path, errno);
  return FileAccess::make(fd, path);
}

}  // namespace

fs::path path_from_utf8(std::string_view utf8) { return fs::path(std::string(utf8)); }

std::string path_to_utf8(const fs::path& path) { return lossy_utf8(path.native()); }

bool is_absolute(const fs::path& path) { return path.is_absolute(); }

File::~File() { (void)close(); }

// The source gives up its descriptor; otherwise both destructors would close the same number,
// which by then could belong to another file.
File::File(File&& other) noexcept : handle_(other.handle_), path_(std::move(other.path_)) { other.handle_ = -1; }

File& File::operator=(File&& other) noexcept {
  // Moving a File onto itself must not reach close, which would throw away the descriptor it is
  // about to keep.
  if (this != &other) {
    (void)close();
    handle_ = other.handle_;
    path_ = std::move(other.path_);
    other.handle_ = -1;
  }
  return *this;
}

Status File::write_all(std::string_view bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. With 10
    // bytes of which 4 are taken, data moves on by 4 and left becomes 6. On an error, the bytes
    // already written stay in the file.
    const ssize_t n = ::write(static_cast<int>(handle_), data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return os_error(path_, errno);
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  return Ok{};
}

Status File::sync() {
  if (::fsync(static_cast<int>(handle_)) != 0) return os_error(path_, errno);
  return Ok{};
}

Result<std::string> File::read_all(size_t spare) {
  struct stat st {};
  if (::fstat(static_cast<int>(handle_), &st) != 0) return os_error(path_, errno);
  // open succeeds on a folder when only reading, so it is turned away here before its size is
  // used.
  if (S_ISDIR(st.st_mode)) return os_error(path_, EISDIR);
  // Read straight into the string: the library can be 25 MiB.
  std::string out;
  out.reserve(static_cast<size_t>(st.st_size) + spare);
  out.resize(static_cast<size_t>(st.st_size));
  size_t filled = 0;
  for (;;) {
    // The size from fstat is only a first guess, and the end is known when read returns 0. A
    // 100-byte file fills the string, which grows to 65636 to leave room for that last read and is
    // cut back to 100 afterwards. A file that grew or shrank meanwhile is handled the same way.
    if (filled == out.size()) out.resize(out.size() + (1 << 16));
    const ssize_t n = ::read(static_cast<int>(handle_), out.data() + filled, out.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      return os_error(path_, errno);
    }
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  out.resize(filled);
  return out;
}

Result<FileInfo> File::info() {
  struct stat st {};
  if (::fstat(static_cast<int>(handle_), &st) != 0) return os_error(path_, errno);
  return info_of(st);
}

Result<bool> File::owner_only() {
  struct stat st {};
  if (::fstat(static_cast<int>(handle_), &st) != 0) return os_error(path_, errno);
  // True when the file belongs to the real user and has no group or other bits: 0600 and 0700
  // pass, 0640 does not.
  return st.st_uid == ::getuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

Status File::close() {
  if (handle_ < 0) return Ok{};
  const int rc = ::close(static_cast<int>(handle_));
  // Cleared before the result is looked at, so a failed close is not repeated by the destructor on
  // a number the system may have handed out again.
  handle_ = -1;
  if (rc != 0) return os_error(path_, errno);
  return Ok{};
}

Result<File> open_read(const fs::path& path, Follow follow) {
  // Without links, O_NOFOLLOW makes a link in the last part of the path fail with ELOOP; links in
  // its parent folders are still followed. O_NONBLOCK keeps the open from waiting for a writer
  // when the name is a FIFO.
  const int flags = follow == Follow::kLinks ? O_RDONLY | O_CLOEXEC : O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  return opened(::open(path.c_str(), flags), path);
}

Result<File> create_new_private(const fs::path& path) {
  // O_EXCL fails with EEXIST if the name is taken, and the mode applies from creation, so there is
  // no moment when others could open the file.
  return opened(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600), path);
}

Result<File> create_or_truncate(const fs::path& path) {
  // The mode is for a new file and is narrowed by the umask; an existing file keeps the mode it
  // has.
  return opened(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666), path);
}

Status replace_file(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return os_error(to, errno);
  // Until the folder is synced the rename itself may not survive a power
  // cut: an acknowledged save could come back as the previous file.
  const fs::path folder = to.has_parent_path() ? to.parent_path() : fs::path(".");
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return os_error(folder, errno);
  // EINVAL: a file system that cannot sync folders has nothing more to give.
  const int rc = ::fsync(dir) != 0 && errno != EINVAL ? errno : 0;
  ::close(dir);
  // An error from here on does not mean the old file is still there: the rename has already
  // happened.
  if (rc != 0) return os_error(folder, rc);
  return Ok{};
}

void remove_file(const fs::path& path) { ::unlink(path.c_str()); }

Result<FileInfo> file_info(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return os_error(path, errno);
  return info_of(st);
}

Status restrict_to_owner(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return os_error(path, errno);
  // A folder needs the execute bit to be entered, hence 0700 instead of 0600.
  if (::chmod(path.c_str(), S_ISDIR(st.st_mode) ? 0700 : 0600) != 0) return os_error(path, errno);
  return Ok{};
}

void take_away_others_access(const fs::path& path) {
  // Opened first and judged by the descriptor: the name cannot be swapped
  // for a link between the check and the change. O_NONBLOCK: a FIFO there
  // must not hold start-up.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  // Other people's files, and anything but regular files and folders, are left alone. The mask
  // keeps the owner's bits and the special bits: 0644 becomes 0600 and 0755 becomes 0700.
  if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) &&
      (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    (void)::fchmod(fd, st.st_mode & 07700);
  }
  ::close(fd);
}

const char* owner_only_advice() { return "chmod 600"; }

long process_id() { return static_cast<long>(::getpid()); }

// Signal 0 only asks whether the process exists. EPERM means it runs under another user, so only
// ESRCH counts as gone. Zero and negative numbers would address process groups and are ruled out
// first.
bool process_gone(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value || !is_valid_utf8(value)) return std::nullopt;
  return std::string(value);
}

void set_environment(const char* name, std::string_view utf8) { ::setenv(name, std::string(utf8).c_str(), 1); }

void unset_environment(const char* name) { ::unsetenv(name); }

std::vector<std::string> arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

std::tm local_time(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

}  // namespace lumora::os
