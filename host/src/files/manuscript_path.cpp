/*
 * Both conditions must hold: a relative path fails whatever its extension.
 */
#include "files/manuscript_path.h"

#include "files/file_name.h"

namespace lumora::files {

bool is_manuscript_path(const std::filesystem::path& path) {
  return path.is_absolute() && has_extension(path, kManuscriptExtension);
}

}  // namespace lumora::files
