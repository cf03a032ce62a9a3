#include "centre/centre_call.h"

#include "centre/charset.h"
#include "centre/url_policy.h"

namespace lumora::centre {

namespace {

// Deeper answers are read as "not JSON": the limit the original reader had,
// and what keeps a hostile body from exhausting the stack.
constexpr int kMaxJsonDepth = 128;

bool nests_too_deep(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// A header value must stay one header: no line breaks or NULs from outside.
bool is_header_safe(const std::string& value) {
  return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

// While a job runs the page asks about the same address again and again, and
// checking it (the IDNA pass above all) costs more than the rest of our share
// of a call. The check depends on the text alone, so the last one passed is kept.
Result<Target> checked_target(const std::string& url) {
  thread_local std::string last_url;  // empty until an address passes
  thread_local Target last;
  if (!last_url.empty() && url == last_url) return last;
  auto target = centre_target(url);
  if (target) {
    last_url = url;
    last = target.value();
  }
  return target;
}

}  // namespace

Result<CentreRequest> centre_request(const Args& args) {
  CentreRequest request;
  auto method = args.string("method");
  if (!method) return method.failure();
  auto url = args.string("url");
  if (!url) return url.failure();
  auto token = args.optional_string("token");
  if (!token) return token.failure();
  auto body = args.json_text("body");
  if (!body) return body.failure();
  auto idempotency = args.optional_string("idempotency");
  if (!idempotency) return idempotency.failure();
  request.method = std::move(method).value();
  request.url = std::move(url).value();
  request.token = std::move(token).value();
  if (body.value() != "null") request.body = std::move(body).value();
  request.idempotency = std::move(idempotency).value();
  return request;
}

Json centre_answer(const HttpAnswer& answer) {
  std::string decoded;
  std::string_view text;
  if (auto as_is = utf8_as_is(answer.body, answer.content_type)) {
    text = *as_is;
  } else {
    decoded = decode_body(answer.body, answer.content_type);
    text = decoded;
  }
  Json body = nullptr;
  if (!nests_too_deep(text)) {
    body = Json::parse(text.begin(), text.end(), nullptr, false);
    if (body.is_discarded()) body = nullptr;
  }
  Json out;
  out["status"] = static_cast<uint16_t>(answer.status);
  out["body"] = std::move(body);
  return out;
}

void centre_call(HttpClient& client, const CentreRequest& request, std::function<void(Reply)> done) {
  auto target = checked_target(request.url);
  if (!target) return done(target.failure());
  if (request.method != "GET" && request.method != "POST") return done(fail_code("bad_method"));

  HttpRequest http;
  http.method = request.method;
  http.url = std::move(target.value().url);
  http.direct = target.value().loopback;
  http.headers.reserve(5);
  http.headers.emplace_back("Accept", "application/json");
  if (target.value().host_header) http.headers.emplace_back("Host", *target.value().host_header);
  if (request.token) http.headers.emplace_back("Authorization", std::string(kAuthorizationScheme) + " " + *request.token);
  if (request.idempotency) http.headers.emplace_back("Idempotency-Key", *request.idempotency);
  if (request.body) {
    http.headers.emplace_back("Content-Type", "application/json");
    http.body = request.body;
  }
  for (const auto& header : http.headers) {
    // Such a value cannot be sent; nothing goes out.
    if (!is_header_safe(header.second)) return done(fail_code("network"));
  }

  client.send(std::move(http), [done = std::move(done)](Result<HttpAnswer> answer) {
    if (!answer) return done(answer.failure());
    done(centre_answer(answer.value()));
  });
}

void call(const CentreServices& services, const Call& call, Respond respond) {
  auto args = Args::parse(call);
  if (!args) return respond(args.failure());
  auto request = centre_request(args.value());
  if (!request) return respond(request.failure());
  // `done` runs once, so `respond` moves along rather than being copied.
  centre_call(*services.client, request.value(),
              [post_to_ui = services.post_to_ui, respond = std::move(respond)](Reply reply) mutable {
                post_to_ui([respond = std::move(respond), reply = std::move(reply)]() mutable {
                  respond(std::move(reply));
                });
              });
}

}  // namespace lumora::centre
