/*
 * Checks that resolve_data_dir takes the data folder from an environment variable, or from the
 * user data folder when the variable is empty, creates it where needed and fails where a file is
 * in the way.
 */
#include <gtest/gtest.h>

#include "base/identity.h"
#include "datadir/data_dir.h"
#include "support/scoped_folders.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;
using test::spit;
using test::TempDir;

TEST(DataDir, EmptyVariableMeansTheUserDataFolder) {
  TempDir temp;
  // Points the user data folder at the temporary one, so the fallback creates nothing in the real
  // profile.
  test::ScopedFolders folders({.user_data = temp.path()});
  ScopedEnv dir(kDataDirVariable, "");
  auto resolved = resolve_data_dir();
  ASSERT_TRUE(resolved.ok()) << resolved.error();
  EXPECT_EQ(resolved.value(), temp.path() / kAppIdentifier);
  EXPECT_TRUE(fs::is_directory(resolved.value()));
}

TEST(DataDir, MissingFolderIsCreatedWithParents) {
  TempDir temp;
  ScopedEnv dir(kDataDirVariable, (temp / "x/y/z").string());
  auto resolved = resolve_data_dir();
  ASSERT_TRUE(resolved.ok()) << resolved.error();
  EXPECT_TRUE(fs::is_directory(temp / "x/y/z"));
}

TEST(DataDir, PathBelowAFileFailsWithTheSystemText) {
  TempDir temp;
  spit(temp / "file", "x");
  ScopedEnv dir(kDataDirVariable, (temp / "file/data").string());
  auto resolved = resolve_data_dir();
  ASSERT_FALSE(resolved.ok());
  EXPECT_NE(resolved.error().find("Not a directory"), std::string::npos) << resolved.error();
}

TEST(DataDir, AFileAtThePathIsNotADataDirectory) {
  TempDir temp;
  spit(temp / "file", "x");
  // The file is the last part of the path here, not a parent, so existing is not enough: it must
  // be a folder.
  ScopedEnv dir(kDataDirVariable, (temp / "file").string());
  EXPECT_FALSE(resolve_data_dir().ok());
}

}  // namespace
}  // namespace lumora
