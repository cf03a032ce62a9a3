// The data folder as outside users and dead writers leave it: modes, stale
// temporaries, and a backup that cannot be written.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <string>
#include <vector>

#include "app/command_registry.h"
#include "base/os.h"
#include "commands/command_table.h"
#include "datadir/data_dir.h"
#include "library/backup.h"
#include "library/library_store.h"
#include "support/library_calls.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;
using test::slurp;
using test::spit;
using test::TempDir;

#if !defined(_WIN32)
// Uses lstat, so a link reports its own mode and not its target's. The mask 07777 drops the file
// type and keeps the permission bits along with setuid, setgid and sticky. If the path is missing
// the expectation fails and the zeroed struct yields 0.
mode_t mode_of(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}
#endif

// On Windows the data folder is the user's own by inheritance: nothing is
// tightened there, and there are no mode bits to read.
[[maybe_unused]] constexpr const char* kNoModeBits =
    "Windows files have no mode bits; the data folder is the user's own by inheritance";

// A process that runs while the test does.
long running_process() {
#if defined(_WIN32)
  return os::process_id();
#else
  // The parent stays a live process other than the test itself, so its number can stand for a
  // second writer.
  return static_cast<long>(::getppid());
#endif
}

// Sorted because directory_iterator gives entries in no fixed order; the tests compare whole lists
// and rely on front() being the lowest name. Subfolders are listed by name but not entered.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(os::path_to_utf8(entry.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

class PrivateDataTest : public ::testing::Test {
 protected:
#if !defined(_WIN32)
  // With mask 022 a plainly created file gets 0644 and a folder 0755, so the 0600 and 0700
  // expected below can only come from the host. Under a stricter mask such as 077 they would
  // appear by themselves and prove nothing.
  PrivateDataTest() { old_mask_ = ::umask(022); }
  ~PrivateDataTest() override { ::umask(old_mask_); }
#endif

  // Must stay the first member: the two variables below are built from its path, and since members
  // are destroyed in reverse, they are restored before the folder is removed.
  TempDir temp;
  ScopedEnv data_dir{kDataDirVariable, os::path_to_utf8(temp / "data")};
  ScopedEnv xdg{"XDG_DATA_HOME", os::path_to_utf8(temp / "xdg")};

  fs::path data() const { return temp / "data"; }
  fs::path library() const { return data() / kLibraryFileName; }
  fs::path backups() const { return data() / "backups"; }

#if !defined(_WIN32)
 private:
  // The mask belongs to the whole process, so it is put back for the tests that follow.
  mode_t old_mask_;
#endif
};

TEST_F(PrivateDataTest, AFreshDataFolderAndWhatIsSavedInItAreTheOwnersAlone) {
#if defined(_WIN32)
  GTEST_SKIP() << kNoModeBits;
#else
  ASSERT_TRUE(resolve_data_dir().ok());
  EXPECT_EQ(mode_of(data()), 0700u);
  ASSERT_TRUE(library_save("[1]").ok());
  // A save backs up the contents it is about to replace, so it takes a second one before the
  // backups folder and its file exist to be checked.
  ASSERT_TRUE(library_save("[2]").ok());  // the day's backup of [1]
  const fs::path today = backups() / ("writer-library-" + local_date_today() + ".json");
  ASSERT_TRUE(fs::exists(today));
  EXPECT_EQ(mode_of(library()), 0600u);
  EXPECT_EQ(mode_of(backups()), 0700u);
  EXPECT_EQ(mode_of(today), 0600u);
#endif
}

TEST_F(PrivateDataTest, ReadingTheLibraryAtStartTightensWhatEarlierVersionsLeftOpen) {
#if defined(_WIN32)
  GTEST_SKIP() << kNoModeBits;
#else
  spit(library(), "[1]");
  spit(backups() / "writer-library-2026-01-01.json", "[0]");
  spit(data() / "writer-library.unreadable-20260101-101010.json", "x");
  spit(data() / "notes.txt", "not ours");
  // Modes are set explicitly, so each path is known to start open and a tight mode afterwards
  // shows that the read changed it.
  for (const fs::path& path : {library(), backups() / "writer-library-2026-01-01.json",
                               data() / "writer-library.unreadable-20260101-101010.json", data() / "notes.txt"}) {
    fs::permissions(path, fs::perms(0644));
  }
  fs::permissions(data(), fs::perms(0755));
  fs::permissions(backups(), fs::perms(0755));
  // A link the library's name points nowhere it owns: it is not followed.
  spit(temp / "outside", "x");
  fs::permissions(temp / "outside", fs::perms(0644));
  // The link's name starts like the library's own files, so it tests that a matching name is not
  // enough. Changing a mode through a link would alter the target, which is why the target's mode
  // is checked at the end.
  fs::create_symlink(temp / "outside", data() / "writer-library.link");

  ASSERT_TRUE(read_library_file().ok());

  EXPECT_EQ(mode_of(data()), 0700u);
  EXPECT_EQ(mode_of(backups()), 0700u);
  EXPECT_EQ(mode_of(library()), 0600u);
  EXPECT_EQ(mode_of(backups() / "writer-library-2026-01-01.json"), 0600u);
  EXPECT_EQ(mode_of(data() / "writer-library.unreadable-20260101-101010.json"), 0600u);
  // A name that is not the library's keeps its 0644, even though the folder around it is
  // tightened.
  EXPECT_EQ(mode_of(data() / "notes.txt"), 0644u);
  EXPECT_EQ(mode_of(temp / "outside"), 0644u);
#endif
}

