#pragma once

#include <string>
#include <string_view>

#include "base/result.h"
#include "commands/args.h"
#include "commands/call.h"
#include "files/file_services.h"

// Manuscripts: `.writer` files the student opens, and the file a draft stays
// linked to.
namespace lumora::files {

// The file text record {path, text} of a manuscript; "not_a_manuscript",
// "file_too_large" or the operating system's error text.
Reply read_manuscript(const std::string& path);

// Rewrites a linked manuscript in place; "not_a_manuscript" or the
// operating system's error text.
Status write_manuscript(const std::string& path, std::string_view text);

// The open dialog (one `writer` filter), then read_manuscript of the chosen
// path off the UI thread. Answers the file text record, or null when cancelled.
void open_writer(const FileServices& services, const Call& call, Respond respond);

// The commands that read and rewrite a manuscript named by its path.
Reply read_writer(const Args& args);
Reply write_linked(const Args& args);

}  // namespace lumora::files
