#pragma once

#include <exception>
#include <string>

namespace lumora {

// The error text for an exception that escaped the work of `command`:
// "<command> failed: <what>", or "<command> failed" for anything not derived
// from std::exception.
std::string escaped_failure(const std::string& command, std::exception_ptr error);

}  // namespace lumora
