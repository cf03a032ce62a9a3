// The floor for start-up: a bare WebKitGTK window, hidden like the app's,
// loading an empty page from a custom scheme; the page's inline script asks
// the host to show the window, as the app's splash does with app_ready.
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <cstring>

namespace {

// Global because the scheme handler is registered without user data and still has to show the
// window. It is set before the page load starts.
GtkWidget* window = nullptr;

// The green body differs from the dark view background, so startup_bench can tell painted content
// from an empty window.
constexpr const char* kPage =
    "<!doctype html><html><head><meta charset=utf-8></head>"
    "<body style=\"margin:0;background:#00ff00\"><script>"
    "fetch('bare://app/ready',{method:'POST'});"
    "</script></body></html>";

// The stream reads the body in place, with no copy and no free function, so the text must outlive
// the request; both callers pass constants. The two unrefs drop only this function's own
// references.
void respond(WebKitURISchemeRequest* request, const char* body, const char* type) {
  GInputStream* stream = g_memory_input_stream_new_from_data(body, static_cast<gssize>(std::strlen(body)), nullptr);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(std::strlen(body)));
  webkit_uri_scheme_response_set_content_type(response, type);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

void on_request(WebKitURISchemeRequest* request, gpointer) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  if (path && std::strcmp(path, "/ready") == 0) {
    gtk_widget_show_all(window);
    gtk_window_present(GTK_WINDOW(window));
    respond(request, "null", "application/json");
  } else {
    respond(request, kPage, "text/html");
  }
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  WebKitWebContext* context = webkit_web_context_new();
  webkit_web_context_register_uri_scheme(context, "bare", on_request, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "bare");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "bare");
  GtkWidget* view = webkit_web_view_new_with_context(context);
  // GdkRGBA channels run from 0 to 1, so 0x14 becomes 20 / 255, about 0.078. The colour equals
  // kBackground in startup_bench, which waits for the pixel to leave it.
  GdkRGBA background = {0x14 / 255.0, 0x12 / 255.0, 0x10 / 255.0, 1.0};
  webkit_web_view_set_background_color(WEBKIT_WEB_VIEW(view), &background);

  window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // startup_bench finds the window by this exact title.
  gtk_window_set_title(GTK_WINDOW(window), "Lumora Writer");
  gtk_window_set_default_size(GTK_WINDOW(window), 1400, 900);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  // The window is still hidden here; only the page's ready request, served once gtk_main runs,
  // shows it.
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "bare://app/index.html");
  gtk_main();
  return 0;
}
