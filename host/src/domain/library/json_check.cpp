#include "library/json_check.h"

#include <algorithm>

#include <simdjson.h>

#include "base/file_io.h"
#include "json/lone_surrogates.h"
#include "json/parser_lease.h"
#include "json/plain_numbers.h"

namespace lumora {

namespace {

static_assert(kReadSpareBytes >= simdjson::SIMDJSON_PADDING, "files are read with room for the parser's padding");

bool parses(std::string_view text, size_t max_depth, size_t capacity_after = 0) {
  // simdjson validates structure, strings and numbers in full and refuses
  // trailing content; its depth limit counts arrays and objects.
  ParserLease parser;
  // Keep the capacity already there: growing only, never shrinking, is what
  // makes the lease worth having.
  const size_t capacity = std::max(text.size(), parser->capacity());
  if (parser->allocate(capacity, max_depth) != simdjson::SUCCESS) return false;
  simdjson::dom::element root;
  if (capacity_after >= simdjson::SIMDJSON_PADDING) {
    return parser->parse(simdjson::padded_string_view(text.data(), text.size(), text.size() + capacity_after))
               .get(root) == simdjson::SUCCESS;
  }
  return parser->parse(text.data(), text.size()).get(root) == simdjson::SUCCESS;
}

bool checked(std::string_view text, size_t max_depth, size_t capacity_after) {
  if (parses(text, max_depth, capacity_after)) return true;
  // Lone surrogate escapes and numbers past a double's or a 64-bit integer's
  // range are well-formed JSON that simdjson refuses; one pasted into a draft,
  // or read from a classmate's file, must not stop every later save.
  auto surrogates = replace_lone_surrogate_escapes(text);
  const std::string_view repaired = surrogates ? std::string_view(*surrogates) : text;
  auto numbers = with_plain_numbers(repaired);
  if (numbers) return parses(*numbers, max_depth);
  return surrogates && parses(*surrogates, max_depth);
}

}  // namespace

bool is_single_json_value(std::string_view text, size_t max_depth) { return checked(text, max_depth, 0); }

bool is_single_json_value(const std::string& text, size_t max_depth) {
  return checked(text, max_depth, text.capacity() - text.size());
}

}  // namespace lumora
