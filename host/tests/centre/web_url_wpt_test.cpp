// Our URL parser against the web-platform-tests URL cases (fixtures/wpt),
// for the schemes it parses in full. Each case must give the browser's
// answer, or be listed below with the reason it differs.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "url/web_url.h"
#include "commands/call.h"
#include "json/lone_surrogates.h"

#ifndef LUMORA_CENTRE_FIXTURES
#error "LUMORA_CENTRE_FIXTURES names the folder of the URL cases"
#endif

namespace lumora::url {
namespace {

// Keyed by the input written as JSON (as the failure messages print it).
const std::map<std::string, std::string> kKnownDifferences = {
    // Browsers map host names by UTS #46 without its STD3 rules, which allows
    // symbols such as U+2603; libidn2 also applies IDNA2008's code point
    // table and refuses them. A centre never has such a name, and refusing
    // is the safe side.
    {R"("ftp://%e2%98%83")", "symbol in a host name"},
    {R"("https://%e2%98%83")", "symbol in a host name"},
};

constexpr const char* kFullSchemes[] = {"http", "https", "ws", "wss", "ftp"};

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The scheme an input names, read the way the parser reads it: outer C0
// controls and spaces trimmed, tabs and newlines dropped. Empty when none.
std::string scheme_of(const std::string& raw, std::string* rest = nullptr) {
  size_t begin = 0, end = raw.size();
  while (begin < end && static_cast<unsigned char>(raw[begin]) <= 0x20) ++begin;
  while (end > begin && static_cast<unsigned char>(raw[end - 1]) <= 0x20) --end;
  std::string text;
  for (size_t i = begin; i < end; ++i) {
    if (raw[i] != '\t' && raw[i] != '\n' && raw[i] != '\r') text += raw[i];
  }
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return "";
  size_t i = 0;
  while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '+' ||
                             text[i] == '-' || text[i] == '.')) {
    ++i;
  }
  if (i >= text.size() || text[i] != ':') return "";
  if (rest) *rest = text.substr(i + 1);
  return lower(text.substr(0, i));
}

bool is_full_scheme(const std::string& scheme) {
  for (const char* s : kFullSchemes) {
    if (scheme == s) return true;
  }
  return false;
}

// Cases whose answer does not depend on the base: no base, a base of
// another scheme, or an input whose own two slashes start an authority.
bool parses_without_base(const Json& entry, const std::string& scheme, const std::string& rest) {
  const Json& base = entry["base"];
  if (base.is_null()) return true;
  const std::string base_scheme = scheme_of(base.get<std::string>());
  if (base_scheme != scheme) return true;
  const auto slash = [](char c) { return c == '/' || c == '\\'; };
  return rest.size() >= 2 && slash(rest[0]) && slash(rest[1]);
}

Json load_cases() {
  std::ifstream in(LUMORA_CENTRE_FIXTURES "/wpt/urltestdata.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A few inputs hold lone surrogate escapes, which browsers read as U+FFFD.
  std::string json = text.str();
  if (auto repaired = replace_lone_surrogate_escapes(json)) json = std::move(*repaired);
  return Json::parse(json, nullptr, false);
}

// What differs between our answer and the browser's, or nothing.
std::string difference(const Json& entry) {
  const std::string input = entry["input"].get<std::string>();
  const auto url = parse_web_url(input);
  if (entry.value("failure", false)) return url ? "parsed as " + url->href() + ", expected a failure" : "";
  if (!url) return "failed, expected " + entry["href"].get<std::string>();
  const std::string port = url->port ? std::to_string(*url->port) : "";
  const std::string search = url->query && !url->query->empty() ? "?" + *url->query : "";
  const std::string hash = url->fragment && !url->fragment->empty() ? "#" + *url->fragment : "";
  const std::pair<const char*, std::string> fields[] = {
      {"href", url->href()},
      {"protocol", url->scheme + ":"},
      {"username", url->username},
      {"password", url->password},
      {"hostname", url->host},
      {"host", url->host + (port.empty() ? "" : ":" + port)},
      {"port", port},
      {"pathname", url->path},
      {"search", search},
      {"hash", hash},
  };
  std::string out;
  for (const auto& [name, ours] : fields) {
    if (entry.contains(name) && entry[name].get<std::string>() != ours) {
      out += std::string(name) + " " + Json(ours).dump() + " (expected " + entry[name].dump() + ") ";
    }
  }
  return out;
}

TEST(WebUrlPlatformTests, SpecialSchemesParseAsInBrowsersOrAreKnownDifferences) {
  const Json cases = load_cases();
  ASSERT_TRUE(cases.is_array()) << "the URL cases did not load";
  int checked = 0;
  std::map<std::string, bool> seen;
  for (const Json& entry : cases) {
    if (!entry.is_object()) continue;  // comments
    const std::string input = entry["input"].get<std::string>();
    std::string rest;
    const std::string scheme = scheme_of(input, &rest);
    if (!is_full_scheme(scheme) || !parses_without_base(entry, scheme, rest)) continue;
    ++checked;
    const std::string key = Json(input).dump();
    const std::string found = difference(entry);
    if (auto known = kKnownDifferences.find(key); known != kKnownDifferences.end()) {
      seen[key] = true;
      EXPECT_NE(found, "") << key << " now parses as browsers do: take it off the list";
    } else {
      EXPECT_EQ(found, "") << key;
    }
  }
  EXPECT_GT(checked, 250);
  for (const auto& [key, reason] : kKnownDifferences) EXPECT_TRUE(seen[key]) << key << " is not among the cases";
}

}  // namespace
}  // namespace lumora::url
