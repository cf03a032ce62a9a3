#pragma once

#include <string>
#include <vector>

#include "app/show_once.h"
#include "commands/args.h"
#include "commands/call.h"

namespace lumora {

// What start-up learned for the boot information: the centre connection
// (null or an object) and why a configured one was refused (null or text).
struct BootExtras {
  Json centre = nullptr;
  Json centre_error = nullptr;
};

// What the boot command answers from: the command line and start-up's findings.
struct BootContext {
  std::vector<std::string> argv;
  BootExtras extras;
};

// The boot information: version, platform, os, arch, data_dir, library_path,
// open_path, in that order, then centre and centre_error.
Reply boot_info(const std::vector<std::string>& argv, const BootExtras& extras = {});

// The commands boot and app_ready (the page is drawn: show the window).
Reply boot(const BootContext& context, const Args& args);
Reply app_ready(ShowOnce* show_main_window, const Args& args);

}  // namespace lumora
