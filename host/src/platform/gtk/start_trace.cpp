/*
 * Appends one line per traced event to the file an environment variable names, opening and closing
 * it around each line.
 */
#include "platform/gtk/start_trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace lumora::platform::gtk {

namespace {

// Set while the program's statics are initialised, before main, and the zero point for every time
// written.
const auto kLoaded = std::chrono::steady_clock::now();

}  // namespace

void trace_start(std::string_view event, std::string_view detail) {
  // Read on the first call only; setting the variable later has no effect.
  static const char* path = std::getenv("LUMORA_WRITER_TRACE_START");
  if (!path || !*path) return;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLoaded).count();
  if (std::FILE* out = std::fopen(path, "a")) {
    std::fprintf(out, "%.1f %.*s%s%.*s\n", ms, static_cast<int>(event.size()), event.data(),
                 detail.empty() ? "" : " ", static_cast<int>(detail.size()), detail.data());
    std::fclose(out);
  }
}

}  // namespace lumora::platform::gtk
