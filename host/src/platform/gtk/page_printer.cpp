/*
 * Runs one print at a time through WebKit's print dialog and gives the caller one answer. print()
 * makes a heap Job that the operation's signal handlers share with it. An accepted print is over
 * when the dialog has returned and "finished" has arrived; whichever comes last sends the answer
 * and frees the Job through end(). A cancelled dialog ends the Job at once. The settings from an
 * accepted dialog are kept for the next print.
 */
#include "platform/gtk/page_printer.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/guard.h"

namespace lumora::platform::gtk {

struct PagePrinter::Job {
  Job(PagePrinter* owner, Done answer_with, WebKitPrintOperation* op)
      : printer(owner), done(std::move(answer_with)), operation(op) {}

  PagePrinter* printer;
  Done done;
  WebKitPrintOperation* operation;
  // Taken while the request is still current, because the signals can arrive after print() has
  // returned and guarded() needs to know which request they belong to.
  std::shared_ptr<PendingRequest> request = current_request();
  bool dialog_closed = false;
  bool finished = false;
  bool answered = false;
  std::string error;

  // Clears busy_ before calling done, so that done may itself start the next print.
  void answer(Result<bool> result) {
    if (answered) return;
    answered = true;
    printer->busy_ = false;
    done(std::move(result));
  }
};

PagePrinter::~PagePrinter() {
  if (settings_) g_object_unref(settings_);
  if (page_setup_) g_object_unref(page_setup_);
}

void PagePrinter::print(WebKitWebView* view, GtkWindow* parent, Done done) {
  if (!view) return done(fail("print_page: the window has closed"));
  // A second request while the dialog is up (a key held down) would stack a dialog over it.
  if (busy_) return done(fail_code("print_busy"));
  // Set before the dialog opens, since its nested main loop can bring another print() call in. The
  // early returns above leave it untouched.
  busy_ = true;
  WebKitPrintOperation* operation = webkit_print_operation_new(view);
  if (settings_) webkit_print_operation_set_print_settings(operation, settings_);
  if (page_setup_) webkit_print_operation_set_page_setup(operation, page_setup_);
  auto* job = new Job(this, std::move(done), operation);
  g_signal_connect(operation, "failed", G_CALLBACK(on_failed), job);
  g_signal_connect(operation, "finished", G_CALLBACK(on_finished), job);

  const WebKitPrintOperationResponse response = webkit_print_operation_run_dialog(operation, parent);
  // Until this is set, on_finished only marks the Job, which keeps it alive for the lines below to
  // read.
  job->dialog_closed = true;
  if (response == WEBKIT_PRINT_OPERATION_RESPONSE_CANCEL) {
    job->answer(false);
    return end(job);
  }
  remember(operation);
  // Printing goes on after the dialog; it may already be over.
  if (job->finished) {
    job->answer(job->error.empty() ? Result<bool>(true) : Result<bool>(fail(job->error)));
    end(job);
  }
}

// The getters hand out borrowed pointers, so each object kept needs its own reference. The new one
// is taken before the old is dropped because both may be the same object, given to the operation
// by print().
void PagePrinter::remember(WebKitPrintOperation* operation) {
  if (GtkPrintSettings* settings = webkit_print_operation_get_print_settings(operation)) {
    g_object_ref(settings);
    if (settings_) g_object_unref(settings_);
    settings_ = settings;
  }
  if (GtkPageSetup* setup = webkit_print_operation_get_page_setup(operation)) {
    g_object_ref(setup);
    if (page_setup_) g_object_unref(page_setup_);
    page_setup_ = setup;
  }
}

// Only stores the message: WebKit emits "finished" after "failed", and the answer goes out from
// there or from print().
void PagePrinter::on_failed(WebKitPrintOperation*, GError* error, gpointer data) {
  auto* job = static_cast<Job*>(data);
  guarded("printing the page", job->request, [&] {
    job->error = std::string("print_page: ") + (error && error->message ? error->message : "printing failed");
  });
}

void PagePrinter::on_finished(WebKitPrintOperation*, gpointer data) {
  auto* job = static_cast<Job*>(data);
  guarded("printing the page", job->request, [&] {
    job->finished = true;
    // Still inside the dialog's run: the dialog's answer decides.
    if (!job->dialog_closed) return;
    job->answer(job->error.empty() ? Result<bool>(true) : Result<bool>(fail(job->error)));
    end(job);
  });
}

// Lets the operation go once nothing more can come from it.
void PagePrinter::end(Job* job) {
  // Disconnected first, because WebKit may hold its own reference to the operation, and a later
  // signal would reach a deleted Job.
  g_signal_handlers_disconnect_by_data(job->operation, job);
  g_object_unref(job->operation);
  delete job;
}

}  // namespace lumora::platform::gtk
