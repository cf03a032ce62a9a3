// Runs the real executable with --selftest, as a user or a packager would.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <sstream>

#include "support/temp_dir.h"

#ifndef LUMORA_WRITER_BIN
#error "LUMORA_WRITER_BIN names the built executable"
#endif

namespace lumora {
namespace {

namespace fs = std::filesystem;

struct ProcessRun {
  std::string output;
  int status;
};

ProcessRun run(const std::string& command) {
  ProcessRun result{{}, -1};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[512];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(SelftestProcess, PassesAndCleansUp) {
  test::TempDir temp;
  test::TempDir data;
  test::spit(temp / "essay.writer", "{}");
  // The data directory must stay untouched, and no window may open.
  ProcessRun result = run("env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR='" + temp.path().string() +
                   "' LUMORA_WRITER_DIR='" + data.path().string() + "' '" LUMORA_WRITER_BIN
                   "' '" + (temp / "essay.writer").string() + "' --selftest");
  EXPECT_EQ(result.output, "ok   library round trip: 64 bytes, 1 backup\nselftest passed\n");
  EXPECT_EQ(result.status, 0);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(temp.path())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"essay.writer"});
  EXPECT_TRUE(fs::is_empty(data.path()));
}

TEST(SelftestProcess, UnwritableTemporaryFolderFails) {
  test::TempDir temp;
  test::spit(temp / "file", "x");
  ProcessRun result = run("env -u DISPLAY TMPDIR='" + (temp / "file").string() + "' '" LUMORA_WRITER_BIN
                   "' --selftest");
  EXPECT_EQ(result.output, "FAIL library round trip: 0 bytes, 0 backup\nselftest FAILED\n");
  EXPECT_EQ(result.status, 1);
}

// The self-test saves the library and its backup as the program does; seen
// from outside, every rename is followed by a sync of the folder it lands in,
// without which a power cut can undo a save already answered as done.
TEST(SelftestProcess, EachRenameIsFollowedBySyncingItsFolder) {
  ASSERT_EQ(run("command -v strace >/dev/null").status, 0) << "strace is needed (scripts/bootstrap installs it)";
  test::TempDir temp;
  test::TempDir trace_dir;
  const fs::path trace = trace_dir / "trace";
  ProcessRun result = run("env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR='" + temp.path().string() +
                          "' strace -qq -e trace=openat,fsync,rename,renameat,renameat2 -o '" + trace.string() +
                          "' '" LUMORA_WRITER_BIN "' --selftest");
  ASSERT_EQ(result.status, 0) << result.output;

  std::istringstream lines(test::slurp(trace));
  const std::regex rename_line(R"re(^rename(?:at2?)?\(.*"([^"]+)/[^"/]+"(?:, \w+)?\) = 0)re");
  const std::regex open_dir(R"re(^openat\(AT_FDCWD, "([^"]+)", [^)]*O_DIRECTORY[^)]*\) = (\d+))re");
  const std::regex fsync_line(R"re(^fsync\((\d+)\) += 0)re");
  int renames = 0;
  std::string waiting_for;  // the folder of the last rename, until it is synced
  std::string opened_fd;
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, rename_line)) {
      EXPECT_TRUE(waiting_for.empty()) << "not synced after a rename into " << waiting_for;
      waiting_for = m[1];
      opened_fd.clear();
      ++renames;
    } else if (!waiting_for.empty() && std::regex_search(line, m, open_dir) && m[1] == waiting_for) {
      opened_fd = m[2];
    } else if (!opened_fd.empty() && std::regex_search(line, m, fsync_line) && m[1] == opened_fd) {
      waiting_for.clear();
      opened_fd.clear();
    }
  }
  EXPECT_TRUE(waiting_for.empty()) << "not synced after a rename into " << waiting_for;
  EXPECT_EQ(renames, 3) << "the library twice and the day's backup once";
}

}  // namespace
}  // namespace lumora
