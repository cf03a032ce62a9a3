/*
 * Carries out the host's file, process and environment calls with the Win32 API, converting
 * between the host's UTF-8 and Windows' wide strings. CreateFileW's handles pass through opened,
 * which yields either a File that owns the handle or the last error with the path. A File keeps
 * its handle as an integer, closes it when destroyed and holds kNoHandle when it owns nothing.
 * Error codes are read straight after the failing call, because later calls may overwrite them.
 */
#include "base/os.h"

// clang-format off
#include <windows.h>
#include <aclapi.h>
#include <shellapi.h>
#include <sddl.h>
// clang-format on

#include <cerrno>
#include <chrono>
#include <cwchar>
#include <thread>

#include "base/os_error.h"
#include "wide.h"

namespace lumora::os {
namespace fs = std::filesystem;

struct FileAccess {
  static File make(HANDLE handle, fs::path path) { return File(reinterpret_cast<std::intptr_t>(handle), std::move(path)); }
};

namespace {

HANDLE handle_of(std::intptr_t value) { return reinterpret_cast<HANDLE>(value); }
// The same value CreateFileW returns on failure, so one test covers a File that was closed or
// moved from.
constexpr std::intptr_t kNoHandle = -1;  // INVALID_HANDLE_VALUE

Result<File> opened(HANDLE handle, const fs::path& path) {
  if (handle == INVALID_HANDLE_VALUE) return win32::error(path, GetLastError());
  return FileAccess::make(handle, path);
}

FileInfo info_of(const BY_HANDLE_FILE_INFORMATION& data) {
  FileInfo info;
  // Tested before the folder bit, because a junction or folder link carries both and must not pass
  // for a plain folder.
  const bool link = data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
  info.kind = link                                                ? FileInfo::Kind::kOther
              : (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileInfo::Kind::kFolder
                                                                   : FileInfo::Kind::kRegular;
  // Windows splits 64-bit values into two halves; a high half of 1 and a low half of 5 make
  // 4294967301.
  info.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  const std::uint64_t written =
      (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
  const std::uint64_t index = (static_cast<std::uint64_t>(data.nFileIndexHigh) << 32) | data.nFileIndexLow;
  // Size, last write time and file index together, so a file replaced by another of equal size and
  // time still gets a new version.
  info.version = std::to_string(info.size) + ":" + std::to_string(written) + ":" + std::to_string(index);
  return info;
}

bool is_sid(PSID sid, WELL_KNOWN_SID_TYPE type) {
  BYTE buffer[SECURITY_MAX_SID_SIZE];
  DWORD size = sizeof buffer;
  // Builds the well-known account's identifier in a local buffer and compares; if it cannot be
  // built, the answer is no match.
  return CreateWellKnownSid(type, nullptr, buffer, &size) && EqualSid(sid, buffer);
}

}  // namespace

fs::path path_from_utf8(std::string_view utf8) { return fs::path(win32::wide(utf8)); }

std::string path_to_utf8(const fs::path& path) { return win32::utf8(path.native()); }

bool is_absolute(const fs::path& path) {
  const std::wstring& text = path.native();
  const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  // \\server\share\…, \\?\…, \\.\…
  if (text.size() >= 3 && separator(text[0]) && separator(text[1])) return true;
  // A drive letter alone is not enough: "C:\notes" is absolute, but "C:notes" depends on that
  // drive's current folder and "\notes" on the current drive.
  return text.size() >= 3 && ((text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'a' && text[0] <= L'z')) &&
         text[1] == L':' && separator(text[2]);
}

File::~File() { (void)close(); }

File::File(File&& other) noexcept : handle_(other.handle_), path_(std::move(other.path_)) { other.handle_ = kNoHandle; }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    (void)close();
    // Takes over the other handle only after its own is closed, then empties the source so that
    // the handle is closed once.
    handle_ = other.handle_;
    path_ = std::move(other.path_);
    other.handle_ = kNoHandle;
  }
  return *this;
}

Status File::write_all(std::string_view bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    // WriteFile counts in 32 bits, so longer data goes out in pieces of at most 1 GiB: 2.5 GiB
    // takes at least three calls. Casting the full length instead would cut off its upper bits.
    const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!WriteFile(handle_of(handle_), data, chunk, &written, nullptr)) return win32::error(path_, GetLastError());
    data += written;
    left -= written;
  }
  return Ok{};
}

