#include "centre/http_client.h"

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "centre/trusted_roots.h"

namespace lumora::centre {

namespace {

constexpr size_t kIdleHandles = 16;

// One exchange while it runs; owned by the I/O thread once queued.
struct Transfer {
  HttpRequest request;
  HttpClient::Done done;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  bool head_done = false;  // the final (non-1xx) answer head has arrived

  ~Transfer() {
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }
};

size_t on_body(char* data, size_t size, size_t count, void* user) {
  static_cast<Transfer*>(user)->body.append(data, size * count);
  return size * count;
}

// The blank line closes a head; 1xx heads (100 Continue) come before the real one.
size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::string_view line(data, size * count);
  if (line == "\r\n" || line == "\n") {
    long status = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 200) transfer->head_done = true;
  }
  return size * count;
}

}  // namespace

struct HttpClient::State {
  HttpSettings settings;
  CURLM* multi = nullptr;
  std::mutex mutex;  // guards `queued`, `stopping` and `resting` only
  std::deque<std::unique_ptr<Transfer>> queued;
  bool stopping = false;
  // With nothing in flight there is no socket to watch, so the I/O thread
  // rests on `wake` instead of in curl_multi_poll: a futex wakes it sooner
  // than curl's wakeup socket (a write, then two reads to drain it), and an
  // idle client no longer wakes once a second.
  bool resting = false;
  std::condition_variable wake;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;  // I/O thread only
  std::vector<CURL*> idle;  // finished handles kept for reuse (their buffers stay allocated)
  std::thread io;

  ~State() {
    for (CURL* easy : idle) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
  }

  void share_options(CURL* easy) const;
  Status start(Transfer& transfer);
  void finish(CURL* easy, CURLcode code);
  void run();
};

// The options every exchange shares. An idle handle already has them, set
// when its last exchange was done, so a call waits only for its own.
void HttpClient::State::share_options(CURL* easy) const {
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connect_timeout.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.total_timeout.count()));
  curl_easy_setopt(easy, CURLOPT_USERAGENT, settings.user_agent.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, on_header);

  // Trust only the roots we carry, never curl's compiled-in CA file or folder,
  // for the server and for an https proxy alike.
  curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(easy, CURLOPT_PROXY_CAINFO, nullptr);
  curl_easy_setopt(easy, CURLOPT_PROXY_CAPATH, nullptr);
}

Status HttpClient::State::start(Transfer& t) {
  Transfer* transfer = &t;
  CURL* easy = nullptr;
  if (!idle.empty()) {
    easy = idle.back();
    idle.pop_back();
  } else {
    easy = curl_easy_init();
    if (easy) share_options(easy);
  }
  if (!easy) return fail_code("network");
  transfer->easy = easy;
  const HttpRequest& request = transfer->request;

  for (const auto& [name, value] : request.headers) {
    transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
  }
  // curl's own additions that the centre should not see: a form Content-Type
  // on a bodiless POST, and the Expect: 100-continue pause on large bodies.
  if (!request.body) transfer->headers = curl_slist_append(transfer->headers, "Content-Type:");
  transfer->headers = curl_slist_append(transfer->headers, "Expect:");

  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer);

  // curl copies the roots into every new transfer, so plain http (loopback
  // only) goes without them.
  if (request.url.rfind("https:", 0) == 0) {
    curl_blob roots{const_cast<char*>(settings.trusted_roots.data()), settings.trusted_roots.size(),
                    CURL_BLOB_NOCOPY};
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &roots);
    curl_easy_setopt(easy, CURLOPT_PROXY_CAINFO_BLOB, &roots);
  }

  // curl reads the proxy variables itself (https_proxy, all_proxy, no_proxy,
  // in either case). Plain http only ever goes to this machine, and a token
  // for this machine's own server must never cross a proxy: the rewrite to
  // 127.0.0.1 would defeat a no_proxy naming localhost. An empty proxy turns
  // the variables off.
  if (request.direct) curl_easy_setopt(easy, CURLOPT_PROXY, "");

  if (request.method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  if (request.body || request.method == "POST") {
    const std::string& body = request.body ? *request.body : std::string();
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body ? request.body->c_str() : "");
    if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) return fail_code("network");
  return Ok{};
}

void HttpClient::State::finish(CURL* easy, CURLcode code) {
  auto it = active.find(easy);
  if (it == active.end()) return;
  std::unique_ptr<Transfer> transfer = std::move(it->second);
  active.erase(it);

  Result<HttpAnswer> outcome = fail_code("network");
  if (code == CURLE_OPERATION_TIMEDOUT && !transfer->head_done) {
    outcome = fail_code("timeout");
  } else if (code == CURLE_OK) {
    HttpAnswer answer;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answer.status);
    char* type = nullptr;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type);
    if (type) answer.content_type = type;
    answer.body = std::move(transfer->body);
    outcome = std::move(answer);
  }

  transfer->done(std::move(outcome));

  // The handle outlives its transfer: its options are reset, its buffers
  // kept. Tidied after the answer is on its way, which need not wait for it.
  curl_multi_remove_handle(multi, easy);
  transfer->easy = nullptr;
  if (idle.size() < kIdleHandles) {
    curl_easy_reset(easy);
    share_options(easy);
    idle.push_back(easy);
  } else {
    curl_easy_cleanup(easy);
  }
}

void HttpClient::State::run() {
  for (;;) {
    std::deque<std::unique_ptr<Transfer>> fresh;
    {
      std::unique_lock<std::mutex> lock(mutex);
      if (active.empty()) {
        resting = true;
        wake.wait(lock, [this] { return stopping || !queued.empty(); });
        resting = false;
      }
      if (stopping) break;
      fresh.swap(queued);
    }
    for (auto& transfer : fresh) {
      if (start(*transfer)) {
        CURL* easy = transfer->easy;
        active.emplace(easy, std::move(transfer));
      } else {
        transfer->done(fail_code("network"));
      }
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      finish(message->easy_handle, message->data.result);
    }
    if (!active.empty()) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }

  // Dropped unanswered: whoever would hear the answer is going away too.
  for (auto& [easy, transfer] : active) curl_multi_remove_handle(multi, easy);
  active.clear();
}

HttpClient::HttpClient(std::unique_ptr<State> state) : state_(std::move(state)) {}

Result<std::unique_ptr<HttpClient>> HttpClient::create(HttpSettings settings) {
  if (CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    return fail(curl_easy_strerror(code));
  }
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  if (!info || !(info->features & CURL_VERSION_SSL)) return fail("libcurl was built without TLS");
  if (settings.trusted_roots.empty()) settings.trusted_roots = mozilla_roots();
  if (settings.trusted_roots.empty()) return fail("no trusted root certificates were built in");

  auto state = std::make_unique<State>();
  state->settings = std::move(settings);
  state->multi = curl_multi_init();
  if (!state->multi) return fail("the transfer engine could not be created");
  State* raw = state.get();
  try {
    state->io = std::thread([raw] { raw->run(); });
  } catch (const std::system_error& e) {
    return fail(std::string("the network thread could not be started: ") + e.what());
  }
  return std::unique_ptr<HttpClient>(new HttpClient(std::move(state)));
}

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_one();
  curl_multi_wakeup(state_->multi);
  if (state_->io.joinable()) state_->io.join();
}

void HttpClient::send(HttpRequest request, Done done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::move(request);
  transfer->done = std::move(done);
  bool resting = false;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->queued.push_back(std::move(transfer));
    resting = state_->resting;
  }
  if (resting) state_->wake.notify_one(); else curl_multi_wakeup(state_->multi);
}

}  // namespace lumora::centre
