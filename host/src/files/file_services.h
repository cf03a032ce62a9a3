#pragma once

#include <functional>

#include "platform/dialogs.h"
#include "platform/opener.h"

namespace lumora::files {

using Task = std::function<void()>;

// What the file commands need from the shell. Both must outlive the command
// table; the two runners are thread-safe.
struct FileServices {
  platform::Dialogs* dialogs = nullptr;
  platform::Opener* opener = nullptr;
  std::function<void(Task)> run_blocking;  // a worker thread for blocking work
  std::function<void(Task)> post_to_ui;    // the UI thread
};

}  // namespace lumora::files
