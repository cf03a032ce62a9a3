#include "library/json_check.h"

#include <algorithm>

#include <simdjson.h>

#include "json/lone_surrogates.h"
#include "json/parser_lease.h"

namespace lumora {

namespace {

bool parses(std::string_view text, size_t max_depth) {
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

}  // namespace

bool is_single_json_value(std::string_view text, size_t max_depth) {
  if (parses(text, max_depth)) return true;
  // A lone surrogate escape is well-formed JSON that simdjson refuses; one
  // pasted into a draft must not stop every later save.
  auto repaired = replace_lone_surrogate_escapes(text);
  return repaired && parses(*repaired, max_depth);
}

}  // namespace lumora
