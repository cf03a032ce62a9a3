// centre_call against servers on this machine's loopback addresses.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

#include "app/command_registry.h"
#include "base/os.h"
#include "base/identity.h"
#include "centre/centre_call.h"
#include "centre/trusted_roots.h"
#include "local_servers.h"
#include "support/temp_dir.h"

#ifndef LUMORA_CENTRE_FIXTURES
#error "LUMORA_CENTRE_FIXTURES names the folder of the test certificate"
#endif

namespace lumora::centre {
namespace {

using namespace std::chrono_literals;
using lumora::test::ScopedEnv;
using lumora::test::slurp;
using test::LocalServer;
using test::RawServer;

// The TLS server presents this certificate, and one test also hands it to the client as its only
// root.
const std::string kCert = LUMORA_CENTRE_FIXTURES "/test-server.crt";
const std::string kKey = LUMORA_CENTRE_FIXTURES "/test-server.key";

// What the server saw, sent back as the answer's JSON.
void echo(const httplib::Request& req, httplib::Response& res) {
  // Header names are put in lower case so that tests can look them up under one spelling, whatever
  // the client sent.
  Json headers = Json::object();
  for (const auto& [name, value] : req.headers) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // httplib adds these four entries to the request's headers itself; leaving them out keeps only
    // what came over the wire.
    if (lower != "remote_addr" && lower != "remote_port" && lower != "local_addr" && lower != "local_port") {
      headers[lower] = value;
    }
  }
  // remote_port is the client's own port, by which a test can tell whether two requests shared a
  // connection.
  Json seen = {{"method", req.method}, {"target", req.target}, {"headers", headers},
               {"body", req.body}, {"remote_port", req.remote_port}};
  res.set_content(seen.dump(), "application/json");
}

// Sets up the answers the tests ask for, and counts requests before routing, so that one matching
// no route is counted too. Returning Unhandled lets the normal routing go on.
void add_routes(httplib::Server& server, std::atomic<int>& requests) {
  server.set_pre_routing_handler([&requests](const httplib::Request&, httplib::Response&) {
    ++requests;
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server.Get("/public/apps/echo", echo);
  server.Post("/public/apps/echo", echo);
  server.Get("/public/apps/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("<!doctype html><title>Not Found</title><h1>Not Found</h1>", "text/html");
  });
  server.Get("/public/apps/empty", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content("", "application/json");
  });
  server.Get("/public/apps/utf16", [](const httplib::Request&, httplib::Response& res) {
    // Each code unit goes out low byte first, to match the charset named in the header.
    std::string body;
    for (char16_t c : std::u16string(u"{\"band\":6.5,\"note\":\"\u0416\u0443\u0434\u0430 \u044f\u0445\u0448\u0438\"}")) {
      body += static_cast<char>(c & 0xFF);
      body += static_cast<char>(c >> 8);
    }
    res.set_content(body, "application/json; charset=utf-16le");
  });
  server.Get("/public/apps/bom", [](const httplib::Request&, httplib::Response& res) {
    // The header says UTF-16 while the bytes start with a UTF-8 mark; the mark has to win for the
    // JSON to parse.
    res.set_content("\xEF\xBB\xBF{\"ok\":\"\xd0\xb6\"}", "application/json; charset=utf-16le");
  });
  // Answers with whatever status the path names: /public/apps/status/503 gives 503.
  server.Get("/public/apps/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
    res.status = std::stoi(req.matches[1]);
    res.set_content(R"({"detail":"said so"})", "application/json");
  });
}

