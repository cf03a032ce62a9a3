#include "base/file_io.h"

#include <cerrno>
#include <random>

#include "base/os.h"
#include "base/os_error.h"

namespace lumora {
namespace fs = std::filesystem;

fs::path temporary_sibling(const fs::path& path, long pid, std::string_view tag) {
  fs::path temp = path;
  temp.replace_extension("." + std::to_string(pid) + "." + std::string(tag) + ".tmp");
  return temp;
}

namespace {

constexpr size_t kTagLength = 12;

std::string random_tag() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device source;
  std::string tag(kTagLength, '0');
  for (char& c : tag) c = kHex[source() & 0xF];
  return tag;
}

bool all_of(std::string_view text, std::string_view allowed) {
  return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

// The process id in a temporary's name: <name>.<pid>.<tag>.tmp, or the
// <name>.<pid>.tmp of earlier versions; 0 for any other name.
long temporary_pid(std::string_view name, std::string_view prefix) {
  constexpr std::string_view kSuffix = ".tmp";
  if (name.size() <= prefix.size() + kSuffix.size() || name.substr(0, prefix.size()) != prefix ||
      name.substr(name.size() - kSuffix.size()) != kSuffix) {
    return 0;
  }
  std::string_view rest = name.substr(0, name.size() - kSuffix.size());
  auto last_part = [&rest]() {
    const size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos) return std::string_view();
    std::string_view part = rest.substr(dot + 1);
    rest = rest.substr(0, dot);
    return part;
  };
  std::string_view part = last_part();
  if (part.size() == kTagLength && all_of(part, "0123456789abcdef")) {
    std::string_view before = rest;
    std::string_view pid = last_part();
    if (pid.size() <= 9 && all_of(pid, "0123456789")) part = pid;
    else rest = before;
  }
  if (part.size() > 9 || !all_of(part, "0123456789") || rest.size() < prefix.size()) return 0;
  return std::stol(std::string(part));
}

}  // namespace

Result<fs::path> write_temporary(const fs::path& path, std::string_view bytes) {
  const fs::path parent = path.parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) return os_error(parent, ec);
  }
  // Made afresh, never followed: a link or file planted at the name must not
  // turn the save into a write somewhere else. Only the owner may read it.
  fs::path temp;
  Result<os::File> created = fail("no temporary was made");
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp = temporary_sibling(path, os::process_id(), random_tag());
    created = os::create_new_private(temp);
    if (created || created.failure().os_errno() != EEXIST) break;
  }
  if (!created) return created.failure();
  os::File file = std::move(created).value();
  // A half-written temporary is removed at once: on a full disk it would
  // hold on to the very space the next save needs.
  Status written = file.write_all(bytes);
  if (written) written = file.sync();
  if (written) written = file.close();
  if (!written) {
    (void)file.close();
    discard_temporary(temp);
    return written.failure();
  }
  return temp;
}

bool is_temporary_name(std::string_view name, std::string_view prefix) { return temporary_pid(name, prefix) > 0; }

void discard_stale_temporaries(const fs::path& folder, std::string_view prefix) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const long pid = temporary_pid(os::path_to_utf8(it->path().filename()), prefix);
    // Only a writer that is gone: another running copy may be mid-save.
    if (pid == os::process_id() || !os::process_gone(pid)) continue;
    if (it->symlink_status(ec).type() == fs::file_type::regular) discard_temporary(it->path());
  }
}

Status commit_temporary(const fs::path& temp, const fs::path& path) {
  Status replaced = os::replace_file(temp, path);
  if (!replaced) discard_temporary(temp);
  return replaced;
}

void discard_temporary(const fs::path& temp) { os::remove_file(temp); }

Status write_atomic(const fs::path& path, std::string_view bytes) {
  auto temp = write_temporary(path, bytes);
  if (!temp) return temp.failure();
  return commit_temporary(temp.value(), path);
}

Result<std::string> read_bytes(const fs::path& path) {
  auto file = os::open_read(path);
  if (!file) return file.failure();
  return read_open_file(file.value());
}

Result<std::string> read_open_file(os::File& file) {
  // The spare room after the bytes lets a JSON parser read them in place.
  return file.read_all(kReadSpareBytes);
}

Result<std::string> read_text(const fs::path& path) {
  auto bytes = read_bytes(path);
  if (!bytes) return bytes;
  if (!is_valid_utf8(bytes.value())) {
    return fail(path_text(path) + ": stream did not contain valid UTF-8");
  }
  return bytes;
}

}  // namespace lumora
