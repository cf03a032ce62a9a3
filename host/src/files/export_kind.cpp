#include "files/export_kind.h"

namespace lumora::files {

std::optional<std::string_view> kind_extension(std::string_view kind) {
  // Each kind happens to be its own extension; the table keeps that a choice.
  for (std::string_view known : {"writer", "pdf", "html", "txt"}) {
    if (kind == known) return known;
  }
  return std::nullopt;
}

}  // namespace lumora::files
