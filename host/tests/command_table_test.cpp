/*
 * Runs commands the way a request does: a name and a JSON body go through dispatch_now, which
 * looks the name up in a CommandTable and gives back a Reply with either JSON or an error text.
 * The first tests register small commands of their own to check arguments, unknown names and
 * exceptions. The later ones use the table that register_commands fills, over a temporary data
 * folder, so state passes between calls through the files there and a count of window shows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/command_registry.h"
#include "app/show_once.h"
#include "commands/command_table.h"
#include "datadir/data_dir.h"
#include "support/library_calls.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {

// The separator is a compile-time constant of the path class, so the platform can be told without
// the preprocessor.
constexpr bool kWindows = std::filesystem::path::preferred_separator == '\\';

namespace fs = std::filesystem;
using test::ScopedEnv;
using test::slurp;
using test::TempDir;

Call call(std::string name, std::string body = "") { return Call{std::move(name), std::move(body), {}}; }

TEST(CommandTable, BadArgumentsNeverRunTheCommand) {
  CommandTable table;
  int runs = 0;
  // Counts only the calls that pass both checks. `text` is examined first, so "{}" is reported for
  // `text` although `flag` is missing too.
  table.add_sync("take", [&runs](const Args& args) -> Reply {
    auto text = args.string("text");
    if (!text) return Error{text.error()};
    auto flag = args.boolean("flag");
    if (!flag) return Error{flag.error()};
    ++runs;
    return Json(text.value());
  });

  struct Case {
    std::string body;
    std::string error_part;
  };
  // A null argument counts as present with the wrong type, not as missing. The last body is not
  // JSON at all and must still name the command.
  const std::vector<Case> refused = {
      {"{}", "`text` is missing"},
      {R"({"text":1,"flag":true})", "`text` must be a string"},
      {R"({"text":null,"flag":true})", "`text` must be a string"},
      {R"({"text":"a"})", "`flag` is missing"},
      {R"({"text":"a","flag":"true"})", "`flag` must be a boolean"},
      {"[1]", "expected a JSON object"},
      {"{", "invalid args for command take"},
  };
  for (const auto& c : refused) {
    Reply reply = dispatch_now(table, call("take", c.body));
    ASSERT_FALSE(reply.ok()) << c.body;
    // rfind with position 0 can match only at the start, so this is a test for the prefix.
    EXPECT_EQ(reply.error().rfind("invalid args for command take", 0), 0u) << reply.error();
    EXPECT_NE(reply.error().find(c.error_part), std::string::npos) << reply.error();
  }
  EXPECT_EQ(runs, 0);

  Reply ok = dispatch_now(table, call("take", R"({"text":"a\u00e9","flag":false,"extra":[1]})"));
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok.value(), Json("a\xc3\xa9"));
  EXPECT_EQ(runs, 1);
}

TEST(CommandTable, UnknownCommandsAreRefused) {
  CommandTable table;
  Reply reply = dispatch_now(table, call("rm_rf"));
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error(), "unknown command rm_rf");
}

TEST(CommandTable, AnEscapedExceptionBecomesAnErrorString) {
  CommandTable table;
  table.add_sync("boom", [](const Args&) -> Reply { throw std::runtime_error("disk on fire"); });
  Reply reply = dispatch_now(table, call("boom"));
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error(), "boom failed: disk on fire");
}

TEST(CommandTable, OptionalStringsAndRawJson) {
  CommandTable table;
  table.add_sync("echo", [](const Args& args) -> Reply {
    // Two levels: the result fails when the argument has the wrong type, and the optional inside
    // it is empty when the argument is absent.
    auto token = args.optional_string("token");
    auto body = args.json_text("body");
    if (!token) return Error{token.error()};
    Json out;
    out["token"] = token.value() ? Json(*token.value()) : Json(nullptr);
    out["body"] = body.value();
    return out;
  });
  Reply absent = dispatch_now(table, call("echo", "{}"));
  EXPECT_EQ(absent.value().dump(), R"({"token":null,"body":"null"})");
  // json_text gives the value written out again and not the caller's own characters, so the spaces
  // inside the body are gone. An absent body came out above as the text "null".
  Reply given = dispatch_now(table, call("echo", R"({"token":"t","body":{ "a" : [1, 2] }})"));
  EXPECT_EQ(given.value().dump(), R"({"token":"t","body":"{\"a\":[1,2]}"})");
  EXPECT_FALSE(dispatch_now(table, call("echo", R"({"token":5})")).ok());
}

TEST(CommandTable, LoneSurrogatesInArgumentsArriveAsReplacementCharacters) {
  CommandTable table;
  table.add_sync("echo", [](const Args& args) -> Reply {
    auto text = args.string("text");
    if (!text) return Error{text.error()};
    return Json(text.value());
  });
  struct Case {
    const char* body;
    const char* text;
  };
  // Each unpaired half becomes U+FFFD, the bytes EF BF BD. In the second case the halves stand in
  // the wrong order and count as two; in the third the proper pair becomes one character of four
  // bytes. The last has an escaped backslash, so it is plain text. The first literal is split
  // because "b" would be read as another hex digit.
  const Case cases[] = {
      {R"({"text":"a\ud800b"})", "a\xEF\xBF\xBD" "b"},
      {R"({"text":"\uDC00\ud83d"})", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {R"({"text":"\ud83d\ude00 \ud800"})", "\xF0\x9F\x98\x80 \xEF\xBF\xBD"},
      {R"({"text":"\\ud800"})", "\\ud800"},
  };
  for (const auto& c : cases) {
    Reply reply = dispatch_now(table, call("echo", c.body));
    ASSERT_TRUE(reply.ok()) << c.body << ": " << reply.error();
    EXPECT_EQ(reply.value(), Json(c.text)) << c.body;
  }
  // Three hex digits make no valid escape, so this stays a parse error and nothing is replaced.
  EXPECT_FALSE(dispatch_now(table, call("echo", R"({"text":"\ud80"})")).ok());
}

// The order of the members matters. data_dir is built from temp, and show counts in shows. The
// table is given a pointer to show, so it is declared last and destroyed first.
class CoreCommandsTest : public ::testing::Test {
 protected:
  TempDir temp;
  ScopedEnv data_dir{kDataDirVariable, (temp / "data").string()};
  int shows = 0;
  ShowOnce show{[this] { ++shows; }};
  CommandTable table;
  void SetUp() override {
    test::spit(temp / "essay.writer", "{}");
    HostServices services;
    services.boot.argv = {"lumora-writer", (temp / "essay.writer").string()};
    services.show_main_window = &show;
    register_commands(table, services);
  }
};

TEST_F(CoreCommandsTest, BootAnswersTheInformationInOrder) {
  Reply reply = dispatch_now(table, call("boot"));
  ASSERT_TRUE(reply.ok()) << reply.error();
  const Json& info = reply.value();
  std::vector<std::string> keys;
  for (const auto& item : info.items()) keys.push_back(item.key());
  // Keys are compared as a sequence, so adding, dropping or moving a field of the answer fails
  // here.
  EXPECT_EQ(keys, (std::vector<std::string>{"version", "platform", "os", "arch", "data_dir",
                                            "library_path", "open_path", "centre", "centre_error",
                                            "library_bytes"}));
  EXPECT_EQ(info["version"], "2.0.0");
  EXPECT_EQ(info["platform"], kWindows ? "windows" : "linux");
  EXPECT_EQ(info["os"], kWindows ? "Windows" : "Linux");
  EXPECT_EQ(info["data_dir"], (temp / "data").string());
  EXPECT_EQ(info["library_path"], (temp / "data" / "writer-library.json").string());
  EXPECT_EQ(info["open_path"], (temp / "essay.writer").string());
  EXPECT_TRUE(info["centre"].is_null());
  EXPECT_TRUE(info["library_bytes"].is_null());
  test::spit(temp / "data" / "writer-library.json", "[1234]");
  // "[1234]" is six bytes. The same table answered null before the file was there, so the size is
  // looked up at each call.
  EXPECT_EQ(dispatch_now(table, call("boot")).value()["library_bytes"], 6);
}

TEST_F(CoreCommandsTest, BootFailsWhenTheDataDirectoryCannotBeMade) {
  test::spit(temp / "file", "x");
  // SetUp registered the commands while the variable still named a usable folder. The failure
  // shows that the variable is read when boot runs.
  ScopedEnv bad(kDataDirVariable, (temp / "file/data").string());
  Reply reply = dispatch_now(table, call("boot"));
  ASSERT_FALSE(reply.ok());
  EXPECT_NE(reply.error().find("Not a directory"), std::string::npos);
}

TEST_F(CoreCommandsTest, AppReadyShowsOnceAndAlwaysSucceeds) {
  EXPECT_TRUE(dispatch_now(table, call("app_ready")).ok());
  EXPECT_TRUE(dispatch_now(table, call("app_ready")).ok());
  show();  // the fallback timer, later
  // Two commands and the direct call make three requests, and only the first reaches the callback.
  EXPECT_EQ(shows, 1);
}

TEST_F(CoreCommandsTest, LibraryRoundTripThroughTheTable) {
  Reply empty = dispatch_now(table, call("library_read"));
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty.value().is_null());

  const std::string text = R"({"format":"writer.library","version":2,"documents":[{"title":"\"</script>\u2028"}]})";
  ASSERT_TRUE(dispatch_now(table, test::library_save_call(text)).ok());
  EXPECT_EQ(slurp(temp / "data" / "writer-library.json"), text);
  Reply loaded = dispatch_now(table, call("library_read"));
  ASSERT_TRUE(loaded.ok());
  ASSERT_TRUE(loaded.value().is_binary());
  EXPECT_EQ(std::string(loaded.value().get_binary().begin(), loaded.value().get_binary().end()), text);

  // A save that is refused must leave the stored library as it was, which the last check confirms.
  Reply refused = dispatch_now(table, test::library_save_call("{"));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "library_invalid");
  EXPECT_EQ(slurp(temp / "data" / "writer-library.json"), text);
}

// The page parses the library once when the host answers it as itself; a
// text that is not a library's object or array goes as a string, for the
// page to read or set aside as it reads a library's text.
TEST_F(CoreCommandsTest, LibraryReadAnswersALibraryAsItsOwnBytes) {
  Reply none = dispatch_now(table, call("library_read"));
  ASSERT_TRUE(none.ok()) << none.error();
  EXPECT_TRUE(none.value().is_null());

  struct Case {
    const char* name;
    std::string stored;
    bool as_bytes;
  };
  const std::vector<Case> cases = {
      {"an object", R"({"documents":[{"title":"\"</script>\u2028 \u00fc \ud83d\ude00"}],"activity":{}})", true},
      {"an array, after white space", " \n[{\"id\":\"d1\",\"content\":\"\u00fc\"}]\t", true},
      {"a damaged object", R"({"documents":[)", false},
      {"two values", "{} {}", false},
      {"a bare text", R"("{}")", false},
      {"a number", "5", false},
      {"null", "null", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::create_directories(temp / "data");
    test::spit(temp / "data" / "writer-library.json", c.stored);
    Reply reply = dispatch_now(table, call("library_read"));
    ASSERT_TRUE(reply.ok()) << reply.error();
    if (c.as_bytes) {
      ASSERT_TRUE(reply.value().is_binary());
      const auto& bytes = reply.value().get_binary();
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.stored);
    } else {
      // The expected value is a string with the file's text, not the parsed value: a stored null
      // answers "null", distinct from the JSON null for a library that does not exist.
      EXPECT_EQ(reply.value(), Json(c.stored));
    }
  }
}

}  // namespace
}  // namespace lumora
