#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace lumora::platform {

// A request from the page still waiting for its answer. Work queued while the
// request's command runs carries it along, so work that throws later still
// answers the page instead of leaving it waiting.
struct PendingRequest {
  std::string command;
  // Answers the request with an error text, once; callable from any thread.
  std::function<void(const std::string& text)> fail;
};

// The request whose work runs on this thread now, or null.
std::shared_ptr<PendingRequest> current_request();

// Work handed to GLib, with the request that was current when it was queued.
struct QueuedTask {
  std::function<void()> body;
  std::shared_ptr<PendingRequest> request = current_request();
};

// Makes `request` the current one for the lifetime of this object.
class RequestScope {
 public:
  explicit RequestScope(std::shared_ptr<PendingRequest> request);
  ~RequestScope();
  RequestScope(const RequestScope&) = delete;
  RequestScope& operator=(const RequestScope&) = delete;

 private:
  std::shared_ptr<PendingRequest> previous_;
};

// Runs `run(body)` as guarded() describes.
void guarded_run(const char* where, const std::shared_ptr<PendingRequest>& request, void (*run)(void*),
                 void* body) noexcept;

// The one way C++ is entered from a GLib callback: runs `body` with `request`
// current and lets nothing thrown unwind into C frames. An escaped exception
// is logged with `where` and answers `request` with the same text the command
// table gives an exception escaping a handler. `body` is called where it is,
// never copied, so entering allocates nothing that could throw first.
template <class Body>
void guarded(const char* where, const std::shared_ptr<PendingRequest>& request, Body&& body) noexcept {
  using Callable = std::remove_reference_t<Body>;
  guarded_run(where, request, [](void* callable) { (*static_cast<Callable*>(callable))(); },
              const_cast<void*>(static_cast<const void*>(std::addressof(body))));
}

}  // namespace lumora::platform
