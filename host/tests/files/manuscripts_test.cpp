/*
 * Calls the manuscript read and write functions directly, with no dialogs or threads, on real
 * files in a temporary folder. A read answers the path, the text and a version; a versioned write
 * compares that version with the file on disk and refuses if the file has become another one.
 * Several tests therefore chain calls, passing the version from one reply into the next write.
 * Refusals come in two forms: bare host codes, matched exactly, and system errors that carry the
 * path.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>

#include "commands/args.h"
#include "files/manuscripts.h"
#include "files/save_export.h"
#include "support/system_text.h"
#include "support/temp_dir.h"

namespace lumora::files {
namespace {

namespace fs = std::filesystem;
using lumora::test::slurp;
using lumora::test::spit;
using lumora::test::TempDir;

TEST(ReadWriter, AnswersThePathAsGivenAndTheText) {
  TempDir temp;
  // The mixed-case extension is accepted, and the reply must repeat it as given, not in lower
  // case.
  const std::string path = (temp / "essay.Writer").string();
  spit(path, "{\"format\":\"writer.manuscript\",\"t\":\"\xd0\xb8\"}");
  Reply reply = read_manuscript(path);
  ASSERT_TRUE(reply.ok()) << reply.error();
  Json record = reply.value();
  ASSERT_TRUE(record["version"].is_string());
  EXPECT_NE(record["version"].get<std::string>(), "");
  record.erase("version");
  Json expected;
  expected["path"] = path;
  expected["text"] = "{\"format\":\"writer.manuscript\",\"t\":\"\xd0\xb8\"}";
  EXPECT_EQ(record, expected);
  EXPECT_EQ(reply.value().begin().key(), "path");
}

TEST(ReadWriter, AByteOrderMarkIsNoPartOfTheText) {
  TempDir temp;
  struct Case {
    std::string bytes;
    std::string text;
  };
  // Only a leading mark is dropped. A file holding nothing else reads as empty text and is no
  // error, and a mark inside a JSON string survives.
  const Case cases[] = {
      {"\xEF\xBB\xBF{\"format\":\"writer.manuscript\"}", "{\"format\":\"writer.manuscript\"}"},
      {"\xEF\xBB\xBF", ""},
      // Only the first one marks the encoding; one inside is text.
      {"\xEF\xBB\xBF\xEF\xBB\xBF{}", "\xEF\xBB\xBF{}"},
      {"{\"t\":\"\xEF\xBB\xBF\"}", "{\"t\":\"\xEF\xBB\xBF\"}"},
  };
  for (const auto& c : cases) {
    const std::string path = (temp / "essay.writer").string();
    spit(path, c.bytes);
    Reply reply = read_manuscript(path);
    ASSERT_TRUE(reply.ok()) << reply.error();
    EXPECT_EQ(reply.value()["text"], c.text);
  }
}

TEST(ReadWriter, Refusals) {
  TempDir temp;
  // A folder with the right extension passes the path check, so the refusal has to come from
  // reading it.
  fs::create_directory(temp / "x.writer");
  // The byte 0xFF never occurs in UTF-8, so this file cannot be decoded.
  spit(temp / "bad.writer", "\xff\xfe");
  spit(temp / "notes.txt", "{}");
  struct Case {
    std::string path;
    std::string error_part;  // the whole error for host codes
    bool exact;
  };
  // The first two are refused by their path alone, a relative one and one with another extension,
  // and answer a bare code. The others get past that check, and their errors must name the path as
  // well as the reason.
  const Case cases[] = {
      {"essay.writer", "not_a_manuscript", true},
      {(temp / "notes.txt").string(), "not_a_manuscript", true},
      {(temp / "missing.writer").string(), test::system_text(ENOENT, 2 /* ERROR_FILE_NOT_FOUND */), false},
      {(temp / "x.writer").string(), test::system_text(EISDIR, 0), false},
      {(temp / "bad.writer").string(), "valid UTF-8", false},
  };
  for (const auto& c : cases) {
    Reply reply = read_manuscript(c.path);
    ASSERT_FALSE(reply.ok()) << c.path;
    if (c.exact) {
      EXPECT_EQ(reply.error(), c.error_part) << c.path;
    } else {
      EXPECT_NE(reply.error().find(c.error_part), std::string::npos) << reply.error();
      EXPECT_NE(reply.error().find(c.path), std::string::npos) << reply.error();
    }
  }
}

TEST(ReadWriter, RefusesFilesOver25MiBWithoutReadingThem) {
  TempDir temp;
  const fs::path at_limit = temp / "at.writer";
  const fs::path over = temp / "over.writer";
  spit(at_limit, "");
  spit(over, "");
  // The limit is inclusive: a file of exactly kMaxFileBytes is read and one byte more is refused.
  // Resizing fills the files without building the content in memory.
  fs::resize_file(at_limit, kMaxFileBytes);  // zero bytes are valid UTF-8
  fs::resize_file(over, kMaxFileBytes + 1);
  EXPECT_TRUE(read_manuscript(at_limit.string()).ok());
  Reply reply = read_manuscript(over.string());
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error(), "file_too_large");
}

