#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/file_services.h"

namespace lumora::files::test {

// The shell's two threads, played on the test's thread: tasks queue up and
// run() drains them, each knowing which thread it stands for.
class FakeThreads {
 public:
  enum class Where { kCaller, kUi, kWorker };

  void run() {
    while (!tasks_.empty()) {
      auto [where, task] = std::move(tasks_.front());
      tasks_.pop_front();
      where_ = where;
      task();
      where_ = Where::kCaller;
    }
  }
  Where where() const { return where_; }

  std::function<void(Task)> runner(Where where) {
    return [this, where](Task task) { tasks_.emplace_back(where, std::move(task)); };
  }

 private:
  std::deque<std::pair<Where, Task>> tasks_;
  Where where_ = Where::kCaller;
};

// Answers every dialog with the next scripted choice and remembers what it showed.
class FakeDialogs final : public platform::Dialogs {
 public:
  explicit FakeDialogs(FakeThreads& threads) : threads_(threads) {}

  std::vector<std::optional<std::filesystem::path>> choices;
  std::vector<platform::FileDialogSpec> shown;
  std::vector<bool> saving;
  bool shown_off_ui = false;

  void choose_save_path(const platform::FileDialogSpec& request, platform::DialogDone done) override {
    answer(request, true, std::move(done));
  }
  void choose_open_path(const platform::FileDialogSpec& request, platform::DialogDone done) override {
    answer(request, false, std::move(done));
  }

 private:
  void answer(const platform::FileDialogSpec& request, bool save, platform::DialogDone done) {
    shown_off_ui = shown_off_ui || threads_.where() != FakeThreads::Where::kUi;
    shown.push_back(request);
    saving.push_back(save);
    auto choice = choices.empty() ? std::nullopt : choices.front();
    if (!choices.empty()) choices.erase(choices.begin());
    // The real dialog answers later, from the UI loop.
    threads_.runner(FakeThreads::Where::kUi)([done, choice] { done(choice); });
  }

  FakeThreads& threads_;
};

class FakeOpener final : public platform::Opener {
 public:
  explicit FakeOpener(FakeThreads* threads = nullptr) : threads_(threads) {}

  std::vector<std::string> opened;     // uris
  std::vector<std::filesystem::path> folders;
  std::vector<std::filesystem::path> revealed;
  std::optional<std::string> failure;  // every action fails with this when set

  Status open_uri(const std::string& uri) override { return record(opened, uri); }
  Status open_folder(const std::filesystem::path& folder) override { return record(folders, folder); }
  Status reveal(const std::filesystem::path& path) override { return record(revealed, path); }

  bool acted_on_ui = false;

 private:
  template <class T>
  Status record(std::vector<T>& log, const T& item) {
    acted_on_ui = acted_on_ui || (threads_ && threads_->where() == FakeThreads::Where::kUi);
    if (failure) return fail(*failure);
    log.push_back(item);
    return Ok{};
  }

  FakeThreads* threads_;
};

}  // namespace lumora::files::test
