/*
 * Gives tests a disk and an environment of their own. Two scoped objects make a change when built
 * and undo it when destroyed, even if a test returns early, and two functions read and write whole
 * files as exact bytes.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <random>
#include <string>

#include "base/os.h"

namespace lumora::test {

// A fresh folder removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::random_device random;
    for (;;) {
      path_ = std::filesystem::temp_directory_path() / ("lumora-test-" + std::to_string(random()));
      std::error_code ec;
      // create_directory returns false when the name is already taken, so another number is drawn
      // and the folder is never shared.
      if (std::filesystem::create_directory(path_, ec)) break;
    }
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code form keeps the destructor from throwing.
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Sets (or unsets) an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Read before the change; an empty optional records that the variable was unset, so the
    // destructor unsets it again.
    old_ = os::environment(name);
    if (value) os::set_environment(name, *value); else os::unset_environment(name);
  }
  ~ScopedEnv() {
    if (old_) os::set_environment(name_.c_str(), *old_); else os::unset_environment(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// A file that cannot be opened reads as an empty string.
inline std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void spit(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace lumora::test
