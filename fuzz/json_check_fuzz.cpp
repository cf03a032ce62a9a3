// The library's well-formedness check must never crash, and must never let
// through text that a strict JSON parser refuses.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "library/json_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (lumora::is_single_json_value(text) && !nlohmann::json::accept(text)) std::abort();
  return 0;
}
