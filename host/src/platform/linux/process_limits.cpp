#include <sys/resource.h>

#include "system/process.h"

namespace lumora::platform {

void forbid_core_dumps() {
  // The hard limit too: nothing started later (the web view's processes
  // inherit it) can raise it again.
  const struct rlimit none {0, 0};
  (void)::setrlimit(RLIMIT_CORE, &none);
}

}  // namespace lumora::platform
