#include "system/dialogs.h"

#include <gtk/gtk.h>

#include <cctype>
#include <memory>

#include "platform/guard.h"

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

// GTK 3 (3.24) matches filter patterns case-sensitively; report.PDF must still
// show. Can go with a move to GTK 4 (4.4+), whose gtk_file_filter_add_suffix
// ignores case.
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
  std::shared_ptr<PendingRequest> request = current_request();
};

void answer_open(GtkNativeDialog* dialog, gint response, gpointer data) {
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

void on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  const auto request = static_cast<Pending*>(data)->request;
  guarded("the open dialog", request, [&] { answer_open(dialog, response, data); });
}

GtkFileFilter* one_extension_filter(const FileDialogSpec& request) {
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, request.filter_label.c_str());
  gtk_file_filter_add_pattern(filter, any_case_pattern(request.extension).c_str());
  return filter;
}

void show_open(const FileDialogSpec& request, DialogDone done) {
  // Button labels stay GTK's own, translated into the desktop's language.
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(request.title.c_str(), main_window(), GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_file_chooser_add_filter(chooser, one_extension_filter(request));  // takes the floating reference
  if (request.folder) gtk_file_chooser_set_current_folder(chooser, request.folder->c_str());
  g_signal_connect(dialog, "response", G_CALLBACK(on_response), new Pending{std::move(done)});
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

// The save dialog is GTK's own rather than a native one: only its response
// can be held back, so that a name typed without the extension is first
// completed in the dialog and replacing *that* file is confirmed by it.
struct PendingSave {
  DialogDone done;
  std::function<std::filesystem::path(const std::filesystem::path&)> final_path;
  std::shared_ptr<PendingRequest> request = current_request();
};

gboolean accept_again(gpointer dialog) {
  // A response of our own goes through the dialog's overwrite confirmation,
  // whose answer enters C++ through on_save_response.
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  return G_SOURCE_REMOVE;
}

// Runs after the dialog's own handler, which has confirmed replacing the
// name in the entry (or stopped the response when the user declined).
void answer_save(GtkDialog* dialog, gint response, gpointer data) {
  auto* pending = static_cast<PendingSave*>(data);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  std::optional<std::filesystem::path> chosen;
  if (response == GTK_RESPONSE_ACCEPT) {
    if (char* name = gtk_file_chooser_get_filename(chooser)) {
      chosen = std::filesystem::path(name);
      g_free(name);
    }
  }
  if (chosen && pending->final_path) {
    const std::filesystem::path final_path = pending->final_path(*chosen);
    if (final_path != *chosen) {
      // Show the name that will be written and answer again: the dialog
      // then asks before replacing an existing file of that name.
      g_signal_stop_emission_by_name(dialog, "response");
      char* current = gtk_file_chooser_get_current_folder(chooser);
      if (!current || final_path.parent_path() != std::filesystem::path(current)) {
        gtk_file_chooser_set_current_folder(chooser, final_path.parent_path().c_str());
      }
      g_free(current);
      gtk_file_chooser_set_current_name(chooser, final_path.filename().c_str());
      g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, accept_again, g_object_ref(dialog), g_object_unref);
      return;
    }
  }
  std::unique_ptr<PendingSave> owned(pending);
  // No second answer once this one is given.
  g_signal_handlers_disconnect_by_data(dialog, pending);
  gtk_widget_destroy(GTK_WIDGET(dialog));
  owned->done(std::move(chosen));
}

void on_save_response(GtkDialog* dialog, gint response, gpointer data) {
  const auto request = static_cast<PendingSave*>(data)->request;
  guarded("the save dialog", request, [&] { answer_save(dialog, response, data); });
}

void show_save(const FileDialogSpec& request, DialogDone done) {
  // Button labels are GTK's own, translated into the desktop's language,
  // as a native dialog would show them.
  GtkWidget* widget = gtk_file_chooser_dialog_new(
      request.title.c_str(), main_window(), GTK_FILE_CHOOSER_ACTION_SAVE, g_dgettext("gtk30", "_Cancel"),
      GTK_RESPONSE_CANCEL, g_dgettext("gtk30", "_Save"), GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(widget);
  gtk_window_set_modal(GTK_WINDOW(widget), TRUE);
  gtk_dialog_set_default_response(GTK_DIALOG(widget), GTK_RESPONSE_ACCEPT);
  gtk_file_chooser_add_filter(chooser, one_extension_filter(request));  // takes the floating reference
  if (request.folder) gtk_file_chooser_set_current_folder(chooser, request.folder->c_str());
  // Replacing a file is confirmed by the dialog itself, never by the host.
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_file_chooser_set_current_name(chooser, request.suggested_name.c_str());
  auto* pending = new PendingSave{std::move(done), request.final_path};
  g_signal_connect(widget, "response", G_CALLBACK(on_save_response), pending);
  gtk_widget_show(widget);
}

class GtkDialogs final : public Dialogs {
 public:
  void choose_save_path(const FileDialogSpec& request, DialogDone done) override {
    show_save(request, std::move(done));
  }
  void choose_open_path(const FileDialogSpec& request, DialogDone done) override {
    show_open(request, std::move(done));
  }
};

}  // namespace

std::unique_ptr<Dialogs> create_dialogs() { return std::make_unique<GtkDialogs>(); }

}  // namespace lumora::platform
