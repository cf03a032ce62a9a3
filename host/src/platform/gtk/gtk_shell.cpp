#include "platform/gtk/gtk_shell.h"

#include <sys/random.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <string>

#include "base/file_io.h"
#include "base/identity.h"
#include "assets/content_policy.h"
#include "platform/gtk/host_script.h"
#include "platform/gtk/start_trace.h"
#include "platform/gtk/ui_tasks.h"
#include "platform/guard.h"

namespace lumora::platform::gtk {

namespace {

// A page that never confirms its close handlers must not keep the window open.
constexpr guint kCloseGraceMs = 10'000;

// Loading a spelling dictionary blocks this thread for a noticeable moment
// (hunspell reads and indexes the whole word list), so the spell checker
// starts once the window is up and the splash has gone, not before the page
// has even been asked for.
constexpr auto kSpellingAfterShow = std::chrono::milliseconds(2000);

std::string random_secret() {
  unsigned char bytes[32];
  size_t filled = 0;
  while (filled < sizeof bytes) {
    ssize_t n = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (n > 0) filled += static_cast<size_t>(n);
  }
  std::string hex;
  char pair[3];
  for (unsigned char b : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", b);
    hex += pair;
  }
  return hex;
}

bool is_app_uri(const char* uri) {
  return uri && g_str_has_prefix(uri, "lumora://app/");
}

// The frameless window's resize handles: thin invisible strips over the web
// view along each side, and at each corner a longer piece of both sides, so a
// corner is easy to catch without covering the title bar's buttons.
constexpr int kEdge = 6;
constexpr int kCorner = 18;

struct ResizeHandle {
  GdkWindowEdge edge;
  GtkAlign halign;
  GtkAlign valign;
  int width;  // -1: the whole side
  int height;
  const char* cursor;
};

// Sides first: a corner piece lies above the side it shares.
constexpr ResizeHandle kResizeHandles[] = {
    {GDK_WINDOW_EDGE_NORTH, GTK_ALIGN_FILL, GTK_ALIGN_START, -1, kEdge, "n-resize"},
    {GDK_WINDOW_EDGE_SOUTH, GTK_ALIGN_FILL, GTK_ALIGN_END, -1, kEdge, "s-resize"},
    {GDK_WINDOW_EDGE_WEST, GTK_ALIGN_START, GTK_ALIGN_FILL, kEdge, -1, "w-resize"},
    {GDK_WINDOW_EDGE_EAST, GTK_ALIGN_END, GTK_ALIGN_FILL, kEdge, -1, "e-resize"},
    {GDK_WINDOW_EDGE_NORTH_WEST, GTK_ALIGN_START, GTK_ALIGN_START, kCorner, kEdge, "nw-resize"},
    {GDK_WINDOW_EDGE_NORTH_WEST, GTK_ALIGN_START, GTK_ALIGN_START, kEdge, kCorner, "nw-resize"},
    {GDK_WINDOW_EDGE_NORTH_EAST, GTK_ALIGN_END, GTK_ALIGN_START, kCorner, kEdge, "ne-resize"},
    {GDK_WINDOW_EDGE_NORTH_EAST, GTK_ALIGN_END, GTK_ALIGN_START, kEdge, kCorner, "ne-resize"},
    {GDK_WINDOW_EDGE_SOUTH_WEST, GTK_ALIGN_START, GTK_ALIGN_END, kCorner, kEdge, "sw-resize"},
    {GDK_WINDOW_EDGE_SOUTH_WEST, GTK_ALIGN_START, GTK_ALIGN_END, kEdge, kCorner, "sw-resize"},
    {GDK_WINDOW_EDGE_SOUTH_EAST, GTK_ALIGN_END, GTK_ALIGN_END, kCorner, kEdge, "se-resize"},
    {GDK_WINDOW_EDGE_SOUTH_EAST, GTK_ALIGN_END, GTK_ALIGN_END, kEdge, kCorner, "se-resize"},
};

// Only GTK calls on constant data: nothing here can throw.
gboolean on_handle_press(GtkWidget* handle, GdkEventButton* event, gpointer data) {
  if (event->type != GDK_BUTTON_PRESS || event->button != GDK_BUTTON_PRIMARY) return FALSE;
  const auto* place = static_cast<const ResizeHandle*>(data);
  GtkWidget* window = gtk_widget_get_toplevel(handle);
  // The window manager (or GDK, where there is none) runs the resize and keeps
  // to the size hints, the minimum size among them.
  gtk_window_begin_resize_drag(GTK_WINDOW(window), place->edge, static_cast<gint>(event->button),
                               static_cast<gint>(event->x_root), static_cast<gint>(event->y_root), event->time);
  return TRUE;
}

void on_handle_realize(GtkWidget* handle, gpointer data) {
  const auto* place = static_cast<const ResizeHandle*>(data);
  // The overlay gives each of its children a window of the child's own size.
  GdkWindow* area = gtk_widget_get_window(handle);
  GdkCursor* cursor = gdk_cursor_new_from_name(gtk_widget_get_display(handle), place->cursor);
  if (area && cursor) gdk_window_set_cursor(area, cursor);
  if (cursor) g_object_unref(cursor);
}

// Each refusal is counted on the page's root, the one sign a refused navigation
// leaves, so whoever drives the window can tell the refusal has happened.
constexpr const char* kNoteRefusal =
    "{ const root = document.documentElement;"
    " root.dataset.refusedNavigations = String(Number(root.dataset.refusedNavigations || 0) + 1); }";

}  // namespace

GtkShell::GtkShell() = default;

GtkShell::~GtkShell() {
  if (context_) g_object_unref(context_);
}

void GtkShell::post_to_ui(std::function<void()> task) {
  queue_on_ui(std::move(task));
}

void GtkShell::run_blocking(std::function<void()> task) { workers_.run(std::move(task)); }

void GtkShell::after(std::chrono::milliseconds delay, std::function<void()> task) {
  queue_on_ui_after(delay, std::move(task));
}

void GtkShell::show_main_window() {
  if (!window_) return;
  gtk_widget_show_all(window_);
  gtk_window_present(GTK_WINDOW(window_));
  if (view_) gtk_widget_grab_focus(GTK_WIDGET(view_));
  trace_start("window shown");
  if (!spelling_scheduled_) {
    spelling_scheduled_ = true;
    queue_on_ui_after(kSpellingAfterShow, [this] { start_spelling(); });
  }
}

void GtkShell::set_spelling(const std::string& language, const std::optional<std::vector<std::string>>& words) {
  spelling_language_ = language;
  if (words) write_word_lists(*words);
  if (!context_ || !spelling_started_) return;
  // Setting the languages again also has the spell checker read its word lists afresh.
  const char* languages[] = {language.c_str(), nullptr};
  webkit_web_context_set_spell_checking_languages(context_, languages);
}

// Enchant, which the web view's spell checker uses, accepts the words of a personal word list per language (one a
// line) and reads it again when the file changes. Written whole for both Englishes, as the list is the student's
// whatever the English. A list that cannot be written leaves the spell checker as it was.
void GtkShell::write_word_lists(const std::vector<std::string>& words) const {
  if (spelling_dir_.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(spelling_dir_, error);
  if (error) return;
  std::string text;
  for (const auto& word : words) text += word + "\n";
  for (const char* language : {"en_GB", "en_US"}) {
    (void)write_atomic(std::filesystem::path(spelling_dir_) / (std::string(language) + ".dic"), text);
  }
}

void GtkShell::print_page(std::function<void(Result<bool>)> done) {
  // Out of the request's own handler: the dialog runs a main loop of its own.
  queue_on_ui([this, done = std::move(done)]() mutable {
    if (closing_ || !window_) return done(fail("print_page: the window has closed"));
    printer_.print(view_, GTK_WINDOW(window_), std::move(done));
  });
}

// The page prints through print_page, like every other host command, never by window.print().
gboolean GtkShell::on_print_requested(WebKitWebView*, WebKitPrintOperation*, gpointer) { return TRUE; }

void GtkShell::start_spelling() {
  if (!context_ || spelling_started_) return;
  spelling_started_ = true;
  const char* languages[] = {spelling_language_.c_str(), nullptr};
  webkit_web_context_set_spell_checking_languages(context_, languages);
  webkit_web_context_set_spell_checking_enabled(context_, TRUE);
  trace_start("spell checker started");
}

Status GtkShell::run(const AppSpec& config) {
  const std::string secret = random_secret();
  server_ = std::make_unique<SchemeServer>(config.dispatch, config.content_security_policy, secret,
                                           [this](const std::string& op, const std::string& body) { return window_op(op, body); });

  // The spell checker's settings (and so the student's word lists) live with the app's own data, not in the user's
  // Enchant folder, which other programs share. Set before the web view's runtime starts and reads it.
  spelling_dir_ = config.web_storage_dir + "/spelling";
  g_setenv("ENCHANT_CONFIG_DIR", spelling_dir_.c_str(), TRUE);
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", config.web_storage_dir.c_str(), "base-cache-directory",
      (config.web_storage_dir + "/cache").c_str(), nullptr);
  context_ = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  if (!context_) return fail("the web view runtime could not be started");

  server_->attach(context_);
  if (config.automation) {
    webkit_web_context_set_automation_allowed(context_, TRUE);
    g_signal_connect(context_, "automation-started", G_CALLBACK(on_automation_started), this);
  }

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  const std::string script_text = host_script(secret);
  const char* allow[] = {"lumora://app/*", nullptr};
  WebKitUserScript* script = webkit_user_script_new(
      script_text.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);

  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(settings, g_getenv("LUMORA_WRITER_DEVTOOLS") != nullptr);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  // Drawn on the CPU: the first frame after the window is shown then comes at
  // once, where GL compositing waits on shader compilation (on software GL,
  // hundreds of milliseconds), and GPU driver faults cannot blank the window.
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_,
                                       "user-content-manager", content, "settings", settings,
                                       "is-controlled-by-automation", config.automation ? TRUE : FALSE,
                                       nullptr));
  g_object_unref(content);
  g_object_unref(settings);
  if (!view_) return fail("the web view could not be created");

  const unsigned rgb = config.window.background_rgb;
  GdkRGBA background = {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                        (rgb & 0xFF) / 255.0, 1.0};
  webkit_web_view_set_background_color(view_, &background);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "print", G_CALLBACK(on_print_requested), this);

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!window_) return fail("the window could not be created");
  GtkWindow* window = GTK_WINDOW(window_);
  gtk_window_set_title(window, config.window.title.c_str());
  gtk_window_set_default_size(window, config.window.width, config.window.height);
  GdkGeometry limits{};
  limits.min_width = config.window.min_width;
  limits.min_height = config.window.min_height;
  gtk_window_set_geometry_hints(window, nullptr, &limits, GDK_HINT_MIN_SIZE);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  gtk_window_set_decorated(window, FALSE);
  gtk_window_set_resizable(window, TRUE);
  gtk_window_set_accept_focus(window, TRUE);
  // The window itself is painted in the splash colour too, so no light frame
  // shows before the web view draws.
  GtkCssProvider* css = gtk_css_provider_new();
  char rule[64];
  std::snprintf(rule, sizeof rule, "window { background-color: #%06x; }", rgb & 0xFFFFFF);
  gtk_css_provider_load_from_data(css, rule, -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(window_), GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
  GtkWidget* overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(view_));
  add_resize_handles(GTK_OVERLAY(overlay));
  add_announcer(GTK_OVERLAY(overlay));
  gtk_container_add(GTK_CONTAINER(window_), overlay);
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(on_window_state), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
  // The page names its screen and draft in its title; the window carries it, so the window list and screen
  // readers say where the student is.
  g_signal_connect(view_, "notify::title", G_CALLBACK(on_title), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
  // The page draws its own tooltips (kit/tooltip-layer.tsx): WebKitGTK 2.50 leaves its GTK tooltip on screen after
  // the element under a still pointer has gone or moved (a screen left, the window maximised).
  g_signal_connect(view_, "query-tooltip", G_CALLBACK(on_query_tooltip), nullptr);

  trace_start("page requested");
  webkit_web_view_load_uri(view_, "lumora://app/index.html");
  if (config.on_ready) config.on_ready();
  gtk_main();
  return Ok{};
}

