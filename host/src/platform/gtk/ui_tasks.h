#pragma once

#include <chrono>
#include <functional>

namespace lumora::platform::gtk {

// Thread-safe: queues `task` on the UI thread's main loop. It runs guarded,
// with the request that was current here.
void queue_on_ui(std::function<void()> task);
// Thread-safe: the same, once `delay` has passed.
void queue_on_ui_after(std::chrono::milliseconds delay, std::function<void()> task);

}  // namespace lumora::platform::gtk
