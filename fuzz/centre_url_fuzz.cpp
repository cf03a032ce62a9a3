// The centre URL policy never crashes, only lets http(s) through, and what it
// lets through parses again to the same address.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "centre/url_policy.h"
#include "url/web_url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (auto parsed = lumora::url::parse_web_url(input)) {
    auto again = lumora::url::parse_web_url(parsed->href());
    if (!again || again->href() != parsed->href()) std::abort();
  }
  auto target = lumora::centre::centre_target(input);
  if (target.ok()) {
    auto url = lumora::url::parse_web_url(target.value().url);
    if (!url || (url->scheme != "http" && url->scheme != "https")) std::abort();
    if (url->path.find("/public/apps/") == std::string::npos) std::abort();
  }
  return 0;
}