Status File::sync() {
  if (!FlushFileBuffers(handle_of(handle_))) return win32::error(path_, GetLastError());
  return Ok{};
}

Result<std::string> File::read_all(size_t spare) {
  auto about = info();
  if (!about) return about.failure();
  // open_read opens folders too, so this is where reading one gets its proper error.
  if (about.value().kind == FileInfo::Kind::kFolder) return os_error(path_, EISDIR);
  std::string out;
  out.reserve(static_cast<size_t>(about.value().size) + spare);
  out.resize(static_cast<size_t>(about.value().size));
  size_t filled = 0;
  for (;;) {
    // The reported size is only a first guess; a read that gets 0 bytes marks the end. After a
    // 100-byte file the string grows to 65636 for that last read and is then cut back to 100.
    if (filled == out.size()) out.resize(out.size() + (1 << 16));
    const size_t room = out.size() - filled;
    DWORD got = 0;
    if (!ReadFile(handle_of(handle_), out.data() + filled, room > (1u << 30) ? (1u << 30) : static_cast<DWORD>(room),
                  &got, nullptr)) {
      return win32::error(path_, GetLastError());
    }
    if (got == 0) break;
    filled += got;
  }
  out.resize(filled);
  return out;
}

Result<FileInfo> File::info() {
  BY_HANDLE_FILE_INFORMATION data{};
  if (!GetFileInformationByHandle(handle_of(handle_), &data)) return win32::error(path_, GetLastError());
  return info_of(data);
}

Result<bool> File::owner_only() {
  PSID owner = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  // Returns its error code directly instead of through GetLastError. The owner and the list both
  // point into descriptor, so it may be freed only once the loop is done with them.
  const DWORD rc = GetSecurityInfo(handle_of(handle_), SE_FILE_OBJECT,
                                   OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr, &dacl,
                                   nullptr, &descriptor);
  if (rc != ERROR_SUCCESS) return win32::error(path_, rc);
  // No list at all lets everyone in.
  bool only_owner = dacl != nullptr;
  // Looks for one entry that lets somebody else read. The loop stops at the first, and is not
  // entered when there is no list.
  for (DWORD i = 0; only_owner && i < dacl->AceCount; ++i) {
    void* entry = nullptr;
    if (!GetAce(dacl, i, &entry)) continue;
    const auto* header = static_cast<ACE_HEADER*>(entry);
    // Entries that do not grant access cannot widen it, and inherit-only ones apply to children,
    // not to this object.
    if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE)) continue;
    const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
    // Only rights that allow reading the contents matter here; an entry granting just attributes
    // or writing does not change the answer.
    if (!(allowed->Mask & (FILE_READ_DATA | GENERIC_READ | GENERIC_ALL))) continue;
    PSID sid = const_cast<DWORD*>(&allowed->SidStart);
    // The system account and the administrators group commonly stand on a user's own files, so
    // their entries do not count as other people.
    if (EqualSid(sid, owner) || is_sid(sid, WinLocalSystemSid) || is_sid(sid, WinBuiltinAdministratorsSid)) continue;
    only_owner = false;
  }
  LocalFree(descriptor);
  return only_owner;
}

Status File::close() {
  if (handle_ == kNoHandle) return Ok{};
  const BOOL closed = CloseHandle(handle_of(handle_));
  // Cleared even when closing failed, so that the destructor does not try the same handle again.
  handle_ = kNoHandle;
  if (!closed) return win32::error(path_, GetLastError());
  return Ok{};
}

Result<File> open_read(const fs::path& path, Follow follow) {
  // FILE_SHARE_DELETE: a save may rename over the file while it is read.
  // Folders open too (FILE_FLAG_BACKUP_SEMANTICS), so reading one says so.
  const DWORD flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS |
                      (follow == Follow::kNoLinks ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  // READ_CONTROL is the right owner_only needs to read the owner and the access list through this
  // handle. With kNoLinks the flags open a link itself instead of its target, so the check below
  // can recognise it.
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | READ_CONTROL,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, flags,
                              nullptr);
  auto file = opened(handle, path);
  if (!file || follow == Follow::kLinks) return file;
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag) &&
      (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    // Returning the error destroys file, which closes the handle to the link. ELOOP matches what
    // the POSIX side reports for the same case.
    return os_error(path, ELOOP);
  }
  return file;
}

Result<File> create_new_private(const fs::path& path) {
  // CREATE_NEW never follows a link at the name: anything there is EEXIST.
  // The folders the host writes in are the user's own, and the file
  // inherits that.
  return opened(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr),
                path);
}

