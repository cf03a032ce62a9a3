#pragma once

#include <filesystem>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace lumora::test {

// True when the tests run under Wine, which differs from Windows in ways a
// test names where it checks less.
inline bool under_wine() {
#if defined(_WIN32)
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  return false;
#endif
}

}  // namespace lumora::test

namespace lumora::test {

// A file held open the way another program may hold it: shared for reading
// only, so it cannot be renamed over or deleted until released (Windows).
class HeldFile {
 public:
  explicit HeldFile(const std::filesystem::path& path) {
#if defined(_WIN32)
    handle_ = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
#else
    (void)path;
#endif
  }
  ~HeldFile() { release(); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  void release() {
#if defined(_WIN32)
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
#endif
  }

 private:
#if defined(_WIN32)
  HANDLE handle_ = INVALID_HANDLE_VALUE;
#endif
};

}  // namespace lumora::test

#if defined(_WIN32)
#include <sddl.h>

namespace lumora::test {

// Gives a file the access list written in SDDL ("D:P(A;;FA;;;OW)": its owner
// alone); false when the system refuses.
inline bool set_access(const std::filesystem::path& path, const wchar_t* sddl) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr)) return false;
  const bool set = SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, descriptor);
  LocalFree(descriptor);
  return set;
}

}  // namespace lumora::test
#endif
