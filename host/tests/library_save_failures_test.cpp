// What the page learns when a library save fails, and the entries it could
// not read kept beside the library.
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/command_registry.h"
#include "base/os.h"
#include "base/os_error.h"
#include "commands/command_table.h"
#include "datadir/data_dir.h"
#include "library/save_failure.h"
#include "library/unreadable_entries.h"
#include "support/library_calls.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;
using test::slurp;
using test::TempDir;

// Sends no headers, so these commands must work without a content type.
Call call(std::string name, std::string body = "") { return Call{std::move(name), std::move(body), {}}; }

// Uses the local date, as the kept files' names do. The text takes 10 characters and a terminator,
// which fits the 16-byte buffer.
std::string today() {
  const std::tm local = os::local_time(std::time(nullptr));
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  return date;
}

TEST(SaveFailure, TellsAFullDiskAndAReadOnlyFolderApart) {
  struct Case {
    int err;
    std::string text;
  };
  // A file too big for the system counts as a full disk, and a permission error as a read-only
  // folder. EIO fits neither, so its message passes through with the path.
  const std::vector<Case> cases = {
      {ENOSPC, "disk_full"},
#ifdef EDQUOT  // no disk quotas in the Windows C library
      {EDQUOT, "disk_full"},
#endif
      {EFBIG, "disk_full"},         {EROFS, "folder_read_only"},  {EACCES, "folder_read_only"},
      {EPERM, "folder_read_only"},  {EIO, std::string("/data/writer-library.json: ") + std::strerror(EIO)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(save_failure(os_error("/data/writer-library.json", c.err)).text(), c.text) << c.err;
  }
  // The same mapping must hold for an error built from a std::error_code, not just from a raw
  // errno value.
  EXPECT_EQ(save_failure(os_error("/d", std::make_error_code(std::errc::no_space_on_device))).text(), "disk_full");
  // Failures that carry no system error keep their own text.
  EXPECT_EQ(save_failure(fail_code("library_too_large")).text(), "library_too_large");
  EXPECT_EQ(save_failure(fail("no reason")).text(), "no reason");
}

class LibraryCommandsTest : public ::testing::Test {
 protected:
  TempDir temp;
  // Declared after temp, whose path it uses, and before table, so the data folder is redirected by
  // the time SetUp registers the commands.
  ScopedEnv data_dir{kDataDirVariable, os::path_to_utf8(temp / "data")};
  CommandTable table;
  // Empty services are enough: the library commands tested here use no dialog, opener or thread
  // runner.
  void SetUp() override { register_commands(table, HostServices{}); }
};

TEST_F(LibraryCommandsTest, ASaveAnswersTheSizeItWrote) {
  Reply saved = dispatch_now(table, test::library_save_call("[\"\xc3\xa9\"]"));
  ASSERT_TRUE(saved.ok()) << saved.error();
  // The size is in bytes, not characters: two brackets, two quotes and a two-byte letter make 6.
  EXPECT_EQ(saved.value()["bytes"], 6);
}

TEST_F(LibraryCommandsTest, UnreadableEntriesAreKeptOwnerOnlyBesideTheLibrary) {
  // The entries differ in shape on purpose: a numeric id, a bare string and an object without
  // content. They must be stored as they came, with no check on their form.
  const std::string entries = R"([{"id":7,"content":"<p>words</p>"},"text",{"title":"no content"}])";
  Json args;
  args["entries"] = Json::parse(entries);
  Reply kept = dispatch_now(table, call("library_keep_unreadable", args.dump()));
  ASSERT_TRUE(kept.ok()) << kept.error();
  const fs::path first = temp / "data" / ("writer-library.unreadable-" + today() + ".json");
  EXPECT_EQ(kept.value(), os::path_to_utf8(first));
  EXPECT_EQ(Json::parse(slurp(first)), Json::parse(entries));
#if !defined(_WIN32)  // on Windows the data folder is the user's own by inheritance
  struct stat st{};
  ASSERT_EQ(::stat(first.c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif

  // A second file the same day takes a name of its own; the first stays.
  Reply again = dispatch_now(table, call("library_keep_unreadable", R"({"entries":[1]})"));
  ASSERT_TRUE(again.ok()) << again.error();
  EXPECT_EQ(again.value(), os::path_to_utf8(temp / "data" / ("writer-library.unreadable-" + today() + "-2.json")));
  EXPECT_EQ(Json::parse(slurp(first)), Json::parse(entries));

  // An object, a string that merely contains JSON, and a missing key are all refused: entries has
  // to be an array.
  for (const char* body : {R"({"entries":{"id":1}})", R"({"entries":"[]"})", R"({})"}) {
    EXPECT_FALSE(dispatch_now(table, call("library_keep_unreadable", body)).ok()) << body;
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(temp / "data")) names.push_back(os::path_to_utf8(entry.path().filename()));
  // Just the two kept files: the refused calls wrote nothing, and no temporary file was left
  // behind.
  EXPECT_EQ(names.size(), 2u);
}

}  // namespace
}  // namespace lumora
