#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The names of the files the host writes and reads: what a save dialog
// suggests, which extension each export kind gets, and which paths count as
// manuscripts.
namespace lumora::files {

inline constexpr size_t kMaxNameChars = 90;
inline constexpr const char* kFallbackName = "Lumora Writer";

// A name that every file system takes: forbidden and control characters
// become spaces, whitespace runs collapse to one space and the ends are
// trimmed, at most 90 Unicode scalar values, "Lumora Writer" when nothing is left.
std::string sanitize_file_name(std::string_view name);

// The name a save dialog suggests: "My essay" and "pdf" give "My essay.pdf".
std::string suggested_file_name(std::string_view name, std::string_view extension);

// True when the last component's extension is `extension`, ASCII case
// folded. A leading dot does not start an extension (".pdf" has none).
bool has_extension(const std::filesystem::path& path, std::string_view extension);

// The chosen path kept when it already has the extension, otherwise the
// extension appended to the whole name (notes.txt → notes.txt.pdf).
std::filesystem::path with_extension(const std::filesystem::path& chosen, std::string_view extension);

// The file extension of an export kind ("writer", "pdf", "html", "txt"),
// compared exactly; nothing for any other kind.
std::optional<std::string_view> kind_extension(std::string_view kind);

inline constexpr const char* kManuscriptExtension = "writer";

// The only paths read_writer and write_linked accept: absolute, with the
// extension `writer` in any letter case. Nothing else is checked.
bool is_manuscript_path(const std::filesystem::path& path);

}  // namespace lumora::files
