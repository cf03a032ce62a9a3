#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "assets/asset_table.h"
#include "commands/call.h"

// lumora://app/ as any web view serves it: which requests are files, host
// commands or window operations, the gate every POST passes, and the
// answers with their headers. A web view's layer (platform/gtk/) only
// carries requests in and answers out.
namespace lumora::platform::scheme {

inline constexpr std::string_view kOrigin = "lumora://app";
inline constexpr const char* kSecretHeader = "x-lumora-secret";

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

// The headers of an answer: its type, no sniffing, no caching, and the
// content policy where it has one.
std::vector<std::pair<std::string, std::string>> response_headers(const Response& response);

Response text_response(int status, const char* reason, std::string body);
// A command's answer: its JSON (invalid UTF-8 replaced: the page reads it
// with JSON.parse), the bytes it vouches for as they are, or its error.
Response reply_response(Reply reply);
// An embedded interface file, with the content policy.
Response file_response(std::span<const Asset> assets, std::string_view path, const std::string& csp);

// What a request asks for. Headers are keyed in lower case.
struct Route {
  enum class Kind { kFile, kCommand, kWindowOp, kRefused } kind = Kind::kRefused;
  std::string target;  // the file's path, the command's name or the window operation
  Response refusal;    // for kRefused
};
// Custom schemes get no CORS preflight, so a POST is taken only from the
// app's own origin (or none) with this launch's secret.
Route route(std::string_view uri, std::string_view method, const std::map<std::string, std::string>& headers,
            std::string_view secret);

// The call a command's request makes (the secret left out).
Call command_call(const Route& route, std::string body, std::map<std::string, std::string> headers);

}  // namespace lumora::platform::scheme
