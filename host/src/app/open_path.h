#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lumora {

// The first argument (after the program path) whose extension is "writer" in
// any letter case and that names an existing regular file, as given.
std::optional<std::string> find_open_path(const std::vector<std::string>& argv);

}  // namespace lumora
