/*
 * Rethrows a captured exception to read its message as error text.
 */
#include "base/escaped.h"

namespace lumora {

std::string escaped_failure(const std::string& command, std::exception_ptr error) {
  try {
    // Rethrowing a null exception_ptr is undefined.
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return command + " failed: " + e.what();
  } catch (...) {
  }
  return command + " failed";
}

}  // namespace lumora
