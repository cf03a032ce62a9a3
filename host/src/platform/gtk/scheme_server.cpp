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
#include "assets/content_policy.h"
#include "platform/guard.h"
#include "platform/gtk/start_trace.h"
#include "platform/gtk/ui_tasks.h"

namespace lumora::platform::gtk {

namespace {

constexpr std::string_view kPrefix = "lumora://app";
constexpr const char* kSecretHeader = "x-lumora-secret";

// Text, or bytes a command answered (kept as they are, not copied: a library
// can be 25 MiB).
using Body = std::variant<std::string, std::vector<std::uint8_t>>;

struct Response {
  int status = 200;
  std::string reason = "OK";
  std::string media_type;
  Body body;
  std::string csp;
};

void finish(WebKitURISchemeRequest* request, Response response) {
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
  soup_message_headers_append(headers, "Content-Type", response.media_type.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  if (!response.csp.empty()) {
    soup_message_headers_append(headers, "Content-Security-Policy", response.csp.c_str());
  }
  webkit_uri_scheme_response_set_http_headers(reply, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, reply);
  g_object_unref(reply);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

Response text_response(int status, const char* reason, std::string body) {
  return Response{status, reason, "text/plain; charset=utf-8", std::move(body), {}};
}

// Reads the whole body into a string with spare room at the end, so the JSON
// parser can work on it in place.
std::string read_body(WebKitURISchemeRequest* request, const std::map<std::string, std::string>& headers) {
  constexpr size_t kSpare = 64;
  std::string body;
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (!stream) return body;
  if (auto length = headers.find("content-length"); length != headers.end()) {
    body.reserve(std::strtoull(length->second.c_str(), nullptr, 10) + kSpare);
  }
  char buffer[1 << 16];
  for (;;) {
    gssize n = g_input_stream_read(stream, buffer, sizeof buffer, nullptr, nullptr);
    if (n <= 0) break;
    body.append(buffer, static_cast<size_t>(n));
  }
  g_object_unref(stream);
  if (body.capacity() - body.size() < kSpare) body.reserve(body.size() + kSpare);
  return body;
}

std::string percent_decode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && isxdigit(text[i + 1]) && isxdigit(text[i + 2])) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

SchemeServer::SchemeServer(Dispatch dispatch, std::string csp, std::string secret,
                           WindowOp window_op)
    : dispatch_(std::move(dispatch)), csp_(std::move(csp)), secret_(std::move(secret)),
      window_op_(std::move(window_op)) {}

void SchemeServer::attach(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, "lumora", &SchemeServer::on_request, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "lumora");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "lumora");
}

void SchemeServer::detach() { *attached_ = false; }

void SchemeServer::on_request(WebKitURISchemeRequest* request, gpointer self) {
  guarded("the lumora scheme", nullptr, [&] { static_cast<SchemeServer*>(self)->handle(request); });
}

void SchemeServer::handle(WebKitURISchemeRequest* request) {
  const std::string uri = webkit_uri_scheme_request_get_uri(request);
  if (uri.compare(0, kPrefix.size(), kPrefix) != 0 ||
      (uri.size() > kPrefix.size() && uri[kPrefix.size()] != '/')) {
    return finish(request, text_response(404, "Not Found", "not found"));
  }
  std::string path = uri.substr(kPrefix.size());
  if (path.empty()) path = "/";
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  if (method && std::string_view(method) == "POST") return serve_post(request, path);
  if (method && std::string_view(method) != "GET" && std::string_view(method) != "HEAD") {
    return finish(request, text_response(405, "Method Not Allowed", "method not allowed"));
  }
  serve_file(request, path);
}

void SchemeServer::serve_file(WebKitURISchemeRequest* request, const std::string& path) {
  const Asset* asset = find_asset(embedded_assets(), path);
  if (!asset) return finish(request, text_response(404, "Not Found", "not found"));
  auto bytes = decompress(*asset);
  if (!bytes) return finish(request, text_response(500, "Internal Server Error", bytes.error()));
  finish(request, Response{200, "OK", std::string(asset->media_type), std::move(bytes).value(), csp_});
  trace_start("served", path);
}

void SchemeServer::serve_post(WebKitURISchemeRequest* request, const std::string& path) {
  SoupMessageHeaders* raw_headers = webkit_uri_scheme_request_get_http_headers(request);
  std::map<std::string, std::string> headers;
  if (raw_headers) {
    soup_message_headers_foreach(
        raw_headers,
        [](const char* name, const char* value, gpointer out) {
          std::string key = name;
          std::transform(key.begin(), key.end(), key.begin(), ::tolower);
          (*static_cast<std::map<std::string, std::string>*>(out))[key] = value;
        },
        &headers);
  }
  // Custom schemes get no CORS preflight, so the caller is checked here.
  auto origin = headers.find("origin");
  const bool own_origin =
      origin == headers.end() || origin->second == kPrefix || origin->second == std::string(kPrefix) + "/";
  auto secret = headers.find(kSecretHeader);
  if (!own_origin || secret == headers.end() || secret->second != secret_) {
    return finish(request, text_response(403, "Forbidden", "forbidden"));
  }

  if (path.rfind("/window/", 0) == 0) {
    const bool known = window_op_(path.substr(8), read_body(request, headers));
    // An operation that closes the window leaves it for a later turn, so the
    // request is still there to answer now.
    return finish(request, known ? Response{200, "OK", "application/json", "null", {}}
                                 : text_response(404, "Not Found", "unknown window operation"));
  }
  if (path.rfind("/ipc/", 0) != 0) return finish(request, text_response(404, "Not Found", "not found"));
  trace_start("command", path.substr(5));

  headers.erase(kSecretHeader);
  std::string body = read_body(request, headers);
  Call call{percent_decode(path.substr(5)), std::move(body), std::move(headers)};
  g_object_ref(request);
  // Answered once, on the UI thread: by the command, or by the guard when
  // the command's later work throws.
  auto answered = std::make_shared<bool>(false);
  Respond answer = [request, answered, attached = attached_, name = call.name](Reply reply) {
    if (*answered) return;
    *answered = true;
    trace_start("answered", name);
    if (!*attached) {
      // The page that asked is gone with its web view; WebKit has let the request go.
      g_object_unref(request);
      return;
    }
    if (reply.ok()) {
      // Replies are JSON text read with JSON.parse; invalid UTF-8 never escapes.
      // Bytes a command vouches for go as they are.
      Json& value = reply.value();
      Body body = value.is_binary()
                      ? Body(std::move(static_cast<std::vector<std::uint8_t>&>(value.get_binary())))
                      : Body(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
      finish(request, Response{200, "OK", "application/json", std::move(body), {}});
    } else {
      finish(request, text_response(400, "Bad Request", reply.error()));
    }
    g_object_unref(request);
  };
  auto pending = std::make_shared<PendingRequest>(PendingRequest{
      call.name, [answer](const std::string& text) { queue_on_ui([answer, text] { answer(fail(text)); }); }});
  RequestScope scope(pending);
  dispatch_(call, answer);
}

}  // namespace lumora::platform::gtk
