/*
 * Checks the rules for names and paths of saved files: cleaning a title into a file name, mapping
 * a kind to its extension, completing the path chosen in a dialog, and recognising a manuscript
 * path. Most tests are tables of input and expected output. Paths are written in POSIX style and
 * translated for the running system, because what counts as absolute, and which names are devices,
 * differs on Windows.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "base/os.h"
#include "files/names.h"

namespace lumora::files {
namespace {

// Known at compile time from the standard library's own separator, so no platform macro is needed
// and both branches are compiled everywhere.
constexpr bool kWindows = std::filesystem::path::preferred_separator == '\\';

// A POSIX-style absolute path as this system writes one: /d/x is C:\d\x on Windows.
std::string on_this_system(std::string_view path) {
  // Relative and empty paths pass through unchanged, since only a leading slash needs a drive in
  // front of it.
  if (!kWindows || path.empty() || path.front() != '/') return std::string(path);
  std::string out = "C:" + std::string(path);
  for (char& c : out) c = c == '/' ? '\\' : c;
  return out;
}

// Forbidden characters, control characters and white space act as separators: a run of them
// becomes one space and those at the ends vanish. If nothing remains, the default name is used.
TEST(SanitizeFileName, Table) {
  struct Case {
    std::string name;
    std::string sanitized;
  };
  const std::string ninety_a(90, 'a');
  // Some literals are split because a hex escape takes in as many hex digits as follow: "\x85end"
  // would swallow the e. In the cut case, 89 letters, one joined space and c make 91 characters,
  // and cutting to 90 leaves the space last. Device names get an underscore on every system; COM10
  // and con-1 are no devices, but a superscript digit counts.
  const Case cases[] = {
      {"  a<b>c  ", "a b c"},
      {"My essay", "My essay"},
      {"<>:\"/\\|?*", "Lumora Writer"},
      {"  * ? ", "Lumora Writer"},
      {"", "Lumora Writer"},
      {"tab\there\nline\r\nnext\xc2\x85" "end", "tab here line next end"},
      {"c1\xc2\x80" "x\xc2\x9f" "y\x7f" "z\x01", "c1 x y z"},
      {"wide\xe3\x80\x80space\xe2\x80\xa8sep\xc2\xa0nbsp", "wide space sep nbsp"},
      {"zero\xe2\x80\x8bwidth", "zero\xe2\x80\x8bwidth"},  // U+200B is not White_Space
      {"Insho \xe2\x80\x94 \xd0\xbc\xd0\xb0\xd0\xba\xd0\xbe\xd0\xbb\xd0\xb0", "Insho \xe2\x80\x94 \xd0\xbc\xd0\xb0\xd0\xba\xd0\xbe\xd0\xbb\xd0\xb0"},
      {std::string(200, 'a'), ninety_a},
      // 90 scalar values, not bytes: 100 Cyrillic letters keep 90 (180 bytes).
      {[] { std::string s; for (int i = 0; i < 100; ++i) s += "\xd0\xb6"; return s; }(),
       [] { std::string s; for (int i = 0; i < 90; ++i) s += "\xd0\xb6"; return s; }()},
      // Cut after joining, so a space may end the name.
      {std::string(89, 'b') + "   c", std::string(89, 'b') + " "},
      // Windows opens these as devices whatever follows the dot: NUL.pdf saves nowhere.
      {"NUL", "_NUL"}, {"aux", "_aux"}, {"Con.draft", "_Con.draft"}, {"com1", "_com1"}, {"LPT9 ", "_LPT9"},
      {"COM\xc2\xb9", "_COM\xc2\xb9"}, {"prn .x", "_prn .x"},
      {"nullish", "nullish"}, {"COM10", "COM10"}, {"my aux", "my aux"}, {"con-1", "con-1"},
      {std::string("NUL") + std::string(87, 'x'), std::string("NUL") + std::string(87, 'x')},
  };
  for (const auto& c : cases) EXPECT_EQ(sanitize_file_name(c.name), c.sanitized) << c.name;
}

TEST(SuggestedFileName, AddsTheKindsExtension) {
  EXPECT_EQ(suggested_file_name("  a<b>c  ", "txt"), "a b c.txt");
  EXPECT_EQ(suggested_file_name("My essay", "pdf"), "My essay.pdf");
  EXPECT_EQ(suggested_file_name("???", "writer"), "Lumora Writer.writer");
  // The limit covers the name without its extension, so the longest result for html is 90 + 5 = 95
  // characters.
  EXPECT_EQ(suggested_file_name(std::string(200, 'x'), "html"), std::string(90, 'x') + ".html");
}

TEST(ExportKind, OnlyTheFourKindsExactly) {
  EXPECT_EQ(kind_extension("writer"), "writer");
  EXPECT_EQ(kind_extension("pdf"), "pdf");
  EXPECT_EQ(kind_extension("html"), "html");
  EXPECT_EQ(kind_extension("txt"), "txt");
  // No trimming, case folding or prefix matching: callers must pass the kind exactly.
  for (const char* unknown : {"PDF", "Txt", "docx", "", " pdf", "htm"}) {
    EXPECT_FALSE(kind_extension(unknown)) << unknown;
  }
}

TEST(WithExtension, KeepsOrAppendsTheKindsExtension) {
  struct Case {
    const char* chosen;
    const char* ext;
    const char* final_path;
  };
  // Only the last component's final extension is compared, ignoring case. A dot in a folder name
  // does not count, and a trailing dot is an empty extension, so "trailing." gains ".txt" and
  // shows two dots.
  const Case cases[] = {
      {"/d/report.PDF", "pdf", "/d/report.PDF"},
      {"/d/report.pdf", "pdf", "/d/report.pdf"},
      {"/d/report", "pdf", "/d/report.pdf"},
      {"/d/report.pdf.txt", "pdf", "/d/report.pdf.txt.pdf"},
      {"/d/notes.txt", "pdf", "/d/notes.txt.pdf"},
      {"/d/.pdf", "pdf", "/d/.pdf.pdf"},  // a leading dot starts no extension
      {"/d/essay.Writer", "writer", "/d/essay.Writer"},
      {"/d.pdf/essay", "pdf", "/d.pdf/essay.pdf"},
      {"/d/trailing.", "txt", "/d/trailing..txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(os::path_to_utf8(with_extension(os::path_from_utf8(on_this_system(c.chosen)), c.ext)),
              on_this_system(c.final_path))
        << c.chosen;
  }
}

TEST(WithExtension, ADeviceNameTypedIntoTheDialogIsSavedBesideIt) {
  // On Windows NUL.pdf is the null device: the save "succeeds" and the file is gone.
  struct Case {
    const char* chosen;
    const char* on_windows;
  };
  // Whatever follows the first dot is ignored, so com1.tar is still a device. The folder d.nul is
  // left alone, and con1 is an ordinary name.
  const Case cases[] = {{"/d/NUL", "/d/_NUL.pdf"}, {"/d/aux.pdf", "/d/_aux.pdf"}, {"/d/com1.tar", "/d/_com1.tar.pdf"},
                        {"/d/nullish", "/d/nullish.pdf"}, {"/d.nul/con1", "/d.nul/con1.pdf"}};
  for (const auto& c : cases) {
    // Elsewhere these are ordinary names and the user's choice stands, with .pdf added only where
    // it is missing. Cleaning a suggested name, by contrast, adds the underscore on every system.
    const std::string expected = kWindows ? c.on_windows : std::string(c.chosen) + (std::string_view(c.chosen).ends_with(".pdf") ? "" : ".pdf");
    EXPECT_EQ(os::path_to_utf8(with_extension(os::path_from_utf8(on_this_system(c.chosen)), "pdf")),
              on_this_system(expected))
        << c.chosen;
  }
}

TEST(IsManuscriptPath, AbsoluteWithTheWriterExtensionInAnyCase) {
  // A trailing separator does not hide the extension, so the last path here is accepted.
  for (const char* yes : {"/home/u/essay.writer", "/home/u/essay.Writer", "/E.WRITER",
                          "/a b/\xd0\xb8\xd0\xbd\xd1\x88\xd0\xbe.writer", "/d/x.writer/"}) {
    EXPECT_TRUE(is_manuscript_path(os::path_from_utf8(on_this_system(yes)))) << yes;
  }
  // "~" is not expanded, so that path is relative, and ".writer" alone is a name without an
  // extension.
  for (const char* no : {"essay.writer", "./essay.writer", "~/essay.writer", "/home/u/essay.txt",
                         "/home/u/essay.writer.txt", "/home/u/.writer", "/home/u/essay", "/",
                         "/home/u/essay.writerx", ""}) {
    // These go in untranslated. On Windows a path without a drive is not absolute, so the expected
    // answer is the same there.
    EXPECT_FALSE(is_manuscript_path(os::path_from_utf8(no))) << no;
  }
}

}  // namespace
}  // namespace lumora::files
