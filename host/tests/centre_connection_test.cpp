/*
 * Checks how the connection to a centre is read from environment variables or from a file in the
 * data folder, and when that file is refused. The fixture starts each test with a temporary folder
 * and the four variables unset, so a test states its whole configuration by writing the file or
 * setting variables of its own. It then calls read_centre_connection on the folder and looks for
 * no connection, a connection or an error text.
 */
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>

#include "connection/centre_connection.h"
#include "support/temp_dir.h"
#include "support/wine.h"

namespace lumora {
namespace {

using test::ScopedEnv;
using test::spit;
using test::TempDir;

class CentreConnectionTest : public ::testing::Test {
 protected:
  TempDir data;
  // std::nullopt stands for an unset variable, as opposed to an empty one. Values from the shell
  // that runs the tests would otherwise win over the file a test writes.
  ScopedEnv url{"LUMORA_CENTRE_URL", std::nullopt};
  ScopedEnv token{"LUMORA_CENTRE_TOKEN", std::nullopt};
  ScopedEnv name{"LUMORA_CENTRE_NAME", std::nullopt};
  ScopedEnv student{"LUMORA_STUDENT_NAME", std::nullopt};

  // `mode` as on Linux; on Windows the same access as an access list: the
  // owner alone, or everyone allowed to read as well.
  void write_file(const std::string& text, int mode) {
    // The file has to exist before its access can be set, so the order of these two calls matters.
    spit(data / kCentreFileName, text);
    restrict(data / kCentreFileName, mode);
  }
  static void restrict(const std::filesystem::path& file, int mode) {
#if defined(_WIN32)
    // Any group or other bit selects the list with read access for everyone: 0600 & 077 is 0, 0640
    // & 077 is 040. ASSERT_TRUE returns from the function it stands in, so this one must return
    // void.
    ASSERT_TRUE(test::set_access(file, (mode & 077) ? L"D:P(A;;FA;;;OW)(A;;FR;;;WD)" : L"D:P(A;;FA;;;OW)"));
#else
    ::chmod(file.c_str(), static_cast<mode_t>(mode));
#endif
  }
};

TEST_F(CentreConnectionTest, NothingConfiguredIsNoConnection) {
  auto read = read_centre_connection(data.path());
  ASSERT_TRUE(read.ok());
  EXPECT_FALSE(read.value().has_value());
  EXPECT_EQ(centre_json(read.value()), Json(nullptr));
}

TEST_F(CentreConnectionTest, TheEnvironmentWinsOverTheFile) {
  // The file is valid and the owner's alone, so it would be used if the variables did not come
  // first.
  write_file(R"({"url":"https://file.example"})", 0600);
  ScopedEnv env_url("LUMORA_CENTRE_URL", "localhost:8787");
  ScopedEnv env_token("LUMORA_CENTRE_TOKEN", "secret-token");
  ScopedEnv env_student("LUMORA_STUDENT_NAME", "Dilnoza Karimova");
  auto read = read_centre_connection(data.path());
  ASSERT_TRUE(read.ok());
  // Comparing the dumped text fixes the order of the keys too, and shows that the unset centre
  // name comes out as an empty string, not null.
  EXPECT_EQ(centre_json(read.value()).dump(),
            R"({"url":"localhost:8787","token":"secret-token","centre_name":"","student_name":"Dilnoza Karimova"})");
}

TEST_F(CentreConnectionTest, AnOwnerOnlyFileIsRead) {
  write_file(R"({"url":"https://centre.example/","token":"t","centre_name":"Lumora Centre","student_name":"Aziz"})",
             0600);
  auto read = read_centre_connection(data.path());
  ASSERT_TRUE(read.ok()) << read.error();
  ASSERT_TRUE(read.value().has_value());
  EXPECT_EQ(read.value()->url, "https://centre.example/");
  EXPECT_EQ(read.value()->name, "Lumora Centre");
  EXPECT_EQ(read.value()->student, "Aziz");
}

TEST_F(CentreConnectionTest, RefusedFilesSayWhyWithoutTheToken) {
  struct Case {
    std::string text;
    int mode;
    std::string reason;
  };
  // 0602 lets others write but not read, and the same reason is expected for it. The array is
  // valid JSON and is still refused, because only an object can hold a "url".
  const Case cases[] = {
      {R"({"url":"https://c.example","token":"hunter2"})", 0644, "can be read by other users"},
      {R"({"url":"https://c.example","token":"hunter2"})", 0640, "can be read by other users"},
      {R"({"url":"https://c.example","token":"hunter2"})", 0602, "can be read by other users"},
      {R"({"token":"hunter2"})", 0600, "is not a JSON object with a \"url\""},
      {R"(["https://c.example"])", 0600, "is not a JSON object"},
      {"{not json hunter2", 0600, "is not a JSON object"},
  };
  for (const auto& c : cases) {
    write_file(c.text, c.mode);
    auto read = read_centre_connection(data.path());
    ASSERT_FALSE(read.ok()) << c.text;
    EXPECT_NE(read.error().find(c.reason), std::string::npos) << read.error();
    // A parser's message can quote the input near the fault, so the unparsable text contains the
    // token's word as well.
    EXPECT_EQ(read.error().find("hunter2"), std::string::npos) << read.error();
  }
}

TEST_F(CentreConnectionTest, WhatIsNoRegularFileIsRefusedWithoutWaitingOnIt) {
  const auto file = data / kCentreFileName;
  std::filesystem::create_directories(data / "elsewhere");
  spit(data / "elsewhere" / "centre.json", R"({"url":"https://c.example","token":"hunter2"})");
  // The link's target would be accepted if it were read directly, so being a link is the only
  // ground for refusing it.
  restrict(data / "elsewhere" / "centre.json", 0600);
  struct Case {
    const char* what;
    // The lambdas below capture nothing, which lets them convert to this plain function pointer;
    // their auto parameters take their types from it.
    void (*make)(const std::filesystem::path& file, const std::filesystem::path& target);
    std::string reason;
  };
  const Case cases[] = {
#if !defined(_WIN32)  // Windows has no FIFO in the file system
      // Opening a FIFO for reading blocks until a writer comes: start-up hung on one.
      {"a FIFO", [](const auto& f, const auto&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file"},
#endif
      {"a folder", [](const auto& f, const auto&) { std::filesystem::create_directory(f); }, "not a regular file"},
#if !defined(_WIN32)  // mingw's C++ library makes no links (Windows asks a privilege for one)
      {"a link to an owner-only file", [](const auto& f, const auto& t) { std::filesystem::create_symlink(t, f); },
       "is a link"},
#endif
  };
#if defined(_WIN32)
  std::cout << "Not checked on Windows: a FIFO (the file system has none) and a link (mingw's C++ library makes "
               "none)\n";
#endif
  for (const auto& c : cases) {
    // remove_all deletes a link itself and not what it points to, so the file in "elsewhere"
    // outlives the rounds.
    std::filesystem::remove_all(file);
    c.make(file, data / "elsewhere" / "centre.json");
    // The read runs on a thread of its own, so one that blocks shows up as a timeout.
    auto reading = std::async(std::launch::async, [&] { return read_centre_connection(data.path()); });
    // A future from std::async waits for its task when destroyed. Leaving the test with the read
    // still stuck would therefore hang in the destructor.
    if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
#if !defined(_WIN32)
      // Let the stuck read go (a writer opening the FIFO) so the test can end.
      const int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
      // With O_NONBLOCK the open fails at once if nobody is reading the FIFO, hence the check.
      // Closing the writer gives the reader its end of file.
      if (writer >= 0) ::close(writer);
#endif
      FAIL() << c.what << " held the read";
    }
    auto read = reading.get();
    ASSERT_FALSE(read.ok()) << c.what;
    EXPECT_NE(read.error().find(c.reason), std::string::npos) << c.what << ": " << read.error();
  }
  std::filesystem::remove_all(file);
}

TEST_F(CentreConnectionTest, TheTokenLeavesTheEnvironmentOnceRead) {
  for (bool from_environment : {true, false}) {
    // In the second round there is neither a URL nor a file, so no connection results, and the
    // token must leave the environment all the same.
    ScopedEnv env_url("LUMORA_CENTRE_URL", from_environment ? std::optional<std::string>("https://c.example")
                                                            : std::nullopt);
    ScopedEnv env_token(kCentreTokenVariable, "secret-token");
    auto read = read_centre_connection(data.path());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(std::getenv(kCentreTokenVariable), nullptr);
    if (from_environment) {
      // Only the round with a URL yields a connection; in the other the optional is empty and must
      // not be dereferenced.
      EXPECT_EQ(read.value()->token, "secret-token");
    }
  }
}

}  // namespace
}  // namespace lumora
