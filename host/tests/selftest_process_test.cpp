// Runs the real executable with --selftest, as a user or a packager would.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

#include <cstdio>
#include <optional>
#include <regex>
#include <sstream>

#include "base/os.h"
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
#if defined(_WIN32)
  FILE* pipe = ::_popen(command.c_str(), "rb");
#else
  FILE* pipe = ::popen(command.c_str(), "r");
#endif
  if (!pipe) return result;
  char buffer[512];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
#if defined(_WIN32)
  result.status = ::_pclose(pipe);
  // The console's line ends.
  std::erase(result.output, '\r');
#else
  int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  return result;
}

#if defined(_WIN32)
// The program with the temporary folder `tmp` (and the data folder `data`,
// when given), as the child inherits them; Windows has no display to unset.
ProcessRun run_selftest(const fs::path& tmp, const fs::path* data, const std::string& argument = "") {
  test::ScopedEnv tmp_variable("TMP", os::path_to_utf8(tmp));
  test::ScopedEnv temp_variable("TEMP", os::path_to_utf8(tmp));
  std::optional<test::ScopedEnv> data_variable;
  if (data) data_variable.emplace("LUMORA_WRITER_DIR", os::path_to_utf8(*data));
  std::string command = "\"\"" LUMORA_WRITER_BIN "\"";
  if (!argument.empty()) command += " \"" + argument + "\"";
  return run(command + " --selftest\"");
}
#else
ProcessRun run_selftest(const fs::path& tmp, const fs::path* data, const std::string& argument = "") {
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR='" + tmp.string() + "'";
  if (data) command += " LUMORA_WRITER_DIR='" + data->string() + "'";
  command += " '" LUMORA_WRITER_BIN "'";
  if (!argument.empty()) command += " '" + argument + "'";
  return run(command + " --selftest");
}
#endif

TEST(SelftestProcess, PassesAndCleansUp) {
  test::TempDir temp;
  test::TempDir data;
  test::spit(temp / "essay.writer", "{}");
  // The data directory must stay untouched, and no window may open.
  const fs::path data_path = data.path();
  ProcessRun result = run_selftest(temp.path(), &data_path, os::path_to_utf8(temp / "essay.writer"));
  EXPECT_EQ(result.output, "ok   library round trip: 64 bytes, 1 backup\nselftest passed\n");
  EXPECT_EQ(result.status, 0);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(temp.path())) left.push_back(os::path_to_utf8(entry.path().filename()));
  EXPECT_EQ(left, std::vector<std::string>{"essay.writer"});
  EXPECT_TRUE(fs::is_empty(data.path()));
}

TEST(SelftestProcess, UnwritableTemporaryFolderFails) {
  test::TempDir temp;
  test::spit(temp / "file", "x");
  ProcessRun result = run_selftest(temp / "file", nullptr);
  EXPECT_EQ(result.output, "FAIL library round trip: 0 bytes, 0 backup\nselftest FAILED\n");
  EXPECT_EQ(result.status, 1);
}

// The self-test saves the library and its backup as the program does; seen
// from outside, every rename is followed by a sync of the folder it lands in,
// without which a power cut can undo a save already answered as done.
TEST(SelftestProcess, EachRenameIsFollowedBySyncingItsFolder) {
#if defined(_WIN32)
  GTEST_SKIP() << "the folder sync after a rename is seen through strace, a Linux tool; on Windows the rename "
                  "itself is written through (MOVEFILE_WRITE_THROUGH)";
#else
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
#endif
}

}  // namespace
}  // namespace lumora
