/*
 * Decides from the content-type header alone whether a body is raw bytes, ignoring parameters and
 * letter case: `Application/Octet-Stream; x=1` counts, a missing header does not.
 */
#include "commands/call.h"

#include <cctype>

namespace lumora {

bool carries_raw_body(const Call& call) {
  auto it = call.headers.find("content-type");
  if (it == call.headers.end()) return false;
  std::string type = it->second.substr(0, it->second.find(';'));
  while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.pop_back();
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return type == "application/octet-stream";
}

}  // namespace lumora
