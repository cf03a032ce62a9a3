/*
 * Decides what a request to the app's scheme asks for and builds the answers. A web view's layer
 * first calls route, which yields a file path, a command name, a window operation or a finished
 * refusal. For a command, command_call makes the call to dispatch and reply_response turns its
 * reply into a response; a file goes through file_response. response_headers then gives the
 * headers for whichever response came out.
 */
#include "scheme/app_scheme.h"

#include <cctype>

namespace lumora::platform::scheme {

namespace {

std::string percent_decode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a '%' with two hex digits after it is decoded, so stoi cannot throw: "a%20b" becomes "a
    // b", while "100%" and "%zz" stay as written.
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

Route refused(int status, const char* reason, const char* text) {
  return Route{Route::Kind::kRefused, {}, text_response(status, reason, text)};
}

}  // namespace

std::vector<std::pair<std::string, std::string>> response_headers(const Response& response) {
  std::vector<std::pair<std::string, std::string>> headers = {
      {"Content-Type", response.media_type}, {"X-Content-Type-Options", "nosniff"}, {"Cache-Control", "no-store"}};
  if (!response.csp.empty()) headers.emplace_back("Content-Security-Policy", response.csp);
  return headers;
}

Response text_response(int status, const char* reason, std::string body) {
  return Response{status, reason, "text/plain; charset=utf-8", std::move(body), {}};
}

Response reply_response(Reply reply) {
  if (!reply.ok()) return text_response(400, "Bad Request", reply.error());
  Json& value = reply.value();
  // The binary value is a vector underneath, so the cast lets its bytes be moved out. The replace
  // handler matters for text: by default dump throws on invalid UTF-8.
  Body body = value.is_binary() ? Body(std::move(static_cast<std::vector<std::uint8_t>&>(value.get_binary())))
                                : Body(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return Response{200, "OK", "application/json", std::move(body), {}};
}

Response file_response(std::span<const Asset> assets, std::string_view path, const std::string& csp) {
  const Asset* asset = find_asset(assets, path);
  if (!asset) return text_response(404, "Not Found", "not found");
  auto bytes = decompress(*asset);
  if (!bytes) return text_response(500, "Internal Server Error", bytes.error());
  return Response{200, "OK", std::string(asset->media_type), std::move(bytes).value(), csp};
}

Route route(std::string_view uri, std::string_view method, const std::map<std::string, std::string>& headers,
            std::string_view secret) {
  if (uri.substr(0, kOrigin.size()) != kOrigin || (uri.size() > kOrigin.size() && uri[kOrigin.size()] != '/')) {
    return refused(404, "Not Found", "not found");
  }
  std::string path(uri.substr(kOrigin.size()));
  if (path.empty()) path = "/";
  // Files need neither secret nor origin. The path is handed on undecoded, and whether it exists
  // is settled later by file_response.
  if (method == "GET" || method == "HEAD") return Route{Route::Kind::kFile, path, {}};
  if (method != "POST") return refused(405, "Method Not Allowed", "method not allowed");

  auto origin = headers.find("origin");
  const bool own_origin =
      origin == headers.end() || origin->second == kOrigin || origin->second == std::string(kOrigin) + "/";
  auto given = headers.find(kSecretHeader);
  // Checked before the path is looked at, so a POST without the secret gets 403 whether or not its
  // target exists. An empty secret on the host's side refuses every POST instead of matching an
  // empty header.
  if (!own_origin || given == headers.end() || secret.empty() || given->second != secret) {
    return refused(403, "Forbidden", "forbidden");
  }
  if (path.rfind("/window/", 0) == 0) return Route{Route::Kind::kWindowOp, path.substr(8), {}};
  // "/ipc/a%20b" gives the command "a b"; the name of a window operation is not decoded.
  if (path.rfind("/ipc/", 0) == 0) return Route{Route::Kind::kCommand, percent_decode(path.substr(5)), {}};
  return refused(404, "Not Found", "not found");
}

Call command_call(const Route& route, std::string body, std::map<std::string, std::string> headers) {
  headers.erase(kSecretHeader);
  return Call{route.target, std::move(body), std::move(headers)};
}

}  // namespace lumora::platform::scheme
