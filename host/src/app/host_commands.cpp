/*
 * Builds the boot information and registers the boot, window and library commands as lambdas. Each
 * library lambda calls the store, passes a failure on unchanged and turns success into JSON, with
 * null where there is no value to report.
 */
#include "app/host_commands.h"

#include "base/identity.h"
#include "app/open_path.h"
#include "app/show_once.h"
#include "datadir/data_dir.h"
#include "base/os_error.h"
#include "library/library_store.h"

namespace lumora {

Reply boot_info(const std::vector<std::string>& argv, const BootExtras& extras) {
  auto dir = resolve_data_dir();
  if (!dir) return dir.failure();
  Json info;
  info["version"] = kVersion;
  info["platform"] = kPlatform;
  info["os"] = kOsName;
  info["arch"] = kArch;
  info["data_dir"] = path_text(dir.value());
  info["library_path"] = path_text(dir.value() / kLibraryFileName);
  auto open = find_open_path(argv);
  info["open_path"] = open ? Json(lossy_utf8(*open)) : Json(nullptr);
  info["centre"] = extras.centre;
  info["centre_error"] = extras.centre_error;
  return info;
}

void add_core_commands(CommandTable& table, const std::vector<std::string>& argv,
                       ShowOnce& show_main_window, BootExtras extras) {
  // Captures copies of the arguments and extras, so the caller's own may go away after
  // registration.
  table.add_sync("boot", [argv, extras](const Args&) { return boot_info(argv, extras); });

  // Captured by reference, unlike the boot data, so the callback must outlive the table.
  table.add_sync("app_ready", [&show_main_window](const Args&) -> Reply {
    show_main_window();
    return Json(nullptr);
  });

  table.add_sync("library_load", [](const Args&) -> Reply {
    auto text = library_load();
    if (!text) return text.failure();
    // Two layers are unpacked: the outer result was checked above, and an empty optional inside it
    // becomes null.
    return text.value() ? Json(std::move(*text.value())) : Json(nullptr);
  });

  table.add_sync("library_save", [](const Args& args) -> Reply {
    auto contents = args.string_view("contents");
    // A missing or unusable argument ends the command here, before anything is saved.
    if (!contents) return contents.failure();
    auto saved = library_save(contents.value());
    if (!saved) return saved.failure();
    return Json(nullptr);
  });

  table.add_sync("library_set_aside", [](const Args&) -> Reply {
    auto copy = library_set_aside();
    if (!copy) return copy.failure();
    return copy.value() ? Json(*copy.value()) : Json(nullptr);
  });
}

}  // namespace lumora