// Gives each test its own running server, request counter and an environment without proxy
// settings. Clients are made by the tests themselves, since their time limits and roots differ.
class Transport : public ::testing::Test {
 protected:
  Transport() {
    // Proxies of the machine running the tests must not catch loopback calls.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                             "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
      env_.push_back(std::make_unique<ScopedEnv>(name, std::nullopt));
    }
    add_routes(server_.http(), requests_);
    EXPECT_TRUE(server_.ok());
  }

  // Uses EXPECT because gtest's ASSERT can only return from a function whose result is void. A
  // client that could not be created comes back as null.
  static std::unique_ptr<HttpClient> client(HttpSettings settings = {}) {
    auto created = HttpClient::create(std::move(settings));
    EXPECT_TRUE(created.ok()) << created.error();
    return created.ok() ? std::move(created).value() : nullptr;
  }

  // Turns the callback interface into a blocking call, so that a test can read from top to bottom.
  static Reply call(HttpClient& http, CentreRequest request) {
    // The callback shares ownership of the promise, so an answer that comes after the wait below
    // was given up still finds it alive.
    auto answered = std::make_shared<std::promise<Reply>>();
    auto future = answered->get_future();
    centre_call(http, request, [answered](Reply reply) { answered->set_value(std::move(reply)); });
    // Longer than the default total limit of 40 seconds, so the client's own timeout comes first;
    // this one only keeps a lost answer from hanging the test run.
    if (future.wait_for(60s) != std::future_status::ready) return fail("no answer within a minute");
    return future.get();
  }

  std::string url(const std::string& path, const std::string& host = "127.0.0.1") const {
    return "http://" + host + ":" + std::to_string(server_.port()) + path;
  }

  // The three empty fields are the token, the body and the idempotency key, in that order.
  static CentreRequest get(std::string url) { return CentreRequest{"GET", std::move(url), {}, {}, {}}; }

  std::vector<std::unique_ptr<ScopedEnv>> env_;
  // Declared before server_, so it is destroyed after it: the server's threads count into it until
  // they are stopped.
  std::atomic<int> requests_{0};
  LocalServer server_;
};

HttpSettings timeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
  HttpSettings settings;
  settings.connect_timeout = connect;
  settings.total_timeout = total;
  return settings;
}

// A failed call gives its error code as a JSON string in place of the body.
Json answer_body(const Reply& reply) { return reply.ok() ? reply.value()["body"] : Json(reply.error()); }

// An HTTP error status is still a successful reply: a 503 arrives as status and body, and
// reply.ok() is true.
TEST_F(Transport, StatusesAndBodies) {
  auto http = client();
  struct Case {
    std::string path;
    int status;
    Json body;
  };
  // The HTML page and the empty answer both give a null body, while the two bodies that are not
  // plain UTF-8 arrive as ordinary JSON.
  const Case cases[] = {
      {"/public/apps/missing", 404, nullptr},
      {"/public/apps/empty", 200, nullptr},
      {"/public/apps/utf16", 200, Json::parse("{\"band\":6.5,\"note\":\"\xd0\x96\xd1\x83\xd0\xb4\xd0\xb0 \xd1\x8f\xd1\x85\xd1\x88\xd0\xb8\"}")},
      {"/public/apps/bom", 200, Json::parse("{\"ok\":\"\xd0\xb6\"}")},
      {"/public/apps/status/503", 503, Json::parse(R"({"detail":"said so"})")},
      {"/public/apps/status/429", 429, Json::parse(R"({"detail":"said so"})")},
  };
  for (const auto& c : cases) {
    Reply reply = call(*http, get(url(c.path)));
    ASSERT_TRUE(reply.ok()) << c.path << ": " << reply.error();
    EXPECT_EQ(reply.value(), (Json{{"status", c.status}, {"body", c.body}})) << c.path;
  }
}

