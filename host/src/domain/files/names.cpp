/*
 * Makes names fit for files and judges paths by their extension. Names are decoded to scalar
 * values, so that filtering and the length limit work on whole characters, and are encoded as
 * UTF-8 again at the end. The device-name test serves both suggested names and, on Windows, paths
 * chosen in the dialog. Extensions are passed without their dot and compared ignoring ASCII case.
 */
#include "files/names.h"

#include <vector>

#include "base/os.h"
#include "base/os_error.h"
#include "base/utf8.h"

namespace lumora::files {

namespace {

// Decodes valid UTF-8 (callers pass nothing else) into scalar values.
std::vector<char32_t> decode(std::string_view text) {
  std::vector<char32_t> out;
  const std::string valid = lossy_utf8(text);
  for (size_t i = 0; i < valid.size();) {
    const auto b = static_cast<unsigned char>(valid[i]);
    // The lead byte gives the sequence length and its low bits begin the value; each following
    // byte adds six. For C3 A9, n is 2, 0x03 shifted by six is 0xC0, and adding 0x29 gives 0xE9.
    size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(valid[i + k]) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

bool is_forbidden(char32_t c) {
  switch (c) {
    case '<': case '>': case ':': case '"': case '/': case '\\': case '|': case '?': case '*':
      return true;
    default:
      // The control characters: 0x00 to 0x1F, then DEL and the range up to 0x9F.
      return c <= 0x1F || (c >= 0x7F && c <= 0x9F);
  }
}

// The Unicode White_Space property.
bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

bool ascii_iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Windows opens these names, with any extension, as devices: a save to
// NUL.pdf "succeeds" and the words are gone.
bool is_device_name(const std::vector<char32_t>& name) {
  // The stem ends at the first dot, not the last, and loses the spaces before it: "nul .tar.gz" is
  // tested as "NUL".
  size_t end = 0;
  while (end < name.size() && name[end] != '.') ++end;
  while (end > 0 && name[end - 1] == ' ') --end;
  std::string stem;
  for (size_t i = 0; i < end; ++i) {
    const char32_t c = name[i];
    // Any digit would do, because the final test only asks whether the fourth character is one.
    if (c == 0xB9 || c == 0xB2 || c == 0xB3) stem += '1';  // COM¹ and the like are devices too
    else if (c < 0x80) stem += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    else return false;
  }
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (stem == device) return true;
  }
  // Exactly four characters, so COM1 matches but COM10 does not.
  return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
         stem[3] >= '0' && stem[3] <= '9';
}

}  // namespace

std::string sanitize_file_name(std::string_view name) {
  std::vector<char32_t> kept;
  bool pending_space = false;
  for (char32_t c : decode(name)) {
    if (is_forbidden(c)) c = ' ';
    if (is_white_space(c)) {
      // A space is only noted here and written when another character follows. Leading and
      // trailing space thus vanish and runs shrink to one: "  a: b " becomes "a b".
      pending_space = !kept.empty();
      continue;
    }
    if (pending_space) kept.push_back(' ');
    pending_space = false;
    kept.push_back(c);
  }
  if (kept.size() > kMaxNameChars) kept.resize(kMaxNameChars);
  if (kept.empty()) return kFallbackName;
  if (is_device_name(kept)) {
    // The prefix can push a name already at the limit one over it, hence the second cut.
    kept.insert(kept.begin(), '_');
    if (kept.size() > kMaxNameChars) kept.resize(kMaxNameChars);
  }
  std::string out;
  for (char32_t c : kept) append_utf8(c, out);
  return out;
}

std::string suggested_file_name(std::string_view name, std::string_view extension) {
  return sanitize_file_name(name) + "." + std::string(extension);
}

// Works on the last component after dropping trailing separators, though a lone "/" is kept. A
// leading dot starts a hidden name rather than an extension, so ".writer" has none, while
// "a.WRITER" matches "writer".
bool has_extension(const std::filesystem::path& path, std::string_view extension) {
  const std::string whole = os::path_to_utf8(path);
  std::string_view text = whole;
  const auto separator = [](char c) { return c == '/' || (std::filesystem::path::preferred_separator == '\\' && c == '\\'); };
  while (text.size() > 1 && separator(text.back())) text.remove_suffix(1);
  size_t slash = std::string_view::npos;
  for (size_t i = text.size(); i-- > 0;) {
    if (separator(text[i])) {
      slash = i;
      break;
    }
  }
  const std::string_view last = slash == std::string_view::npos ? text : text.substr(slash + 1);
  if (last == "..") return false;
  const size_t dot = last.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  return ascii_iequal(last.substr(dot + 1), extension);
}

// The extension is added, never substituted, so "notes.v2" saved as pdf becomes "notes.v2.pdf" and
// nothing the user typed is lost.
std::filesystem::path with_extension(const std::filesystem::path& chosen, std::string_view extension) {
  std::filesystem::path path =
      has_extension(chosen, extension) ? chosen
                                       : std::filesystem::path(chosen.native() + os::path_from_utf8("." + std::string(extension)).native());
  // On Windows a name that is a device, even typed into the dialog, would
  // swallow the file: it is saved as _NUL.pdf instead.
  if constexpr (std::filesystem::path::preferred_separator == '\\') {
    const std::string name = os::path_to_utf8(path.filename());
    if (is_device_name(decode(name))) path.replace_filename(os::path_from_utf8("_" + name));
  }
  return path;
}

std::optional<std::string_view> kind_extension(std::string_view kind) {
  // Each kind happens to be its own extension; the table keeps that a choice.
  for (std::string_view known : {"writer", "pdf", "html", "txt"}) {
    // Returns the literal from the table, not the argument, so the view stays valid after the
    // caller's string is gone.
    if (kind == known) return known;
  }
  return std::nullopt;
}

bool is_manuscript_path(const std::filesystem::path& path) {
  return os::is_absolute(path) && has_extension(path, kManuscriptExtension);
}

}  // namespace lumora::files
