#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/call.h"
#include "base/result.h"

namespace simdjson::dom {
class parser;
}

namespace lumora {

// The named JSON arguments of one command. Every accessor fails with the
// shell's own "invalid args" text when the argument is missing or mistyped,
// and the command is then not run.
class Args {
 public:
  // An empty body counts as no arguments; anything but a JSON object fails.
  static Result<Args> parse(const Call& call);

  Result<std::string> string(std::string_view key) const;
  // The same without a copy; valid while this Args lives.
  Result<std::string_view> string_view(std::string_view key) const;
  Result<bool> boolean(std::string_view key) const;
  // A string, or nothing when the argument is null or absent.
  Result<std::optional<std::string>> optional_string(std::string_view key) const;
  // An array of strings, or nothing when the argument is null or absent.
  Result<std::optional<std::vector<std::string>>> optional_strings(std::string_view key) const;
  // Any JSON value written compactly; "null" when absent.
  Result<std::string> json_text(std::string_view key) const;

 private:
  struct Parsed;
  Args(std::string command, std::shared_ptr<Parsed> parsed);
  Error invalid(std::string_view key, std::string_view what) const;

  std::string command_;
  std::shared_ptr<Parsed> parsed_;
};

}  // namespace lumora
