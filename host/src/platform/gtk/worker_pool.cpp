#include "platform/gtk/worker_pool.h"

#include "platform/guard.h"

namespace lumora::platform::gtk {

namespace {
constexpr int kWorkers = 4;

void run_task(gpointer data, gpointer) {
  std::unique_ptr<QueuedTask> task(static_cast<QueuedTask*>(data));
  guarded("a worker task", task->request, task->body);
}
}  // namespace

WorkerPool::WorkerPool() : pool_(g_thread_pool_new(run_task, nullptr, kWorkers, FALSE, nullptr)) {}

// Waits for queued work so no task outlives what it captured.
WorkerPool::~WorkerPool() { g_thread_pool_free(pool_, FALSE, TRUE); }

void WorkerPool::run(std::function<void()> task) {
  g_thread_pool_push(pool_, new QueuedTask{std::move(task)}, nullptr);
}

}  // namespace lumora::platform::gtk
