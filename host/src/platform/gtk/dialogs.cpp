#include "platform/dialogs.h"

#include <gtk/gtk.h>

#include <cctype>

namespace lumora::platform {

namespace {

// The main window, so the dialog stays on top of it; the shell keeps no
// public handle to it, and it is the only visible toplevel apart from dialogs.
GtkWindow* main_window() {
  GtkWindow* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* it = windows; it; it = it->next) {
    GtkWindow* window = GTK_WINDOW(it->data);
    if (gtk_window_get_window_type(window) != GTK_WINDOW_TOPLEVEL) continue;
    if (gtk_window_get_transient_for(window) || !gtk_widget_get_visible(GTK_WIDGET(window))) continue;
    if (!found || gtk_window_is_active(window)) found = window;
  }
  g_list_free(windows);
  return found;
}

// GTK 3 matches filter patterns case-sensitively; report.PDF must still show.
std::string any_case_pattern(const std::string& extension) {
  std::string pattern = "*.";
  for (unsigned char c : extension) {
    if (std::isalpha(c)) {
      pattern += '[';
      pattern += static_cast<char>(std::tolower(c));
      pattern += static_cast<char>(std::toupper(c));
      pattern += ']';
    } else {
      pattern += static_cast<char>(c);
    }
  }
  return pattern;
}

struct Pending {
  DialogDone done;
};

void on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
  std::optional<std::filesystem::path> chosen;
  if (response == GTK_RESPONSE_ACCEPT) {
    if (char* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
      chosen = std::filesystem::path(name);
      g_free(name);
    }
  }
  gtk_native_dialog_destroy(dialog);
  g_object_unref(dialog);
  pending->done(std::move(chosen));
}

void show(GtkFileChooserAction action, const FileDialogSpec& request, DialogDone done) {
  const bool saving = action == GTK_FILE_CHOOSER_ACTION_SAVE;
  // Button labels stay GTK's own, translated into the desktop's language.
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(request.title.c_str(), main_window(), action, nullptr, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);

  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, request.filter_label.c_str());
  gtk_file_filter_add_pattern(filter, any_case_pattern(request.extension).c_str());
  gtk_file_chooser_add_filter(chooser, filter);  // takes the floating reference

  if (request.folder) gtk_file_chooser_set_current_folder(chooser, request.folder->c_str());
  if (saving) {
    // Replacing a file is confirmed by the dialog itself, never by the host.
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_current_name(chooser, request.suggested_name.c_str());
  }
  g_signal_connect(dialog, "response", G_CALLBACK(on_response), new Pending{std::move(done)});
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

class GtkDialogs final : public Dialogs {
 public:
  void choose_save_path(const FileDialogSpec& request, DialogDone done) override {
    show(GTK_FILE_CHOOSER_ACTION_SAVE, request, std::move(done));
  }
  void choose_open_path(const FileDialogSpec& request, DialogDone done) override {
    show(GTK_FILE_CHOOSER_ACTION_OPEN, request, std::move(done));
  }
};

}  // namespace

std::unique_ptr<Dialogs> create_dialogs() { return std::make_unique<GtkDialogs>(); }

}  // namespace lumora::platform
