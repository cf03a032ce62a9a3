/*
 * Maps the chosen English to a spell-checker language and applies it, so "british" reaches apply
 * as "en_GB".
 */
#include "app/spelling.h"

namespace lumora {

std::optional<std::string> spelling_language(std::string_view dialect) {
  if (dialect == "british") return "en_GB";
  if (dialect == "american") return "en_US";
  return std::nullopt;
}

Reply set_spelling(const SetSpelling& apply, const Args& args) {
  auto dialect = args.string_view("dialect");
  if (!dialect) return dialect.failure();
  auto language = spelling_language(dialect.value());
  // An unknown dialect is refused before apply runs, so nothing changes.
  if (!language) return fail("set_spelling: dialect must be \"british\" or \"american\"");
  apply(*language);
  return Json(nullptr);
}

}  // namespace lumora
