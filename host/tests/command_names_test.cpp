// The host's command table against the interface's own list of the commands
// it sends (ui/bridge/commands.ts), so neither side can gain or lose a
// command without the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/command_registry.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;

const fs::path kUi = LUMORA_UI_SOURCE;

// Offered to the page but not sent by the interface: opening a web address in
// the browser and showing a file in the file manager (not yet), and the
// library as a string (library_read replaced it; older pages still call it).
const std::set<std::string> kOfferedNotSent = {"open_url", "reveal"};

std::set<std::string> quoted_names(const std::string& text) {
  static const std::regex quoted(R"(['"]([a-z_]+)['"])");
  std::set<std::string> names;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted); it != std::sregex_iterator(); ++it) {
    names.insert((*it)[1]);
  }
  return names;
}

// The names in `export const hostCommands = [...] as const`.
std::set<std::string> interface_commands() {
  const std::string text = test::slurp(kUi / "bridge" / "commands.ts");
  const size_t open = text.find("hostCommands = [");
  const size_t close = text.find("] as const", open);
  if (open == std::string::npos || close == std::string::npos) {
    ADD_FAILURE() << "no `hostCommands = [...] as const` in ui/bridge/commands.ts";
    return {};
  }
  return quoted_names(text.substr(open, close - open));
}

std::vector<std::string> host_commands() {
  CommandTable table;
  register_commands(table, HostServices{});
  return table.names();
}

TEST(CommandNames, TheHostRegistersWhatTheInterfaceSendsAndWhatItOffers) {
  const std::set<std::string> sent = interface_commands();
  ASSERT_FALSE(sent.empty());
  std::set<std::string> expected = sent;
  for (const auto& name : kOfferedNotSent) {
    EXPECT_FALSE(sent.count(name)) << name << " is sent now: drop it from the offered list";
    expected.insert(name);
  }
  EXPECT_EQ(host_commands(), std::vector<std::string>(expected.begin(), expected.end()));
}

// The list is the interface's own: every name on it is sent somewhere, by the
// bridge or by the entry page's inline script.
TEST(CommandNames, EveryListedCommandIsSentByTheInterface) {
  std::set<std::string> used = quoted_names(test::slurp(kUi / "index.html"));
  for (const auto& entry : fs::directory_iterator(kUi / "bridge")) {
    const std::string name = entry.path().filename().string();
    if (name == "commands.ts" || name.find(".test.") != std::string::npos) continue;
    const auto found = quoted_names(test::slurp(entry.path()));
    used.insert(found.begin(), found.end());
  }
  for (const auto& command : interface_commands()) {
    EXPECT_TRUE(used.count(command)) << command << " is listed but nothing in ui/bridge/ or index.html sends it";
  }
}

}  // namespace
}  // namespace lumora
