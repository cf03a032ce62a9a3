#pragma once

#include <glib.h>

#include <functional>
#include <memory>

namespace lumora::platform::gtk {

// A few threads for blocking work (dialogs' file work), so the UI thread never waits.
class WorkerPool {
 public:
  WorkerPool();
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Thread-safe.
  void run(std::function<void()> task);

 private:
  GThreadPool* pool_;
};

}  // namespace lumora::platform::gtk
