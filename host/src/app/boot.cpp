/*
 * Answers the page's start-up calls: boot_info gathers build constants, data directory paths, the
 * file to open and start-up's centre findings into one JSON object, and app_ready shows the
 * window. Without a data directory, the whole boot reply is that failure.
 */
#include "app/boot.h"

#include <filesystem>
#include <system_error>

#include "app/open_path.h"
#include "base/identity.h"
#include "base/os_error.h"
#include "datadir/data_dir.h"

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
  // Its size on disk, so a library close to its limit is pointed out before a save is refused.
  std::error_code ec;
  // A missing library file sets ec instead of throwing, so the size becomes null and boot still
  // succeeds.
  const auto bytes = std::filesystem::file_size(dir.value() / kLibraryFileName, ec);
  info["library_bytes"] = ec ? Json(nullptr) : Json(bytes);
  return info;
}

Reply boot(const BootContext& context, const Args&) { return boot_info(context.argv, context.extras); }

Reply app_ready(ShowOnce* show_main_window, const Args&) {
  (*show_main_window)();
  return Json(nullptr);
}

}  // namespace lumora
