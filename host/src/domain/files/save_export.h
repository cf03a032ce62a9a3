#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "commands/args.h"
#include "commands/call.h"
#include "files/file_services.h"

// Saving a draft or an export: the save dialog in the export folder, the
// arguments of save_text and save_bytes, and the write itself.
namespace lumora::files {

inline constexpr size_t kMaxFileBytes = 26'214'400;  // 25 MiB
inline constexpr const char* kExportFolderName = "Lumora Writer";

// The dialogs' starting folder, `Lumora Writer` inside the documents folder,
// created with its parents on every call; nothing when it cannot be had.
std::optional<std::filesystem::path> prepare_export_folder();

// Creates or truncates `path` and writes `bytes` into it. Not through a
// temporary file: a failure part-way can leave the file cut short. A missing
// parent folder is not created.
Status write_whole_file(const std::filesystem::path& path, std::string_view bytes);

// One argument of save_bytes carried in a request header: empty when the
// header is absent or holds anything but visible ASCII and tab; otherwise
// percent-decoded leniently and read as UTF-8 (invalid sequences become U+FFFD).
std::string header_argument(const std::map<std::string, std::string>& headers, const std::string& name);

// Every "%" followed by two hex digits becomes that byte; any other "%" stays.
std::string percent_decode_lenient(std::string_view text);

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

// The commands save_text (JSON arguments) and save_bytes (a raw body).
void save_text(const FileServices& services, const Call& call, Respond respond);
void save_bytes(const FileServices& services, const Call& call, Respond respond);

}  // namespace lumora::files
