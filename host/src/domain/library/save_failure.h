#pragma once

#include "base/result.h"

namespace lumora {

// A failed library write as the page tells the student about it: a full disk
// ("disk_full") and a folder that cannot be written ("folder_read_only") get
// codes of their own, since what to do differs; anything else keeps its text.
Error save_failure(const Error& error);

}  // namespace lumora
