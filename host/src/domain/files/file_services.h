#pragma once

#include <functional>
#include <memory>

#include "system/dialogs.h"
#include "system/opener.h"

namespace lumora::files {

using Task = std::function<void()>;

// What the file commands need from the shell. The dialogs must outlive the
// command table (they are used on the UI thread only); the opener is shared
// with the work in flight, since a reveal may still be running on a worker
// when the program ends. The two runners are thread-safe.
struct FileServices {
  platform::Dialogs* dialogs = nullptr;
  std::shared_ptr<platform::Opener> opener;
  std::function<void(Task)> run_blocking;  // a worker thread for blocking work
  std::function<void(Task)> post_to_ui;    // the UI thread
};

}  // namespace lumora::files
