/*
 * Checks the interface files built into the program against the fixture folder they are compared
 * with on disk, and the content security policy made for them. Lookup and decompression must give
 * back each listed file byte for byte. The policy tests compare the embedded script hashes with
 * ones computed here through GLib, then look for directives that must be present or absent.
 */
#include <gtest/gtest.h>

#include <glib.h>

#include "assets/asset_table.h"
#include "assets/content_policy.h"
#include "support/temp_dir.h"

#ifndef LUMORA_FIXTURE_UI
#error "LUMORA_FIXTURE_UI names the fixture interface folder"
#endif

namespace lumora {
namespace {

// Builds a CSP hash source: the raw 32-byte SHA-256 digest in base64, not its hex form, inside
// single quotes. `len` goes in as the buffer's size and comes back as the bytes written.
std::string csp_source(const std::string& script) {
  gsize len = 32;
  guint8 digest[32];
  GChecksum* sum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(sum, reinterpret_cast<const guchar*>(script.data()), script.size());
  g_checksum_get_digest(sum, digest, &len);
  g_checksum_free(sum);
  gchar* b64 = g_base64_encode(digest, len);
  std::string out = std::string("'sha256-") + b64 + "'";
  g_free(b64);
  return out;
}

TEST(EmbeddedAssets, EveryFileRoundTripsWithItsMediaType) {
  const std::filesystem::path root = LUMORA_FIXTURE_UI;
  struct Case {
    const char* path;
    const char* file;
    const char* media_type;
  };
  // A query or fragment is ignored in the lookup, and `/` means the index page.
  const Case cases[] = {
      {"/", "index.html", "text/html; charset=utf-8"},
      {"/index.html?nosplash", "index.html", "text/html; charset=utf-8"},
      {"/assets/app.js", "assets/app.js", "text/javascript; charset=utf-8"},
      {"/assets/style.css#x", "assets/style.css", "text/css; charset=utf-8"},
  };
  for (const auto& c : cases) {
    const Asset* asset = find_asset(embedded_assets(), c.path);
    // Stops the test here, since the lines below dereference the asset.
    ASSERT_NE(asset, nullptr) << c.path;
    EXPECT_EQ(asset->media_type, c.media_type);
    auto bytes = decompress(*asset);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(bytes.value(), test::slurp(root / c.file));
  }
  EXPECT_EQ(find_asset(embedded_assets(), "/missing.js"), nullptr);
  // A folder that holds assets is not an asset itself.
  EXPECT_EQ(find_asset(embedded_assets(), "/assets"), nullptr);
}

TEST(EmbeddedAssets, InlineScriptsAreHashedForThePolicy) {
  // The hash covers the exact text between the script tags, line breaks and indentation included,
  // and the scripts keep a fixed order.
  const std::string expected =
      csp_source("window.a = 1;") + " " + csp_source("\n  window.b = \"\xc3\xa9\";\n");
  EXPECT_EQ(inline_script_hashes(), expected);
  const std::string policy = content_security_policy(inline_script_hashes());
  EXPECT_NE(policy.find("script-src 'self' 'wasm-unsafe-eval' " + expected + ";"), std::string::npos) << policy;
  // The opening quote matters: without it the search would also hit the permitted
  // `'wasm-unsafe-eval'`.
  EXPECT_EQ(policy.find("'unsafe-eval'"), std::string::npos) << policy;
  EXPECT_NE(policy.find("object-src 'none'"), std::string::npos);
  // The closing semicolon pins the end of the list, so an added source fails the test.
  EXPECT_NE(policy.find("connect-src 'self' ipc: lumora://app;"), std::string::npos);
}

TEST(EmbeddedAssets, PolicyRefusesFramesButNotTheChecksWorker) {
  const std::string policy = content_security_policy(inline_script_hashes());
  // A frame of the app would reach the host's bridge from its own copy of the page.
  EXPECT_NE(policy.find("frame-src 'none'"), std::string::npos) << policy;
  // The grammar checker's worker is started from the app's own script: workers must still follow script-src.
  EXPECT_EQ(policy.find("child-src"), std::string::npos) << policy;
  // Browsers try worker-src, then child-src, then script-src for a worker, so either of the first
  // two would cut off the fallback.
  EXPECT_EQ(policy.find("worker-src"), std::string::npos) << policy;
}

}  // namespace
}  // namespace lumora
