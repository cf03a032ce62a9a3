#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/identity.h"
#include "base/result.h"

namespace lumora::centre {

struct HttpSettings {
  std::chrono::milliseconds connect_timeout{12'000};
  std::chrono::milliseconds total_timeout{40'000};
  std::string user_agent = lumora::user_agent();
  // PEM certificates trusted for TLS; the compiled-in Mozilla roots unless a
  // test brings its own. The system's store is never read.
  std::string_view trusted_roots;
};

struct HttpRequest {
  std::string method;  // "GET" or "POST"
  std::string url;     // absolute http or https
  std::vector<std::pair<std::string, std::string>> headers;
  std::optional<std::string> body;
  // Never through a proxy, whatever the environment names: loopback centres.
  bool direct = false;
};

struct HttpAnswer {
  long status = 0;
  std::string content_type;
  std::string body;
};

// The shared client (the application's `Http` state). One I/O thread drives
// a curl multi handle, so any number of exchanges run at once over one
// connection pool and no caller ever waits on the network.
class HttpClient {
 public:
  // Runs on the client's I/O thread; the error is "timeout" (no connection
  // within the connect time-out, or no answer head within the total one) or
  // "network" (anything else, including the time-out while reading the body).
  using Done = std::function<void(Result<HttpAnswer>)>;

  static Result<std::unique_ptr<HttpClient>> create(HttpSettings settings = {});
  // Stops the I/O thread; exchanges still in flight are dropped unanswered.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Thread-safe.
  void send(HttpRequest request, Done done);

  struct State;

 private:
  explicit HttpClient(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace lumora::centre
