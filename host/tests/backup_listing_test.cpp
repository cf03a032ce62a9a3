// A save whose backup folder cannot be read to the end. readdir is replaced
// in this test program so that reading that one folder can be made to fail
// part way, the way an I/O error or a folder removed meanwhile does.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "datadir/data_dir.h"
#include "library/backup.h"
#include "library/library_store.h"
#include "support/temp_dir.h"

#if !defined(_WIN32)
namespace {

// Armed by the test: readdir on a folder named `backups` answers one entry,
// then fails with EIO.
std::atomic<bool> fail_backups_listing{false};
std::atomic<int> backups_entries_answered{0};

bool is_backups_folder(DIR* dir) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", ::dirfd(dir));
  char target[4096];
  const ssize_t length = ::readlink(link, target, sizeof target - 1);
  if (length <= 0) return false;
  const std::string path(target, static_cast<size_t>(length));
  return path.size() >= 8 && path.compare(path.size() - 8, 8, "/backups") == 0;
}

}  // namespace

extern "C" struct dirent* readdir(DIR* dir) {
  using Readdir = struct dirent* (*)(DIR*);
  static const Readdir real = reinterpret_cast<Readdir>(::dlsym(RTLD_NEXT, "readdir"));
  if (!fail_backups_listing || !is_backups_folder(dir)) return real(dir);
  if (backups_entries_answered > 0) {
    errno = EIO;
    return nullptr;
  }
  struct dirent* entry = real(dir);
  if (entry && std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
    ++backups_entries_answered;
  }
  return entry;
}
#endif

namespace lumora {
namespace {

namespace fs = std::filesystem;

TEST(BackupListing, AFolderThatCannotBeReadToTheEndIsIgnoredByTheSave) {
#if defined(_WIN32)
  GTEST_SKIP() << "a listing failing part way is made by replacing readdir, which a statically linked Windows "
                  "program cannot have replaced";
#else
  test::TempDir temp;
  test::ScopedEnv data_dir{kDataDirVariable, (temp / "data").string()};
  const fs::path backups = temp / "data" / "backups";
  for (const char* day : {"2000-01-01", "2000-01-02", "2000-01-03"}) {
    test::spit(backups / ("writer-library-" + std::string(day) + ".json"), day);
  }
  ASSERT_TRUE(library_save("[1]").ok());

  fail_backups_listing = true;
  backups_entries_answered = 0;
  Result<LibrarySaved> saved = fail("not run");
  EXPECT_NO_THROW(saved = library_save("[2]"));
  fail_backups_listing = false;

  EXPECT_GT(backups_entries_answered.load(), 0) << "the listing was not reached";
  ASSERT_TRUE(saved.ok()) << saved.error();
  EXPECT_EQ(test::slurp(temp / "data" / kLibraryFileName), "[2]");
  EXPECT_EQ(test::slurp(backups / ("writer-library-" + local_date_today() + ".json")), "[1]");
#endif
}

}  // namespace
}  // namespace lumora
