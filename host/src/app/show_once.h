#pragma once

#include <atomic>
#include <functional>

namespace lumora {

// Shows the main window the first time it is asked, whether by the page's
// app_ready or by the start-up fallback timer; later asks do nothing.
class ShowOnce {
 public:
  explicit ShowOnce(std::function<void()> show) : show_(std::move(show)) {}
  // Safe from any thread; `show` runs on the thread that wins.
  void operator()() {
    if (shown_.exchange(true)) return;
    if (show_) show_();
  }
  bool shown() const { return shown_.load(); }

 private:
  std::atomic<bool> shown_{false};
  std::function<void()> show_;
};

}  // namespace lumora
