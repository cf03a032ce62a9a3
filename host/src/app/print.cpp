/*
 * Turns the supplied print callback into a command: the reply waits for that callback's result,
 * and its failure is passed on unchanged.
 */
#include "app/print.h"

#include <utility>

namespace lumora {

void print_page(const PrintPage& print, const Call&, Respond respond) {
  if (!print) return respond(fail("print_page: printing is not available"));
  print([respond = std::move(respond)](Result<bool> printed) {
    if (!printed) return respond(printed.failure());
    Json answer = Json::object();
    answer["printed"] = printed.value();
    respond(std::move(answer));
  });
}

}  // namespace lumora
