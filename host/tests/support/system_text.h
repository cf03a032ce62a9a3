#pragma once

#include <cstring>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace lumora::test {

// The system's own words for a failure, as the host reports them: strerror
// of `posix` on Linux, the message of the Win32 error `win32` on Windows
// (Wine's wording differs from Windows', so neither is written out here);
// `win32` 0 for a failure the host itself names by its errno value.
inline std::string system_text(int posix, unsigned long win32) {
#if defined(_WIN32)
  if (win32 == 0) return std::strerror(posix);
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, win32, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  std::string out(n * 4, '\0');
  out.resize(n ? WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), out.data(), static_cast<int>(out.size()), nullptr, nullptr) : 0);
  if (text) LocalFree(text);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ' || out.back() == '.')) out.pop_back();
  return out;
#else
  (void)win32;
  return std::strerror(posix);
#endif
}

}  // namespace lumora::test
