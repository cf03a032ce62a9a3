#include "connection/centre_connection.h"

#include <cerrno>

#include "base/file_io.h"
#include "base/os.h"
#include "base/os_error.h"

namespace lumora {
namespace fs = std::filesystem;

namespace {

std::string env_text(const char* name) { return os::environment(name).value_or(""); }

std::string member(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

Result<std::optional<CentreConnection>> read_centre_connection(const fs::path& data_dir) {
  const std::string env_token = env_text(kCentreTokenVariable);
  // Every child inherits the environment (the web view's processes, the
  // programs that open links and folders): the token leaves it at once.
  os::unset_environment(kCentreTokenVariable);
  if (std::string url = env_text("LUMORA_CENTRE_URL"); !url.empty()) {
    return std::optional<CentreConnection>(
        CentreConnection{url, env_token, env_text("LUMORA_CENTRE_NAME"), env_text("LUMORA_STUDENT_NAME")});
  }

  const fs::path file = data_dir / kCentreFileName;
  // Opened first and judged by what was opened, never by the name: a link is
  // refused, and a FIFO or device there cannot hold start-up.
  auto opened = os::open_read(file, os::Follow::kNoLinks);
  if (!opened) {
    const int err = opened.failure().os_errno();
    if (err == ENOENT) return std::optional<CentreConnection>();
    if (err == ELOOP) return fail(path_text(file) + " is a link, so it was not used; put the file itself there");
    return opened.failure();
  }
  os::File& fd = opened.value();
  auto info = fd.info();
  if (!info) return info.failure();
  if (info.value().kind != os::FileInfo::Kind::kRegular) {
    return fail(path_text(file) + " is not a regular file, so it was not used");
  }
  // The file holds an access token: refuse it unless only its owner can read it.
  auto owner_only = fd.owner_only();
  if (!owner_only) return owner_only.failure();
  if (!owner_only.value()) {
    return fail(path_text(file) +
                " can be read by other users, so it was not used; allow only its owner to read it "
                "(" + std::string(os::owner_only_advice()) + ")");
  }
  auto text = read_open_file(fd);
  if (!text) return text.failure();
  if (!is_valid_utf8(text.value())) return fail(path_text(file) + " is not a JSON object with a \"url\"");
  nlohmann::json object = nlohmann::json::parse(text.value(), nullptr, false);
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