TEST_F(Transport, HeadersOnlyForWhatIsGiven) {
  auto http = client();
  Json bare = answer_body(call(*http, CentreRequest{"POST", url("/public/apps/echo"), {}, {}, {}}));
  EXPECT_EQ(bare["method"], "POST");
  EXPECT_EQ(bare["headers"]["accept"], "application/json");
  EXPECT_EQ(bare["headers"]["user-agent"], std::string("LumoraWriter/2.0.0 (") + kPlatform + ")");
  EXPECT_EQ(bare["headers"]["host"], "127.0.0.1:" + std::to_string(server_.port()));
  for (const char* absent : {"authorization", "idempotency-key", "content-type", "expect"}) {
    EXPECT_FALSE(bare["headers"].contains(absent)) << absent << " in " << bare.dump();
  }
  EXPECT_EQ(bare["body"], "");

  Json full = answer_body(call(*http, CentreRequest{"POST", url("/public/apps/echo"), "s3cr3t-token",
                                                   R"({"text":"Essay \u2014 draft","words":250})", "key-123"}));
  EXPECT_EQ(full["headers"]["authorization"], "Bearer s3cr3t-token");
  EXPECT_EQ(full["headers"]["idempotency-key"], "key-123");
  EXPECT_EQ(full["headers"]["content-type"], "application/json");
  EXPECT_EQ(full["body"], R"({"text":"Essay \u2014 draft","words":250})");

  Json got = answer_body(call(*http, CentreRequest{"GET", url("/public/apps/echo?limit=5"), "t", {}, {}}));
  EXPECT_EQ(got["method"], "GET");
  EXPECT_EQ(got["target"], "/public/apps/echo?limit=5");
  EXPECT_EQ(got["headers"]["authorization"], "Bearer t");
  EXPECT_FALSE(got["headers"].contains("content-type"));
}

// Goes through the command table as a page's call would, with the body as a JSON value and not as
// ready text. Null stands for a token or key that is not given.
TEST_F(Transport, BodyArgumentIsSentAsCompactJson) {
  auto http = client();
  CommandTable table;
  std::promise<Reply> answered;
  HostServices services;
  // Runs each task at once on the calling thread, so no worker pool is needed here.
  services.centre = {http.get(), [](std::function<void()> task) { task(); }};
  register_commands(table, services);
  const std::string args = R"({"method":"POST","url":")" + url("/public/apps/echo") +
                           R"(","token":null,"body":{ "text" : "a b" , "n" : [1, 2.5, true] },"idempotency":null})";
  table.dispatch(Call{"centre_call", args, {}}, [&answered](Reply reply) { answered.set_value(std::move(reply)); });
  Reply reply = answered.get_future().get();
  ASSERT_TRUE(reply.ok()) << reply.error();
  // The outer body is the server's answer and the inner one is what the server received. Spaces
  // between tokens are gone, the one inside "a b" stays, and "text" still comes before "n".
  EXPECT_EQ(reply.value()["body"]["body"], R"({"text":"a b","n":[1,2.5,true]})");
}

TEST_F(Transport, LoopbackNamesAreRewrittenKeepingTheirHostHeader) {
  auto http = client();
  const std::string port = std::to_string(server_.port());
  struct Case {
    std::string host;
    std::string host_header;
  };
  for (const Case& c : {Case{"localhost", "localhost:" + port}, Case{"LOCALHOST", "localhost:" + port},
                        Case{"centre.localhost", "centre.localhost:" + port},
                        Case{"127.0.0.1", "127.0.0.1:" + port}}) {
    Json seen = answer_body(call(*http, get(url("/public/apps/echo", c.host))));
    EXPECT_EQ(seen["headers"]["host"], c.host_header) << c.host << ": " << seen.dump();
  }
}

TEST_F(Transport, Ipv6LoopbackIsSentAsIs) {
  // The fixture's server has no IPv6 address, so this test starts one of its own and gives it the
  // echo route.
  LocalServer v6(std::make_unique<httplib::Server>(), "::1");
  if (!v6.ok()) GTEST_SKIP() << "no IPv6 loopback here";
  v6.http().Get("/public/apps/echo", echo);
  auto http = client();
  const std::string port = std::to_string(v6.port());
  Json seen = answer_body(call(*http, get("http://[::1]:" + port + "/public/apps/echo")));
  EXPECT_EQ(seen["headers"]["host"], "[::1]:" + port) << seen.dump();
}

