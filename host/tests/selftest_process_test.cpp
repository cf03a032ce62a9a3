// Runs the real executable with --selftest, as a user or a packager would.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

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

// Collects standard output only; the command's error stream is left where the test's own goes. A
// status of -1 means that the pipe could not be opened or that the shell did not exit normally.
ProcessRun run(const std::string& command) {
  ProcessRun result{{}, -1};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[512];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  // Output is read to its end first, because a child blocked on a full pipe would never exit and
  // pclose would wait forever.
  int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(SelftestProcess, PassesAndCleansUp) {
  // One folder is TMPDIR and holds the document, the other is the data directory, so leftovers in
  // either are noticed separately.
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
  // Directory order is unspecified, but with a single expected entry no sorting is needed.
  EXPECT_EQ(left, std::vector<std::string>{"essay.writer"});
  EXPECT_TRUE(fs::is_empty(data.path()));
}

TEST(SelftestProcess, UnwritableTemporaryFolderFails) {
  test::TempDir temp;
  test::spit(temp / "file", "x");
  // TMPDIR names a regular file, so nothing can be created beneath it.
  ProcessRun result = run("env -u DISPLAY TMPDIR='" + (temp / "file").string() + "' '" LUMORA_WRITER_BIN
                   "' --selftest");
  EXPECT_EQ(result.output, "FAIL library round trip: 0 bytes, 0 backup\nselftest FAILED\n");
  EXPECT_EQ(result.status, 1);
}

}  // namespace
}  // namespace lumora
