#pragma once

#include <functional>
#include <memory>
#include <string>

#include <webkit2/webkit2.h>

#include "commands/call.h"

namespace lumora::platform::gtk {

// Serves lumora://app/: the compiled-in interface files on GET, host commands
// on POST /ipc/<name> and window operations on POST /window/<op>. A POST is
// accepted only from the app's own origin and with the per-launch secret.
class SchemeServer {
 public:
  // A window operation by name, with the request's body (the text of an announcement).
  using WindowOp = std::function<bool(const std::string& op, const std::string& body)>;
  using Dispatch = std::function<void(const Call&, Respond)>;

  SchemeServer(Dispatch dispatch, std::string csp, std::string secret, WindowOp window_op);

  // Registers the scheme on `context` (secure, CORS-enabled for fetch).
  void attach(WebKitWebContext* context);

  // The web view is going: its requests die with it, so answers that come
  // later (a save finishing after the close) are dropped instead of finished.
  void detach();

 private:
  static void on_request(WebKitURISchemeRequest* request, gpointer self);
  void handle(WebKitURISchemeRequest* request);
  void serve_file(WebKitURISchemeRequest* request, const std::string& path);
  void serve_post(WebKitURISchemeRequest* request, const std::string& path);

  Dispatch dispatch_;
  std::string csp_;
  std::string secret_;
  WindowOp window_op_;
  std::shared_ptr<bool> attached_ = std::make_shared<bool>(true);
};

}  // namespace lumora::platform::gtk
