/*
 * Reads and rewrites manuscript files for the page; both functions refuse a path that
 * is_manuscript_path rejects before they touch the disk.
 */
#include "files/manuscript_io.h"

#include <sys/stat.h>

#include <cerrno>

#include "files/direct_write.h"
#include "files/manuscript_path.h"
#include "base/file_io.h"
#include "base/os_error.h"

namespace lumora::files {

Reply read_writer(const std::string& path) {
  if (!is_manuscript_path(path)) return fail_code("not_a_manuscript");
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return os_error(path, errno);
  // Judged from the file's metadata, so an oversized file is refused before its text is loaded;
  // exactly 26214400 bytes still passes.
  if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) return fail_code("file_too_large");
  auto text = read_text(path);
  if (!text) return text.failure();
  Json record;
  record["path"] = lossy_utf8(path);
  record["text"] = std::move(text).value();
  return record;
}

Status write_linked(const std::string& path, std::string_view text) {
  if (!is_manuscript_path(path)) return fail_code("not_a_manuscript");
  return write_whole_file(path, text);
}

}  // namespace lumora::files
