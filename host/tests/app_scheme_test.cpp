#include <gtest/gtest.h>

#include <map>
#include <string>

#include "scheme/app_scheme.h"

namespace lumora::platform::scheme {
namespace {

using Headers = std::map<std::string, std::string>;
// Given to `route` as the expected value and, in the rows that should pass the gate, sent as the
// header too.
constexpr const char* kSecret = "s3cret";

TEST(AppScheme, RoutesEachRequestOrRefusesIt) {
  struct Case {
    const char* uri;
    const char* method;
    Headers headers;
    Route::Kind kind;
    // For a refused row this is the status in decimal, otherwise the routed target.
    std::string target_or_status;
  };
  const Headers gate = {{"x-lumora-secret", kSecret}};
  // `application` begins with `app`, so a prefix match on the host would wrongly accept it. The
  // PUT row carries the right secret, which leaves the method as the reason for its 405.
  // `save%5Ftext` shows that targets are percent-decoded. File rows need no secret.
  const Case cases[] = {
      {"lumora://app/", "GET", {}, Route::Kind::kFile, "/"},
      {"lumora://app", "GET", {}, Route::Kind::kFile, "/"},
      {"lumora://app/assets/a.js", "HEAD", {}, Route::Kind::kFile, "/assets/a.js"},
      {"lumora://application/", "GET", {}, Route::Kind::kRefused, "404"},
      {"lumora://other/", "GET", {}, Route::Kind::kRefused, "404"},
      {"lumora://app/", "PUT", gate, Route::Kind::kRefused, "405"},
      {"lumora://app/ipc/boot", "POST", gate, Route::Kind::kCommand, "boot"},
      {"lumora://app/ipc/save%5Ftext", "POST", gate, Route::Kind::kCommand, "save_text"},
      {"lumora://app/window/minimize", "POST", gate, Route::Kind::kWindowOp, "minimize"},
      {"lumora://app/elsewhere", "POST", gate, Route::Kind::kRefused, "404"},
      // The gate: this launch's secret, from the app's own origin or none.
      {"lumora://app/ipc/boot", "POST", {}, Route::Kind::kRefused, "403"},
      {"lumora://app/ipc/boot", "POST", {{"x-lumora-secret", "guess"}}, Route::Kind::kRefused, "403"},
      {"lumora://app/ipc/boot", "POST", {{"x-lumora-secret", kSecret}, {"origin", "lumora://app"}}, Route::Kind::kCommand, "boot"},
      {"lumora://app/ipc/boot", "POST", {{"x-lumora-secret", kSecret}, {"origin", "lumora://app/"}}, Route::Kind::kCommand, "boot"},
      {"lumora://app/ipc/boot", "POST", {{"x-lumora-secret", kSecret}, {"origin", "https://evil.example"}}, Route::Kind::kRefused, "403"},
      {"lumora://app/window/close", "POST", {{"x-lumora-secret", kSecret}, {"origin", "null"}}, Route::Kind::kRefused, "403"},
  };
  for (const auto& c : cases) {
    const Route r = route(c.uri, c.method, c.headers, kSecret);
    EXPECT_EQ(r.kind, c.kind) << c.method << " " << c.uri;
    // Branches on the actual kind, so a wrong route also shows the status or target it got.
    if (r.kind == Route::Kind::kRefused) {
      EXPECT_EQ(std::to_string(r.refusal.status), c.target_or_status) << c.method << " " << c.uri;
    } else {
      EXPECT_EQ(r.target, c.target_or_status) << c.method << " " << c.uri;
    }
  }
}

TEST(AppScheme, ACommandsCallCarriesNoSecret) {
  const Route r = route("lumora://app/ipc/boot", "POST", {{"x-lumora-secret", kSecret}}, kSecret);
  // The headers are handed over again with the secret still in them: removing it is the work of
  // `command_call`, while other headers pass through.
  const Call call = command_call(r, "{}", {{"x-lumora-secret", kSecret}, {"content-type", "application/json"}});
  EXPECT_EQ(call.name, "boot");
  EXPECT_EQ(call.body, "{}");
  EXPECT_EQ(call.headers, (Headers{{"content-type", "application/json"}}));
}

TEST(AppScheme, AnswersCarryTheirTypeAndThePolicy) {
  using List = std::vector<std::pair<std::string, std::string>>;
  Response page{200, "OK", "text/html", std::string("<p>"), "default-src 'self'"};
  // The lists are vectors, so order and number of headers must match as well as their values.
  EXPECT_EQ(response_headers(page), (List{{"Content-Type", "text/html"}, {"X-Content-Type-Options", "nosniff"},
                                          {"Cache-Control", "no-store"},
                                          {"Content-Security-Policy", "default-src 'self'"}}));
  // A text response has an empty policy, and then the policy header is left out rather than sent
  // empty.
  EXPECT_EQ(response_headers(text_response(404, "Not Found", "not found")),
            (List{{"Content-Type", "text/plain; charset=utf-8"}, {"X-Content-Type-Options", "nosniff"},
                  {"Cache-Control", "no-store"}}));
}

TEST(AppScheme, ACommandsReplyIsJsonBytesOrItsError) {
  // The literal is split because `\xff` followed directly by `b` would be read as one longer hex
  // escape.
  const Response json = reply_response(Reply(Json("a\xff" "b")));
  EXPECT_EQ(json.status, 200);
  EXPECT_EQ(json.media_type, "application/json");
  EXPECT_EQ(std::get<std::string>(json.body), "\"a\xEF\xBF\xBD" "b\"");  // JSON.parse never meets invalid UTF-8

  // Binary replies use the byte alternative of the body; `std::get` throws, failing the test, if
  // they arrive as a string.
  const Response bytes = reply_response(Reply(Json::binary({'[', ']'})));
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(bytes.body), (std::vector<std::uint8_t>{'[', ']'}));

  // The error code is the whole body, without JSON quotes.
  const Response failed = reply_response(Reply(fail_code("library_invalid")));
  EXPECT_EQ(failed.status, 400);
  EXPECT_EQ(std::get<std::string>(failed.body), "library_invalid");
}

TEST(AppScheme, UnknownFilesAreNotFound) {
  // A policy is passed in, yet the 404 must come back without one.
  const Response missing = file_response({}, "/nothing.js", "default-src 'self'");
  EXPECT_EQ(missing.status, 404);
  EXPECT_TRUE(missing.csp.empty());
}

}  // namespace
}  // namespace lumora::platform::scheme
