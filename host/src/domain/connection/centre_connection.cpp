/*
 * Finds out how to reach the centre, from the environment or from a private file, and shapes the
 * result as JSON. The two sources are not merged: once the environment gives a URL, the file is
 * not opened, even when the token or the names are missing. An empty optional is a successful
 * answer and stands apart from a failure.
 */
#include "connection/centre_connection.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "base/file_io.h"
#include "base/os_error.h"

namespace lumora {
namespace fs = std::filesystem;

namespace {

// Text that is not UTF-8 counts as unset, so a malformed URL variable leads on to the file.
std::string env_text(const char* name) {
  const char* value = std::getenv(name);
  return value && is_valid_utf8(value) ? value : "";
}

std::string member(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

Result<std::optional<CentreConnection>> read_centre_connection(const fs::path& data_dir) {
  if (std::string url = env_text("LUMORA_CENTRE_URL"); !url.empty()) {
    return std::optional<CentreConnection>(CentreConnection{
        url, env_text("LUMORA_CENTRE_TOKEN"), env_text("LUMORA_CENTRE_NAME"), env_text("LUMORA_STUDENT_NAME")});
  }

  const fs::path file = data_dir / kCentreFileName;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return std::optional<CentreConnection>();
  // The file holds an access token: refuse it unless only its owner can read it.
  if (st.st_uid != ::getuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    // Mode 0640 ends here because of its group bit 0040; 0600 passes.
    return fail(path_text(file) +
                " can be read by other users, so it was not used; allow only its owner to read it "
                "(chmod 600)");
  }
  auto text = read_text(file);
  if (!text) return text.failure();
  nlohmann::json object = nlohmann::json::parse(text.value(), nullptr, false);
  // With exceptions off, malformed JSON parses to a discarded value, which is not an object and so
  // ends here too.
  if (!object.is_object() || member(object, "url").empty()) {
    return fail(path_text(file) + " is not a JSON object with a \"url\"");
  }
  return std::optional<CentreConnection>(CentreConnection{member(object, "url"), member(object, "token"),
                                                          member(object, "centre_name"),
                                                          member(object, "student_name")});
}

Json centre_json(const std::optional<CentreConnection>& connection) {
  if (!connection) return Json(nullptr);
  Json out;
  out["url"] = connection->url;
  out["token"] = connection->token;
  out["centre_name"] = connection->name;
  out["student_name"] = connection->student;
  return out;
}

}  // namespace lumora
