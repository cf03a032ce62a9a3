#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"
#include "commands/args.h"
#include "commands/call.h"
#include "files/file_services.h"

// Manuscripts: `.writer` files the student opens, and the file a draft stays
// linked to.
namespace lumora::files {

// The file text record {path, text, version} of a manuscript;
// "not_a_manuscript", "file_too_large" or the operating system's error text.
// The version (size, modification time and file number, as one text) tells a
// later write whether the file is still the one read.
Reply read_manuscript(const std::filesystem::path& path);

// Rewrites a linked manuscript in place; "not_a_manuscript" or the
// operating system's error text.
Status write_manuscript(const std::filesystem::path& path, std::string_view text);

// The open dialog (one `writer` filter), then read_manuscript of the chosen
// path off the UI thread. Answers the file text record, or null when cancelled.
void open_writer(const FileServices& services, const Call& call, Respond respond);

// The commands that read and rewrite a manuscript named by its path.
// write_linked, given the `version` last read or written, refuses with
// "linked_file_changed" when the file there is another one now (a copy from
// elsewhere, an edit in another program) instead of overwriting it; a file
// that is gone is written again. It answers {version} of what it wrote.
Reply read_writer(const Args& args);
Reply write_linked(const Args& args);

}  // namespace lumora::files
