#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/call.h"
#include "base/result.h"

// The one seam between the host and the windowing system. Nothing outside
// platform/ includes a GTK or WebKit header; a Windows shell would implement
// this same interface.
namespace lumora::platform {

struct WindowSpec {
  std::string title;
  int width = 0;
  int height = 0;
  int min_width = 0;
  int min_height = 0;
  unsigned background_rgb = 0;  // 0xRRGGBB, opaque
};

struct AppSpec {
  WindowSpec window;
  // Runs a host command the page sent; answers through the Respond, now or later.
  std::function<void(const Call&, Respond)> dispatch;
  // The entry document's Content-Security-Policy.
  std::string content_security_policy;
  // Lets WebKitWebDriver drive the main web view (--automation).
  bool automation = false;
  // Where the web view keeps its own storage (local storage for preferences).
  std::string web_storage_dir;
  // Runs once on the UI thread when the hidden window exists and is loading.
  std::function<void()> on_ready;
};

class Shell {
 public:
  virtual ~Shell() = default;

  // Thread-safe: runs `task` on the UI thread.
  virtual void post_to_ui(std::function<void()> task) = 0;
  // Thread-safe: runs `task` on a worker thread meant for blocking work.
  virtual void run_blocking(std::function<void()> task) = 0;
  // UI thread: runs `task` once after `delay`.
  virtual void after(std::chrono::milliseconds delay, std::function<void()> task) = 0;
  // UI thread: shows the main window and gives it keyboard focus.
  virtual void show_main_window() = 0;
  // UI thread: the web view's spell checker checks `language` ("en_GB") and,
  // when `words` are given, accepts them (they replace the words given before).
  virtual void set_spelling(const std::string& language, const std::optional<std::vector<std::string>>& words) = 0;
  // UI thread: shows the system print dialog for the page as it prints and prints it. `done` (UI thread, once) gets
  // true once the page has gone to the printer, false when the dialog was cancelled, or why printing failed.
  virtual void print_page(std::function<void(Result<bool>)> done) = 0;

  // Creates the hidden main window, loads the interface and runs until the
  // window has closed. Fails when the window or web view cannot be created.
  virtual Status run(const AppSpec& config) = 0;
};

// Connects to the display. Fails with the reason when there is none.
Result<std::unique_ptr<Shell>> create_shell(int& argc, char**& argv);

}  // namespace lumora::platform
