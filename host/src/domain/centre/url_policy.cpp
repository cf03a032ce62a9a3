/*
 * Checks the parsed URL in a fixed order, path before scheme, and only then points localhost names
 * at this machine. Host names are compared as exact text, so the checks depend on the form
 * parse_web_url gives them.
 */
#include "centre/url_policy.h"

#include "url/web_url.h"

namespace lumora::centre {

namespace {

bool is_localhost_name(std::string_view host) {
  constexpr std::string_view kSuffix = ".localhost";
  // The dot belongs to the suffix, so "app.localhost" matches and "mylocalhost" does not.
  return host == "localhost" ||
         (host.size() >= kSuffix.size() && host.substr(host.size() - kSuffix.size()) == kSuffix);
}

}  // namespace

bool is_loopback_host(std::string_view host) {
  return host == "127.0.0.1" || host == "[::1]" || is_localhost_name(host);
}

Result<Target> centre_target(std::string_view text) {
  auto url = lumora::url::parse_web_url(text);
  if (!url) return fail_code("bad_url");
  // Every centre endpoint lies below <base>/public/apps/.
  if (url->path.find("/public/apps/") == std::string::npos) return fail_code("bad_url");
  if (url->scheme == "http") {
    if (!is_loopback_host(url->host)) return fail_code("insecure_url");
  } else if (url->scheme != "https") {
    return fail_code("bad_url");
  }

  Target target;
  target.loopback = is_loopback_host(url->host);
  if (is_localhost_name(url->host)) {
    std::string host = url->host;
    if (url->port) host += ":" + std::to_string(*url->port);
    target.host_header = std::move(host);
    url->host = "127.0.0.1";
  }
  target.url = url->href();
  return target;
}

}  // namespace lumora::centre
