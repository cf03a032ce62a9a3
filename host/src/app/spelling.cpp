/*
 * Checks a spelling request from the page and hands the result to the supplied callback. Both
 * arguments are validated before apply is called, so a refused request changes nothing.
 */
#include "app/spelling.h"

#include <algorithm>

namespace lumora {

std::optional<std::string> spelling_language(std::string_view dialect) {
  if (dialect == "british") return "en_GB";
  if (dialect == "american") return "en_US";
  return std::nullopt;
}

std::vector<std::string> spelling_words(const std::vector<std::string>& words) {
  constexpr std::size_t kMaxWords = 10000;
  constexpr std::size_t kMaxBytes = 64;
  std::vector<std::string> out;
  for (const auto& word : words) {
    // Counts accepted words only; skipped ones do not use up the limit.
    if (out.size() == kMaxWords) break;
    if (word.empty() || word.size() > kMaxBytes) continue;
    const bool plain = std::none_of(word.begin(), word.end(), [](char c) {
      const auto byte = static_cast<unsigned char>(c);
      // Bytes from 0x80 up pass, so UTF-8 letters outside ASCII are kept.
      return byte <= 0x20 || byte == 0x7f;
    });
    if (plain) out.push_back(word);
  }
  return out;
}

Reply set_spelling(const SetSpelling& apply, const Args& args) {
  auto dialect = args.string_view("dialect");
  if (!dialect) return dialect.failure();
  auto language = spelling_language(dialect.value());
  if (!language) return fail("set_spelling: dialect must be \"british\" or \"american\"");
  auto words = args.optional_strings("words");
  if (!words) return words.failure();
  SpellingChoice choice{*language, std::nullopt};
  // An absent list stays nullopt, while an empty one becomes an empty list.
  if (words.value()) choice.words = spelling_words(*words.value());
  apply(choice);
  return Json(nullptr);
}

}  // namespace lumora
