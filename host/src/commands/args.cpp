/*
 * Decodes a command's JSON body and reads named arguments out of it. parse keeps the parser and
 * the root object together in Parsed, and the accessors look their key up in that object. Copies
 * of an Args share one Parsed.
 */
#include "commands/args.h"

#include <simdjson.h>

namespace lumora {

// The object refers to memory the parser owns, so the two must live and die together.
struct Args::Parsed {
  simdjson::dom::parser parser;
  simdjson::dom::object object;
};

Args::Args(std::string command, std::shared_ptr<Parsed> parsed)
    : command_(std::move(command)), parsed_(std::move(parsed)) {}

Result<Args> Args::parse(const Call& call) {
  auto parsed = std::make_shared<Parsed>();
  std::string_view body = call.body;
  // simdjson reports blank input as an error, so a body of nothing but whitespace is parsed as an
  // object without members.
  if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) body = "{}";
  simdjson::dom::element root;
  if (auto err = parsed->parser.parse(body.data(), body.size()).get(root)) {
    return fail("invalid args for command " + call.name + ": " + simdjson::error_message(err));
  }
  // Valid JSON of another kind, such as [1], gets past the parser and is refused here.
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
  simdjson::dom::element value;
  if (parsed_->object.at_key(key).get(value)) return invalid(key, "is missing");
  std::string_view text;
  if (value.get(text)) return invalid(key, "must be a string");
  return std::string(text);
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
  // get yields a nonzero error code for an absent key, and the short circuit then keeps is_null
  // off an unset element.
  if (parsed_->object.at_key(key).get(value) || value.is_null()) {
    return std::optional<std::string>();
  }
  std::string_view text;
  if (value.get(text)) return invalid(key, "must be a string or null");
  return std::optional<std::string>(std::string(text));
}

Result<std::string> Args::json_text(std::string_view key) const {
  simdjson::dom::element value;
  if (parsed_->object.at_key(key).get(value)) return std::string("null");
  return simdjson::minify(value);
}

}  // namespace lumora
