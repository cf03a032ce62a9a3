/*
 * Recursive descent over one text: the bytes are first checked as UTF-8, then value picks a reader
 * by the next byte, and members calls value again for each element inside brackets. The readers
 * share the cursor at_, which only moves forward and ends just past what was accepted. Nothing
 * backtracks, so a false from value ends the whole read. Neither the cursor nor deepest_ is reset,
 * so an object reads its text once.
 */
#pragma once

// JSON's grammar (RFC 8259) read plainly, byte by byte: the reference the
// library check is compared with. Written for clarity, not speed.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// Text after a complete value gives valid false with depth still filled in, so look at valid
// first. A bare number has depth 0, [[1]] has 2.
struct JsonVerdict {
  bool valid = false;
  size_t depth = 0;  // the deepest nesting of arrays and objects
};

class JsonGrammar {
 public:
  explicit JsonGrammar(std::string_view text) : s_(text) {}

  JsonVerdict read() {
    if (!utf8(s_)) return {};
    space();
    if (!value(0)) return {};
    space();
    // Anything left over makes the text invalid: 1 2 stops at the second number.
    return {at_ == s_.size(), deepest_};
  }

 private:
  static constexpr size_t kGiveUpDepth = 4096;  // far past the check's limit; keeps the stack bounded
  std::string_view s_;
  size_t at_ = 0;
  size_t deepest_ = 0;

  static bool utf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
      const auto b = static_cast<uint8_t>(s[i]);
      size_t extra = 0;
      uint32_t cp = 0;
      if (b < 0x80) {
        ++i;
        continue;
      } else if ((b & 0xE0) == 0xC0) {
        extra = 1, cp = b & 0x1F;
      } else if ((b & 0xF0) == 0xE0) {
        extra = 2, cp = b & 0x0F;
      } else if ((b & 0xF8) == 0xF0) {
        extra = 3, cp = b & 0x07;
      } else {
        return false;
      }
      if (i + extra >= s.size()) return false;
      for (size_t k = 1; k <= extra; ++k) {
        const auto c = static_cast<uint8_t>(s[i + k]);
        if ((c & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (c & 0x3F);
      }
      // The least code point that needs each length, indexed by extra. It refuses overlong forms:
      // C0 80 decodes to 0, below 0x80. ED A0 80 decodes to 0xD800 and falls to the surrogate
      // test.
      static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
      if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
      i += extra + 1;
    }
    return true;
  }

  bool more() const { return at_ < s_.size(); }
  // Call only after more() has held.
  char peek() const { return s_[at_]; }
  bool eat(char c) {
    if (more() && peek() == c) {
      ++at_;
      return true;
    }
    return false;
  }
  void space() {
    while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++at_;
  }
  // Does not look past the word: in truex the x is left for the caller, which finds no comma,
  // bracket or end there.
  bool word(std::string_view w) {
    if (s_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }
  bool digits() {
    const size_t start = at_;
    while (more() && peek() >= '0' && peek() <= '9') ++at_;
    return at_ > start;
  }
  static bool hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

  bool number() {
    eat('-');
    // A leading zero stands alone, so 012 stops after the 0 and the caller refuses the 1.
    if (!eat('0') && !digits()) return false;
    if (eat('.') && !digits()) return false;
    if (eat('e') || eat('E')) {
      if (!eat('+')) eat('-');
      if (!digits()) return false;
    }
    return true;
  }

  bool string() {
    if (!eat('"')) return false;
    while (more()) {
      const char c = s_[at_++];
      if (c == '"') return true;
      if (static_cast<uint8_t>(c) < 0x20) return false;
      if (c != '\\') continue;
      if (!more()) return false;
      const char e = s_[at_++];
      if (e == 'u') {
        for (int k = 0; k < 4; ++k) {
          if (!more() || !hex(peek())) return false;
          ++at_;
        }
      } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
        return false;
      }
    }
    return false;
  }

  bool value(size_t depth) {
    if (!more()) return false;
    switch (peek()) {
      case '{': return members(depth + 1, '}', true);
      case '[': return members(depth + 1, ']', false);
      case '"': return string();
      case 't': return word("true");
      case 'f': return word("false");
      case 'n': return word("null");
      default: return number();
    }
  }

  // An object (`keyed`) or an array at nesting `depth`, its opening bracket next.
  bool members(size_t depth, char close, bool keyed) {
    if (depth > kGiveUpDepth) return false;
    if (depth > deepest_) deepest_ = depth;
    ++at_;
    space();
    if (eat(close)) return true;
    for (;;) {
      if (keyed) {
        if (!string()) return false;
        space();
        if (!eat(':')) return false;
        space();
      }
      if (!value(depth)) return false;
      space();
      if (eat(close)) return true;
      if (!eat(',')) return false;
      // No closing bracket is tried after a comma, so [1,] fails: value meets the bracket and
      // number refuses it.
      space();
    }
  }
};

inline JsonVerdict read_json(std::string_view text) { return JsonGrammar(text).read(); }

}  // namespace fuzz
