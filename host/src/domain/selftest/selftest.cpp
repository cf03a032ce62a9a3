/*
 * Writes a small library, backs it up, replaces it with a second text and reads the result back.
 * The process id in the folder's name keeps runs at the same time apart. Each step's outcome feeds
 * one verdict, which sets both the printed lines and the exit status.
 */
#include "selftest/selftest.h"

#include <system_error>

#include "base/file_io.h"
#include "base/os.h"
#include "library/backup.h"
#include "system/folders.h"

namespace lumora {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFirstText = R"({"format":"writer.library","version":2,"documents":[]})";
constexpr std::string_view kSecondText =
    R"({"format":"writer.library","version":2,"documents":[{"id":"x"}]})";

// Answers 0 when the folder is missing or cannot be read to its end, so the caller's test for
// exactly one entry fails without an exception.
size_t count_entries(const fs::path& folder) {
  std::error_code ec;
  size_t count = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) ++count;
  return ec ? 0 : count;
}

}  // namespace

int run_selftest(std::ostream& out) {
  const fs::path folder =
      platform::temp_folder() / ("lumora-writer-selftest-" + std::to_string(os::process_id()));
  std::error_code ec;
  fs::create_directories(folder, ec);  // the writes below report a failure themselves

  const fs::path library = folder / "writer-library.json";
  const bool first = write_atomic(library, kFirstText).ok();
  // Must run between the two writes, while the first text is the current library.
  const bool backed_up = backup_library(folder, library).ok();
  const bool second = write_atomic(library, kSecondText).ok();
  auto read = read_text(library);
  const std::string text = read ? read.value() : std::string();
  const size_t backups = count_entries(folder / "backups");
  // Only the second text holds "x", so finding it shows that the replacement landed; a failed read
  // leaves the text empty.
  const bool passed = first && backed_up && second && text.find("\"x\"") != std::string::npos && backups == 1;

  out << (passed ? "ok  " : "FAIL") << " library round trip: " << text.size() << " bytes, "
      << backups << " backup\n";

  fs::remove_all(folder, ec);
  out << (passed ? "selftest passed" : "selftest FAILED") << "\n";
  out.flush();
  return passed ? 0 : 1;
}

}  // namespace lumora
