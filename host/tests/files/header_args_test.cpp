/*
 * Pins how header_argument turns one request header into text: percent escapes are decoded,
 * malformed ones stay as typed, and a value with a raw non-ASCII or control byte other than a tab
 * gives an empty string.
 */
#include <gtest/gtest.h>

#include "files/save_export.h"

namespace lumora::files {
namespace {

TEST(HeaderArgument, DecodesLenientlyAndRefusesNonAsciiHeaders) {
  struct Case {
    std::optional<std::string> value;  // nothing: header absent
    std::string decoded;
  };
  const Case cases[] = {
      {"My%20essay%E2%80%94final", "My essay\xe2\x80\x94" "final"},
      {"100%", "100%"},
      {"%", "%"},
      {"50%2", "50%2"},
      {"%zz%4", "%zz%4"},
      {"%4a%4A", "JJ"},
      {"a+b", "a+b"},
      {"tab\there", "tab\there"},
      {"%FF%FEx", "\xEF\xBF\xBD\xEF\xBF\xBDx"},  // bytes that are no UTF-8
      {"caf\xc3\xa9", ""},                        // a raw non-ASCII byte
      {"line\x01", ""},
      {"del\x7f", ""},
      {"", ""},
      {std::nullopt, ""},
  };
  for (const auto& c : cases) {
    std::map<std::string, std::string> headers;
    // An empty value still sets the header, which keeps "present but empty" apart from "absent".
    if (c.value) headers["x-name"] = *c.value;
    EXPECT_EQ(header_argument(headers, "x-name"), c.decoded) << c.value.value_or("(absent)");
  }
}

}  // namespace
}  // namespace lumora::files
