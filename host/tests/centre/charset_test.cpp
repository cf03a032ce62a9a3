/*
 * Checks how a response body becomes UTF-8 text and then JSON. `charset_label` reads the label
 * from the content type, `decode_body` converts the bytes, `utf8_as_is` offers a shortcut for
 * bodies that need no conversion, and `centre_answer` parses the result. The code page tables are
 * compared with iconv byte by byte where iconv exists, and with fixed samples on every platform.
 */
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <iconv.h>

#include <algorithm>
#include <set>
#endif

#include "centre/centre_call.h"
#include "centre/charset.h"
#include "centre/code_pages.h"

namespace lumora::centre {
namespace {

// Writes each UTF-16 unit low byte first, with no byte order mark: U+0436 becomes 36 04.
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

// The parameter name matches in any case and after other parameters, spaces and quotes around the
// value are dropped, and the label comes back in lower case. No charset gives an empty label.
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
  // The letter is D0 B6 in UTF-8, 0436 in UTF-16 and E6 in windows-1251, so the rows below can all
  // expect this same text.
  const std::string json = "{\"a\":\"\xd0\xb6\"}";  // {"a":"ж"}
  // A byte order mark wins over the charset and is removed, then the charset applies, and UTF-8 is
  // the fallback. Bytes 93 and 94 are control codes in real latin1 but curly quotes in
  // windows-1252, which tells the two apart. The lone surrogate is given with a length of 2
  // because its first byte is NUL, which would otherwise end the string.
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
    // Wherever the shortcut gives an answer, it must equal the full decoding.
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
  // The body `{}` is plain ASCII, yet a UTF-16 or windows-1251 charset still rules the shortcut
  // out: the label decides, not only the bytes. In the cut sequence, D0 announces a second byte
  // that never comes.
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
    // Equal pointers show that the result is a view of the caller's bytes, not a copy, so it is
    // valid only while those bytes live.
    if (as_is) EXPECT_EQ(as_is->data(), c.bytes.data()) << c.what;
  }
}

TEST(CentreAnswer, BodyIsJsonOnlyWhenItIsExactlyOneValue) {
  struct Case {
    std::string body;
    Json expected;
  };
  // Whitespace around a single value is accepted, but a second value after it is not. Empty,
  // broken or non-JSON bodies give null, the same as a body that says `null`. The last row nests
  // 129 arrays, one more than is accepted.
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
    // The status is 404 throughout, so a body is parsed for error answers too.
    Json answer = centre_answer(HttpAnswer{404, "application/json", c.body});
    EXPECT_EQ(answer["status"], 404);
    EXPECT_EQ(answer["body"], c.expected) << c.body;
    // `status` must be the first member; sorting by name would put `body` before it.
    EXPECT_EQ(answer.begin().key(), "status");
  }
  // 128 levels still parse, which with the 129 above fixes the limit exactly.
  const std::string deep = std::string(128, '[') + std::string(128, ']');
  EXPECT_TRUE(centre_answer(HttpAnswer{200, "", deep})["body"].is_array());
}

}  // namespace
}  // namespace lumora::centre

