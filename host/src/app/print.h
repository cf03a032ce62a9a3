#pragma once

#include <functional>

#include "base/result.h"
#include "commands/args.h"
#include "commands/call.h"

namespace lumora {

// Whether the page went to the printer (false: the student cancelled the dialog).
using PrintDone = std::function<void(Result<bool>)>;
// Prints the page as it prints (its print view) through the system print dialog; UI thread.
using PrintPage = std::function<void(PrintDone)>;

// The command print_page {}: answers {"printed": bool} once the page has been
// sent to the printer or the dialog was cancelled.
void print_page(const PrintPage& print, const Call& call, Respond respond);

}  // namespace lumora
