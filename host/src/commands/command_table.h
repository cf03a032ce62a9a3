#pragma once

#include <functional>
#include <string>
#include <unordered_map>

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
  void dispatch(const Call& call, Respond respond) const;

 private:
  std::unordered_map<std::string, Handler> handlers_;
};

// Runs `call` and waits for its answer; for commands that answer synchronously
// (tests and benchmarks).
Reply dispatch_now(const CommandTable& table, const Call& call);

}  // namespace lumora
