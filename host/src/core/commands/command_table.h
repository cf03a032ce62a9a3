#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "commands/args.h"
#include "commands/call.h"

namespace lumora {

// Name → handler. This is the one gate between the page and the host: an
// unknown name is refused, and an exception escaping a handler becomes an
// error string instead of crossing into the web view.
class CommandTable {
 public:
  // A handler answers through `respond`, now or later (from the UI thread).
  using Handler = std::function<void(const Call&, Respond)>;
  // A command that runs to completion on the UI thread with decoded arguments.
  using SyncHandler = std::function<Reply(const Args&)>;

  void add(std::string name, Handler handler);
  void add_sync(std::string name, SyncHandler handler);

  bool contains(const std::string& name) const;
  // Every registered name, sorted.
  std::vector<std::string> names() const;
  void dispatch(const Call& call, Respond respond) const;

 private:
  std::unordered_map<std::string, Handler> handlers_;
};

// A handler with the services it needs bound in front of its own arguments:
// `bound(services, files::save_text)` runs `files::save_text(services, call, respond)`.
template <class Services, class Handler>
auto bound(Services services, Handler handler) {
  return [services = std::move(services), handler](auto&&... args) {
    return handler(services, std::forward<decltype(args)>(args)...);
  };
}

// Runs `call` and waits for its answer; for commands that answer synchronously
// (tests and benchmarks).
Reply dispatch_now(const CommandTable& table, const Call& call);

}  // namespace lumora
