#pragma once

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
