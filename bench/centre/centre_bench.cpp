// centre_call on the loopback, against its floor: a plain libcurl easy
// handle that keeps its connection. And 50 calls in flight while the UI
// thread keeps answering boot.
#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "app/command_registry.h"
#include "app/show_once.h"
#include "centre/centre_call.h"
#include "commands/command_table.h"
#include "httplib_backlog.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

constexpr const char* kAnswer = R"({"id":"a1b2c3","status":"queued","poll_after":1.5})";

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The window's UI thread, reduced to its queue: the bench thread plays it.
class UiLoop {
 public:
  void post(std::function<void()> task) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    ready_.notify_one();
  }
  // Runs posted tasks until `done` holds, waiting at most `tick` between checks.
  void run_until(const std::function<bool()>& done, std::chrono::microseconds tick = 1000us,
                 const std::function<void()>& each_tick = nullptr) {
    while (!done()) {
      std::deque<std::function<void()>> batch;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait_for(lock, tick, [this] { return !tasks_.empty(); });
        batch.swap(tasks_);
      }
      for (auto& task : batch) task();
      if (each_tick) each_tick();
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
};

size_t keep(char* data, size_t size, size_t count, void* sink) {
  static_cast<std::string*>(sink)->append(data, size * count);
  return size * count;
}

// One GET per call on a handle kept between calls, with the same headers
// centre_call sends: the cheapest way libcurl can do this exchange.
class PlainCurl {
 public:
  explicit PlainCurl(const std::string& url) : easy_(curl_easy_init()) {
    headers_ = curl_slist_append(nullptr, "Accept: application/json");
    headers_ = curl_slist_append(headers_, "Authorization: Bearer t0k3n");
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, "LumoraWriter/2.0.0 (linux)");
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &sink_);
  }
  ~PlainCurl() {
    curl_slist_free_all(headers_);
    curl_easy_cleanup(easy_);
  }
  double call() {
    sink_.clear();
    const auto start = Clock::now();
    curl_easy_perform(easy_);
    return micros(Clock::now() - start);
  }

 private:
  CURL* easy_;
  curl_slist* headers_ = nullptr;
  std::string sink_;
};

// When the I/O thread handed the last answer to the UI queue.
std::atomic<Clock::rep> g_handed{0};

struct CommandTime {
  double handed;    // dispatch → CentreAnswer handed to the UI queue
  double answered;  // dispatch → the UI thread has it
};

