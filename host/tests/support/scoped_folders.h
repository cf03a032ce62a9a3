#pragma once

#include <filesystem>
#include <optional>

#include "system/folders.h"

namespace lumora::test {

// Puts the system's per-user folders elsewhere for the life of the object,
// the same way on Linux and Windows (instead of XDG_DATA_HOME or HOME).
class ScopedFolders {
 public:
  explicit ScopedFolders(platform::FolderOverrides folders) : old_(platform::folder_overrides()) {
    platform::override_folders(std::move(folders));
  }
  ~ScopedFolders() { platform::override_folders(old_); }
  ScopedFolders(const ScopedFolders&) = delete;
  ScopedFolders& operator=(const ScopedFolders&) = delete;

 private:
  platform::FolderOverrides old_;
};

}  // namespace lumora::test
