#include "base/identity.h"

namespace lumora {

namespace {

constexpr bool version_matches_parts() {
  const char expected[] = {char('0' + kVersionMajor), '.', char('0' + kVersionMinor), '.',
                           char('0' + kVersionPatch), '\0'};
  for (int i = 0; i < 6; ++i) {
    if (kVersion[i] != expected[i]) return false;
  }
  return true;
}
// The automation session reports the parts, everything else the text.
static_assert(version_matches_parts(), "kVersion and its parts disagree");

}  // namespace

std::string user_agent() { return std::string("LumoraWriter/") + kVersion + " (" + kPlatform + ")"; }

}  // namespace lumora
