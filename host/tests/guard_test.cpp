/*
 * Checks what becomes of an exception thrown by queued work: guarded contains it and, if the work
 * belongs to a request, answers that request in the words the command table uses for a throwing
 * handler. A QueuedTask picks up the request current on its thread when it is made, so work queued
 * by work stays tied to it. The replaced allocation operators serve the last test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <new>
#include <memory>
#include <stdexcept>
#include <string>

#include "commands/command_table.h"
#include "platform/guard.h"
#include "platform/gtk/worker_pool.h"

// Allocations made on this thread while counting is on.
namespace {
thread_local bool counting = false;
thread_local int allocations = 0;
}  // namespace

// Replaces the operator for the whole program. malloc(0) may return null, which would look like a
// failure, so a size of 0 asks for 1 byte.
void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Replaced together with new, because memory from malloc has to go back through free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace lumora::platform {
namespace {

using namespace std::chrono_literals;

// What the command table answers when `thrower` escapes a handler of `name`.
std::string table_answer(const std::string& name, const std::function<void()>& thrower) {
  CommandTable table;
  // Respond is never called here, so the answer can only come from the table's own handling of the
  // exception.
  table.add(name, [thrower](const Call&, Respond) { thrower(); });
  Reply reply = dispatch_now(table, Call{name, "{}", {}});
  EXPECT_FALSE(reply.ok());
  return reply.ok() ? std::string() : reply.error();
}

struct Thrower {
  const char* label;
  std::function<void()> run;
  const char* expected;
};

// The second row throws an int, which carries no message, so its answer ends at "failed".
const Thrower kThrowers[] = {
    {"std::exception", [] { throw std::runtime_error("disk full"); }, "save_text failed: disk full"},
    {"anything else", [] { throw 42; }, "save_text failed"},
};

TEST(Guard, AThrowingWorkerTaskAnswersItsRequestAsTheCommandTableWould) {
  for (const auto& thrower : kThrowers) {
    SCOPED_TRACE(thrower.label);
    std::promise<std::string> answered;
    auto pending = std::make_shared<PendingRequest>(PendingRequest{
        "save_text", [&answered](const std::string& text) { answered.set_value(text); }});
    {
      gtk::WorkerPool workers;
      {
        RequestScope scope(pending);
        workers.run(thrower.run);
      }
    }  // the pool waits for its work
    // Taken after the pool has gone; the promise keeps its value, and the timeout only bounds the
    // wait for an answer that never came.
    auto answer = answered.get_future();
    ASSERT_EQ(answer.wait_for(60s), std::future_status::ready);
    const std::string text = answer.get();
    EXPECT_EQ(text, thrower.expected);
    EXPECT_EQ(text, table_answer("save_text", thrower.run));
  }
}

TEST(Guard, WorkQueuedOutsideARequestIsContainedAndAnswersNothing) {
  QueuedTask task{[] { throw std::runtime_error("late"); }};
  EXPECT_EQ(task.request, nullptr);
  guarded("a test task", task.request, task.body);  // returns instead of terminating
}

TEST(Guard, WorkQueuedByWorkKeepsTheRequest) {
  int answers = 0;
  auto pending =
      std::make_shared<PendingRequest>(PendingRequest{"reveal", [&answers](const std::string&) { ++answers; }});
  QueuedTask outer{[] {}, pending};
  std::unique_ptr<QueuedTask> inner;
  // The inner task is made while the outer one runs, and takes its request from there.
  guarded("outer", outer.request, [&inner] { inner = std::make_unique<QueuedTask>(QueuedTask{[] { throw 1; }}); });
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->request, pending);
  guarded("inner", inner->request, inner->body);
  EXPECT_EQ(answers, 1);
  // The request is current only while guarded runs the body; afterwards the thread has none again.
  EXPECT_EQ(current_request(), nullptr);
}

// A bad_alloc on the way in would unwind into the C frame that called back.
TEST(Guard, EnteringAllocatesNothing) {
  int ran = 0;
  const std::string where = "dialog";
  const double size = 2.5;
  void* dialog = &ran;
  counting = true;
  // The captures take 32 bytes on a 64-bit platform, more than libstdc++'s std::function stores
  // inline, so wrapping the lambda in one would show up as an allocation.
  guarded("a callback", nullptr, [&ran, &where, size, dialog] { ran += dialog && size > 0 && !where.empty(); });
  // Switched off before the assertions, which may allocate themselves.
  counting = false;
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace lumora::platform
