/*
 * Finds an embedded file by its request path and unpacks it into memory.
 */
#include "assets/asset_table.h"

#include <brotli/decode.h>

namespace lumora {

const Asset* find_asset(std::span<const Asset> assets, std::string_view path) {
  if (auto cut = path.find_first_of("?#"); cut != std::string_view::npos) path = path.substr(0, cut);
  // Runs after the cut, so "/?x=1" finds the index page too.
  if (path.empty() || path == "/") path = "/index.html";
  for (const Asset& asset : assets) {
    if (asset.path == path) return &asset;
  }
  return nullptr;
}

Result<std::string> decompress(const Asset& asset) {
  std::string out(asset.raw_size, '\0');
  size_t out_size = out.size();
  auto* dst = reinterpret_cast<uint8_t*>(out.data());
  // The buffer has exactly the recorded size: longer data makes brotli fail, while shorter data
  // succeeds and shows only in `out_size`.
  if (BrotliDecoderDecompress(asset.size, asset.data, &out_size, dst) != BROTLI_DECODER_RESULT_SUCCESS ||
      out_size != asset.raw_size) {
    return fail("corrupt embedded file " + std::string(asset.path));
  }
  return out;
}

}  // namespace lumora