TEST_F(Transport, RefusalsSendNothing) {
  auto http = client();
  struct Case {
    CentreRequest request;
    const char* error;
  };
  // The two rows with "get" show the order of the checks: on loopback it is bad_method, but with a
  // remote http address insecure_url is reported first. A path outside /public/apps/ or a scheme
  // such as ftp is bad_url. A line break in the token would add a header of its own, so that call
  // fails as "network".
  const Case cases[] = {
      {CentreRequest{"get", url("/public/apps/echo"), {}, {}, {}}, "bad_method"},
      {CentreRequest{"PUT", url("/public/apps/echo"), {}, {}, {}}, "bad_method"},
      {CentreRequest{"", url("/public/apps/echo"), {}, {}, {}}, "bad_method"},
      {CentreRequest{"GET", url("/public/echo"), {}, {}, {}}, "bad_url"},
      {CentreRequest{"GET", "http://centre.uz/public/apps/echo", {}, {}, {}}, "insecure_url"},
      {CentreRequest{"get", "http://centre.uz/public/apps/echo", {}, {}, {}}, "insecure_url"},
      {CentreRequest{"GET", "ftp://127.0.0.1/public/apps/echo", {}, {}, {}}, "bad_url"},
      {CentreRequest{"GET", url("/public/apps/echo"), "token\r\nX-Injected: 1", {}, {}}, "network"},
  };
  for (const auto& c : cases) {
    Reply reply = call(*http, c.request);
    ASSERT_FALSE(reply.ok()) << c.request.method << " " << c.request.url;
    EXPECT_EQ(reply.error(), c.error) << c.request.method << " " << c.request.url;
  }
  // Requests are counted before routing, so zero means that not even an unknown path was asked
  // for.
  EXPECT_EQ(requests_.load(), 0);
}

TEST_F(Transport, ConnectionsArePooled) {
  auto http = client();
  Json first = answer_body(call(*http, get(url("/public/apps/echo"))));
  Json second = answer_body(call(*http, get(url("/public/apps/echo"))));
  // The same client port both times means the second call reused the first one's connection.
  EXPECT_EQ(first["remote_port"], second["remote_port"]);
}

// Fails if the client limits its connections to fewer than twenty. The server has 32 threads, so
// it is not what holds calls back.
TEST_F(Transport, TwentyCallsAreInFlightAtOnce) {
  constexpr int kCalls = 20;
  std::mutex mutex;
  std::condition_variable all_in;
  int arrived = 0;
  // Each answer says whether all twenty had arrived before any was answered.
  server_.http().Get("/public/apps/together/(\\d+)", [&](const httplib::Request& req, httplib::Response& res) {
    std::unique_lock<std::mutex> lock(mutex);
    ++arrived;
    all_in.notify_all();
    // Waiting gives up the lock, so the other handlers can get in and count themselves. If some
    // calls were held back, the early ones would wait out the 20 seconds and answer false.
    const bool together = all_in.wait_for(lock, 20s, [&] { return arrived == kCalls; });
    res.set_content(Json{{"id", std::stoi(req.matches[1])}, {"together", together}}.dump(), "application/json");
  });
  auto http = client();
  std::vector<std::future<Reply>> answers;
  for (int i = 0; i < kCalls; ++i) {
    auto answered = std::make_shared<std::promise<Reply>>();
    answers.push_back(answered->get_future());
    // Started without waiting for an answer, which is why call() is not used here.
    centre_call(*http, get(url("/public/apps/together/" + std::to_string(i))),
                [answered](Reply reply) { answered->set_value(std::move(reply)); });
  }
  for (int i = 0; i < kCalls; ++i) {
    Reply reply = answers[i].get();
    ASSERT_TRUE(reply.ok()) << reply.error();
    // The id shows that each answer reached the callback of its own request.
    EXPECT_EQ(reply.value()["body"], (Json{{"id", i}, {"together", true}}));
  }
}

