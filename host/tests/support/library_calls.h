#pragma once

#include <string>

#include "commands/call.h"

namespace lumora::test {

// A whole-library save as the page sends it: the library as the raw body.
inline Call library_save_call(std::string text) {
  return Call{"library_save", std::move(text), {{"content-type", "application/octet-stream"}}};
}

}  // namespace lumora::test
