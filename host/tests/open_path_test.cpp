/*
 * Runs find_open_path over a table of argument lists, using real files, a directory and a symbolic
 * link in a temporary folder, then once with a relative name. Each expected path is the argument
 * text itself, so a lookup that normalised or resolved the path would fail.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "app/open_path.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::spit;
using test::TempDir;

TEST(OpenPath, FirstExistingWriterFileAsGiven) {
  TempDir temp;
  spit(temp / "notes.txt", "x");
  spit(temp / "Essay.WRITER", "{}");
  spit(temp / "second.writer", "{}");
  fs::create_directories(temp / "folder.writer");
  // Points at second.writer, yet its case expects the link's own path back, not the target's.
  fs::create_symlink(temp / "second.writer", temp / "link.writer");
  const std::string txt = (temp / "notes.txt").string();
  const std::string upper = (temp / "Essay.WRITER").string();
  const std::string second = (temp / "second.writer").string();
  const std::string folder = (temp / "folder.writer").string();
  const std::string missing = (temp / "missing.writer").string();
  const std::string link = (temp / "link.writer").string();

  struct Case {
    std::vector<std::string> argv;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{"app"}, std::nullopt},
      {{"app", txt, upper}, upper},
      {{"app", upper, second}, upper},
      {{"app", folder, missing}, std::nullopt},
      {{"app", folder, missing, second}, second},
      {{"app", link}, link},
      {{"app", "--automation", second}, second},
      // The program's own path never counts.
      {{second}, std::nullopt},
  };
  // With folder, missing and second as arguments, the directory and the absent file are passed
  // over and second is returned.
  for (const auto& c : cases) {
    EXPECT_EQ(find_open_path(c.argv), c.expected) << c.argv.size() << " arguments";
  }
}

TEST(OpenPath, RelativePathIsKeptRelative) {
  TempDir temp;
  spit(temp / "draft.writer", "{}");
  // The working directory belongs to the whole process, so it is restored before the check and
  // before temp removes that folder.
  const fs::path before = fs::current_path();
  fs::current_path(temp.path());
  auto found = find_open_path({"app", "draft.writer"});
  fs::current_path(before);
  EXPECT_EQ(found, std::optional<std::string>("draft.writer"));
}

}  // namespace
}  // namespace lumora
