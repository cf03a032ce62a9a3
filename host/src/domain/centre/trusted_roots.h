#pragma once

#include <string_view>

namespace lumora::centre {

// The Mozilla root-certificate set as PEM, copied into the program when it
// was built (Debian's ca-certificates bundle).
std::string_view mozilla_roots();

}  // namespace lumora::centre