// Orca 43 reads nothing a WebKitGTK 2.50 page inserts into a live region or as an alert: its WebKitGTK script
// ignores those events. It does read a GTK notification that is shown, so the page's announcements are said
// through one: an invisible label in the window, shown afresh with each message. Can go once the screen reader
// that Debian ships reads the page's own live regions.
void GtkShell::add_announcer(GtkOverlay* overlay) {
  announcer_ = gtk_label_new("");
  gtk_widget_set_halign(announcer_, GTK_ALIGN_START);
  gtk_widget_set_valign(announcer_, GTK_ALIGN_START);
  gtk_widget_set_size_request(announcer_, 1, 1);
  gtk_widget_set_opacity(announcer_, 0.0);
  gtk_widget_set_can_focus(announcer_, FALSE);
  AtkObject* accessible = gtk_widget_get_accessible(announcer_);
  if (accessible) atk_object_set_role(accessible, ATK_ROLE_NOTIFICATION);
  gtk_widget_set_no_show_all(announcer_, TRUE);
  gtk_overlay_add_overlay(overlay, announcer_);
  gtk_overlay_set_overlay_pass_through(overlay, announcer_, TRUE);
}

void GtkShell::announce(const std::string& text) {
  if (!announcer_) return;
  // Valid UTF-8 only reaches GTK; the page sends its own catalogue texts.
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return;
  gtk_widget_hide(announcer_);
  gtk_label_set_text(GTK_LABEL(announcer_), text.substr(0, 600).c_str());
  AtkObject* accessible = gtk_widget_get_accessible(announcer_);
  if (accessible) atk_object_set_name(accessible, gtk_label_get_text(GTK_LABEL(announcer_)));
  gtk_widget_show(announcer_);
}