TEST_F(Transport, DroppedClientStopsWithoutAnsweringWhatIsInFlight) {
  // Shared with the handler, which may still be returning when the test ends.
  auto arrived = std::make_shared<std::promise<void>>();
  auto release = std::make_shared<std::promise<void>>();
  // Shared, because the handler is stored as a std::function and must be copyable, which a plain
  // future is not.
  std::shared_future<void> released = release->get_future().share();
  server_.http().Get("/public/apps/held", [arrived, released](const httplib::Request&, httplib::Response& res) {
    arrived->set_value();
    released.wait();
    res.set_content("{}", "application/json");
  });
  auto http = client();
  auto answered = std::make_shared<std::atomic<bool>>(false);
  centre_call(*http, get(url("/public/apps/held")), [answered](Reply) { *answered = true; });
  // Makes sure the request has reached the server, so that the client is dropped in the middle of
  // a call and not before it.
  arrived->get_future().wait();
  http.reset();  // joins the I/O thread: nothing can answer after this
  EXPECT_FALSE(*answered);
  // The handler is still blocked on this; without it the server's destructor would wait for that
  // thread for ever.
  release->set_value();
}

TEST_F(Transport, ServerThatNeverAnswersTimesOut) {
  RawServer silent;  // the kernel completes the handshake; nobody ever reads
  // Connecting succeeds at once, so it is the total limit of 300 ms that ends the call, well
  // before the 2 seconds allowed for connecting.
  auto http = client(timeouts(2s, 300ms));
  Reply reply = call(*http, get("http://127.0.0.1:" + std::to_string(silent.port()) + "/public/apps/x"));
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error(), "timeout");
}

TEST_F(Transport, HandshakeThatNeverCompletesTimesOut) {
  // A full accept queue makes the kernel drop further handshakes.
  RawServer full(nullptr, 0);
  const int port = full.port();
  std::vector<test::Socket> fillers;
  for (int i = 0; i < 4; ++i) fillers.push_back(test::connect_without_waiting(port));
  auto http = client(timeouts(300ms, 5s));
  Reply reply = call(*http, get("http://127.0.0.1:" + std::to_string(port) + "/public/apps/x"));
  for (test::Socket fd : fillers) test::close_socket(fd);
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error(), "timeout");
}

TEST_F(Transport, FailuresAfterTheHeadAndOtherFailuresAreNetwork) {
  RawServer resetting([](test::Socket fd) {
    RawServer::read_head(fd);
    test::reset_on_close(fd);
  });
  RawServer stalling([](test::Socket fd) {
    RawServer::read_head(fd);
    test::send_text(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{\"a\":");
    RawServer::wait_for_close(fd);
  });
  int closed_port;
  {
    RawServer gone;
    closed_port = gone.port();
  }
  auto http = client(timeouts(2s, 500ms));
  for (int port : {resetting.port(), stalling.port(), closed_port}) {
    Reply reply = call(*http, get("http://127.0.0.1:" + std::to_string(port) + "/public/apps/x"));
    ASSERT_FALSE(reply.ok()) << port;
    EXPECT_EQ(reply.error(), "network") << port;
  }
}

// A stand-in proxy: notes the request line of everything sent to it and
// refuses it.
class RecordingProxy {
 public:
  RecordingProxy()
      : server_([this](test::Socket fd) {
          std::string seen;
          char buffer[4096];
          while (seen.find("\r\n\r\n") == std::string::npos) {
            const long n = test::receive(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            seen.append(buffer, static_cast<size_t>(n));
          }
          {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(seen.substr(0, seen.find("\r\n")));
          }
          const std::string refusal = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
          test::send_text(fd, refusal);
        }) {}

  std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }
  std::vector<std::string> lines() {
    // The listener's thread may be adding a line meanwhile, so the caller gets a copy made under
    // the lock.
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }

 private:
  // The mutex and the lines come before server_, so they exist when its thread starts and are
  // destroyed only after that thread has been joined.
  std::mutex mutex_;
  std::vector<std::string> lines_;
  RawServer server_;
};

TEST_F(Transport, LoopbackCentresNeverGoThroughAProxy) {
  RecordingProxy proxy;
  std::vector<std::unique_ptr<ScopedEnv>> proxies;
  for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
    proxies.push_back(std::make_unique<ScopedEnv>(name, proxy.url()));
  }
  // The usual exemption names localhost; the rewrite to 127.0.0.1 must not defeat it.
  ScopedEnv exempt("no_proxy", "localhost");
  auto http = client();
  for (const char* host : {"127.0.0.1", "localhost", "centre.localhost"}) {
    CentreRequest request = get(url("/public/apps/echo", host));
    // With a token set, the echoed header shows that the whole request reached the centre itself.
    request.token = "secret-token";
    Json seen = answer_body(call(*http, request));
    EXPECT_EQ(seen["method"], "GET") << host << ": " << seen.dump();
    EXPECT_EQ(seen["headers"]["authorization"], std::string(kAuthorizationScheme) + " secret-token") << host;
  }
  // The proxy also notes a connection that sends nothing, as an empty line, so an empty list means
  // nobody connected.
  EXPECT_EQ(proxy.lines(), std::vector<std::string>{});
}

