#include "platform/gtk/worker_pool.h"

namespace lumora::platform::gtk {

namespace {
constexpr int kWorkers = 4;

void run_task(gpointer data, gpointer) {
  std::unique_ptr<std::function<void()>> task(static_cast<std::function<void()>*>(data));
  (*task)();
}
}  // namespace

WorkerPool::WorkerPool() : pool_(g_thread_pool_new(run_task, nullptr, kWorkers, FALSE, nullptr)) {}

// Waits for queued work so no task outlives what it captured.
WorkerPool::~WorkerPool() { g_thread_pool_free(pool_, FALSE, TRUE); }

void WorkerPool::run(std::function<void()> task) {
  g_thread_pool_push(pool_, new std::function<void()>(std::move(task)), nullptr);
}

}  // namespace lumora::platform::gtk
