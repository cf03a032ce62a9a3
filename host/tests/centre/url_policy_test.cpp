#include <gtest/gtest.h>

#include "centre/url_policy.h"

namespace lumora::centre {
namespace {

TEST(CentreTarget, PolicyInItsOrder) {
  struct Case {
    const char* url;
    const char* sent_to;      // or the error code
    const char* host_header;  // after a loopback rewrite
  };
  const Case cases[] = {
      {"https://centre.uz/api/public/apps/writer/assessments/", "https://centre.uz/api/public/apps/writer/assessments/", nullptr},
      {"HTTPS://CENTRE.UZ/public/apps/x?limit=5", "https://centre.uz/public/apps/x?limit=5", nullptr},
      {"http://127.0.0.1:8000/public/apps/x", "http://127.0.0.1:8000/public/apps/x", nullptr},
      {"http://[::1]:8000/public/apps/x", "http://[::1]:8000/public/apps/x", nullptr},
      {"http://0x7f.0.0.1:8000/public/apps/x", "http://127.0.0.1:8000/public/apps/x", nullptr},
      {"http://localhost:8000/public/apps/x", "http://127.0.0.1:8000/public/apps/x", "localhost:8000"},
      {"http://LocalHost/public/apps/x", "http://127.0.0.1/public/apps/x", "localhost"},
      {"http://localhost:80/public/apps/x", "http://127.0.0.1/public/apps/x", "localhost"},
      {"http://centre.localhost:8000/public/apps/x", "http://127.0.0.1:8000/public/apps/x", "centre.localhost:8000"},
      {"https://centre.localhost/public/apps/x", "https://127.0.0.1/public/apps/x", "centre.localhost"},
      {"https://centre.localhost:443/public/apps/x", "https://127.0.0.1/public/apps/x", "centre.localhost"},
      // The path check comes first, then the scheme.
      {"https://centre.uz/public/x", "bad_url", nullptr},
      {"http://centre.uz/api/", "bad_url", nullptr},
      {"https://centre.uz/public%2Fapps/x", "bad_url", nullptr},
      {"https://centre.uz/public/apps/../x", "bad_url", nullptr},
      {"https://centre.uz/x?/public/apps/", "bad_url", nullptr},
      {"http://centre.uz/public/apps/x", "insecure_url", nullptr},
      {"http://127.0.0.2/public/apps/x", "insecure_url", nullptr},
      {"http://localhost.centre.uz/public/apps/x", "insecure_url", nullptr},
      {"http://[::2]/public/apps/x", "insecure_url", nullptr},
      {"ftp://localhost/public/apps/x", "bad_url", nullptr},
      {"ws://127.0.0.1/public/apps/x", "bad_url", nullptr},
      {"not a url /public/apps/", "bad_url", nullptr},
      {"", "bad_url", nullptr},
  };
  for (const auto& c : cases) {
    auto target = centre_target(c.url);
    if (std::string_view(c.sent_to).find("://") == std::string_view::npos) {
      ASSERT_FALSE(target.ok()) << c.url;
      EXPECT_EQ(target.error(), c.sent_to) << c.url;
      continue;
    }
    ASSERT_TRUE(target.ok()) << c.url << ": " << target.error();
    EXPECT_EQ(target.value().url, c.sent_to) << c.url;
    EXPECT_EQ(target.value().host_header.value_or("(none)"), c.host_header ? c.host_header : "(none)") << c.url;
  }
}

}  // namespace
}  // namespace lumora::centre
