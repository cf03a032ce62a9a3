// Build step: compresses every file of the built interface with brotli and
// writes an assembly file that includes them (.incbin keeps compile time flat
// however large the fonts are) plus the C++ table that describes them. It also
// hashes the inline scripts of index.html for the Content-Security-Policy.
//
// usage: embed_assets <interface folder> <output folder>

#include <brotli/encode.h>
#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool write_if_changed(const fs::path& path, const std::string& text) {
  if (fs::exists(path) && read_file(path) == text) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

std::string media_type(const fs::path& path) {
  static const std::map<std::string, std::string> types = {
      {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"}, {".css", "text/css; charset=utf-8"},
      {".svg", "image/svg+xml"}, {".png", "image/png"}, {".ico", "image/x-icon"},
      {".woff2", "font/woff2"}, {".woff", "font/woff"}, {".ttf", "font/ttf"},
      {".json", "application/json"}, {".txt", "text/plain; charset=utf-8"},
      {".webmanifest", "application/manifest+json"}, {".wasm", "application/wasm"},
      {".map", "application/json"}};
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
  auto it = types.find(ext);
  return it == types.end() ? "application/octet-stream" : it->second;
}

std::string brotli(const std::string& raw) {
  std::string out(BrotliEncoderMaxCompressedSize(raw.size()) + 64, '\0');
  size_t size = out.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             raw.size(), reinterpret_cast<const uint8_t*>(raw.data()), &size,
                             reinterpret_cast<uint8_t*>(out.data()))) {
    std::cerr << "brotli compression failed\n";
    std::exit(1);
  }
  out.resize(size);
  return out;
}

uint64_t fnv1a(const std::string& bytes) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// Compressing at the highest quality takes about a minute for the grammar engine's WebAssembly alone, so each
// file's compressed form is kept by its content and reused while the file is unchanged.
std::string brotli_cached(const fs::path& cache, const std::string& raw, std::vector<fs::path>& used) {
  const fs::path kept = cache / (std::to_string(fnv1a(raw)) + "-" + std::to_string(raw.size()) + ".br");
  used.push_back(kept);
  if (fs::is_regular_file(kept)) return read_file(kept);
  std::string packed = brotli(raw);
  write_if_changed(kept, packed);
  return packed;
}

// Bodies of <script> elements without a src attribute.
std::vector<std::string> inline_scripts(const std::string& html) {
  std::vector<std::string> scripts;
  size_t at = 0;
  for (;;) {
    size_t open = html.find("<script", at);
    if (open == std::string::npos) break;
    size_t tag_end = html.find('>', open);
    if (tag_end == std::string::npos) break;
    std::string tag = html.substr(open, tag_end - open);
    size_t close = html.find("</script>", tag_end);
    if (close == std::string::npos) break;
    if (tag.find(" src=") == std::string::npos && tag.find(" src =") == std::string::npos) {
      scripts.push_back(html.substr(tag_end + 1, close - tag_end - 1));
    }
    at = close + 9;
  }
  return scripts;
}

std::string csp_hash(const std::string& script) {
  GChecksum* sum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(sum, reinterpret_cast<const guchar*>(script.data()), script.size());
  guint8 digest[32];
  gsize len = sizeof digest;
  g_checksum_get_digest(sum, digest, &len);
  g_checksum_free(sum);
  gchar* b64 = g_base64_encode(digest, len);
  std::string out = std::string("'sha256-") + b64 + "'";
  g_free(b64);
  return out;
}

std::string c_string(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: embed_assets <interface folder> <output folder>\n";
    return 2;
  }
  const fs::path source = argv[1];
  const fs::path output = argv[2];
  if (!fs::is_regular_file(source / "index.html")) {
    std::cerr << "embed_assets: " << source << " has no index.html; run `npm run build` first\n";
    return 1;
  }
  fs::create_directories(output / "br");
  fs::create_directories(output / "cache");
  std::vector<fs::path> used;

  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());

  std::ostringstream assembly, table;
  assembly << "    .section .rodata\n";
  table << "// Generated by embed_assets. Do not edit.\n"
        << "#include \"assets/asset_table.h\"\n\n"
        << "extern \"C\" {\n";
  std::ostringstream rows;
  std::string hashes;
  for (size_t i = 0; i < files.size(); ++i) {
    const fs::path& file = files[i];
    const std::string raw = read_file(file);
    const std::string packed = brotli_cached(output / "cache", raw, used);
    const fs::path br = output / "br" / (std::to_string(i) + ".br");
    write_if_changed(br, packed);
    const std::string symbol = "lumora_asset_" + std::to_string(i);
    // The fingerprint makes this file change whenever an included file does,
    // so the build re-assembles it.
    uint64_t fingerprint = 1469598103934665603ull;
    for (unsigned char c : packed) fingerprint = (fingerprint ^ c) * 1099511628211ull;
    assembly << "    # " << fingerprint << "\n";
    assembly << "    .global " << symbol << "\n    .balign 16\n"
             << symbol << ":\n    .incbin " << c_string(fs::absolute(br).string()) << "\n";
    table << "extern const unsigned char " << symbol << "[];\n";
    const std::string web_path = "/" + fs::relative(file, source).generic_string();
    rows << "    {" << c_string(web_path) << ", " << c_string(media_type(file)) << ", " << symbol
         << ", " << packed.size() << "u, " << raw.size() << "u},\n";
    if (web_path == "/index.html") {
      for (const auto& script : inline_scripts(raw)) {
        hashes += (hashes.empty() ? "" : " ") + csp_hash(script);
      }
    }
  }
  // Forms of files that are gone or changed are dropped.
  for (const auto& entry : fs::directory_iterator(output / "cache")) {
    if (std::find(used.begin(), used.end(), entry.path()) == used.end()) fs::remove(entry.path());
  }
  assembly << "    .section .note.GNU-stack,\"\",@progbits\n";
  table << "}\n\nnamespace lumora {\nnamespace {\nconst Asset kAssets[] = {\n"
        << rows.str() << "};\n}  // namespace\n\n"
        << "std::span<const Asset> embedded_assets() { return kAssets; }\n"
        << "std::string_view inline_script_hashes() { return " << c_string(hashes) << "; }\n"
        << "}  // namespace lumora\n";

  if (!write_if_changed(output / "assets_data.S", assembly.str()) ||
      !write_if_changed(output / "assets_table.cpp", table.str())) {
    std::cerr << "embed_assets: cannot write into " << output << "\n";
    return 1;
  }
  return 0;
}
