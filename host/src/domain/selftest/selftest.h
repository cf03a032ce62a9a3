#pragma once

#include <ostream>

namespace lumora {

// Checks the replace-by-rename write and the daily backup in a private
// temporary folder, prints one line per check and a verdict to `out`, and
// answers the exit status (0 passed, 1 failed). Never touches the data directory.
int run_selftest(std::ostream& out);

}  // namespace lumora
