/*
 * Picks the document to open from the command line: the cheap extension test runs first, so the
 * disk is asked only about names that pass it.
 */
#include "app/open_path.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/os.h"
#include "base/os_error.h"

namespace lumora {
namespace fs = std::filesystem;

namespace {

bool has_writer_extension(const std::string& argument) {
  std::string ext = os::path_to_utf8(os::path_from_utf8(argument).extension());
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".writer";
}

}  // namespace

std::optional<std::string> find_open_path(const std::vector<std::string>& argv) {
  for (size_t i = 1; i < argv.size(); ++i) {
    std::error_code ec;
    // With the error code passed in, a missing or unreadable path counts as no match instead of
    // throwing.
    if (has_writer_extension(argv[i]) && fs::is_regular_file(os::path_from_utf8(argv[i]), ec)) return argv[i];
  }
  return std::nullopt;
}

}  // namespace lumora
