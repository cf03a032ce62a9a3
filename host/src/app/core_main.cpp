#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "base/identity.h"
#include "base/os.h"
#include "selftest/selftest.h"
#include "system/process.h"

// The program where the app's window is not built yet (Windows): the
// self-test runs, anything else says what is missing.
int main(int argc, char** argv) {
  lumora::platform::forbid_core_dumps();
  const std::vector<std::string> args = lumora::os::arguments(argc, argv);
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--selftest") return lumora::run_selftest(std::cout);
    if (args[i] == "--version") {
      std::cout << lumora::kProductName << " " << lumora::kVersion << " (" << lumora::kPlatform << ")\n";
      return 0;
    }
  }
  std::fprintf(stderr, "%s %s: the window is not available on %s yet; run with --selftest to check this computer.\n",
               lumora::kProductName, lumora::kVersion, lumora::kOsName);
  return 2;
}
