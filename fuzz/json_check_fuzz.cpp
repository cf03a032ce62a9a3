// The library's well-formedness check must never crash, and must answer
// exactly what JSON's grammar answers: one value, any \u escape (a lone
// surrogate too), numbers of any size, arrays and objects at most 127 deep.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "json_grammar.h"
#include "library/json_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto reference = fuzz::read_json(text);
  const bool expected = reference.valid && reference.depth <= lumora::kMaxLibraryNesting;
  if (lumora::is_single_json_value(text) != expected) std::abort();
  return 0;
}
