#include <windows.h>

#include "system/process.h"

namespace lumora::platform {

void forbid_core_dumps() {
  // No crash dialog that holds the program and no report carrying the
  // student's words: a crash ends the process.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
}

}  // namespace lumora::platform