// Through the command table, from dispatch on the UI thread to the answer
// handed back to it, as the page's call is served.
CommandTime through_command(const lumora::CommandTable& table, UiLoop& ui, const std::string& args) {
  bool answered = false;
  const auto start = Clock::now();
  table.dispatch(lumora::Call{"centre_call", args, {}}, [&](lumora::Reply reply) {
    if (!reply.ok() || reply.value()["status"] != 200) std::fprintf(stderr, "bad answer\n");
    answered = true;
  });
  ui.run_until([&] { return answered; }, 50'000us);
  const auto end = Clock::now();
  return {micros(Clock::time_point(Clock::duration(g_handed.load())) - start), micros(end - start)};
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 11;
  const int per_round = 200;

  const fs::path data = fs::temp_directory_path() / ("lumora-centre-bench-" + std::to_string(::getpid()));
  ::setenv("LUMORA_WRITER_DIR", data.c_str(), 1);
  for (const char* proxy : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) ::unsetenv(proxy);

  httplib::Server server;
  server.new_task_queue = [] { return new httplib::ThreadPool(64); };
  server.set_keep_alive_max_count(1'000'000);
  server.set_tcp_nodelay(true);  // else every answer waits out a delayed ACK
  server.Get("/public/apps/writer/assessments/a1b2c3/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(kAnswer, "application/json");
  });
  server.Get("/public/apps/slow/", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(300ms);
    res.set_content(kAnswer, "application/json");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  lumora::support::widen_backlog(port);
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(1ms);
  const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/public/apps/";

  auto client = lumora::centre::HttpClient::create();
  if (!client) {
    std::fprintf(stderr, "an HTTP client: %s\n", client.error().c_str());
    return 1;
  }
  UiLoop ui;
  lumora::CommandTable table;
  lumora::ShowOnce show([] {});
  lumora::HostServices services;
  services.boot.argv = {"lumora-writer"};
  services.show_main_window = &show;
  services.centre = {client.value().get(), [&ui](std::function<void()> task) {
                       g_handed = Clock::now().time_since_epoch().count();
                       ui.post(std::move(task));
                     }};
  lumora::register_commands(table, services);

  // Round trip, one call of each in turn so both meet the same load; warm-up first.
  const std::string url = base + "writer/assessments/a1b2c3/";
  const std::string args = R"({"method":"GET","url":")" + url + R"(","token":"t0k3n","body":null,"idempotency":null})";
  std::vector<double> plain_medians, handed_medians, answered_medians;
  {
    PlainCurl plain(url);
    for (int i = 0; i < 50; ++i) {
      plain.call();
      through_command(table, ui, args);
    }
    for (int r = 0; r < rounds; ++r) {
      std::vector<double> plain_times, handed_times, answered_times;
      for (int i = 0; i < per_round; ++i) {
        plain_times.push_back(plain.call());
        const CommandTime time = through_command(table, ui, args);
        handed_times.push_back(time.handed);
        answered_times.push_back(time.answered);
      }
      plain_medians.push_back(median(plain_times));
      handed_medians.push_back(median(handed_times));
      answered_medians.push_back(median(answered_times));
    }
  }
  const double plain = median(plain_medians);
  const double handed = median(handed_medians);
  const double answered_ui = median(answered_medians);
  std::printf("round trip (GET, %zu-byte JSON answer, median of %d rounds x %d calls)\n", std::strlen(kAnswer),
              rounds, per_round);
  std::printf("  plain libcurl easy handle, connection kept   %7.1f us\n", plain);
  std::printf("  centre_call, answer handed to the UI queue   %7.1f us   ratio %.2fx (target <= 1.20x)\n", handed,
              handed / plain);
  std::printf("  centre_call, answer on the UI thread         %7.1f us   ratio %.2fx\n", answered_ui,
              answered_ui / plain);

  // 50 in flight against answers that take 300 ms each, while the UI thread
  // keeps answering boot every millisecond.
  constexpr int kInFlight = 50;
  const std::string slow_args = R"({"method":"GET","url":")" + base + R"(slow/","token":null,"body":null,"idempotency":null})";
  int answered = 0, failed = 0;
  double worst_boot = 0, worst_gap = 0;
  int boots = 0;
  const auto start = Clock::now();
  for (int i = 0; i < kInFlight; ++i) {
    table.dispatch(lumora::Call{"centre_call", slow_args, {}}, [&](lumora::Reply reply) {
      ++answered;
      if (!reply.ok()) ++failed;
    });
  }
  auto last_tick = Clock::now();
  ui.run_until([&] { return answered == kInFlight; }, 1000us, [&] {
    const auto now = Clock::now();
    worst_gap = std::max(worst_gap, micros(now - last_tick));
    const auto boot_start = Clock::now();
    lumora::Reply boot = lumora::dispatch_now(table, lumora::Call{"boot", "", {}});
    worst_boot = std::max(worst_boot, micros(Clock::now() - boot_start));
    if (boot.ok()) ++boots;
    last_tick = Clock::now();
  });
  const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("%d calls in flight at once (each answer takes 300 ms)\n", kInFlight);
  std::printf("  all answered in             %7.1f ms (%d failed)\n", wall, failed);
  std::printf("  boot answered meanwhile     %7d times, slowest %.2f ms (target < 16.7 ms, one frame)\n", boots,
              worst_boot / 1000);
  std::printf("  longest UI-loop gap         %7.2f ms\n", worst_gap / 1000);

  client.value().reset();
  server.stop();
  serving.join();
  fs::remove_all(data);
  return 0;
}
