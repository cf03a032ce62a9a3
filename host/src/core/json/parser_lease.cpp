/*
 * Lends the thread's first free parser, marking its slot as taken until the lease ends.
 */
#include "json/parser_lease.h"

namespace lumora {

namespace {

struct Slots {
  simdjson::dom::parser parsers[2];
  bool lent[2] = {false, false};
};

thread_local Slots slots;

}  // namespace

ParserLease::ParserLease() {
  static_assert(kSlots == 2);
  for (int i = 0; i < kSlots; ++i) {
    if (!slots.lent[i]) {
      slots.lent[i] = true;
      slot_ = i;
      parser_ = &slots.parsers[i];
      return;
    }
  }
  own_ = std::make_unique<simdjson::dom::parser>();
  parser_ = own_.get();
}

ParserLease::~ParserLease() {
  // `slots` is per thread, so a lease must end where it began.
  if (slot_ >= 0) slots.lent[slot_] = false;
}

}  // namespace lumora
