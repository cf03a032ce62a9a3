#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "base/file_io.h"
#include "base/identity.h"
#include "base/os.h"
#include "files/names.h"
#include "support/temp_dir.h"
#include "support/wine.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

// The file-system and process seam, the same tests on Linux and on Windows
// (under Wine in `make test`).
namespace lumora {
namespace {
namespace fs = std::filesystem;

constexpr bool kWindows = fs::path::preferred_separator == '\\';

TEST(Os, PathsFromUtf8NameTheFileTheTextNames) {
  // fs::path(std::string) reads the ANSI code page on Windows: "ж" became "Ð¶".
  test::TempDir temp;
  const std::string name = "\xD0\xB6\xD0\xB0\xD0\xBD\xD1\x80.writer";  // "жанр.writer"
  const fs::path file = temp.path() / os::path_from_utf8(name);
  ASSERT_TRUE(write_atomic(file, "{}").ok());
  bool found = false;
  for (const auto& entry : fs::directory_iterator(temp.path())) {
    if (os::path_to_utf8(entry.path().filename()) == name) found = true;
  }
  EXPECT_TRUE(found);
  if constexpr (kWindows) {
    EXPECT_EQ(os::path_from_utf8(name).native(), fs::path(L"\u0436\u0430\u043D\u0440.writer").native());
  }
  auto read = read_text(os::path_from_utf8(os::path_to_utf8(file)));
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.value(), "{}");
}

TEST(Os, InvalidTextMakesAPathWithoutThrowing) {
  EXPECT_EQ(os::path_to_utf8(os::path_from_utf8("a\xFF" "b")), "a\xEF\xBF\xBD" "b");
}

TEST(Os, ALoneSurrogateInANameIsSaidWithoutThrowing) {
  if constexpr (!kWindows) GTEST_SKIP() << "only Windows names hold UTF-16 surrogates";
  // path::u8string throws here; a name like this comes from the file system, not from us.
  const fs::path path(std::wstring(L"a") + wchar_t(0xD800) + L"b.writer");
  EXPECT_EQ(os::path_to_utf8(path), "a\xEF\xBF\xBD" "b.writer");
}

TEST(Os, AbsolutePathsAsTheSystemReadsThem) {
  struct Case {
    const char* path;
    bool absolute;
  };
  const Case windows[] = {{"C:\\Users\\a.writer", true}, {"c:/Users/a.writer", true},
                          {"\\\\server\\share\\a.writer", true}, {"\\\\?\\C:\\a.writer", true},
                          {"C:a.writer", false}, {"Users\\a.writer", false}, {"\\a.writer", false}};
  const Case posix[] = {{"/home/a.writer", true}, {"home/a.writer", false}, {"C:\\a.writer", false}};
  for (const Case& c : kWindows ? std::vector<Case>(std::begin(windows), std::end(windows))
                                : std::vector<Case>(std::begin(posix), std::end(posix))) {
    EXPECT_EQ(os::is_absolute(os::path_from_utf8(c.path)), c.absolute) << c.path;
    EXPECT_EQ(files::is_manuscript_path(os::path_from_utf8(c.path)), c.absolute) << c.path;
  }
}

TEST(Os, TheEnvironmentIsReadAsUtf8) {
  // getenv gives the ANSI code page on Windows, which has no "ʻ" of Uzbek
  // Latin even where it has Cyrillic (1251).
  const std::string word = "O\xCA\xBBzbek \xD0\xB6\xD1\x83\xD1\x80\xD0\xBD\xD0\xB0\xD0\xBB";  // "Oʻzbek журнал"
  test::ScopedEnv value("LUMORA_TEST_WORD", word);
  EXPECT_EQ(os::environment("LUMORA_TEST_WORD").value_or(""), word);
  os::unset_environment("LUMORA_TEST_WORD");
  EXPECT_FALSE(os::environment("LUMORA_TEST_WORD").has_value());
}

TEST(Os, TheEnvironmentFromOutsideIsReadAsUtf8) {
  // As Windows hands it to the program (LUMORA_WRITER_DIR naming a student's folder).
  const auto outside = os::environment("LUMORA_TEST_OUTSIDE_WORD");
  if (!outside) GTEST_SKIP() << "run by the ctest entry that sets the variable outside the program";
  EXPECT_EQ(*outside, "O\xCA\xBBzbek \xD0\xB6\xD1\x83\xD1\x80\xD0\xBD\xD0\xB0\xD0\xBB");
}

TEST(Os, AWriterThatIsGoneIsToldFromOneThatRuns) {
  EXPECT_FALSE(os::process_gone(os::process_id()));
  EXPECT_TRUE(os::process_gone(0x3FFFFFF0));
}

TEST(Os, TheSystemIsNamedInBootAndUserAgent) {
  EXPECT_EQ(std::string(kPlatform), kWindows ? "windows" : "linux");
  EXPECT_EQ(std::string(kOsName), kWindows ? "Windows" : "Linux");
  EXPECT_EQ(user_agent(), std::string("LumoraWriter/2.0.0 (") + (kWindows ? "windows" : "linux") + ")");
}

TEST(Os, AFileBeingReadCanBeReplaced) {
  // Reads are opened shared for deletion, so our own reader never holds a save.
  test::TempDir temp;
  const fs::path file = temp / "writer-library.json";
  ASSERT_TRUE(write_atomic(file, "old").ok());
  auto reader = os::open_read(file);
  ASSERT_TRUE(reader.ok()) << reader.error();
  if (test::under_wine()) {
    // Wine 8 refuses the rename while any handle is open, even one shared for
    // deletion; Windows allows it. What the host does then is the next test's.
    (void)reader.value().close();
  }
  Status saved = write_atomic(file, "new");
  EXPECT_TRUE(saved.ok()) << (saved ? "" : saved.error());
  EXPECT_EQ(test::slurp(file), "new");
}

TEST(Os, ASaveWaitsBrieflyForAnotherProgramThatHoldsTheLibrary) {
  // Another program (a backup tool, a virus scanner) holds the file without
  // sharing it for deletion: the rename is tried again for a moment.
  if constexpr (!kWindows) GTEST_SKIP() << "POSIX renames over an open file";
  test::TempDir temp;
  const fs::path file = temp / "writer-library.json";
  ASSERT_TRUE(write_atomic(file, "old").ok());
  {
    test::HeldFile held(file);
    std::thread release([&held] {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      held.release();
    });
    Status saved = write_atomic(file, "new");
    release.join();
    EXPECT_TRUE(saved.ok()) << (saved ? "" : saved.error());
  }
  EXPECT_EQ(test::slurp(file), "new");

  // Held throughout: the save reports it, names the file, and leaves no temporary.
  test::HeldFile held(file);
  Status saved = write_atomic(file, "newer");
  ASSERT_FALSE(saved.ok());
  EXPECT_NE(saved.error().find("writer-library.json"), std::string::npos) << saved.error();
  held.release();
  EXPECT_EQ(test::slurp(file), "new");
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(temp.path())) ++entries;
  EXPECT_EQ(entries, 1u);
}

