#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

// The file system and the process as the host sees them, the same on every
// system. Implemented once for POSIX (platform/posix/os.cpp) and once for
// Win32 (platform/win32/os.cpp); nothing else outside platform/ includes a
// system header. Errors name their file and carry an errno value
// (ENOSPC, EACCES…) whatever the system said it with.
namespace lumora::os {

// A path from UTF-8 text (JSON, the command line as UTF-8, the environment).
// std::filesystem::path(std::string) reads the ANSI code page on Windows, so
// every path made from text goes through here. Never throws: invalid UTF-8
// becomes U+FFFD.
std::filesystem::path path_from_utf8(std::string_view utf8);

// A path as UTF-8 text; never throws (path::u8string does on a lone
// surrogate, which Windows allows in a name): what cannot be said is U+FFFD.
std::string path_to_utf8(const std::filesystem::path& path);

// An absolute path as the system reads one: on Windows a drive with a root,
// a UNC path (\\server\share\…) or a device path (\\?\…).
bool is_absolute(const std::filesystem::path& path);

// What the host needs to know of a file.
struct FileInfo {
  enum class Kind { kRegular, kFolder, kOther } kind = Kind::kOther;
  std::uint64_t size = 0;
  // Changes whenever the file is replaced or written: size, time, identity.
  std::string version;
};

// An open file, closed when it goes.
class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  Status write_all(std::string_view bytes);
  // Everything written reaches the disk before this returns.
  Status sync();
  // The whole file from where it stands, with `spare` bytes of room after it.
  Result<std::string> read_all(size_t spare);
  Result<FileInfo> info();
  // False when the file's permissions let another user (not the owner, the
  // system or the administrators) read it.
  Result<bool> owner_only();
  // Closing can report a deferred write error, so callers that care use this.
  Status close();

 private:
  friend struct FileAccess;
  File(std::intptr_t handle, std::filesystem::path path) : handle_(handle), path_(std::move(path)) {}
  std::intptr_t handle_ = -1;
  std::filesystem::path path_;
};

enum class Follow { kLinks, kNoLinks };

// Opens for reading (shared with writers and with a rename or deletion on
// Windows, so a reader never blocks a save). kNoLinks refuses a symbolic link
// (ELOOP) and never waits on a FIFO or device.
Result<File> open_read(const std::filesystem::path& path, Follow follow = Follow::kLinks);
// Creates a new file readable by its owner only; fails (EEXIST) when
// anything, a link included, is at the name.
Result<File> create_new_private(const std::filesystem::path& path);
// Creates or empties a file, with the usual permissions.
Result<File> create_or_truncate(const std::filesystem::path& path);

// Renames `from` over `to` and makes the rename itself survive a power cut.
// On Windows a file that another program holds open is retried for a moment
// before the sharing error is reported.
Status replace_file(const std::filesystem::path& from, const std::filesystem::path& to);
// Deletes a file; a failure is left for later.
void remove_file(const std::filesystem::path& path);
Result<FileInfo> file_info(const std::filesystem::path& path);

// Only the owner may open it: POSIX mode 0600 (0700 for a folder). On
// Windows the per-user folders the host writes in are the user's own by
// inheritance, and this changes nothing.
Status restrict_to_owner(const std::filesystem::path& path);
// restrict_to_owner for a file or folder the user owns that others may read;
// links are not followed, and anything that fails is left as it was.
void take_away_others_access(const std::filesystem::path& path);
// How a user makes a file owner-only on this system, for error messages.
const char* owner_only_advice();

long process_id();
// True when process `pid` is known to have ended; false while it runs or
// when that cannot be told.
bool process_gone(long pid);

// An environment variable's value as UTF-8; nothing when unset, empty or not
// text.
std::optional<std::string> environment(const char* name);
void set_environment(const char* name, std::string_view utf8);
void unset_environment(const char* name);

std::tm local_time(std::time_t when);

// The program's arguments as UTF-8. On Windows main's argv is in the ANSI
// code page (a Cyrillic file name opened from Explorer would be lost), so
// they are read again from the wide command line.
std::vector<std::string> arguments(int argc, char** argv);

}  // namespace lumora::os