void GtkShell::add_resize_handles(GtkOverlay* overlay) {
  for (const ResizeHandle& place : kResizeHandles) {
    GtkWidget* handle = gtk_event_box_new();
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(handle), FALSE);
    gtk_widget_set_halign(handle, place.halign);
    gtk_widget_set_valign(handle, place.valign);
    gtk_widget_set_size_request(handle, place.width, place.height);
    gtk_widget_add_events(handle, GDK_BUTTON_PRESS_MASK);
    auto* data = const_cast<ResizeHandle*>(&place);
    g_signal_connect(handle, "button-press-event", G_CALLBACK(on_handle_press), data);
    g_signal_connect_after(handle, "realize", G_CALLBACK(on_handle_realize), data);
    // Shown and hidden by the window's state only, never by showing the window.
    gtk_widget_show(handle);
    gtk_widget_set_no_show_all(handle, TRUE);
    gtk_overlay_add_overlay(overlay, handle);
    resize_handles_.push_back(handle);
  }
}

// A maximised, full-screen or tiled window cannot be resized from its sides;
// its handles go so that nothing at the screen's edges is taken from the page.
gboolean GtkShell::on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  guarded("the window's state", nullptr, [&] {
    constexpr int kFixed = GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN | GDK_WINDOW_STATE_TILED;
    const bool fixed = (event->new_window_state & kFixed) != 0;
    auto* shell = static_cast<GtkShell*>(self);
    for (GtkWidget* handle : shell->resize_handles_) gtk_widget_set_visible(handle, !fixed);
    // From the event: the window's own record of its state is updated only after this handler.
    if (event->changed_mask & GDK_WINDOW_STATE_MAXIMIZED)
      shell->tell_window_state((event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0);
  });
  return FALSE;
}

