/*
 * Turns a command's body into a JSON object and hands out its members by key and type. Parsing
 * leases a parser and keeps it beside the object it produced; the accessors then look keys up in
 * that object on demand. simdjson's error codes count as true on failure, so a condition such as
 * `if (value.get(text))` reads as "could not get the text".
 */
#include "commands/args.h"

#include <simdjson.h>

#include "json/lone_surrogates.h"
#include "json/parser_lease.h"

namespace lumora {

// The object only points into memory the parser owns, so the two live and die together; copies of
// an Args share them through the shared_ptr.
struct Args::Parsed {
  ParserLease parser;
  simdjson::dom::object object;
};

Args::Args(std::string command, std::shared_ptr<Parsed> parsed)
    : command_(std::move(command)), parsed_(std::move(parsed)) {}

Result<Args> Args::parse(const Call& call) {
  auto parsed = std::make_shared<Parsed>();
  std::string_view body = call.body;
  // This literal has no padding behind it; `padded` below compares data pointers, so it is copied
  // rather than read past its end.
  if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) body = "{}";
  simdjson::dom::element root;
  // A body read with spare capacity is parsed in place instead of copied.
  const bool padded = body.data() == call.body.data() &&
                      call.body.capacity() - call.body.size() >= simdjson::SIMDJSON_PADDING;
  // The last argument asks for a padded copy. The DOM keeps strings in the parser's own buffers,
  // so neither the body nor the repaired text has to outlive this function.
  auto err = parsed->parser->parse(body.data(), body.size(), !padded).get(root);
  if (err == simdjson::STRING_ERROR) {
    // A lone surrogate escape (text pasted from a broken source) is valid
    // JSON that simdjson refuses; it arrives as U+FFFD instead.
    if (auto repaired = replace_lone_surrogate_escapes(body)) err = parsed->parser->parse(*repaired).get(root);
  }
  if (err) return fail("invalid args for command " + call.name + ": " + simdjson::error_message(err));
  if (root.get(parsed->object) != simdjson::SUCCESS) {
    return fail("invalid args for command " + call.name + ": expected a JSON object");
  }
  return Args(call.name, std::move(parsed));
}

Error Args::invalid(std::string_view key, std::string_view what) const {
  return fail("invalid args for command " + command_ + ": `" + std::string(key) + "` " +
              std::string(what));
}

Result<std::string> Args::string(std::string_view key) const {
  auto text = string_view(key);
  if (!text) return text.failure();
  return std::string(text.value());
}

Result<std::string_view> Args::string_view(std::string_view key) const {
  simdjson::dom::element value;
  if (parsed_->object.at_key(key).get(value)) return invalid(key, "is missing");
  std::string_view text;
  if (value.get(text)) return invalid(key, "must be a string");
  return text;
}

Result<bool> Args::boolean(std::string_view key) const {
  simdjson::dom::element value;
  if (parsed_->object.at_key(key).get(value)) return invalid(key, "is missing");
  bool flag = false;
  if (value.get(flag)) return invalid(key, "must be a boolean");
  return flag;
}

Result<std::optional<std::string>> Args::optional_string(std::string_view key) const {
  simdjson::dom::element value;
  // The order matters: `value` refers to an element only when the lookup succeeded.
  if (parsed_->object.at_key(key).get(value) || value.is_null()) {
    return std::optional<std::string>();
  }
  std::string_view text;
  if (value.get(text)) return invalid(key, "must be a string or null");
  return std::optional<std::string>(std::string(text));
}

Result<std::optional<std::vector<std::string>>> Args::optional_strings(std::string_view key) const {
  simdjson::dom::element value;
  if (parsed_->object.at_key(key).get(value) || value.is_null()) {
    return std::optional<std::vector<std::string>>();
  }
  simdjson::dom::array items;
  if (value.get(items)) return invalid(key, "must be an array of strings or null");
  std::vector<std::string> out;
  for (simdjson::dom::element item : items) {
    std::string_view text;
    // One wrong item, even a null, fails the whole argument; an empty array gives an empty vector,
    // distinct from nothing.
    if (item.get(text)) return invalid(key, "must be an array of strings or null");
    out.emplace_back(text);
  }
  return std::optional<std::vector<std::string>>(std::move(out));
}

Result<std::string> Args::json_text(std::string_view key) const {
  simdjson::dom::element value;
  if (parsed_->object.at_key(key).get(value)) return std::string("null");
  return simdjson::minify(value);
}

}  // namespace lumora
