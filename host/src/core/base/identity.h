/*
 * Holds the names, version and build target the program reports about itself, fixed at compile
 * time by the preprocessor.
 */
#pragma once

#include <string>

namespace lumora {

inline constexpr const char* kProductName = "Lumora Writer";
inline constexpr const char* kExecutableName = "lumora-writer";
inline constexpr int kVersionMajor = 2;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionPatch = 0;
// Change this together with the three parts above: identity.cpp compares them at compile time, one
// digit per part, so 2, 0 and 0 must read "2.0.0".
inline constexpr const char* kVersion = "2.0.0";
// Names the per-user data folder.
inline constexpr const char* kAppIdentifier = "uz.lumora.writer";
#if defined(_WIN32)
inline constexpr const char* kPlatform = "windows";
inline constexpr const char* kOsName = "Windows";
#else
inline constexpr const char* kPlatform = "linux";
inline constexpr const char* kOsName = "Linux";
#endif
#if defined(__x86_64__)
inline constexpr const char* kArch = "x86_64";
#elif defined(__aarch64__)
inline constexpr const char* kArch = "aarch64";
#else
inline constexpr const char* kArch = "unknown";
#endif

// What the app calls itself to a centre: "LumoraWriter/<version> (<platform>)".
std::string user_agent();

}  // namespace lumora
