#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "base/result.h"

namespace lumora {

// One interface file compiled into the executable, stored brotli-compressed.
struct Asset {
  std::string_view path;  // "/index.html", "/assets/index-3f2a.js"
  std::string_view media_type;
  const unsigned char* data;
  size_t size;      // compressed
  size_t raw_size;  // after decompression
};

// Generated at build time from the built interface.
std::span<const Asset> embedded_assets();
// The CSP sources ('sha256-…') of the inline scripts of /index.html.
std::string_view inline_script_hashes();

// "/" and "" find /index.html; a query or fragment is ignored.
const Asset* find_asset(std::span<const Asset> assets, std::string_view path);
Result<std::string> decompress(const Asset& asset);

}  // namespace lumora
