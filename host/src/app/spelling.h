#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/args.h"
#include "commands/call.h"

namespace lumora {

// The web view's spell-checking language for the English the student chose
// ("british" or "american"); nothing for any other name.
std::optional<std::string> spelling_language(std::string_view dialect);

// What the spell checker is to use: its language, and the student's own words
// when the call gave them (nothing: the words it has stay).
struct SpellingChoice {
  std::string language;
  std::optional<std::vector<std::string>> words;
};

// The student's words a personal word list can hold: one word a line, so none
// with a space or control character, none empty or over 64 bytes, at most
// 10,000; the others are left out.
std::vector<std::string> spelling_words(const std::vector<std::string>& words);

// Sets the spell checker's language and words; runs on the UI thread.
using SetSpelling = std::function<void(const SpellingChoice& choice)>;

// The command set_spelling {dialect, words?}: the spell checker follows the
// checks' English and accepts the words the checks accept.
Reply set_spelling(const SetSpelling& apply, const Args& args);

}  // namespace lumora
