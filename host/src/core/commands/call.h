#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "base/result.h"

namespace lumora {

// Results keep member order as built (boot information is ordered).
using Json = nlohmann::ordered_json;

// One host command as it arrives from the page.
struct Call {
  std::string name;
  std::string body;                            // JSON arguments, or raw bytes (save_bytes, library_save)
  std::map<std::string, std::string> headers;  // names in lower case
};

// The page sends raw bytes as application/octet-stream and JSON arguments as
// application/json; true for the former.
bool carries_raw_body(const Call& call);

// A reply holding binary is answered with those bytes as they are: the
// command vouches that they are one JSON value in UTF-8.
using Reply = Result<Json>;

// Called exactly once per call, on the UI thread.
using Respond = std::function<void(Reply)>;

}  // namespace lumora
