/*
 * Keeps one current request per thread and runs callbacks under it, turning whatever they throw
 * into a log line and a failure answer. A RequestScope puts the previous request back even when
 * the body throws.
 */
#include "platform/guard.h"

#include <cstdio>
#include <exception>

#include "base/escaped.h"

namespace lumora::platform {

namespace {
thread_local std::shared_ptr<PendingRequest> current;
}

std::shared_ptr<PendingRequest> current_request() { return current; }

// The old request is kept, so scopes can nest.
RequestScope::RequestScope(std::shared_ptr<PendingRequest> request) : previous_(std::move(current)) {
  current = std::move(request);
}

RequestScope::~RequestScope() { current = std::move(previous_); }

void guarded_run(const char* where, const std::shared_ptr<PendingRequest>& request, void (*run)(void*),
                 void* body) noexcept {
  try {
    RequestScope scope(request);
    run(body);
    return;
  } catch (...) {
    // Building the text or calling fail can throw too, which would end the program in this
    // noexcept function.
    try {
      const std::string text = escaped_failure(request ? request->command : std::string(where),
                                               std::current_exception());
      std::fprintf(stderr, "Lumora Writer: %s: %s\n", where, text.c_str());
      if (request && request->fail) request->fail(text);
    } catch (...) {
      std::fprintf(stderr, "Lumora Writer: %s: an error could not be reported\n", where);
    }
  }
}

}  // namespace lumora::platform
