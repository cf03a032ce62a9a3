#pragma once

#include <filesystem>

#include "base/result.h"

namespace lumora {

// Drafts are a student's own: the folders that hold them are 0700 and their
// files 0600, so no other user of the computer can read them.

// Creates `folder` with its missing parents; a folder made here is 0700.
Status create_private_folder(const std::filesystem::path& folder);

// Takes the group's and others' permissions off a file or folder the user
// owns. Links are not followed; anything that fails is left as it was.
void make_private(const std::filesystem::path& path);

}  // namespace lumora
