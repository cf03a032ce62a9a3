/*
 * Tests writing a file by way of a temporary beside it, which is renamed onto the target once
 * complete, so that a failed write leaves the old content. The name of a temporary carries the
 * process id and a tag; the tests check how it is built and how leftovers are told from files
 * still in use. The last tests cover reading text as strict UTF-8 and the lossy conversion.
 */
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/os.h"
#include "base/os_error.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::slurp;
using test::spit;
using test::TempDir;

// The temporaries a write left in `folder`.
std::vector<std::string> temporaries_in(const fs::path& folder) {
  // Lists this folder only and not those below it, so a caller passes the parent of the target.
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = os::path_to_utf8(entry.path().filename());
    // The length is checked first because size() - 4 would wrap around for a shorter name.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) found.push_back(name);
  }
  return found;
}

constexpr bool kWindows = fs::path::preferred_separator == '\\';

TEST(TemporarySibling, ReplacesTheLastExtensionWithThePidAndATag) {
  struct Case {
    const char* target;
    const char* temp;
  };
  const Case cases[] = {
      {"/d/writer-library.json", "/d/writer-library.4242.0123456789ab.tmp"},
      {"/d/backups/writer-library-2026-01-02.json", "/d/backups/writer-library-2026-01-02.4242.0123456789ab.tmp"},
      {"/d/report.pdf.txt", "/d/report.pdf.4242.0123456789ab.tmp"},
      {"/d/plain", "/d/plain.4242.0123456789ab.tmp"},
  };
  for (const auto& c : cases) {
    // The expected name goes through a path as well, so both sides are converted alike on each
    // platform.
    EXPECT_EQ(os::path_to_utf8(temporary_sibling(os::path_from_utf8(c.target), 4242, "0123456789ab")),
              os::path_to_utf8(os::path_from_utf8(c.temp)))
        << c.target;
  }
}

