/*
 * Finds the data, documents and temporary folders on a Linux desktop, taking the first source that
 * gives an answer. An override wins, then the environment or GLib's user folders, then a default
 * under the home folder or /tmp. Paths are only worked out here, not created or checked for
 * existence.
 */
#include "system/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include <glib.h>

namespace lumora::platform {
namespace fs = std::filesystem;

namespace {

// An empty HOME counts as unset; the password database is asked next. The path copies the text,
// because getpwuid returns storage that a later call may overwrite.
Result<fs::path> home_folder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home);
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) {
    return fs::path(pw->pw_dir);
  }
  return fail("the home folder could not be determined");
}

}  // namespace

Result<fs::path> user_data_folder() {
  if (folder_overrides().user_data) return *folder_overrides().user_data;
  // Only an absolute XDG_DATA_HOME counts, as the base-directory rules say.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return fs::path(xdg);
  auto home = home_folder();
  if (!home) return home;
  return home.value() / ".local" / "share";
}

Result<fs::path> documents_folder() {
  if (folder_overrides().documents) return *folder_overrides().documents;
  // GLib reads user-dirs.dirs; the folder may be unset on a bare system.
  if (const char* docs = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS); docs && *docs) {
    return fs::path(docs);
  }
  auto home = home_folder();
  if (!home) return home;
  return home.value() / "Documents";
}

fs::path temp_folder() {
  if (folder_overrides().temp) return *folder_overrides().temp;
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp && *tmp ? tmp : "/tmp");
}

}  // namespace lumora::platform
