#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace lumora::centre {

// Where one centre request goes.
struct Target {
  std::string url;                         // serialised, loopback names already rewritten
  std::optional<std::string> host_header;  // the name as written, after a rewrite
  bool loopback = false;                   // this machine: never through a proxy
};

// 127.0.0.1, [::1], localhost and every name under .localhost, as parsed.
bool is_loopback_host(std::string_view host);

// The URL policy, in its order: "bad_url" when the URL does not parse or its
// path lacks /public/apps/; https accepted; http only to a loopback host,
// else "insecure_url"; any other scheme "bad_url". Names in .localhost are
// sent to 127.0.0.1 without asking the resolver, keeping their Host header.
Result<Target> centre_target(std::string_view url);

}  // namespace lumora::centre
