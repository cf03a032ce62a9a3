#include "assets/content_policy.h"

namespace lumora {

std::string content_security_policy(std::string_view inline_script_hashes) {
  // WebAssembly (the grammar checker) compiles only with 'wasm-unsafe-eval'; eval itself stays refused.
  std::string script_src = "'self' 'wasm-unsafe-eval'";
  if (!inline_script_hashes.empty()) {
    script_src += ' ';
    script_src += inline_script_hashes;
  }
  // No frames: a frame of the app would be a second page that reaches the host's bridge. Workers (the checks'
  // engine) still follow script-src.
  return "default-src 'self'; script-src " + script_src +
         "; style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:; font-src 'self' data:; "
         "connect-src 'self' ipc: " + std::string(kAppOrigin) +
         "; frame-src 'none'; object-src 'none'; base-uri 'none'; form-action 'none'";
}

}  // namespace lumora
