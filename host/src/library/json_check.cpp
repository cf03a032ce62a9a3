#include "library/json_check.h"

#include <algorithm>

#include <simdjson.h>

#include "json/parser_lease.h"

namespace lumora {

bool is_single_json_value(std::string_view text, size_t max_depth) {
  // simdjson validates structure, strings and numbers in full and refuses
  // trailing content; its depth limit counts arrays and objects.
  ParserLease parser;
  // Keep the capacity already there: growing only, never shrinking, is what
  // makes the lease worth having.
  const size_t capacity = std::max(text.size(), parser->capacity());
  if (parser->allocate(capacity, max_depth) != simdjson::SUCCESS) return false;
  simdjson::dom::element root;
  return parser->parse(text.data(), text.size()).get(root) == simdjson::SUCCESS;
}

}  // namespace lumora
