#include <gtest/gtest.h>

#include "files/manuscripts.h"
#include "files/save_export.h"
#include "support/temp_dir.h"

namespace lumora::files {
namespace {

namespace fs = std::filesystem;
using lumora::test::slurp;
using lumora::test::spit;
using lumora::test::TempDir;

TEST(ReadWriter, AnswersThePathAsGivenAndTheText) {
  TempDir temp;
  const std::string path = (temp / "essay.Writer").string();
  spit(path, "{\"format\":\"writer.manuscript\",\"t\":\"\xd0\xb8\"}");
  Reply reply = read_manuscript(path);
  ASSERT_TRUE(reply.ok()) << reply.error();
  EXPECT_EQ(reply.value(), Json::parse(R"({"path":")" + path +
                                       R"(","text":"{\"format\":\"writer.manuscript\",\"t\":\"\u0438\"}"})"));
  EXPECT_EQ(reply.value().begin().key(), "path");
}

TEST(ReadWriter, AByteOrderMarkIsNoPartOfTheText) {
  TempDir temp;
  struct Case {
    std::string bytes;
    std::string text;
  };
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
  fs::create_directory(temp / "x.writer");
  spit(temp / "bad.writer", "\xff\xfe");
  spit(temp / "notes.txt", "{}");
  struct Case {
    std::string path;
    std::string error_part;  // the whole error for host codes
    bool exact;
  };
  const Case cases[] = {
      {"essay.writer", "not_a_manuscript", true},
      {(temp / "notes.txt").string(), "not_a_manuscript", true},
      {(temp / "missing.writer").string(), "No such file or directory", false},
      {(temp / "x.writer").string(), "Is a directory", false},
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
  spit(path, "a much longer old text");
  ASSERT_TRUE(write_manuscript(path.string(), "new").ok());
  EXPECT_EQ(slurp(path), "new");
}

TEST(WriteLinked, Refusals) {
  TempDir temp;
  spit(temp / "file", "x");
  EXPECT_EQ(write_manuscript("essay.writer", "x").error(), "not_a_manuscript");
  EXPECT_EQ(write_manuscript((temp / "essay.txt").string(), "x").error(), "not_a_manuscript");
  EXPECT_FALSE(fs::exists(temp / "essay.txt"));

  // The folder that held a linked manuscript has gone: it is not recreated.
  const std::string gone = (temp / "gone/essay.writer").string();
  Status status = write_manuscript(gone, "x");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), gone + ": No such file or directory");
  EXPECT_FALSE(fs::exists(temp / "gone"));
}

TEST(WriteLinked, AFolderInTheWayAnswersTheSystemsError) {
  TempDir temp;
  fs::create_directory(temp / "x.writer");
  const std::string path = (temp / "x.writer").string();
  Status status = write_manuscript(path, "new");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), path + ": Is a directory");
}

}  // namespace
}  // namespace lumora::files
