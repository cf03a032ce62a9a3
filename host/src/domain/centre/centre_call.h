#pragma once

#include <functional>
#include <optional>
#include <string>

#include "centre/http_client.h"
#include "commands/args.h"
#include "commands/call.h"

namespace lumora::centre {

inline constexpr const char* kAuthorizationScheme = "Bearer";

// The arguments of one centre_call.
struct CentreRequest {
  std::string method;
  std::string url;
  std::optional<std::string> token;
  std::optional<std::string> body;  // compact JSON text; nothing for null
  std::optional<std::string> idempotency;
};

Result<CentreRequest> centre_request(const Args& args);

// The CentreAnswer {status, body}: the body parsed as JSON when it is exactly
// one JSON value, else null.
Json centre_answer(const HttpAnswer& answer);

// Checks the URL and the method, then sends the exchange on the shared
// client. `done` runs once, on the client's I/O thread (at once, on the
// caller's thread, for a refused URL or method), with the CentreAnswer or one
// of "bad_url", "insecure_url", "bad_method", "timeout", "network".
void centre_call(HttpClient& client, const CentreRequest& request, std::function<void(Reply)> done);

// What the centre_call command needs: the shared client, and the UI thread
// the answers are handed back to. The client must outlive the command table.
struct CentreServices {
  HttpClient* client = nullptr;
  std::function<void(std::function<void()>)> post_to_ui;
};

// The command centre_call.
void call(const CentreServices& services, const Call& call, Respond respond);

}  // namespace lumora::centre
