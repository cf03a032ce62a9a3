#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "commands/call.h"
#include "base/result.h"

namespace lumora {

inline constexpr const char* kCentreFileName = "centre.json";
inline constexpr const char* kCentreTokenVariable = "LUMORA_CENTRE_TOKEN";

// What the interface needs to reach the student's centre. The token is
// handed to the page, which sends it with centre_call; the host never logs,
// shows or writes it.
struct CentreConnection {
  std::string url;      // the address as a person wrote it
  std::string token;
  std::string name;     // the centre's display name, may be empty
  std::string student;  // the student's name, may be empty
};

// From LUMORA_CENTRE_URL (with LUMORA_CENTRE_TOKEN, LUMORA_CENTRE_NAME,
// LUMORA_STUDENT_NAME) when set, else from centre.json in the data directory.
// Nothing configured is no connection; a file others may read is refused
// with the reason, as is a link, anything but a regular file, and a file that
// is not a JSON object with a url. LUMORA_CENTRE_TOKEN is removed from the
// environment as it is read, so no child process inherits it: call this once
// at start-up, before any thread or child process is started.
Result<std::optional<CentreConnection>> read_centre_connection(const std::filesystem::path& data_dir);

// The boot information's `centre` member: null or {url, token, centre_name, student_name}.
Json centre_json(const std::optional<CentreConnection>& connection);

}  // namespace lumora
