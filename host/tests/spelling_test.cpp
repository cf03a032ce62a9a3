/*
 * Dispatches set_spelling through a command table whose host callback merely records its argument,
 * so each case checks both the reply and what reached the host.
 */
#include <gtest/gtest.h>

#include "app/command_registry.h"
#include "commands/command_table.h"

namespace lumora {
namespace {

TEST(SetSpelling, TheSpellCheckerFollowsTheChosenEnglishAndNothingElse) {
  struct Case {
    const char* args;
    const char* language;  // nullptr: refused, nothing set
  };
  const Case cases[] = {
      {R"({"dialect":"british"})", "en_GB"},
      {R"({"dialect":"american"})", "en_US"},
      {R"({"dialect":"en_US"})", nullptr},
      {R"({"dialect":"British"})", nullptr},
      {R"({"dialect":1})", nullptr},
      {R"({})", nullptr},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a refused call must leave it empty: "British" with a capital gives a
    // failed reply and no recorded language.
    std::string set;
    HostServices services;
    services.set_spelling = [&set](const std::string& language) { set = language; };
    CommandTable table;
    register_commands(table, services);
    const Reply reply = dispatch_now(table, Call{"set_spelling", c.args, {}});
    EXPECT_EQ(reply.ok(), c.language != nullptr) << c.args;
    EXPECT_EQ(set, c.language ? c.language : "") << c.args;
  }
}

}  // namespace
}  // namespace lumora