gboolean GtkShell::on_query_tooltip(GtkWidget* view, gint, gint, gboolean, GtkTooltip*, gpointer) {
  g_signal_stop_emission_by_name(view, "query-tooltip");
  return FALSE;
}

// A page loaded into a window that is already maximised learns it too.
void GtkShell::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  guarded("the page's load", nullptr, [&] {
    auto* shell = static_cast<GtkShell*>(self);
    if (event == WEBKIT_LOAD_FINISHED && shell->window_)
      shell->tell_window_state(gtk_window_is_maximized(GTK_WINDOW(shell->window_)));
  });
}

// The page's window buttons follow the window: Maximise turns into Restore while it is maximised.
void GtkShell::tell_window_state(bool maximized) {
  if (!view_) return;
  const char* script = maximized ? "window.__lumoraWindowState?.(true); undefined"
                                 : "window.__lumoraWindowState?.(false); undefined";
  webkit_web_view_evaluate_javascript(view_, script, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void GtkShell::on_destroy(GtkWidget*, gpointer self) {
  guarded("the window's end", nullptr, [self] {
    auto* shell = static_cast<GtkShell*>(self);
    if (shell->server_) shell->server_->detach();
    shell->window_ = nullptr;
    shell->view_ = nullptr;
    shell->resize_handles_.clear();
  });
  gtk_main_quit();
}

bool GtkShell::window_op(const std::string& op, const std::string& body) {
  if (!window_) return true;
  GtkWindow* window = GTK_WINDOW(window_);
  if (op == "announce") {
    announce(body);
  } else if (op == "minimize") {
    gtk_window_iconify(window);
  } else if (op == "toggle-maximize") {
    if (gtk_window_is_maximized(window)) gtk_window_unmaximize(window); else gtk_window_maximize(window);
  } else if (op == "close") {
    request_close();
  } else if (op == "start-dragging") {
    start_dragging();
  } else if (op == "close-ready") {
    // After this request has been answered: destroying the web view ends the requests it has open.
    if (close_pending_) queue_on_ui([this] { destroy_window(); });
  } else if (op == "close-held") {
    hold_close();
  } else {
    return false;
  }
  return true;
}

void GtkShell::start_dragging() {
  GdkDisplay* display = gtk_widget_get_display(window_);
  GdkSeat* seat = gdk_display_get_default_seat(display);
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer) return;
  GdkModifierType mask{};
  gdk_window_get_device_position(gdk_get_default_root_window(), pointer, nullptr, nullptr, &mask);
  if (!(mask & GDK_BUTTON1_MASK)) return;  // released before the request arrived
  gint x = 0, y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  gtk_window_begin_move_drag(GTK_WINDOW(window_), 1, x, y, GDK_CURRENT_TIME);
}

// The page gets the chance to save before the window goes: it runs its
// close handlers and answers close-ready, or close-held when its words could
// not be saved; a page without the entry point, or one that does not answer
// in time, is closed anyway.
void GtkShell::request_close() {
  if (close_pending_ || !window_) return;
  close_pending_ = true;
  webkit_web_view_evaluate_javascript(
      view_, "window.__lumoraCloseRequested(); undefined", -1, nullptr, nullptr, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer self) {
        guarded("asking the page to close", nullptr, [&] {
          GError* error = nullptr;
          JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
          if (value) g_object_unref(value);
          if (error) {
            g_error_free(error);
            static_cast<GtkShell*>(self)->destroy_window();
          }
        });
      },
      this);
  close_timer_ = g_timeout_add(kCloseGraceMs, +[](gpointer self) -> gboolean {
    guarded("closing the window", nullptr, [self] {
      auto* shell = static_cast<GtkShell*>(self);
      shell->close_timer_ = 0;
      shell->destroy_window();
    });
    return G_SOURCE_REMOVE;
  }, this);
}

