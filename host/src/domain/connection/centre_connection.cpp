#include "connection/centre_connection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>

#include "base/file_io.h"
#include "base/os_error.h"

namespace lumora {
namespace fs = std::filesystem;

namespace {

std::string env_text(const char* name) {
  const char* value = std::getenv(name);
  return value && is_valid_utf8(value) ? value : "";
}

std::string member(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

Result<std::optional<CentreConnection>> read_centre_connection(const fs::path& data_dir) {
  const std::string env_token = env_text(kCentreTokenVariable);
  // Every child inherits the environment (the web view's processes, the
  // programs that open links and folders): the token leaves it at once.
  ::unsetenv(kCentreTokenVariable);
  if (std::string url = env_text("LUMORA_CENTRE_URL"); !url.empty()) {
    return std::optional<CentreConnection>(
        CentreConnection{url, env_token, env_text("LUMORA_CENTRE_NAME"), env_text("LUMORA_STUDENT_NAME")});
  }

  const fs::path file = data_dir / kCentreFileName;
  // Opened first and judged by what was opened, never by the name: a link is
  // refused, and a FIFO or device there cannot hold start-up.
  OpenFile fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::optional<CentreConnection>();
    if (errno == ELOOP) return fail(path_text(file) + " is a link, so it was not used; put the file itself there");
    return os_error(file, errno);
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return os_error(file, errno);
  if (!S_ISREG(st.st_mode)) return fail(path_text(file) + " is not a regular file, so it was not used");
  // The file holds an access token: refuse it unless only its owner can read it.
  if (st.st_uid != ::getuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    return fail(path_text(file) +
                " can be read by other users, so it was not used; allow only its owner to read it "
                "(chmod 600)");
  }
  auto text = read_open_file(fd.get(), file);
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
