/*
 * Hands callables to the GLib main loop as heap-allocated QueuedTasks. GLib holds each one until
 * its source is destroyed; run_once runs it and delete_task frees it.
 */
#include "platform/gtk/ui_tasks.h"

#include <glib.h>

#include "platform/guard.h"

namespace lumora::platform::gtk {

namespace {

gboolean run_once(gpointer data) {
  auto* task = static_cast<QueuedTask*>(data);
  guarded("a task on the UI thread", task->request, task->body);
  return G_SOURCE_REMOVE;
}

void delete_task(gpointer data) { delete static_cast<QueuedTask*>(data); }

}  // namespace

void queue_on_ui(std::function<void()> task) {
  // Default priority instead of the lower idle one, so redrawing cannot hold tasks back.
  g_idle_add_full(G_PRIORITY_DEFAULT, run_once, new QueuedTask{std::move(task)}, delete_task);
}

void queue_on_ui_after(std::chrono::milliseconds delay, std::function<void()> task) {
  g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(delay.count()), run_once,
                     new QueuedTask{std::move(task)}, delete_task);
}

}  // namespace lumora::platform::gtk
