// print_page through the command table: the answer says whether the page went to the printer, and a failure of the
// print operation reaches the page as its text.
#include <gtest/gtest.h>

#include "app/command_registry.h"
#include "commands/command_table.h"

namespace lumora {
namespace {

Reply print_with(Result<bool> outcome) {
  HostServices services;
  int asked = 0;
  services.print_page = [&](PrintDone done) {
    ++asked;
    done(outcome);
  };
  CommandTable table;
  register_commands(table, services);
  Reply reply = dispatch_now(table, Call{"print_page", "{}", {}});
  EXPECT_EQ(asked, 1);
  return reply;
}

TEST(PrintPage, AnswersWhetherThePageWentToThePrinter) {
  const Reply printed = print_with(true);
  ASSERT_TRUE(printed.ok());
  EXPECT_EQ(printed.value().dump(), R"({"printed":true})");
  const Reply cancelled = print_with(false);
  ASSERT_TRUE(cancelled.ok());
  EXPECT_EQ(cancelled.value().dump(), R"({"printed":false})");
}

TEST(PrintPage, AFailedPrintIsAnsweredWithItsReason) {
  const Reply failed = print_with(Result<bool>(fail("print_page: the printer is out of paper")));
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error(), "print_page: the printer is out of paper");
}

TEST(PrintPage, WithoutAPrinterServiceItFailsInsteadOfWaiting) {
  CommandTable table;
  register_commands(table, HostServices{});
  const Reply reply = dispatch_now(table, Call{"print_page", "{}", {}});
  EXPECT_FALSE(reply.ok());
}

}  // namespace
}  // namespace lumora
