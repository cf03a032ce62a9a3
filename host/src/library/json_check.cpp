#include "library/json_check.h"

#include <simdjson.h>

namespace lumora {

bool is_single_json_value(std::string_view text, size_t max_depth) {
  // simdjson validates structure, strings and numbers in full and refuses
  // trailing content; its depth limit counts arrays and objects.
  simdjson::dom::parser parser;
  if (parser.allocate(text.size(), max_depth) != simdjson::SUCCESS) return false;
  simdjson::dom::element root;
  return parser.parse(text.data(), text.size()).get(root) == simdjson::SUCCESS;
}

}  // namespace lumora