// The page could not save and asks the student what to do with the words it
// holds: the window stays, and a later close asks the page again.
void GtkShell::hold_close() {
  if (!close_pending_) return;
  close_pending_ = false;
  if (close_timer_ != 0) g_source_remove(close_timer_);
  close_timer_ = 0;
}

void GtkShell::destroy_window() {
  if (closing_ || !window_) return;
  closing_ = true;
  if (close_timer_ != 0) g_source_remove(close_timer_);
  close_timer_ = 0;
  if (server_) server_->detach();
  gtk_widget_destroy(window_);
}

gboolean GtkShell::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  guarded("closing the window", nullptr, [self] { static_cast<GtkShell*>(self)->request_close(); });
  return TRUE;  // the window goes once the page has saved
}

void GtkShell::on_title(WebKitWebView* view, GParamSpec*, gpointer self) {
  guarded("the window's title", nullptr, [&] {
    auto* shell = static_cast<GtkShell*>(self);
    const char* title = webkit_web_view_get_title(view);
    if (shell->window_ && title && *title) gtk_window_set_title(GTK_WINDOW(shell->window_), title);
  });
}

gboolean GtkShell::on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                    WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  bool decided = false;
  guarded("the navigation policy", nullptr, [&] {
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = webkit_uri_request_get_uri(request);
    // The window only ever shows the app; nothing navigates it elsewhere and
    // it never opens a second window.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && is_app_uri(uri)) {
      webkit_policy_decision_use(decision);
    } else {
      webkit_policy_decision_ignore(decision);
      webkit_web_view_evaluate_javascript(view, kNoteRefusal, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    decided = true;
  });
  // A decision that failed half-way navigates nowhere.
  if (!decided) webkit_policy_decision_ignore(decision);
  return TRUE;
}

void GtkShell::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
  guarded("starting automation", nullptr, [&] {
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, kExecutableName);
    webkit_application_info_set_version(info, kVersionMajor, kVersionMinor, kVersionPatch);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), self);
  });
}

WebKitWebView* GtkShell::on_create_web_view(WebKitAutomationSession*, gpointer self) {
  WebKitWebView* view = nullptr;
  guarded("an automation session", nullptr, [&] { view = static_cast<GtkShell*>(self)->view_; });
  return view;
}

}  // namespace lumora::platform::gtk

namespace lumora::platform {

Result<std::unique_ptr<Shell>> create_shell(int& argc, char**& argv) {
  if (!gtk_init_check(&argc, &argv)) return fail("cannot open the display");
  return std::unique_ptr<Shell>(new gtk::GtkShell());
}

}  // namespace lumora::platform
