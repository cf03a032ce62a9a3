/*
 * Finds the same three folders through the Windows shell and the system's temporary path. An
 * override comes first; a data or documents folder that cannot be found is an error, while the
 * temporary folder falls back to a fixed path.
 */
#include "system/folders.h"

// clang-format off
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on

#include "base/os.h"
#include "wide.h"

namespace lumora::platform {
namespace fs = std::filesystem;

namespace {

Result<fs::path> known_folder(REFKNOWNFOLDERID id, const char* what) {
  PWSTR path = nullptr;
  const HRESULT rc = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path);
  if (FAILED(rc) || !path) {
    // The shell allocates the path and the caller frees it, even after a failure; freeing null
    // does nothing.
    CoTaskMemFree(path);
    return fail(std::string("the ") + what + " folder could not be determined");
  }
  fs::path out(path);
  CoTaskMemFree(path);
  return out;
}

}  // namespace

Result<fs::path> user_data_folder() {
  if (folder_overrides().user_data) return *folder_overrides().user_data;
  return known_folder(FOLDERID_RoamingAppData, "application data");
}

Result<fs::path> documents_folder() {
  if (folder_overrides().documents) return *folder_overrides().documents;
  return known_folder(FOLDERID_Documents, "documents");
}

fs::path temp_folder() {
  if (folder_overrides().temp) return *folder_overrides().temp;
  wchar_t buffer[MAX_PATH + 2];
  const DWORD n = GetTempPathW(MAX_PATH + 2, buffer);
  // On success n leaves out the terminator, so it is at most MAX_PATH + 1 here; a larger n is the
  // size the buffer would have needed.
  if (n == 0 || n > MAX_PATH + 1) return fs::path(L"C:\\Windows\\Temp");
  return fs::path(std::wstring(buffer, n));
}

}  // namespace lumora::platform
