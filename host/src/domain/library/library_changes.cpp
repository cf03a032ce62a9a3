/*
 * Rebuilds a whole library text from the copy held here and a list of pieces, so unchanged
 * stretches cross only as ranges. With base "abcdef", the pieces [0, 2, hash], "X", [4, 2, hash]
 * give "abXef". The first bad piece ends the work, and no partial text is returned.
 */
#include "library/library_changes.h"

#include "json/parser_lease.h"
#include "library/library_store.h"

namespace lumora {

// The unsigned loop variable keeps bytes from 0x80 up from being sign-extended into the hash;
// multiplication wraps modulo 2^32. Empty input gives 2166136261.
uint32_t fnv1a32(std::string_view bytes) {
  uint32_t hash = 2166136261u;
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 16777619u;
  }
  return hash;
}

Result<std::string> apply_library_changes(std::string_view base, std::string_view pieces_json) {
  const auto invalid = [] {
    return fail("invalid args for command library_save_changes: `pieces` must list strings and [offset, length, hash]");
  };
  // The parsed elements point into this parser's memory, so the lease has to last until the loop
  // ends.
  ParserLease parser;
  simdjson::dom::array pieces;
  if (parser->parse(pieces_json.data(), pieces_json.size()).get_array().get(pieces) != simdjson::SUCCESS) {
    return invalid();
  }
  std::string out;
  out.reserve(base.size() + pieces_json.size());
  for (simdjson::dom::element piece : pieces) {
    std::string_view text;
    if (piece.get_string().get(text) == simdjson::SUCCESS) {
      out.append(text);
    } else {
      simdjson::dom::array range;
      uint64_t offset = 0, length = 0, hash = 0;
      if (piece.get_array().get(range) != simdjson::SUCCESS || range.size() != 3 ||
          range.at(0).get_uint64().get(offset) != simdjson::SUCCESS ||
          range.at(1).get_uint64().get(length) != simdjson::SUCCESS ||
          range.at(2).get_uint64().get(hash) != simdjson::SUCCESS) {
        return invalid();
      }
      // Subtracting avoids the overflow offset + length could have: for size 10, offset 8 and
      // length 5, 5 > 2 is refused.
      if (offset > base.size() || length > base.size() - offset) return fail_code("library_base_changed");
      const std::string_view kept = base.substr(offset, length);
      if (fnv1a32(kept) != hash) return fail_code("library_base_changed");
      out.append(kept);
    }
    // Tested after each piece, because repeated ranges can make a short list grow very large.
    if (out.size() > kMaxLibraryBytes) return fail_code("library_too_large");
  }
  return out;
}

}  // namespace lumora
