/*
 * Starts the windowed program and wires its parts together. The centre settings are read first,
 * then the HTTP client, the shell and the save worker are made, and HostServices hands them to the
 * command table as pointers and callbacks. While ui.run is running, config.dispatch carries page
 * calls to that table. The callbacks capture locals of main by reference, so declaration order is
 * also lifetime order: what is declared later is destroyed earlier.
 */
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/boot.h"
#include "app/command_registry.h"
#include "app/show_once.h"
#include "assets/asset_table.h"
#include "assets/content_policy.h"
#include "base/identity.h"
#include "base/os.h"
#include "centre/centre_call.h"
#include "centre/http_client.h"
#include "commands/command_table.h"
#include "connection/centre_connection.h"
#include "datadir/data_dir.h"
#include "base/serial_worker.h"
#include "platform/shell.h"
#include "selftest/selftest.h"
#include "system/dialogs.h"
#include "system/opener.h"
#include "system/process.h"

namespace {

// Counted from on_ready: if the page has not asked for the window within 2.5 seconds, it is shown
// anyway, so a page that fails to load cannot leave the program running unseen.
constexpr auto kShowFallback = std::chrono::milliseconds(2500);

bool has_argument(const std::vector<std::string>& args, const char* flag) {
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == flag) return true;
  }
  return false;
}

// std::_Exit runs no destructors or exit handlers and need not flush streams, so the message is
// flushed first.
int fail_start(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

// Read once at start-up, before any thread or child process starts (reading
// takes the token out of the environment); a refused configuration is
// reported here and again in Settings, never silently ignored.
lumora::BootExtras read_boot_extras() {
  lumora::BootExtras extras;
  auto dir = lumora::resolve_data_dir();
  // With no data folder both fields stay null and start-up goes on.
  if (!dir) return extras;
  auto connection = lumora::read_centre_connection(dir.value());
  if (!connection) {
    std::fprintf(stderr, "Lumora Writer: %s\n", connection.error().c_str());
    extras.centre_error = connection.error();
  } else {
    extras.centre = lumora::centre_json(connection.value());
  }
  return extras;
}

// Web storage (the interface's preferences) sits beside the library.
std::string web_storage_dir() {
  auto dir = lumora::resolve_data_dir();
  return dir ? (dir.value() / "webview").string() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  lumora::platform::forbid_core_dumps();
  const std::vector<std::string> args = lumora::os::arguments(argc, argv);
  // Returns before the centre settings are read or a shell is made, so the self-test needs no
  // window.
  if (has_argument(args, "--selftest")) return lumora::run_selftest(std::cout);
  lumora::BootExtras boot_extras = read_boot_extras();

  auto http = lumora::centre::HttpClient::create();
  if (!http) return fail_start(std::string("an HTTP client: ") + http.error());
  std::unique_ptr<lumora::centre::HttpClient> centre_client = std::move(http).value();

  auto shell = lumora::platform::create_shell(argc, argv);
  if (!shell) return fail_start(std::string("Lumora Writer could not start: ") + shell.error());
  lumora::platform::Shell& ui = *shell.value();

  // Declared after the shell: at the end, the saves still queued are written
  // (and answer through the shell) before the shell goes.
  lumora::SerialWorker library_saves;

  // ShowOnce calls this on whichever thread asks first, so the window work is posted to the UI
  // thread.
  lumora::ShowOnce show_main_window([&ui] { ui.post_to_ui([&ui] { ui.show_main_window(); }); });

  auto dialogs = lumora::platform::create_dialogs();
  auto post_to_ui = [&ui](std::function<void()> task) { ui.post_to_ui(std::move(task)); };
  lumora::HostServices services;
  services.boot = {args, std::move(boot_extras)};
  services.show_main_window = &show_main_window;
  services.files = {dialogs.get(), lumora::platform::create_opener(),
                    [&ui](std::function<void()> task) { ui.run_blocking(std::move(task)); }, post_to_ui};
  // A raw pointer: centre_client keeps ownership, so it may be reset only after ui.run has
  // returned.
  services.centre = {centre_client.get(), post_to_ui};
  services.library.run_in_order = [&library_saves](std::function<void()> task) { library_saves.run(std::move(task)); };
  services.library.post_to_ui = post_to_ui;
  services.set_spelling = [&ui](const lumora::SpellingChoice& choice) {
    // The choice is captured by copy, because the caller's reference may be gone when the posted
    // task runs.
    ui.post_to_ui([&ui, choice] { ui.set_spelling(choice.language, choice.words); });
  };
  services.print_page = [&ui](lumora::PrintDone done) { ui.print_page(std::move(done)); };
  lumora::CommandTable commands;
  lumora::register_commands(commands, services);

  lumora::platform::AppSpec config;
  config.window = {lumora::kProductName, 1400, 900, 980, 640, 0x141210};
  config.dispatch = [&commands](const lumora::Call& call, lumora::Respond respond) {
    commands.dispatch(call, std::move(respond));
  };
  config.content_security_policy =
      lumora::content_security_policy(lumora::inline_script_hashes());
  config.automation = has_argument(args, "--automation");
  config.web_storage_dir = web_storage_dir();
  config.on_ready = [&ui, &show_main_window] {
    ui.after(kShowFallback, [&show_main_window] { show_main_window(); });
  };

  auto ran = ui.run(config);
  // Its I/O thread answers through the shell, so it stops while the shell exists.
  centre_client.reset();
  if (!ran) return fail_start(std::string("Lumora Writer could not start: ") + ran.error());
  return 0;
}
