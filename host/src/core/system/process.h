#pragma once

namespace lumora::platform {

// No core file is ever written for this process: one would hold the
// student's drafts and the centre's access token. A resource limit rather
// than PR_SET_DUMPABLE, which would also make /proc/<pid> root's and stop
// the user's own tools (automation, profilers, debuggers) from reaching the
// program; crash handlers such as systemd-coredump honour the limit too.
void forbid_core_dumps();

}  // namespace lumora::platform
