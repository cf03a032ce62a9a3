/*
 * Keeps handlers by name and runs them so that a caller gets at most one answer per call. dispatch
 * refuses names it does not find and wraps the caller's callback before the handler sees it;
 * add_sync builds on add, and dispatch_now on dispatch.
 */
#include "commands/command_table.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

#include "base/escaped.h"

namespace lumora {

void CommandTable::add(std::string name, Handler handler) {
  // A second handler under the same name replaces the first.
  handlers_[std::move(name)] = std::move(handler);
}

void CommandTable::add_sync(std::string name, SyncHandler handler) {
  add(std::move(name), [handler = std::move(handler)](const Call& call, Respond respond) {
    auto args = Args::parse(call);
    if (!args) return respond(args.failure());
    respond(handler(args.value()));
  });
}

bool CommandTable::contains(const std::string& name) const { return handlers_.count(name) > 0; }

std::vector<std::string> CommandTable::names() const {
  std::vector<std::string> out;
  out.reserve(handlers_.size());
  for (const auto& entry : handlers_) out.push_back(entry.first);
  std::sort(out.begin(), out.end());
  return out;
}

void CommandTable::dispatch(const Call& call, Respond respond) const {
  auto it = handlers_.find(call.name);
  if (it == handlers_.end()) {
    respond(fail("unknown command " + call.name));
    return;
  }
  // Guard against a handler both answering and then throwing.
  auto answered = std::make_shared<bool>(false);
  // Copies of a std::function copy its captures, so the flag sits behind a shared pointer: a copy
  // kept for later still sees that an answer went out.
  Respond once = [answered, respond](Reply reply) {
    if (*answered) return;
    *answered = true;
    respond(std::move(reply));
  };
  try {
    it->second(call, once);
  } catch (...) {
    once(fail(escaped_failure(call.name, std::current_exception())));
  }
}

Reply dispatch_now(const CommandTable& table, const Call& call) {
  std::optional<Reply> answer;
  table.dispatch(call, [&answer](Reply reply) { answer.emplace(std::move(reply)); });
  if (!answer) return fail(call.name + " did not answer synchronously");
  return std::move(*answer);
}

}  // namespace lumora
