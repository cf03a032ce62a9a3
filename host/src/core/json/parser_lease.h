#pragma once

#include <memory>

#include <simdjson.h>

namespace lumora {

// A simdjson parser lent for one parse. Each thread keeps `kSlots` parsers
// warm between calls: a fresh parser must fault in memory proportional to the
// document, which costs ten times the parse itself for a 25 MiB library. A
// parser is retained at the size of the largest document it has seen; when
// every slot is lent out, a short-lived parser is made instead.
class ParserLease {
 public:
  ParserLease();
  ~ParserLease();
  ParserLease(const ParserLease&) = delete;
  ParserLease& operator=(const ParserLease&) = delete;

  simdjson::dom::parser& operator*() { return *parser_; }
  simdjson::dom::parser* operator->() { return parser_; }

 private:
  static constexpr int kSlots = 2;
  int slot_ = -1;
  simdjson::dom::parser* parser_ = nullptr;
  std::unique_ptr<simdjson::dom::parser> own_;
};

}  // namespace lumora