#if !defined(_WIN32)
namespace lumora::centre {
namespace {

// iconv's reading of one byte, or U+FFFD where it has none.
std::string iconv_byte(iconv_t cd, unsigned char byte) {
  char in[1] = {static_cast<char>(byte)};
  char out[8];
  char* src = in;
  char* dst = out;
  size_t in_left = 1, out_left = sizeof out;
  ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // A byte with no meaning in the page makes iconv return -1, which is read as U+FFFD to match our
  // decoder.
  if (::iconv(cd, &src, &in_left, &dst, &out_left) == static_cast<size_t>(-1)) return "\xEF\xBF\xBD";
  // iconv lowers `out_left` as it writes: a two-byte result leaves 6 of 8, so 2 bytes are kept.
  return std::string(out, sizeof out - out_left);
}

TEST(CodePages, EveryByteReadsAsIconvReadsIt) {
  // Our tables stand in for iconv where there is none (Windows); here both
  // exist. Each code page is compared under its own name: an alias that reads
  // as another page in browsers (latin1 as windows-1252) is the browsers' rule.
  struct Known {
    const char* label;
    unsigned char byte;
  };
  // Where iconv is no reference: Apple's later tables have U+2206 at 0xC6
  // and its logo (private use) at 0xF0 of Mac OS Roman, and the euro at 0xFF
  // of Mac Cyrillic, where glibc keeps the older U+0394, another private-use
  // point and U+00A4.
  const Known differences[] = {{"macintosh", 0xC6}, {"macintosh", 0xF0}, {"x-mac-cyrillic", 0xFF}};
  // glibc composes windows-1255 and windows-1258 points with the mark that
  // follows, so one byte alone reads as nothing; the pages map byte to point.
  const std::string composing[] = {"windows-1255", "windows-1258"};
  // Labels that share one table have the same `upper_half` address, so the pointer identifies the
  // page and only its first label is compared.
  std::set<const char16_t*> seen;
  size_t compared = 0;
  for (size_t i = 0; i < kCodePageLabelCount; ++i) {
    const std::string label = kCodePageLabels[i].label;
    if (!seen.insert(kCodePageLabels[i].upper_half).second) continue;  // an alias
    if (std::find(std::begin(composing), std::end(composing), label) != std::end(composing)) continue;
    iconv_t cd = ::iconv_open("UTF-8", label == "x-mac-cyrillic" ? "MAC-CYRILLIC" : label.c_str());
    // iconv_open reports an unknown name as -1, not as null.
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << label;
    ++compared;
    // An int, because an unsigned char would wrap from 255 to 0 and the loop would never end.
    for (int b = 0; b < 256; ++b) {
      const bool known = std::any_of(std::begin(differences), std::end(differences),
                                     [&](const Known& k) { return k.label == label && k.byte == b; });
      if (known) continue;
      // Built from a count and a character so that byte 0 also gives a string of length one.
      const std::string one(1, static_cast<char>(b));
      EXPECT_EQ(decode_code_page(one, kCodePageLabels[i].upper_half), iconv_byte(cd, static_cast<unsigned char>(b)))
          << label << " byte 0x" << std::hex << b;
    }
    ::iconv_close(cd);
  }
  // Without this, a table that had lost its entries would pass with nothing compared.
  EXPECT_GE(compared, 25u);
}

}  // namespace
}  // namespace lumora::centre
#endif

namespace lumora::centre {
namespace {

// Runs on Windows too, where there is no iconv to compare with. The first four rows spell the same
// Russian word, Журнал, in four encodings, so a mix-up of pages gives wrong letters. In the last,
// F0 is ğ, where windows-1252 would have ð.
TEST(CodePages, TheCentresCharsetsAreDecoded) {
  struct Case {
    const char* charset;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"windows-1251", "\xc6\xf3\xf0\xed\xe0\xeb", "\xd0\x96\xd1\x83\xd1\x80\xd0\xbd\xd0\xb0\xd0\xbb"},
      {"koi8-r", "\xf6\xd5\xd2\xce\xc1\xcc", "\xd0\x96\xd1\x83\xd1\x80\xd0\xbd\xd0\xb0\xd0\xbb"},
      {"ibm866", "\x86\xe3\xe0\xad\xa0\xab", "\xd0\x96\xd1\x83\xd1\x80\xd0\xbd\xd0\xb0\xd0\xbb"},
      {"iso-8859-5", "\xb6\xe3\xe0\xdd\xd0\xdb", "\xd0\x96\xd1\x83\xd1\x80\xd0\xbd\xd0\xb0\xd0\xbb"},
      {"windows-1254", "O\xf0uz", "O\xc4\x9fuz"},
  };
  for (const auto& c : cases) {
    // Goes through `decode_body`, so finding the table by its label is checked along with the
    // table.
    EXPECT_EQ(decode_body(c.bytes, std::string("text/plain; charset=") + c.charset), c.text) << c.charset;
  }
}

}  // namespace
}  // namespace lumora::centre
