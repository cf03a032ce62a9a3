/*
 * Finds or creates the folder the file dialogs start in; a failure becomes nullopt, so the dialogs
 * can still open, just without a preset folder.
 */
#include "files/export_folder.h"

#include "platform/folders.h"

namespace lumora::files {

std::optional<std::filesystem::path> prepare_export_folder() {
  auto documents = platform::documents_folder();
  if (!documents) return std::nullopt;
  std::filesystem::path folder = documents.value() / kExportFolderName;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) return std::nullopt;
  return folder;
}

}  // namespace lumora::files