TEST_F(Transport, RemoteCentresUseTheProxyFromTheEnvironmentInEitherCase) {
  RecordingProxy proxy;
  auto http = client();
  for (const char* name : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
    const size_t before = proxy.lines().size();
    {
      ScopedEnv set(name, proxy.url());
      // The stand-in refuses the tunnel, so the call itself fails.
      EXPECT_FALSE(call(*http, get("https://centre.example/public/apps/echo")).ok()) << name;
    }
    const auto lines = proxy.lines();
    ASSERT_EQ(lines.size(), before + 1) << name;
    EXPECT_EQ(lines.back(), "CONNECT centre.example:443 HTTP/1.1") << name;
  }
}

// The in-process TLS server needs httplib's OpenSSL side, which the Windows
// build has not: there the server runs beside Wine as a Linux process.
#if defined(CPPHTTPLIB_OPENSSL_SUPPORT)
class Tls : public Transport {
 protected:
  Tls() : tls_(std::make_unique<httplib::SSLServer>(kCert.c_str(), kKey.c_str())) {
    tls_.http().Get("/public/apps/echo", echo);
    EXPECT_TRUE(tls_.ok());
  }
  std::string tls_url(const std::string& host = "127.0.0.1") const {
    return "https://" + host + ":" + std::to_string(tls_.port()) + "/public/apps/echo";
  }
  LocalServer tls_;
};

TEST_F(Tls, CertificateOutsideTheBuiltInRootsIsRefused) {
  // Not even where OpenSSL's own default store would find it.
  ScopedEnv file("SSL_CERT_FILE", kCert);
  // OpenSSL's default lookup reads these two variables, so the refusal shows that the client
  // relies on its own roots alone.
  ScopedEnv dir("SSL_CERT_DIR", LUMORA_CENTRE_FIXTURES);
  auto http = client();
  Reply reply = call(*http, get(tls_url()));
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error(), "network");
}

TEST_F(Tls, TrustedCertificateIsAnswered) {
  const std::string roots = slurp(kCert);
  auto http = client(HttpSettings{12s, 40s, "LumoraWriter/2.0.0 (linux)", roots});
  Json seen = answer_body(call(*http, get(tls_url())));
  EXPECT_EQ(seen["method"], "GET") << seen.dump();
  Json named = answer_body(call(*http, get(tls_url("localhost"))));
  EXPECT_EQ(named["headers"]["host"], "localhost:" + std::to_string(tls_.port())) << named.dump();
}

#endif

