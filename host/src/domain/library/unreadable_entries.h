#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"
#include "commands/args.h"
#include "commands/call.h"

namespace lumora {

// Writes the library entries the page could not read (`entries`: a JSON
// array) to writer-library.unreadable-<YYYY-MM-DD>.json beside the library,
// owner-only, before a save leaves them out; answers the file's path.
Result<std::string> keep_unreadable_entries(std::string_view entries_json);

// The file's name for a local date and a counter (1: none).
std::string unreadable_entries_name(const std::string& date, int n);

}  // namespace lumora

namespace lumora::library {

// `entries`: the entries as a JSON array. Answers the path written.
Reply keep_unreadable(const Args& args);

}  // namespace lumora::library
