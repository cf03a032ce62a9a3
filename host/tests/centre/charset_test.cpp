/*
 * Pins how an answer's bytes become text and then JSON. The charset label is read from the content
 * type, decode_body turns the bytes into UTF-8, utf8_as_is offers a shortcut for bodies that need
 * no change, and centre_answer parses the result. The tables go through these steps in that order.
 */
#include <gtest/gtest.h>

#include "centre/centre_call.h"
#include "centre/charset.h"

namespace lumora::centre {
namespace {

// Writes the low byte first whatever the machine's own order, and adds no byte order mark: U+0436
// becomes 36 04.
std::string utf16le(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

// The same with the high byte first: U+0436 becomes 04 36.
std::string utf16be(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    out += static_cast<char>(c >> 8);
    out += static_cast<char>(c & 0xFF);
  }
  return out;
}

// The label comes back in lower case, without quotes or the spaces around "=", and empty when
// there is no charset parameter.
TEST(CharsetLabel, ReadsTheParameter) {
  EXPECT_EQ(charset_label("application/json; charset=UTF-16LE"), "utf-16le");
  EXPECT_EQ(charset_label("text/html;Charset=\"windows-1251\" ; q=1"), "windows-1251");
  EXPECT_EQ(charset_label("application/json"), "");
  EXPECT_EQ(charset_label(""), "");
  EXPECT_EQ(charset_label("text/plain; format=flowed; charset = koi8-r"), "koi8-r");
}

TEST(DecodeBody, CharsetAndByteOrderMark) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string content_type;
    std::string text;
  };
  const std::string json = "{\"a\":\"\xd0\xb6\"}";  // {"a":"ж"}
  // A byte order mark decides first, then a known charset, then UTF-8. Damaged input never fails;
  // each bad piece becomes U+FFFD. The lone surrogate is given with its length of 2 because its
  // first byte is zero and would otherwise end the string. In the odd-length case 61 00 62, the 62
  // has no second byte.
  const Case cases[] = {
      {"plain UTF-8", json, "application/json", json},
      {"UTF-16LE by charset", utf16le(u"{\"a\":\"\u0436\"}"), "application/json; charset=utf-16le", json},
      {"utf-16 means little-endian", utf16le(u"{\"a\":\"\u0436\"}"), "application/json; charset=UTF-16", json},
      {"UTF-16BE by charset", utf16be(u"{\"a\":\"\u0436\"}"), "application/json; charset=utf-16be", json},
      {"UTF-8 BOM beats the charset", "\xEF\xBB\xBF" + json, "application/json; charset=utf-16le", json},
      {"UTF-16LE BOM beats the charset", "\xFF\xFE" + utf16le(u"{\"a\":\"\u0436\"}"), "application/json; charset=utf-8", json},
      {"UTF-16BE BOM without a charset", "\xFE\xFF" + utf16be(u"{\"a\":\"\u0436\"}"), "application/json", json},
      {"windows-1251", "{\"a\":\"\xe6\"}", "application/json; charset=windows-1251", json},
      {"latin1 reads as windows-1252", "\x93q\x94", "text/plain; charset=iso-8859-1", "\xe2\x80\x9cq\xe2\x80\x9d"},
      {"unknown charset reads as UTF-8", json, "application/json; charset=x-nonsense", json},
      {"a charset that is no name reads as UTF-8", json, "application/json; charset=cp1251//ignore", json},
      {"bad UTF-8 becomes U+FFFD", "a\xff" "b", "application/json", "a\xEF\xBF\xBD" "b"},
      {"a lone surrogate becomes U+FFFD", utf16le(u"a") + std::string("\x00\xD8", 2) + utf16le(u"b"), "text/plain; charset=utf-16le",
       "a\xEF\xBF\xBD" "b"},
      {"an odd last byte becomes U+FFFD", utf16le(u"a") + "b", "text/plain; charset=utf-16le", "a\xEF\xBF\xBD"},
      {"empty", "", "application/json; charset=utf-16le", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decode_body(c.bytes, c.content_type), c.text) << c.what;
    // The shortcut may decline, but whenever it answers it must agree with the full decoding.
    if (auto as_is = utf8_as_is(c.bytes, c.content_type)) EXPECT_EQ(*as_is, c.text) << c.what;
  }
}

TEST(Utf8AsIs, OnlyBodiesDecodingLeavesAlone) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string content_type;
    bool as_is;
  };
  // The UTF-16 and windows-1251 rows hold plain ASCII, so it is the label alone that rules them
  // out. The cut sequence ends in D0, a lead byte with no continuation byte after it.
  const Case cases[] = {
      {"plain UTF-8", "{\"a\":\"\xd0\xb6\"}", "application/json", true},
      {"a UTF-8 charset", "{}", "application/json; charset=UTF-8", true},
      {"empty", "", "application/json", true},
      {"a UTF-8 BOM", "\xEF\xBB\xBF{}", "application/json", false},
      {"a UTF-16 charset", "{}", "application/json; charset=utf-16le", false},
      {"windows-1251", "{}", "application/json; charset=windows-1251", false},
      {"bad UTF-8", "a\xff" "b", "application/json", false},
      {"a cut sequence", "a\xd0", "application/json", false},
  };
  for (const auto& c : cases) {
    const auto as_is = utf8_as_is(c.bytes, c.content_type);
    EXPECT_EQ(as_is.has_value(), c.as_is) << c.what;
    // Equal pointers show that the result refers to the input's own bytes and is no copy.
    if (as_is) EXPECT_EQ(as_is->data(), c.bytes.data()) << c.what;
  }
}

TEST(CentreAnswer, BodyIsJsonOnlyWhenItIsExactlyOneValue) {
  struct Case {
    std::string body;
    Json expected;
  };
  // Whitespace around the value is allowed, but a second value, a cut one or HTML gives null, as
  // does a literal null. The last row nests 129 arrays, one level more than is accepted.
  const Case cases[] = {
      {R"({"id":7,"status":"queued"})", Json::parse(R"({"id":7,"status":"queued"})")},
      {"  [1, 2]\r\n", Json::parse("[1,2]")},
      {"\"text\"", Json("text")},
      {"42", Json(42)},
      {"null", Json(nullptr)},
      {"", Json(nullptr)},
      {"   ", Json(nullptr)},
      {"<!doctype html><h1>Not Found</h1>", Json(nullptr)},
      {R"({"id":7)", Json(nullptr)},
      {"{} {}", Json(nullptr)},
      {"1 2", Json(nullptr)},
      {std::string(129, '[') + std::string(129, ']'), Json(nullptr)},
  };
  for (const auto& c : cases) {
    Json answer = centre_answer(HttpAnswer{404, "application/json", c.body});
    EXPECT_EQ(answer["status"], 404);
    EXPECT_EQ(answer["body"], c.expected) << c.body;
    // In alphabetical order "body" would come first, so this pins the order of the keys.
    EXPECT_EQ(answer.begin().key(), "status");
  }
  // 128 levels are still parsed, even with no content type given.
  const std::string deep = std::string(128, '[') + std::string(128, ']');
  EXPECT_TRUE(centre_answer(HttpAnswer{200, "", deep})["body"].is_array());
}

}  // namespace
}  // namespace lumora::centre