TEST_F(PrivateDataTest, StaleTemporariesOfTheLibraryAndItsBackupsGoAtStart) {
  spit(library(), "[1]");
  // pid_max is at most 2^22: these writers are gone.
  spit(data() / "writer-library.99999001.tmp", "partial");
  // Temporary names come in two forms, with the writer's process number alone or followed by a
  // further part; both are tried in both folders.
  spit(data() / "writer-library.99999002.0123456789ab.tmp", "partial");
  spit(backups() / "writer-library-2026-01-01.99999003.0123456789ab.tmp", "partial");
  spit(backups() / "writer-library-2026-01-02.99999004.tmp", "partial");
  spit(backups() / "writer-library-2026-01-01.json", "[0]");
  // Same form as the stale ones, but the number belongs to a live process, so this file must
  // survive the cleanup.
  const std::string running = "writer-library-2026-01-03." + std::to_string(running_process()) + ".0123456789ab.tmp";
  spit(backups() / running, "another copy of the program is writing this");

  ASSERT_TRUE(read_library_file().ok());

  // Comparing the full listing catches a leftover temporary as well as a library or backup removed
  // by mistake.
  EXPECT_EQ(names_in(data()), (std::vector<std::string>{"backups", kLibraryFileName}));
  EXPECT_EQ(names_in(backups()), (std::vector<std::string>{"writer-library-2026-01-01.json", running}));
}

TEST_F(PrivateDataTest, ABackupBeingWrittenTakesNoneOfTheSevenPlaces) {
  spit(library(), "[0]");
  const std::string running = "writer-library-2026-05-09." + std::to_string(running_process()) + ".0123456789ab.tmp";
  spit(backups() / running, "being written");
  // Seven days fill the seven places exactly, 2026-05-01 to 2026-05-07. If the temporary counted
  // as a backup, the oldest would be dropped to make room, leaving seven names with 2026-05-02 in
  // front.
  for (int day = 1; day <= 7; ++day) (void)backup_library(data(), library(), "2026-05-0" + std::to_string(day));
  auto names = names_in(backups());
  ASSERT_EQ(names.size(), 8u);
  EXPECT_EQ(names.front(), "writer-library-2026-05-01.json");
}

TEST_F(PrivateDataTest, ABackupThatCannotBeWrittenDoesNotFailTheSaveAndIsAnswered) {
  CommandTable table;
  HostServices services;
  register_commands(table, services);
  // Collects the replies in a list so that a missing or a second answer is noticed. The answer has
  // to arrive before dispatch returns, and at(0) throws if none did.
  auto save = [&table](const std::string& contents) {
    std::vector<Reply> answers;
    table.dispatch(test::library_save_call(contents),
                   [&](Reply reply) { answers.push_back(std::move(reply)); });
    EXPECT_EQ(answers.size(), 1u);
    return answers.at(0);
  };

  Reply first = save("[1]");  // nothing to back up yet
  ASSERT_TRUE(first.ok()) << first.error();
  EXPECT_EQ(first.value(), Json({{"bytes", 3}}));

  // A plain file under this name keeps the folder from being created, without relying on
  // permissions, which root would bypass.
  spit(backups(), "a file where the backups folder belongs");
  // Two saves in a row show that the failure is reported each time and that the new text still
  // reaches the library.
  for (const std::string text : {"[2]", "[3]"}) {
    Reply reply = save(text);
    ASSERT_TRUE(reply.ok()) << reply.error();
    EXPECT_EQ(reply.value(), Json({{"bytes", 3}, {"backup_failed", true}}));
    EXPECT_EQ(slurp(library()), text);
  }

  fs::remove(backups());
  Reply healed = save("[4]");
  ASSERT_TRUE(healed.ok()) << healed.error();
  EXPECT_EQ(healed.value(), Json({{"bytes", 3}}));
  // The backup holds [3], the text that the last save replaced. The failed attempts did not count
  // as the day's backup, or none would have been written here.
  EXPECT_EQ(slurp(backups() / ("writer-library-" + local_date_today() + ".json")), "[3]");
}

}  // namespace
}  // namespace lumora
