#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <webkit2/webkit2.h>

#include "commands/call.h"
#include "scheme/app_scheme.h"

namespace lumora::platform::gtk {

// Serves lumora://app/ through WebKitGTK: what each request is and how it is
// answered is scheme::route and its answers (platform/scheme/app_scheme.h);
// this carries requests in and answers out.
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
  void serve_command(WebKitURISchemeRequest* request, const scheme::Route& route,
                     std::map<std::string, std::string> headers);

  Dispatch dispatch_;
  std::string csp_;
  std::string secret_;
  WindowOp window_op_;
  std::shared_ptr<bool> attached_ = std::make_shared<bool>(true);
};

}  // namespace lumora::platform::gtk
