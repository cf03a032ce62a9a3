#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// Native open and save dialogs. Nothing outside platform/ sees the toolkit.
namespace lumora::platform {

struct FileDialogSpec {
  std::string title;         // the dialog's window title
  std::string filter_label;  // the name of its single file-type filter
  std::string extension;     // the one extension the filter lists, without the dot
  std::optional<std::filesystem::path> folder;  // starting folder
  std::string suggested_name;                   // save dialogs only
  // Save dialogs: the path that will really be written for a chosen one (an
  // extension added). The dialog shows and confirms replacing that file
  // before it answers it, never only the name as typed.
  std::function<std::filesystem::path(const std::filesystem::path&)> final_path;
};

// The chosen path, or nothing when the user cancelled.
using DialogDone = std::function<void(std::optional<std::filesystem::path>)>;

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // UI thread only. Both return at once; `done` runs later on the UI thread,
  // exactly once, so the window keeps running while the dialog is open.
  virtual void choose_save_path(const FileDialogSpec& request, DialogDone done) = 0;
  virtual void choose_open_path(const FileDialogSpec& request, DialogDone done) = 0;
};

std::unique_ptr<Dialogs> create_dialogs();

}  // namespace lumora::platform