TEST(Os, OnlyTheOwnersAccessListIsOwnerOnly) {
  // centre.json holds the centre's token: read only when no other user may read it.
  test::TempDir temp;
  const fs::path file = temp / "centre.json";
  ASSERT_TRUE(write_atomic(file, "{}").ok());
#if defined(_WIN32)
  struct Case {
    const wchar_t* sddl;
    bool owner_only;
    bool under_wine;
  };
  const Case cases[] = {
      {L"D:P(A;;FA;;;OW)", true, true},
      {L"D:P(A;;FA;;;OW)(A;;FA;;;SY)(A;;FA;;;BA)", true, true},  // the system and the administrators
      {L"D:P(A;;FA;;;OW)(A;;FR;;;WD)", false, true},            // everyone may read
      {L"D:P(A;;FA;;;OW)(A;;FR;;;BU)", false, false},           // the computer's users
  };
  for (const auto& c : cases) {
    if (!test::set_access(file, c.sddl)) {
      GTEST_SKIP() << "the access list could not be set here";
    }
    auto opened = os::open_read(file);
    ASSERT_TRUE(opened.ok()) << opened.error();
    auto only = opened.value().owner_only();
    ASSERT_TRUE(only.ok()) << only.error();
    // Wine keeps of an access list what a file's Unix mode bits can say, and
    // a grant to the computer's users is not among it: that case is Windows'.
    if (test::under_wine() && !c.under_wine) continue;
    EXPECT_EQ(only.value(), c.owner_only) << std::filesystem::path(c.sddl).string();
  }
#else
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  auto opened = os::open_read(file);
  ASSERT_TRUE(opened.ok()) << opened.error();
  EXPECT_TRUE(opened.value().owner_only().value());
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  EXPECT_FALSE(os::open_read(file).value().owner_only().value());
#endif
}

TEST(Os, PathsLongerThan260CharactersAreWritten) {
  // Windows needs the long-path manifest the programs carry; Wine allows
  // them anyway, so there this checks our side only.
  test::TempDir temp;
  fs::path folder = temp.path();
  for (int i = 0; i < 5; ++i) folder /= std::string(60, static_cast<char>('a' + i));
  const fs::path file = folder / "writer-library.json";
  ASSERT_GT(file.native().size(), 300u);
  Status saved = write_atomic(file, "{}");
  ASSERT_TRUE(saved.ok()) << saved.error();
  auto read = read_text(file);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.value(), "{}");
}

TEST(Os, ArgumentsAreUtf8) {
  // Windows hands main its arguments in the ANSI code page: a Cyrillic file
  // name opened from Explorer would be lost. Its ctest entry passes one.
  const auto expected = os::environment("LUMORA_TEST_EXPECTED_ARGUMENT");
  if (!expected) GTEST_SKIP() << "run by the ctest entry that passes a Cyrillic argument";
  if constexpr (!kWindows) GTEST_SKIP() << "POSIX hands main the bytes as they are";
  const auto args = os::arguments(0, nullptr);
  EXPECT_NE(std::find(args.begin(), args.end(), *expected), args.end()) << "the argument " << *expected;
}

}  // namespace
}  // namespace lumora
