/*
 * Opens URIs and folders with the desktop's default application through GIO, and shows a file
 * selected in its folder by calling the file manager over D-Bus. Paths are turned into file URIs
 * before either route. GLib errors become the host's own Error and are freed on the way. The calls
 * block, and reveal waits for the bus reply before it decides whether to fall back to opening the
 * folder.
 */
#include "system/opener.h"

#include <gio/gio.h>

namespace lumora::platform {

namespace {

// Long enough for a file manager that D-Bus has to start first.
constexpr int kShowItemsTimeoutMs = 10'000;

// Takes ownership of the GError: the message is copied before the error is freed, and a null error
// gets the general text.
Error take_error(GError* error) {
  Error out = fail(error && error->message ? error->message : "the system could not open it");
  if (error) g_error_free(error);
  return out;
}

Status launch_default(const char* uri) {
  GError* error = nullptr;
  // No launch context: this runs on worker threads too, away from GTK.
  if (!g_app_info_launch_default_for_uri(uri, nullptr, &error)) return take_error(error);
  return Ok{};
}

std::string file_uri(const std::filesystem::path& path) {
  GFile* file = g_file_new_for_path(path.c_str());
  char* uri = g_file_get_uri(file);
  std::string text = uri ? uri : "";
  g_free(uri);
  g_object_unref(file);
  return text;
}

// The freedesktop file-manager interface selects the item in its folder.
Status show_items(const std::string& uri) {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) return take_error(error);
  const char* uris[] = {uri.c_str(), nullptr};
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
      "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr,
      G_DBUS_CALL_FLAGS_NONE, kShowItemsTimeoutMs, nullptr, &error);
  g_object_unref(bus);
  if (!reply) return take_error(error);
  g_variant_unref(reply);
  return Ok{};
}

class GioOpener final : public Opener {
 public:
  Status open_uri(const std::string& uri) override { return launch_default(uri.c_str()); }

  Status open_folder(const std::filesystem::path& folder) override {
    return launch_default(file_uri(folder).c_str());
  }

  // A failed bus call falls back to opening the parent folder. The path is made absolute first
  // because a bare name has no parent: notes.txt in /home/u becomes /home/u/notes.txt and opens
  // /home/u.
  Status reveal(const std::filesystem::path& path) override {
    if (show_items(file_uri(path))) return Ok{};
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    return open_folder((ec ? path : full).parent_path());
  }
};

}  // namespace

std::unique_ptr<Opener> create_opener() { return std::make_unique<GioOpener>(); }

}  // namespace lumora::platform
