#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "commands/args.h"
#include "commands/call.h"

namespace lumora {

// The web view's spell-checking language for the English the student chose
// ("british" or "american"); nothing for any other name.
std::optional<std::string> spelling_language(std::string_view dialect);

// Sets the spell checker's language; runs on the UI thread.
using SetSpelling = std::function<void(const std::string& language)>;

// The command set_spelling {dialect}: the spell checker follows the checks' English.
Reply set_spelling(const SetSpelling& apply, const Args& args);

}  // namespace lumora
