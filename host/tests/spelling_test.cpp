/*
 * Checks how a set_spelling call from the page becomes the choice handed to the spell checker. The
 * first two tests register the commands with a service that only records what it receives, then
 * dispatch JSON arguments and compare both the reply and the record. A refused call must leave the
 * record untouched. The last test calls the word filter directly to check its limits.
 */
#include <gtest/gtest.h>

#include "app/command_registry.h"
#include "app/spelling.h"
#include "commands/command_table.h"

#include <optional>
#include <string>
#include <vector>

namespace lumora {
namespace {

TEST(SetSpelling, TheSpellCheckerFollowsTheChosenEnglishAndNothingElse) {
  struct Case {
    const char* args;
    const char* language;  // nullptr: refused, nothing set
  };
  // The names are matched exactly: a capital letter, a number, a missing field and even the
  // language code that the command itself produces are refused.
  const Case cases[] = {
      {R"({"dialect":"british"})", "en_GB"},
      {R"({"dialect":"american"})", "en_US"},
      {R"({"dialect":"en_US"})", nullptr},
      {R"({"dialect":"British"})", nullptr},
      {R"({"dialect":1})", nullptr},
      {R"({})", nullptr},
  };
  for (const auto& c : cases) {
    std::string set;
    HostServices services;
    services.set_spelling = [&set](const SpellingChoice& choice) { set = choice.language; };
    CommandTable table;
    register_commands(table, services);
    const Reply reply = dispatch_now(table, Call{"set_spelling", c.args, {}});
    EXPECT_EQ(reply.ok(), c.language != nullptr) << c.args;
    EXPECT_EQ(set, c.language ? c.language : "") << c.args;
  }
}

TEST(SetSpelling, TheStudentsWordsGoWithTheEnglishAndTheOldCallStillWorks) {
  struct Case {
    const char* args;
    bool ok;
    bool has_words;  // false: the words the spell checker has stay
    std::vector<std::string> words;
  };
  // A missing list and null both mean no change to the words, while an empty list is a real choice
  // of no words. Unfit strings are dropped and the call still succeeds, but a value that is no
  // list, or a list with a non-string in it, refuses the whole call.
  const Case cases[] = {
      {R"({"dialect":"british"})", true, false, {}},
      {R"({"dialect":"british","words":null})", true, false, {}},
      {R"({"dialect":"american","words":[]})", true, true, {}},
      {R"({"dialect":"british","words":["mahalla","Dilnoza","o‘zbek"]})", true, true, {"mahalla", "Dilnoza", "o‘zbek"}},
      // A word list holds one word a line: nothing that could start another line, or be no word at all.
      {R"({"dialect":"british","words":["two words","line\nbreak","tab\there","","ok"]})", true, true, {"ok"}},
      {R"({"dialect":"british","words":"mahalla"})", false, false, {}},
      {R"({"dialect":"british","words":["mahalla",1]})", false, false, {}},
  };
  for (const auto& c : cases) {
    // Stays empty unless the service is called, which tells a refused call from one that passed on
    // a choice without words.
    std::optional<SpellingChoice> seen;
    HostServices services;
    services.set_spelling = [&seen](const SpellingChoice& choice) { seen = choice; };
    CommandTable table;
    register_commands(table, services);
    const Reply reply = dispatch_now(table, Call{"set_spelling", c.args, {}});
    EXPECT_EQ(reply.ok(), c.ok) << c.args;
    if (!c.ok) {
      EXPECT_FALSE(seen) << c.args;
      continue;
    }
    ASSERT_TRUE(seen) << c.args;
    EXPECT_EQ(seen->words.has_value(), c.has_words) << c.args;
    if (c.has_words) EXPECT_EQ(*seen->words, c.words) << c.args;
  }
}

TEST(SetSpelling, KeepsAtMostTenThousandWordsOfAtMost64Bytes) {
  std::vector<std::string> many(10005, "word");
  many[0] = std::string(65, 'a');
  many[1] = std::string(64, 'b');
  // Of 10005 words the 65-byte one is dropped, which leaves 10004, and the limit cuts these to
  // 10000. Had the limit come first, 9999 would remain. The repeated words show that duplicates
  // are kept.
  const auto kept = spelling_words(many);
  EXPECT_EQ(kept.size(), 10000u);
  EXPECT_EQ(kept[0], std::string(64, 'b'));
}

}  // namespace
}  // namespace lumora