TEST(WriteAtomic, NeverFollowsALinkPlantedAtATemporaryName) {
  if constexpr (kWindows) GTEST_SKIP() << "a symbolic link needs a privilege on Windows; CREATE_NEW never follows one";
  TempDir temp;
  const fs::path target = temp / "data/writer-library.json";
  const fs::path outside = temp / "outside.txt";
  spit(outside, "not yours");
  spit(target, "old");
  // Where earlier versions wrote, and what a guess at the next name would be.
  fs::create_symlink(outside, temp / ("data/writer-library." + std::to_string(os::process_id()) + ".tmp"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(write_atomic(target, "new").ok());
  EXPECT_EQ(slurp(outside), "not yours");
  // symlink_status reports on the entry itself; status would follow a link and call it a regular
  // file.
  EXPECT_EQ(fs::symlink_status(target).type(), fs::file_type::regular);
  EXPECT_EQ(slurp(target), "new");
}

#if !defined(_WIN32)
TEST(WriteAtomic, FilesAreTheOwnersAlone) {
  TempDir temp;
  // Under this mask a file created with the usual 0666 would end up as 0644, so finding exactly
  // 0600 shows that the write asks for it itself.
  const mode_t old_mask = ::umask(022);
  ASSERT_TRUE(write_atomic(temp / "writer-library.json", "{}").ok());
  ::umask(old_mask);
  struct stat st {};
  ASSERT_EQ(::lstat((temp / "writer-library.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}
#endif

TEST(WriteAtomic, TwoWritesUseTwoTemporaryNames) {
  TempDir temp;
  const fs::path target = temp / "writer-library.json";
  // Both temporaries exist at once and share target and process id, so only the tag can keep them
  // apart. write_temporary does not rename, which leaves the caller to discard them.
  auto first = write_temporary(target, "a");
  auto second = write_temporary(target, "b");
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_NE(first.value(), second.value());
  EXPECT_TRUE(is_temporary_name(os::path_to_utf8(first.value().filename()), "writer-library"));
  discard_temporary(first.value());
  discard_temporary(second.value());
}

TEST(WriteAtomic, CreatesParentsAndReplacesWhole) {
  TempDir temp;
  const fs::path target = temp / "a/b/writer-library.json";
  // The first text is the longer one: overwriting in place without truncating would leave its tail
  // behind the second.
  ASSERT_TRUE(write_atomic(target, "first, and longer").ok());
  ASSERT_TRUE(write_atomic(target, "second").ok());
  EXPECT_EQ(slurp(target), "second");
  EXPECT_EQ(temporaries_in(target.parent_path()), std::vector<std::string>{});
}

TEST(WriteAtomic, FailedRenameRemovesTheTemporaryAndKeepsTheTarget) {
  TempDir temp;
  // A non-empty folder at the target: the rename cannot replace it.
  const fs::path target = temp / "writer-library.json";
  spit(target / "inside", "x");
  auto written = write_atomic(target, "new");
  ASSERT_FALSE(written.ok());
  EXPECT_NE(written.error().find("writer-library.json"), std::string::npos);
  EXPECT_EQ(temporaries_in(temp.path()), std::vector<std::string>{});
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
#if defined(_WIN32)
  GTEST_SKIP() << "no full disk can be made for a test under Wine (a small VHD needs Windows); "
                  "the Win32 errors for one are mapped to ENOSPC and named disk_full like Linux's";
#else
  TempDir temp;
  const fs::path target = temp / "writer-library.json";
  spit(target, "old");
  // A file size limit stands in for a full disk: write() fails part-way.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, write() returns an error instead.
  auto* previous = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // 64 KiB against a limit of 4 KiB: the start of the text fits and the rest does not.
  auto written = write_atomic(target, std::string(64 * 1024, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);

  // Limit and signal belong to the whole process, so both are put back before a failing assertion
  // can leave the test.
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(temporaries_in(temp.path()), std::vector<std::string>{});
  EXPECT_EQ(slurp(target), "old");
#endif
}

TEST(DiscardStaleTemporaries, RemovesOnlyThoseOfProcessesThatAreGone) {
  TempDir temp;
  const fs::path target = temp / "writer-library.json";
  // pid_max is at most 2^22, so these processes cannot exist.
  const fs::path dead[] = {temp / "writer-library.99999001.tmp", temp / "writer-library.99999002.0123456789ab.tmp",
                           temp / "writer-library-2026-01-02.99999005.fedcba987654.tmp",
                           temp / "writer-library.unreadable-20260102-101010.99999006.00000000000a.tmp"};
  const fs::path mine = temporary_sibling(target, os::process_id(), "0123456789ab");
  // Each of these misses one condition: the process is alive, the name begins with "notes", the id
  // "x1" is no number, the tag has an "x" that is no hex digit, or the ending is not ".tmp".
  std::vector<fs::path> kept = {mine,
                           temp / "notes.99999001.tmp",
                           temp / "notes.99999001.0123456789ab.tmp",
                           temp / "writer-library.x1.tmp",
                           temp / "writer-library.99999001.x123456789ab.tmp",
                           temp / "writer-library.99999003.json",
                           temp / "writer-library.json"};
#if !defined(_WIN32)
  // Another running writer: the test's parent.
  kept.push_back(temporary_sibling(target, ::getppid(), "0123456789ab"));
  // The form without a tag is protected by a living process as well, just as it is removed above
  // for a dead one.
  kept.push_back(temp / ("writer-library." + std::to_string(::getppid()) + ".tmp"));
#endif
  for (const auto& path : dead) spit(path, "partial");
  for (const auto& path : kept) spit(path, "keep");
  // The name matches and the process is gone, but a folder is not a temporary and must stay.
  fs::create_directories(temp / "writer-library.99999004.tmp");
  // A symbolic link needs a privilege on Windows.
  if constexpr (!kWindows) fs::create_symlink(temp / "writer-library.json", temp / "writer-library.99999007.tmp");

  // The name given is a prefix: the dated backup and the "unreadable" copy in the dead list go on
  // after it and are removed too.
  discard_stale_temporaries(temp.path(), "writer-library");

  for (const auto& path : dead) EXPECT_FALSE(fs::exists(path)) << path;
  for (const auto& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_TRUE(fs::is_directory(temp / "writer-library.99999004.tmp"));
  if constexpr (!kWindows) {
    EXPECT_TRUE(fs::is_symlink(temp / "writer-library.99999007.tmp"));
  }
}

TEST(ReadText, RefusesInvalidUtf8AndAFolder) {
  TempDir temp;
  spit(temp / "good", "h\xc3\xa9llo");
  spit(temp / "bad", "\xed\xa0\x80");  // an encoded surrogate
  EXPECT_EQ(read_text(temp / "good").value(), "h\xc3\xa9llo");
  EXPECT_FALSE(read_text(temp / "bad").ok());
  // On Linux a folder can be opened for reading and only the read itself fails, so a successful
  // open proves nothing.
  EXPECT_FALSE(read_text(temp.path()).ok());
  EXPECT_FALSE(read_text(temp / "missing").ok());
}

TEST(LossyUtf8, ReplacesEachBadByte) {
  EXPECT_EQ(lossy_utf8("a\xff" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(lossy_utf8("\xe2\x80\x94"), "\xe2\x80\x94");
  // Two bytes of a three-byte character give two replacements, one for each byte and not one for
  // the broken character.
  EXPECT_EQ(lossy_utf8("\xe2\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace lumora
