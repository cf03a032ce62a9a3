/*
 * Keeps one process-wide set of folder overrides, replaced whole by each call and created on first
 * use.
 */
#include "system/folders.h"

namespace lumora::platform {

namespace {
FolderOverrides& overrides() {
  static FolderOverrides value;
  return value;
}
}  // namespace

void override_folders(FolderOverrides folders) { overrides() = std::move(folders); }

const FolderOverrides& folder_overrides() { return overrides(); }

}  // namespace lumora::platform
