#pragma once

#include <string_view>

namespace lumora::platform::gtk {

// With LUMORA_WRITER_TRACE_START naming a file, appends "<ms> <event>" to it:
// milliseconds since the program was loaded, for seeing what stands between
// starting and the first paint. Without it, nothing is written.
void trace_start(std::string_view event, std::string_view detail = {});

}  // namespace lumora::platform::gtk
