#include <gtest/gtest.h>

#include "url/web_url.h"

namespace lumora::url {
namespace {

TEST(WebUrl, ParsesAndNormalisesLikeABrowser) {
  struct Case {
    const char* input;
    const char* href;
  };
  const Case cases[] = {
      {"HTTPS://Centre.EXAMPLE.uz/Public/Apps/", "https://centre.example.uz/Public/Apps/"},
      {"https://centre.uz", "https://centre.uz/"},
      {"https://centre.uz:443/a", "https://centre.uz/a"},
      {"http://centre.uz:80/a", "http://centre.uz/a"},
      {"http://centre.uz:0080/a", "http://centre.uz/a"},
      {"https://centre.uz:8443/a", "https://centre.uz:8443/a"},
      {"https://centre.uz:/a", "https://centre.uz/a"},
      {"  \t https://centre.uz/a\n  ", "https://centre.uz/a"},
      {"ht\ttps://cen\ntre.uz/a\r", "https://centre.uz/a"},
      {"https:centre.uz/a", "https://centre.uz/a"},
      {"https:\\\\centre.uz\\a\\b", "https://centre.uz/a/b"},
      {"https:////centre.uz/a", "https://centre.uz/a"},
      {"https://centre.uz/a/./b/../c", "https://centre.uz/a/c"},
      {"https://centre.uz/a/%2e%2E/b", "https://centre.uz/b"},
      {"https://centre.uz/../../a", "https://centre.uz/a"},
      {"https://centre.uz/a/..", "https://centre.uz/"},
      {"https://centre.uz/a b/\"q\"/\xd0\xb6", "https://centre.uz/a%20b/%22q%22/%D0%B6"},
      {"https://centre.uz/%41%zz", "https://centre.uz/%41%zz"},
      {"https://centre.uz/p?x=1 2&y='a'#frag ment", "https://centre.uz/p?x=1%202&y=%27a%27#frag%20ment"},
      {"https://centre.uz?q", "https://centre.uz/?q"},
      {"https://centre.uz#f", "https://centre.uz/#f"},
      {"https://user:pa:ss@centre.uz/", "https://user:pa%3Ass@centre.uz/"},
      {"https://a@b@centre.uz/", "https://a%40b@centre.uz/"},
      {"http://127.1/", "http://127.0.0.1/"},
      {"http://0x7f.0.0.1/", "http://127.0.0.1/"},
      {"http://2130706433/", "http://127.0.0.1/"},
      {"http://0177.0.0.1./", "http://127.0.0.1/"},
      {"http://%31%32%37.0.0.1/", "http://127.0.0.1/"},
      {"http://[::1]:8000/", "http://[::1]:8000/"},
      {"http://[0:0:0:0:0:0:0:1]/", "http://[::1]/"},
      {"http://[2001:DB8:0:0:1:0:0:1]/", "http://[2001:db8::1:0:0:1]/"},
      {"http://[::ffff:127.0.0.1]/", "http://[::ffff:7f00:1]/"},
      {"http://[1:0:0:2::3:0]/", "http://[1::2:0:0:3:0]/"},
      {"http://LOCALHOST:8000/x", "http://localhost:8000/x"},
      {"https://\xd0\xbc\xd0\xb0\xd1\x80\xd0\xba\xd0\xb0\xd0\xb7.uz/", "https://xn--80aavkiz.uz/"},
      {"https://B\xc3\xbc" "cher.example/", "https://xn--bcher-kva.example/"},
  };
  for (const auto& c : cases) {
    auto url = parse_web_url(c.input);
    ASSERT_TRUE(url) << c.input;
    EXPECT_EQ(url->href(), c.href) << c.input;
  }
}

TEST(WebUrl, RefusesWhatABrowserRefuses) {
  for (const char* input : {"", "   ", "centre.uz/a", "/public/apps/", "1http://x/", "https://",
                            "https:///", "https://user@/a", "https://centre.uz:65536/",
                            "https://centre.uz:8o/", "https://cen tre.uz/", "https://cen<tre.uz/",
                            "https://cen%25tre.uz/", "https://[::1/", "https://[::1::2]/",
                            "https://[1:2:3:4:5:6:7:8:9]/", "http://256.0.0.1/", "http://1.2.3.4.5/",
                            "http://0x100000000/", "https://centre.uz%2F/",
                            "https://centre.example%00\xc3\xa9.other/", "https://centre.example%00.other/",
                            "https://centre.example%00/"}) {
    EXPECT_FALSE(parse_web_url(input)) << input;
  }
}

TEST(WebUrl, OtherSchemesKeepOnlyTheirScheme) {
  struct Case {
    const char* input;
    const char* scheme;
  };
  for (const Case& c : {Case{"mailto:a@b.uz", "mailto"}, Case{"FILE:///etc/passwd", "file"},
                        Case{"javascript:alert(1)", "javascript"}, Case{"lumora://app/", "lumora"}}) {
    auto url = parse_web_url(c.input);
    ASSERT_TRUE(url) << c.input;
    EXPECT_EQ(url->scheme, c.scheme);
    EXPECT_FALSE(url->is_special());
  }
}

}  // namespace
}  // namespace lumora::url
