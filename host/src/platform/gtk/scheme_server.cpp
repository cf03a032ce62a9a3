/*
 * Answers the page's requests to the lumora scheme. on_request passes each one to handle(), which
 * lowercases the header names and lets scheme::route choose between a refusal, an embedded file, a
 * window operation and a command. The first three are answered before handle() returns, while a
 * command may answer later and so holds a reference to its request. Replies go out through
 * finish(), and the shared attached_ flag tells late answers whether the web view is still there.
 */
#include "platform/gtk/scheme_server.h"

#include <libsoup/soup.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "assets/asset_table.h"
#include "scheme/app_scheme.h"
#include "platform/guard.h"
#include "platform/gtk/start_trace.h"
#include "platform/gtk/ui_tasks.h"

namespace lumora::platform::gtk {

namespace {

using scheme::Body;
using scheme::Response;
using scheme::text_response;

void finish(WebKitURISchemeRequest* request, Response response) {
  // The body moves to the heap before its address is taken: a short std::string keeps its
  // characters inside the object, so a pointer taken before the move would point at the wrong
  // place. The GBytes owns it from here and deletes it when its last reference goes, which can be
  // after this function returns.
  auto* owned = new Body(std::move(response.body));
  auto [data, size] = std::visit([](auto& b) { return std::pair<const void*, size_t>(b.data(), b.size()); }, *owned);
  GBytes* bytes = g_bytes_new_with_free_func(data, size, [](gpointer p) { delete static_cast<Body*>(p); }, owned);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* reply =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(reply, static_cast<guint>(response.status),
                                        response.reason.c_str());
  webkit_uri_scheme_response_set_content_type(reply, response.media_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // The body has been moved out of response by now; only its other fields still hold their values.
  for (const auto& [name, value] : scheme::response_headers(response)) {
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  }
  webkit_uri_scheme_response_set_http_headers(reply, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, reply);
  // These drop only this function's own references; WebKit holds its own for as long as it is
  // still sending.
  g_object_unref(reply);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// Reads the whole body into a string with spare room at the end, so the JSON
// parser can work on it in place.
std::string read_body(WebKitURISchemeRequest* request, const std::map<std::string, std::string>& headers) {
  constexpr size_t kSpare = 64;
  std::string body;
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (!stream) return body;
  // Reserving up front avoids regrowing: a content-length of 1000 reserves at least 1064, so 64
  // bytes are still spare after reading. Without the header the string simply grows as it is read.
  if (auto length = headers.find("content-length"); length != headers.end()) {
    body.reserve(std::strtoull(length->second.c_str(), nullptr, 10) + kSpare);
  }
  char buffer[1 << 16];
  for (;;) {
    gssize n = g_input_stream_read(stream, buffer, sizeof buffer, nullptr, nullptr);
    // Zero is the end of the stream and a negative count is an error; both stop the loop and keep
    // what has been read.
    if (n <= 0) break;
    body.append(buffer, static_cast<size_t>(n));
  }
  g_object_unref(stream);
  // Covers a string that grew by itself: 65536 bytes in a capacity of 65540 leave 4 spare, so at
  // least 65600 is reserved. Callers should move the result on, since a copy need not keep the
  // spare room.
  if (body.capacity() - body.size() < kSpare) body.reserve(body.size() + kSpare);
  return body;
}

}  // namespace

SchemeServer::SchemeServer(Dispatch dispatch, std::string csp, std::string secret,
                           WindowOp window_op)
    : dispatch_(std::move(dispatch)), csp_(std::move(csp)), secret_(std::move(secret)),
      window_op_(std::move(window_op)) {}

void SchemeServer::attach(WebKitWebContext* context) {
  // The context gets a bare pointer to this server and no destroy callback, so the server must
  // outlive the requests it can be sent.
  webkit_web_context_register_uri_scheme(context, "lumora", &SchemeServer::on_request, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "lumora");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "lumora");
}

// Pending answers carry their own copy of attached_, so they see the change without touching the
// server.
void SchemeServer::detach() { *attached_ = false; }

void SchemeServer::on_request(WebKitURISchemeRequest* request, gpointer self) {
  // WebKit calls this from C code, which a C++ exception must not unwind through. There is no
  // pending request yet, hence the nullptr.
  guarded("the lumora scheme", nullptr, [&] { static_cast<SchemeServer*>(self)->handle(request); });
}

void SchemeServer::handle(WebKitURISchemeRequest* request) {
  const std::string uri = webkit_uri_scheme_request_get_uri(request);
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  std::map<std::string, std::string> headers;
  if (SoupMessageHeaders* raw_headers = webkit_uri_scheme_request_get_http_headers(request)) {
    // Header names ignore case, so "Content-Length" is stored as "content-length" for the lookups
    // to find. If a name comes twice, the last value stays.
    soup_message_headers_foreach(
        raw_headers,
        [](const char* name, const char* value, gpointer out) {
          std::string key = name;
          std::transform(key.begin(), key.end(), key.begin(), ::tolower);
          (*static_cast<std::map<std::string, std::string>*>(out))[key] = value;
        },
        &headers);
  }
  const scheme::Route route = scheme::route(uri, method ? method : "GET", headers, secret_);
  switch (route.kind) {
    case scheme::Route::Kind::kRefused:
      return finish(request, route.refusal);
    case scheme::Route::Kind::kFile:
      finish(request, scheme::file_response(embedded_assets(), route.target, csp_));
      return trace_start("served", route.target);
    case scheme::Route::Kind::kWindowOp: {
      const bool known = window_op_(route.target, read_body(request, headers));
      // An operation that closes the window leaves it for a later turn, so the
      // request is still there to answer now.
      return finish(request, known ? Response{200, "OK", "application/json", "null", {}}
                                   : text_response(404, "Not Found", "unknown window operation"));
    }
    case scheme::Route::Kind::kCommand:
      return serve_command(request, route, std::move(headers));
  }
}

void SchemeServer::serve_command(WebKitURISchemeRequest* request, const scheme::Route& route,
                                 std::map<std::string, std::string> headers) {
  trace_start("command", route.target);
  std::string body = read_body(request, headers);
  Call call = scheme::command_call(route, std::move(body), std::move(headers));
  // The command may answer after this function has returned, so the request needs a reference of
  // its own. The first call of answer releases it, on either path.
  g_object_ref(request);
  // Answered once, on the UI thread: by the command, or by the guard when
  // the command's later work throws.
  auto answered = std::make_shared<bool>(false);
  // The flag is shared because this lambda gets copied, and a plain captured bool would be
  // separate in each copy. If a command answers and then throws, the second call sees true and
  // returns, so the request is neither finished nor released twice.
  Respond answer = [request, answered, attached = attached_, name = call.name](Reply reply) {
    if (*answered) return;
    *answered = true;
    trace_start("answered", name);
    if (!*attached) {
      // The page that asked is gone with its web view; WebKit has let the request go.
      g_object_unref(request);
      return;
    }
    finish(request, scheme::reply_response(std::move(reply)));
    g_object_unref(request);
  };
  // Failures are queued to the UI thread because they may be reported from another one, and the
  // answered flag has no lock.
  auto pending = std::make_shared<PendingRequest>(PendingRequest{
      call.name, [answer](const std::string& text) { queue_on_ui([answer, text] { answer(fail(text)); }); }});
  // Must be in place before dispatch_ runs, so that work started there can pick the request up
  // with current_request(), as a print Job does.
  RequestScope scope(pending);
  dispatch_(call, answer);
}

}  // namespace lumora::platform::gtk
