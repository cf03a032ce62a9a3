#pragma once

#include <string>

#include "commands/args.h"
#include "commands/call.h"
#include "files/file_services.h"

namespace lumora::files {

// One save_text or save_bytes call, decoded.
struct SaveRequest {
  std::string kind;
  std::string name;
  std::string title;
  std::string label;
  bool reveal = false;
  std::string content;  // written as is
};

Result<SaveRequest> save_text_request(const Args& args);
// The raw body and the x- headers; "expected_bytes" for JSON arguments and
// "file_too_large" for a body over 25 MiB, before any dialog.
Result<SaveRequest> save_bytes_request(const Call& call);

// The save dialog, then the write and the optional reveal off the UI thread.
// Answers the final path, null when cancelled, "unknown_kind" before any
// dialog, or the operating system's error text.
void run_save(const FileServices& services, SaveRequest request, Respond respond);

}  // namespace lumora::files
