#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumora::url {

// An absolute URL parsed and normalised by the WHATWG URL rules, the way a
// browser reads an address. The special network schemes (http, https, ws,
// wss, ftp) are parsed in full; for any other scheme only the scheme is
// read, since every caller refuses those by scheme alone.
struct WebUrl {
  std::string scheme;  // lower case
  std::string username;
  std::string password;
  std::string host;  // lower-case ASCII domain, dotted IPv4, or [IPv6]
  std::optional<uint16_t> port;  // nothing for the scheme's default port
  std::string path;              // "/" at least
  std::optional<std::string> query;
  std::optional<std::string> fragment;
  std::string opaque;  // everything after "scheme:" for the schemes not parsed

  bool is_special() const;
  // The serialised URL.
  std::string href() const;
};

std::optional<WebUrl> parse_web_url(std::string_view input);

}  // namespace lumora::url
