#pragma once

#include <string>
#include <string_view>

namespace lumora {

inline constexpr std::string_view kAppOrigin = "lumora://app";

// The Content-Security-Policy sent with every interface file; the inline
// pre-paint and splash scripts run only through their hashes.
std::string content_security_policy(std::string_view inline_script_hashes);

}  // namespace lumora
