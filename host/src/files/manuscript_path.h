#pragma once

#include <filesystem>

namespace lumora::files {

inline constexpr const char* kManuscriptExtension = "writer";

// The only paths read_writer and write_linked accept: absolute, with the
// extension `writer` in any letter case. Nothing else is checked.
bool is_manuscript_path(const std::filesystem::path& path);

}  // namespace lumora::files