#if defined(_WIN32)
// A centre over TLS that runs beside Wine as a Linux process
// (tls_centre.py, started by CTest), answered through Schannel.
class TlsBesideWine : public ::testing::Test {
 protected:
  TlsBesideWine() {
    for (const char* name : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
      env_.push_back(std::make_unique<ScopedEnv>(name, std::nullopt));
    }
  }
  void SetUp() override {
    const auto state = os::environment("LUMORA_TLS_CENTRE_STATE");
    if (!state) GTEST_SKIP() << "no TLS centre beside this run (CTest starts one: tls_centre.py)";
    port_ = std::atoi(slurp(os::path_from_utf8(*state)).c_str());
    ASSERT_GT(port_, 0) << "the TLS centre wrote no port to " << *state;
  }
  std::string url(const std::string& host) const {
    return "https://" + host + ":" + std::to_string(port_) + "/public/apps/echo";
  }
  // `roots` must outlive the client; nothing means the compiled-in ones.
  static std::unique_ptr<HttpClient> client(std::string_view roots = {}) {
    HttpSettings settings;
    settings.trusted_roots = roots;
    auto created = HttpClient::create(std::move(settings));
    EXPECT_TRUE(created.ok()) << created.error();
    return created.ok() ? std::move(created).value() : nullptr;
  }
  // Straight to curl, the name kept in the URL.
  static Result<HttpAnswer> send(HttpClient& http, const std::string& url) {
    auto answered = std::make_shared<std::promise<Result<HttpAnswer>>>();
    auto future = answered->get_future();
    http.send(HttpRequest{"GET", url, {}, {}, true},
              [answered](Result<HttpAnswer> answer) { answered->set_value(std::move(answer)); });
    if (future.wait_for(60s) != std::future_status::ready) return fail("no answer within a minute");
    return future.get();
  }
  // As the app calls a centre.
  static Reply call(HttpClient& http, const std::string& url) {
    auto answered = std::make_shared<std::promise<Reply>>();
    auto future = answered->get_future();
    centre_call(http, CentreRequest{"GET", url, {}, {}, {}},
                [answered](Reply reply) { answered->set_value(std::move(reply)); });
    if (future.wait_for(60s) != std::future_status::ready) return fail("no answer within a minute");
    return future.get();
  }

  std::vector<std::unique_ptr<ScopedEnv>> env_;
  int port_ = 0;
};

TEST_F(TlsBesideWine, CertificateFromTheTestRootIsAnsweredByName) {
  // The test certificate handed to curl the way the app hands its compiled-in roots.
  const std::string roots = slurp(os::path_from_utf8(kCert));
  auto http = client(roots);
  auto answer = send(*http, url("localhost"));
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(answer.value().status, 200);
  const Json seen = Json::parse(answer.value().body);
  EXPECT_EQ(seen["headers"]["host"], "localhost:" + std::to_string(port_)) << seen.dump();
}

TEST_F(TlsBesideWine, CertificateOutsideTheBuiltInRootsIsRefused) {
  auto http = client();
  auto answer = send(*http, url("localhost"));
  ASSERT_FALSE(answer.ok());
  EXPECT_EQ(answer.error(), "network");
}

TEST_F(TlsBesideWine, AnIpAddressIsRefusedThoughTheCertificateNamesIt) {
  // curl 7.88's Schannel matches the address against the certificate's DNS
  // names only, never its IP addresses: the same certificate, which names
  // 127.0.0.1, is refused when the centre is addressed by it. A centre's
  // localhost name is sent to 127.0.0.1, so it meets the same refusal.
  const std::string roots = slurp(os::path_from_utf8(kCert));
  auto http = client(roots);
  auto answer = send(*http, url("127.0.0.1"));
  ASSERT_FALSE(answer.ok());
  EXPECT_EQ(answer.error(), "network");
  for (const char* host : {"127.0.0.1", "localhost"}) {
    Reply reply = call(*http, url(host));
    ASSERT_FALSE(reply.ok()) << host;
    EXPECT_EQ(reply.error(), "network") << host;
  }
}
#endif

TEST(TrustedRoots, TheMozillaSetIsCompiledIn) {
  HttpSettings defaults;
  EXPECT_EQ(defaults.connect_timeout, 12s);
  EXPECT_EQ(defaults.total_timeout, 40s);
  EXPECT_EQ(defaults.user_agent, std::string("LumoraWriter/2.0.0 (") + kPlatform + ")");
  const std::string_view roots = mozilla_roots();
  size_t certificates = 0;
  for (size_t at = roots.find("-----BEGIN CERTIFICATE-----"); at != std::string_view::npos;
       at = roots.find("-----BEGIN CERTIFICATE-----", at + 1)) {
    ++certificates;
  }
  EXPECT_GT(certificates, 100u);
}

}  // namespace
}  // namespace lumora::centre
