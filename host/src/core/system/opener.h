#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "base/result.h"

// The system's own actions on files, folders and web addresses. Every method
// is thread-safe and may block briefly (it can start another program).
namespace lumora::platform {

class Opener {
 public:
  virtual ~Opener() = default;
  // Opens `uri` with the system's default handler (a web address in the browser).
  virtual Status open_uri(const std::string& uri) = 0;
  // Opens a folder with the system's default handler for folders.
  virtual Status open_folder(const std::filesystem::path& folder) = 0;
  // Shows `path` selected in its folder in the file manager; where no file
  // manager offers that, opens the containing folder instead.
  virtual Status reveal(const std::filesystem::path& path) = 0;
};

std::unique_ptr<Opener> create_opener();

}  // namespace lumora::platform
