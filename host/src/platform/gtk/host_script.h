#pragma once

#include <string>

namespace lumora::platform::gtk {

// The injected entry-point script with the per-launch secret filled in.
std::string host_script(const std::string& secret);

}  // namespace lumora::platform::gtk