TEST(WriteLinked, TruncatesInPlace) {
  TempDir temp;
  const fs::path path = temp / "essay.writer";
  // The old text is longer than the new, so a missing truncation would leave part of it behind.
  spit(path, "a much longer old text");
  ASSERT_TRUE(write_manuscript(path.string(), "new").ok());
  EXPECT_EQ(slurp(path), "new");
}

TEST(WriteLinked, Refusals) {
  TempDir temp;
  spit(temp / "file", "x");
  EXPECT_EQ(write_manuscript("essay.writer", "x").error(), "not_a_manuscript");
  EXPECT_EQ(write_manuscript((temp / "essay.txt").string(), "x").error(), "not_a_manuscript");
  // The refusal comes before the file is opened, so no empty essay.txt is left.
  EXPECT_FALSE(fs::exists(temp / "essay.txt"));

  // The folder that held a linked manuscript has gone: it is not recreated.
  const std::string gone = (temp / "gone/essay.writer").string();
  Status status = write_manuscript(gone, "x");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), gone + ": " + test::system_text(ENOENT, 3 /* ERROR_PATH_NOT_FOUND */));
  EXPECT_FALSE(fs::exists(temp / "gone"));
}

TEST(WriteLinked, AFolderInTheWayAnswersTheSystemsError) {
  TempDir temp;
  // The name is a valid manuscript path, so the failure comes from opening a folder for writing.
  fs::create_directory(temp / "x.writer");
  const std::string path = (temp / "x.writer").string();
  Status status = write_manuscript(path, "new");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), path + ": " + test::system_text(EISDIR, 5 /* ERROR_ACCESS_DENIED */));
}

// Goes through Args::parse so that write_linked gets its arguments as it would from the page. A
// null version leaves the key out altogether instead of sending null.
Reply write_linked_with(const fs::path& path, std::string_view text, const Json& version) {
  Json args;
  args["path"] = path.string();
  args["text"] = std::string(text);
  if (!version.is_null()) args["version"] = version;
  auto parsed = Args::parse(Call{"write_linked", args.dump(), {}});
  if (!parsed) return parsed.failure();
  return write_linked(parsed.value());
}

// Gives an empty string when the reply failed, so the caller carries on after the recorded
// failure; callers compare with "" to require a real version.
std::string version_of(const Reply& reply) {
  EXPECT_TRUE(reply.ok()) << reply.error();
  return reply.ok() ? reply.value().at("version").get<std::string>() : std::string();
}

TEST(WriteLinked, NeverOverwritesAFileThatIsAnotherOneNow) {
  TempDir temp;
  const fs::path path = temp / "essay.writer";
  spit(path, "as read");
  const std::string read = version_of(read_manuscript(path.string()));
  const std::string written = version_of(write_linked_with(path, "the draft, newer", read));
  EXPECT_EQ(slurp(path), "the draft, newer");
  // The write changed the file from 7 bytes to 16, so its own reply must carry a new version for
  // the next write to build on.
  EXPECT_NE(written, read);

  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The time is pinned so that a case can change one property at a time. "the draft, NEWER" has
  // the same 16 bytes in length as the original, which leaves the time alone in the second case
  // and the file's identity alone in the third.
  const auto same_time = fs::last_write_time(path);
  const Case cases[] = {
      {"a longer copy", [&] { spit(path, "a copy from a USB stick, longer"); }},
      {"the same size, another time",
       [&] {
         spit(path, "the draft, NEWER");
         fs::last_write_time(path, same_time + std::chrono::seconds(5));
       }},
      {"the same size and time, another file",
       [&] {
         spit(temp / "other.writer", "the draft, NEWER");
         fs::last_write_time(temp / "other.writer", same_time);
         // The rename puts a different file at the same path with equal size and time, so
         // comparing those two would not notice the swap.
         fs::rename(temp / "other.writer", path);
       }},
  };
  for (const auto& c : cases) {
    spit(path, "the draft, newer");
    fs::last_write_time(path, same_time);
    // Has to be read after the reset and before the change: this is the version the page would
    // still believe in.
    const std::string known = version_of(read_manuscript(path.string()));
    c.change();
    // Their content is kept to show that the refused write left the file untouched, not merely
    // that it reported an error.
    const std::string theirs = slurp(path);
    Reply reply = write_linked_with(path, "mine", known);
    ASSERT_FALSE(reply.ok()) << c.what;
    EXPECT_EQ(reply.error(), "linked_file_changed") << c.what;
    EXPECT_EQ(slurp(path), theirs) << c.what;
  }
}

TEST(WriteLinked, WritesWithoutAVersionAndWhereTheFileHasGone) {
  TempDir temp;
  const fs::path path = temp / "essay.writer";
  spit(path, "old");
  // With no version there is nothing to compare, so the existing file is overwritten.
  EXPECT_NE(version_of(write_linked_with(path, "no version known", nullptr)), "");
  EXPECT_EQ(slurp(path), "no version known");
  fs::remove(path);
  // A version for a file that has gone does not block the write: nothing of another's can be lost,
  // and the file is created again.
  EXPECT_NE(version_of(write_linked_with(path, "written again", "1:2.3:4")), "");
  EXPECT_EQ(slurp(path), "written again");
  // The path check applies even when a version is given.
  EXPECT_EQ(write_linked_with(temp / "essay.txt", "x", "1:2.3:4").error(), "not_a_manuscript");
}

}  // namespace
}  // namespace lumora::files
