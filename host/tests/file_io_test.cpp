/*
 * Exercises the file helpers on real files: replacing a file as a whole through a temporary
 * sibling, clearing out siblings left by dead processes, and reading text as strict or repaired
 * UTF-8. The sibling's name carries the writer's process id, and both the clean-up after a failed
 * write and the later sweep depend on that name.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "base/file_io.h"
#include "base/os_error.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::slurp;
using test::spit;
using test::TempDir;

// Only the last extension gives way, so report.pdf.txt becomes report.pdf.4242.tmp, and a name
// without an extension just gains the suffix.
TEST(TemporarySibling, ReplacesTheLastExtensionWithThePid) {
  struct Case {
    const char* target;
    const char* temp;
  };
  const Case cases[] = {
      {"/d/writer-library.json", "/d/writer-library.4242.tmp"},
      {"/d/backups/writer-library-2026-01-02.json", "/d/backups/writer-library-2026-01-02.4242.tmp"},
      {"/d/report.pdf.txt", "/d/report.pdf.4242.tmp"},
      {"/d/plain", "/d/plain.4242.tmp"},
  };
  for (const auto& c : cases) EXPECT_EQ(temporary_sibling(c.target, 4242), fs::path(c.temp)) << c.target;
}

TEST(WriteAtomic, CreatesParentsAndReplacesWhole) {
  TempDir temp;
  const fs::path target = temp / "a/b/writer-library.json";
  ASSERT_TRUE(write_atomic(target, "first, and longer").ok());
  // The second text is shorter than the first, so writing over the old file without truncating it
  // would leave a visible tail.
  ASSERT_TRUE(write_atomic(target, "second").ok());
  EXPECT_EQ(slurp(target), "second");
  EXPECT_FALSE(fs::exists(temporary_sibling(target, ::getpid())));
}

TEST(WriteAtomic, FailedRenameRemovesTheTemporaryAndKeepsTheTarget) {
  TempDir temp;
  // A non-empty folder at the target: the rename cannot replace it.
  const fs::path target = temp / "writer-library.json";
  spit(target / "inside", "x");
  auto written = write_atomic(target, "new");
  ASSERT_FALSE(written.ok());
  EXPECT_NE(written.error().find("writer-library.json"), std::string::npos);
  EXPECT_FALSE(fs::exists(temporary_sibling(target, ::getpid())));
  EXPECT_EQ(slurp(target / "inside"), "x");
}

TEST(WriteAtomic, ParentBelowAFileFailsWithItsPath) {
  TempDir temp;
  spit(temp / "file", "x");
  auto written = write_atomic(temp / "file/sub/writer-library.json", "new");
  ASSERT_FALSE(written.ok());
  EXPECT_NE(written.error().find("file/sub"), std::string::npos) << written.error();
}

TEST(WriteAtomic, AWriteThatRunsOutOfSpaceLeavesNoTemporary) {
  TempDir temp;
  const fs::path target = temp / "writer-library.json";
  spit(target, "old");
  // A file size limit stands in for a full disk: write() fails part-way.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // The default action of SIGXFSZ ends the process. With the signal ignored, write() returns an
  // error that the code under test can handle.
  auto* previous = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered, because an unprivileged process could not raise a lowered hard
  // limit again. The 64 KiB text is well past these 4096 bytes.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  auto written = write_atomic(target, std::string(64 * 1024, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);

  // The checks wait until the limit and the signal handler are restored, since a failing ASSERT
  // returns at once and would leave both changed for later tests.
  ASSERT_FALSE(written.ok());
  EXPECT_FALSE(fs::exists(temporary_sibling(target, ::getpid())));
  EXPECT_EQ(slurp(target), "old");
}

TEST(DiscardStaleTemporaries, RemovesOnlyThoseOfProcessesThatAreGone) {
  TempDir temp;
  const fs::path target = temp / "writer-library.json";
  // pid_max is at most 2^22, so these processes cannot exist.
  const fs::path dead1 = temp / "writer-library.99999001.tmp";
  const fs::path dead2 = temp / "writer-library.99999002.tmp";
  const fs::path mine = temporary_sibling(target, ::getpid());
  const fs::path parent = temporary_sibling(target, ::getppid());
  // Each of these misses one condition: the first two belong to running processes, the next has
  // another stem, x1 is not a process id, and the last two do not end in .tmp.
  const fs::path kept[] = {mine, parent, temp / "notes.99999001.tmp", temp / "writer-library.x1.tmp",
                           temp / "writer-library.99999003.json", temp / "writer-library.json"};
  for (const auto& path : {dead1, dead2}) spit(path, "partial");
  for (const auto& path : kept) spit(path, "keep");
  // A folder whose name fits the pattern, with a dead process's number, must stay as well.
  fs::create_directories(temp / "writer-library.99999004.tmp");

  discard_stale_temporaries(target);

  EXPECT_FALSE(fs::exists(dead1));
  EXPECT_FALSE(fs::exists(dead2));
  for (const auto& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_TRUE(fs::is_directory(temp / "writer-library.99999004.tmp"));
}

// A file that is not valid UTF-8 is an error here, not something to repair, so damaged text is
// never passed on as if it were whole.
TEST(ReadText, RefusesInvalidUtf8AndAFolder) {
  TempDir temp;
  spit(temp / "good", "h\xc3\xa9llo");
  spit(temp / "bad", "\xed\xa0\x80");  // an encoded surrogate
  EXPECT_EQ(read_text(temp / "good").value(), "h\xc3\xa9llo");
  EXPECT_FALSE(read_text(temp / "bad").ok());
  EXPECT_FALSE(read_text(temp.path()).ok());
  EXPECT_FALSE(read_text(temp / "missing").ok());
}

// Replacement goes byte by byte: the cut-off sequence e2 80 gives two replacement characters,
// while the complete e2 80 94 passes unchanged.
TEST(LossyUtf8, ReplacesEachBadByte) {
  EXPECT_EQ(lossy_utf8("a\xff" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(lossy_utf8("\xe2\x80\x94"), "\xe2\x80\x94");
  EXPECT_EQ(lossy_utf8("\xe2\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace lumora