Result<File> create_or_truncate(const fs::path& path) {
  // CREATE_ALWAYS empties an existing file or makes a new one. Others may read or rename it while
  // it is open but not write to it, as FILE_SHARE_WRITE is left out.
  return opened(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr),
                path);
}

Status replace_file(const fs::path& from, const fs::path& to) {
  // Another program (a virus scanner, a backup tool, an editor) holding the
  // file without FILE_SHARE_DELETE makes the rename fail for as long as it
  // reads: tried again for about two seconds, then reported.
  constexpr int kAttempts = 20;
  DWORD err = ERROR_SUCCESS;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // MOVEFILE_WRITE_THROUGH makes the call return only once the move has reached the disk, the
    // part that syncing the folder plays on POSIX.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return Ok{};
    err = GetLastError();
    // Only errors that another program's open handle can cause are worth waiting for; any other
    // ends the loop at once. A real lack of permission also reports access denied, so it too is
    // returned only after all 20 attempts, 100 ms apart, with the calling thread blocked
    // meanwhile.
    if (err != ERROR_SHARING_VIOLATION && err != ERROR_ACCESS_DENIED && err != ERROR_LOCK_VIOLATION) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return win32::error(to, err);
}

void remove_file(const fs::path& path) { DeleteFileW(path.c_str()); }

Result<FileInfo> file_info(const fs::path& path) {
  // Asking for attributes alone works on files whose contents may not be read and does not clash
  // with programs holding them. Links are followed, so the result describes the target. The handle
  // closes when file goes out of scope.
  HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  auto file = opened(handle, path);
  if (!file) return file.failure();
  return file.value().info();
}

Status restrict_to_owner(const fs::path&) { return Ok{}; }

void take_away_others_access(const fs::path&) {}

const char* owner_only_advice() { return "in its Properties, on the Security tab, let only your own account read it"; }

long process_id() { return static_cast<long>(GetCurrentProcessId()); }

bool process_gone(long pid) {
  // Zero and negative numbers are no process to ask about, and the cast below would turn a
  // negative one into a large identifier.
  if (pid <= 0) return false;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  // Any other error, such as access denied, means the process may well exist, so it is not
  // reported as gone.
  if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
  DWORD code = 0;
  // An ended process can still be opened while somebody holds a handle to it, so opening it proves
  // nothing and the exit code decides.
  const bool ended = GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
  CloseHandle(process);
  return ended;
}

std::optional<std::string> environment(const char* name) {
  const std::wstring wide_name = win32::wide(name);
  std::wstring value(64, L'\0');
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD n = GetEnvironmentVariableW(wide_name.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (n == 0) return std::nullopt;  // unset or empty
    // On success n leaves out the terminator; when the buffer is too small, n is the size needed
    // with it. A value of 100 characters first returns 101, the buffer grows to 101, and the
    // second call returns 100 and ends the loop. It is a loop because the value may grow between
    // two calls.
    if (n < value.size()) {
      value.resize(n);
      break;
    }
    value.resize(n);
  }
  return win32::utf8(value);
}

// The C library keeps a copy of its own (getenv, and curl's proxy settings
// read through it), so both are changed.
void set_environment(const char* name, std::string_view utf8) {
  SetEnvironmentVariableW(win32::wide(name).c_str(), win32::wide(utf8).c_str());
  _wputenv_s(win32::wide(name).c_str(), win32::wide(utf8).c_str());
}

void unset_environment(const char* name) {
  // A null value removes the variable from the process; for the C library's copy, an empty string
  // does the same.
  SetEnvironmentVariableW(win32::wide(name).c_str(), nullptr);
  _wputenv_s(win32::wide(name).c_str(), L"");
}

std::vector<std::string> arguments(int argc, char** argv) {
  int count = 0;
  // The arguments in argv have been converted to the process's code page and may have lost
  // characters, so the wide command line is split again; argv serves only if that fails.
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(win32::utf8(wide[i]));
  // The array and its strings are one block, so a single LocalFree releases them, after the
  // strings have been converted.
  LocalFree(wide);
  return out;
}

std::tm local_time(std::time_t when) {
  std::tm local{};
  // Microsoft's localtime_s takes the result first and the time second, the reverse of
  // localtime_r.
  localtime_s(&local, &when);
  return local;
}

}  // namespace lumora::os
