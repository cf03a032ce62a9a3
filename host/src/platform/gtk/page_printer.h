#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>

#include "base/result.h"

namespace lumora::platform::gtk {

// Prints a web view's page through the system print dialog, as the page's print style lays it out. The printer, paper
// and other choices the student made are offered again at the next print of the run.
class PagePrinter {
 public:
  using Done = std::function<void(Result<bool>)>;

  PagePrinter() = default;
  ~PagePrinter();
  PagePrinter(const PagePrinter&) = delete;
  PagePrinter& operator=(const PagePrinter&) = delete;

  // Runs the dialog (a main loop of its own) over `parent`; `done` gets true once the page has gone to the printer,
  // false when the dialog was cancelled, or why it failed. One print at a time.
  void print(WebKitWebView* view, GtkWindow* parent, Done done);

 private:
  struct Job;
  static void on_failed(WebKitPrintOperation*, GError* error, gpointer job);
  static void on_finished(WebKitPrintOperation*, gpointer job);
  void remember(WebKitPrintOperation* operation);
  static void end(Job* job);

  GtkPrintSettings* settings_ = nullptr;
  GtkPageSetup* page_setup_ = nullptr;
  bool busy_ = false;
};

}  // namespace lumora::platform::gtk
