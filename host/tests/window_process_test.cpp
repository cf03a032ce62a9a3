// Start-up of the real executable: failure message without a display, and the
// window shown by the fallback timer when the page never signals readiness.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "support/temp_dir.h"

#ifndef LUMORA_WRITER_BIN
#error "LUMORA_WRITER_BIN names the built executable"
#endif
#ifndef LUMORA_SILENT_PAGE_BIN
#error "LUMORA_SILENT_PAGE_BIN names the executable whose page never calls app_ready"
#endif

namespace lumora {
namespace {

// Reads until the command closes its output, then stores its exit code in status, or -1 if it did
// not exit normally.
std::string output_of(const std::string& command, int* status) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[512];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  int raw = ::pclose(pipe);
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

bool app_window_visible() {
  int status = 0;
  std::string ids = output_of("xdotool search --onlyvisible --name 'Lumora Writer$' 2>/dev/null", &status);
  return status == 0 && !ids.empty();
}

TEST(StartupProcess, WithoutADisplayItSaysWhyOnStandardError) {
  int status = 0;
  // Redirection order matters: standard error is sent to the pipe first, then standard output
  // alone is discarded.
  const std::string output = output_of(
      "env -u DISPLAY -u WAYLAND_DISPLAY '" LUMORA_WRITER_BIN "' 2>&1 >/dev/null", &status);
  EXPECT_EQ(output, "Lumora Writer could not start: cannot open the display\n");
  EXPECT_EQ(status, 1);
}

TEST(StartupProcess, WindowAppearsAfterTheFallbackWhenThePageIsSilent) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
  ASSERT_FALSE(app_window_visible()) << "another app window is open on this display";
  test::TempDir data;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = ::fork();
  if (child == 0) {
    ::setenv("LUMORA_WRITER_DIR", data.path().c_str(), 1);
    ::execl(LUMORA_SILENT_PAGE_BIN, LUMORA_SILENT_PAGE_BIN, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // How long to wait for the window at all: a loaded machine can take many seconds to start the web view, and the
  // point is only that the window comes after the fallback, not how soon.
  constexpr double kGiveUp = 90;
  double seconds = 0;
  bool hidden_early = true;
  while (seconds < kGiveUp) {
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (app_window_visible()) break;
    if (seconds < 2.4) hidden_early = hidden_early && !app_window_visible();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(hidden_early);
  EXPECT_GE(seconds, 2.4);
  EXPECT_LT(seconds, kGiveUp);
}

}  // namespace
}  // namespace lumora
