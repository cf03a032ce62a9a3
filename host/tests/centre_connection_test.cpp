#include <gtest/gtest.h>

#include <sys/stat.h>

#include "connection/centre_connection.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {

using test::ScopedEnv;
using test::spit;
using test::TempDir;

class CentreConnectionTest : public ::testing::Test {
 protected:
  TempDir data;
  ScopedEnv url{"LUMORA_CENTRE_URL", std::nullopt};
  ScopedEnv token{"LUMORA_CENTRE_TOKEN", std::nullopt};
  ScopedEnv name{"LUMORA_CENTRE_NAME", std::nullopt};
  ScopedEnv student{"LUMORA_STUDENT_NAME", std::nullopt};

  void write_file(const std::string& text, mode_t mode) {
    spit(data / kCentreFileName, text);
    ::chmod((data / kCentreFileName).c_str(), mode);
  }
};

TEST_F(CentreConnectionTest, NothingConfiguredIsNoConnection) {
  auto read = read_centre_connection(data.path());
  ASSERT_TRUE(read.ok());
  EXPECT_FALSE(read.value().has_value());
  EXPECT_EQ(centre_json(read.value()), Json(nullptr));
}

TEST_F(CentreConnectionTest, TheEnvironmentWinsOverTheFile) {
  write_file(R"({"url":"https://file.example"})", 0600);
  ScopedEnv env_url("LUMORA_CENTRE_URL", "localhost:8787");
  ScopedEnv env_token("LUMORA_CENTRE_TOKEN", "secret-token");
  ScopedEnv env_student("LUMORA_STUDENT_NAME", "Dilnoza Karimova");
  auto read = read_centre_connection(data.path());
  ASSERT_TRUE(read.ok());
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
    mode_t mode;
    std::string reason;
  };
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
    EXPECT_EQ(read.error().find("hunter2"), std::string::npos) << read.error();
  }
}

}  // namespace
}  // namespace lumora
