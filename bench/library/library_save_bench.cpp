// library_save of a 25 MiB library through the whole command path (argument
// decoding, size and JSON check, backup test, atomic write), against its floor:
// writing and syncing the same bytes to a temporary file and renaming it.
// Also the well-formedness check alone, simdjson against nlohmann's SAX parser.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_registry.h"
#include "app/show_once.h"
#include "commands/command_table.h"
#include "library/json_check.h"
#include "library/library_store.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A realistic library: documents with HTML paragraphs, notes and assessments,
// padded to just under the 25 MiB limit.
std::string make_library(size_t target) {
  // The source escapes leave a backslash before each inner quote in the bytes, so the quote does
  // not end the JSON string around it.
  std::string paragraph =
      "<p>Some people believe that governments should invest in public transport, "
      "while others think roads matter more. In my view, both have their place, "
      "but \\\"smart\\\" cities need trains — and cyclists.</p>";
  std::string text = R"({"format":"writer.library","version":2,"activity":{"2026-12-01":420},"documents":[)";
  // Stops once within 4096 bytes of the target. One document, twelve paragraphs plus its fields,
  // is shorter than that, so the last one and the closing brackets still fit. The subtraction is
  // unsigned, so target must be at least 4096.
  for (int i = 0; text.size() < target - 4096; ++i) {
    if (i) text += ',';
    text += R"({"id":"draft-)" + std::to_string(i) + R"(","title":"Essay )" + std::to_string(i) +
            R"(","exam":"ielts_academic","task":"task2","prompt":"Discuss both views.","content":")";
    for (int p = 0; p < 12; ++p) text += paragraph;
    text += R"(","notes":"","target":250,"timerMinutes":40,"timeSpent":1200,"words":300,)"
            R"("createdAt":1765000000000,"updatedAt":1765000000000,"assessments":[{"id":"a1","result":{"overall":6.5,"criteria":[{"name":"TR","score":6},{"name":"CC","score":7}]}}],"pending":null})";
  }
  text += "]}";
  // Only a cap: with the margin above nothing is cut, and a cut would leave the JSON malformed.
  text.resize(std::min(text.size(), target));
  return text;
}

// Sorts its own copy, so the caller's order stays, and needs at least one value. Of 9 values it
// returns index 4, the middle; of 10 it returns index 5, the upper of the middle two.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

template <class F>
double time_ms(F&& body) {
  auto start = Clock::now();
  body();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The flush comes before the rename so that the time includes reaching the disk. The temporary
// file sits beside its target because rename cannot cross file systems.
void floor_write(const fs::path& path, const std::string& bytes) {
  const fs::path temp = path.string() + ".floor.tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // One write may take fewer bytes than offered; done marks where the next one resumes.
  size_t done = 0;
  while (done < bytes.size()) done += static_cast<size_t>(::write(fd, bytes.data() + done, bytes.size() - done));
  ::fsync(fd);
  ::close(fd);
  ::rename(temp.c_str(), path.c_str());
}

// The callbacks return true to keep the parser going and store nothing, so no document is built.
// Opening a 128th nested level returns false, which stops the parse. Closing lowers depth again,
// so siblings do not add up: [[],[]] reaches 2, not 3.
struct NullSax : nlohmann::json_sax<nlohmann::json> {
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return ++depth <= 127; }
  bool key(string_t&) override { return true; }
  bool end_object() override { --depth; return true; }
  bool start_array(std::size_t) override { return ++depth <= 127; }
  bool end_array() override { --depth; return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
  int depth = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
  const fs::path dir = fs::temp_directory_path() / ("lumora-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  ::setenv("LUMORA_WRITER_DIR", dir.c_str(), 1);

  const std::string library = make_library(lumora::kMaxLibraryBytes);
  const double mb = library.size() / 1e6;

  lumora::ShowOnce show([] {});
  lumora::HostServices services;
  services.boot.argv = {"bench"};
  services.show_main_window = &show;
  lumora::CommandTable table;
  lumora::register_commands(table, services);
  // As the scheme server hands it over: the library as the raw body, with spare room at its end.
  lumora::Call call{"library_save", library, {{"content-type", "application/octet-stream"}}};
  call.body.reserve(call.body.size() + 64);
  // An untimed save first proves that the command accepts this library, because the timed calls
  // below drop their replies.
  if (!lumora::dispatch_now(table, call).ok()) {
    std::fprintf(stderr, "library_save failed\n");
    return 1;
  }

  std::vector<double> floor, whole, simd, sax;
  for (int i = 0; i < rounds; ++i) {
    // Each round times all four in turn, so a change in machine load does not fall on one of them
    // alone.
    floor.push_back(time_ms([&] { floor_write(dir / "floor.json", library); }));
    whole.push_back(time_ms([&] { lumora::dispatch_now(table, call); }));
    simd.push_back(time_ms([&] { lumora::is_single_json_value(library); }));
    sax.push_back(time_ms([&] {
      // A fresh handler starts at depth 0, whatever the last parse left behind.
      NullSax handler;
      nlohmann::json::sax_parse(library, &handler);
    }));
  }
  std::error_code ec;
  fs::remove_all(dir, ec);

  const double f = median(floor), w = median(whole);
  std::printf("library_save 25 MiB: %.1f ms, floor (write+sync+rename) %.1f ms, ratio %.2fx (target <= 1.50x)\n",
              w, f, w / f);
  // Megabytes over milliseconds, times 1000, gives MB/s: 26 MB in 13 ms is 2000 MB/s.
  std::printf("well-formedness check: simdjson %.0f MB/s, nlohmann SAX %.0f MB/s\n", mb / median(simd) * 1e3,
              mb / median(sax) * 1e3);
  return 0;
}
