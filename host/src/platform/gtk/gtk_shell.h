/*
 * Puts the Shell interface on GTK and WebKitGTK, holding one window, one web view and one web
 * context. GTK and WebKit report events to the static callbacks, most of which get the shell back
 * through their gpointer argument. The closing and spelling state sits in plain members with no
 * lock, so it has to be used from one thread.
 */
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gtk/page_printer.h"
#include "platform/gtk/scheme_server.h"
#include "platform/gtk/worker_pool.h"
#include "platform/shell.h"

namespace lumora::platform::gtk {

class GtkShell final : public Shell {
 public:
  GtkShell();
  ~GtkShell() override;

  void post_to_ui(std::function<void()> task) override;
  void run_blocking(std::function<void()> task) override;
  void after(std::chrono::milliseconds delay, std::function<void()> task) override;
  void show_main_window() override;
  // No list and an empty list are different values here, so test the optional itself before
  // reading the words.
  void set_spelling(const std::string& language, const std::optional<std::vector<std::string>>& words) override;
  void print_page(std::function<void(Result<bool>)> done) override;
  Status run(const AppSpec& config) override;

 private:
  bool window_op(const std::string& op, const std::string& body);
  void add_announcer(GtkOverlay* overlay);
  void announce(const std::string& text);
  void request_close();
  void tell_window_state(bool maximized);
  void hold_close();
  void destroy_window();
  void start_dragging();
  void add_resize_handles(GtkOverlay* overlay);
  void start_spelling();
  void write_word_lists(const std::vector<std::string>& words) const;

  // These signatures must match what each signal passes, since G_CALLBACK casts away the type and
  // the compiler can't check them.
  static gboolean on_print_requested(WebKitWebView*, WebKitPrintOperation*, gpointer);
  static gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static gboolean on_query_tooltip(GtkWidget* view, gint, gint, gboolean, GtkTooltip*, gpointer);
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static void on_title(WebKitWebView* view, GParamSpec*, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType,
                                   gpointer self);
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession*, gpointer self);
  static WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer self);

  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  // Says the page's announcements to screen readers (see add_announcer); owned by the window.
  GtkWidget* announcer_ = nullptr;
  WebKitWebContext* context_ = nullptr;
  // The window's resize handles (not owned: the window holds them).
  std::vector<GtkWidget*> resize_handles_;
  // The web context keeps a raw pointer to the server after attach(), so the server must live as
  // long as requests can still arrive.
  std::unique_ptr<SchemeServer> server_;
  WorkerPool workers_;
  // A running print's Job points back here to clear the busy flag, so this must outlive the print.
  PagePrinter printer_;
  // British until the interface says otherwise, as the checks' default English.
  std::string spelling_language_ = "en_GB";
  // The spell checker's own settings folder, holding the student's words as its personal word lists.
  std::string spelling_dir_;
  bool spelling_scheduled_ = false;
  bool spelling_started_ = false;
  bool close_pending_ = false;
  // GLib never gives a source the id 0, so 0 can stand for no timer.
  guint close_timer_ = 0;
  bool closing_ = false;
};

}  // namespace lumora::platform::gtk
