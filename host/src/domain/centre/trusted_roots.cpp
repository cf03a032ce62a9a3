/*
 * Exposes the bytes between two external symbols as a string view, so nothing is copied or freed.
 */
#include "centre/trusted_roots.h"

extern "C" const char lumora_mozilla_roots[];
extern "C" const char lumora_mozilla_roots_end[];

namespace lumora::centre {

std::string_view mozilla_roots() {
  return std::string_view(lumora_mozilla_roots,
                          static_cast<size_t>(lumora_mozilla_roots_end - lumora_mozilla_roots));
}

}  // namespace lumora::centre
