/*
 * Drives the host's file commands through a real command table, with fakes in place of the
 * dialogs, the opener and the shell's two threads. A test scripts the dialog choices, calls a
 * command by name, then checks the reply, the files left on disk and what the fakes recorded. A
 * temporary home folder keeps the suggested export folder out of the user's own documents. Work
 * posted to the UI or worker runner waits in one queue and runs in order, so results are
 * repeatable and a step on the wrong thread shows up as a recorded flag.
 */
#include <gtest/gtest.h>

#include "app/command_registry.h"
#include "commands/command_table.h"
#include "fake_platform.h"
#include "files/save_export.h"
#include "support/temp_dir.h"
#include "system/folders.h"

namespace lumora::files {
namespace {

namespace fs = std::filesystem;
using lumora::test::ScopedEnv;
using lumora::test::slurp;
using lumora::test::spit;
using lumora::test::TempDir;
using test::FakeDialogs;
using test::FakeOpener;
using test::FakeThreads;
using Where = FakeThreads::Where;

class FileCommands : public ::testing::Test {
 protected:
  // The environment overrides are initialised before the commands are registered, so a folder
  // looked up at registration or during a call resolves inside home_.
  FileCommands()
      : home_env_("HOME", home_.path().string()),
        config_env_("XDG_CONFIG_HOME", (home_ / ".config").string()),
        dialogs_(threads_),
        opener_(std::make_shared<FakeOpener>(&threads_)) {
    HostServices services;
    services.files = {&dialogs_, opener_, threads_.runner(Where::kWorker), threads_.runner(Where::kUi)};
    register_commands(table_, services);
  }

  // Dispatches like the scheme server does (on the UI thread) and runs the
  // shell's threads until the answer is in.
  Reply call(const std::string& name, std::string body, std::map<std::string, std::string> headers = {
                                                           {"content-type", "application/json"}}) {
    // The callback stores its reply in this local by reference, so the queue has to be drained
    // before returning; a task left for a later call would write to a dead variable.
    std::optional<Reply> answer;
    table_.dispatch(Call{name, std::move(body), std::move(headers)}, [&](Reply reply) {
      // kCaller counts as the UI thread here because dispatch itself stands for a UI-thread call:
      // a command that answers at once does so before run() has set any thread.
      answered_off_ui_ = answered_off_ui_ || (threads_.where() != Where::kUi && threads_.where() != Where::kCaller);
      answer.emplace(std::move(reply));
    });
    threads_.run();
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void; the
    // line below then supplies a failed Reply so the test can go on.
    EXPECT_TRUE(answer.has_value()) << name << " never answered";
    return answer ? std::move(*answer) : Reply(fail("no answer"));
  }

  // The body is the raw file content, so the arguments travel in x- headers instead of JSON. The
  // content type is set last and replaces one passed in.
  Reply save_bytes(std::string body, std::map<std::string, std::string> headers) {
    headers["content-type"] = "application/octet-stream";
    return call("save_bytes", std::move(body), std::move(headers));
  }

  // The text holds an em dash, three bytes in UTF-8, so comparing the saved file also shows that
  // non-ASCII text is written byte for byte.
  static std::string save_text_args(const std::string& kind, const std::string& name, bool reveal = false) {
    Json args = {{"kind", kind}, {"name", name}, {"text", "Insho \xe2\x80\x94 matn"},
                 {"title", "Save the draft"}, {"label", "Plain text"}, {"reveal", reveal}};
    return args.dump();
  }

  fs::path export_folder() const { return home_ / "Documents" / "Lumora Writer"; }

  // Declaration order matters. home_ must exist before the overrides that use its path, and
  // threads_ before the fakes that keep a reference or pointer to it. Destruction runs in reverse,
  // so table_ goes before the dialogs its commands were given by raw pointer.
  TempDir home_;
  ScopedEnv home_env_;
  ScopedEnv config_env_;
  TempDir out_;
  FakeThreads threads_;
  FakeDialogs dialogs_;
  std::shared_ptr<FakeOpener> opener_;
  CommandTable table_;
  bool answered_off_ui_ = false;
};

TEST_F(FileCommands, SaveTextShowsTheDialogOnTheUiThreadAndWritesOffIt) {
  // Stops here if the home override had no effect, since the folder checks below depend on it.
  ASSERT_EQ(platform::documents_folder().value(), home_ / "Documents");
  // The chosen path has no extension; the kind adds it, so the file written and answered is
  // draft.txt.
  dialogs_.choices = {out_ / "draft"};
  Reply reply = call("save_text", save_text_args("txt", "  a<b>c  "));
  ASSERT_TRUE(reply.ok()) << reply.error();
  EXPECT_EQ(reply.value(), Json((out_ / "draft.txt").string()));
  EXPECT_EQ(slurp(out_ / "draft.txt"), "Insho \xe2\x80\x94 matn");

  ASSERT_EQ(dialogs_.shown.size(), 1u);
  const auto& request = dialogs_.shown[0];
  EXPECT_TRUE(dialogs_.saving[0]);
  EXPECT_EQ(request.title, "Save the draft");
  EXPECT_EQ(request.filter_label, "Plain text");
  EXPECT_EQ(request.extension, "txt");
  // The angle brackets become spaces and the outer spaces are trimmed before the extension is
  // added: "  a<b>c  " gives "a b c.txt".
  EXPECT_EQ(request.suggested_name, "a b c.txt");
  EXPECT_EQ(request.folder, export_folder());
  // The suggested folder did not exist in the fresh home, so the command has to create it for the
  // dialog to start there.
  EXPECT_TRUE(fs::is_directory(export_folder()));
  EXPECT_FALSE(dialogs_.shown_off_ui);
  EXPECT_FALSE(answered_off_ui_);
  EXPECT_TRUE(opener_->revealed.empty());
}

TEST_F(FileCommands, SaveKeepsOrAddsTheExtensionAndReplacesAnExistingFile) {
  // The old content is longer than the 14 bytes that replace it, so a write that failed to
  // truncate would leave a visible tail.
  spit(out_ / "report.PDF", "an older, longer report");
  // The extension is compared without regard to case, so report.PDF stays as chosen. Only the last
  // extension counts: report.pdf.txt ends in .txt and becomes report.pdf.txt.pdf.
  dialogs_.choices = {out_ / "report.PDF", out_ / "report.pdf.txt"};
  EXPECT_EQ(call("save_text", save_text_args("pdf", "r")).value(), Json((out_ / "report.PDF").string()));
  EXPECT_EQ(slurp(out_ / "report.PDF"), "Insho \xe2\x80\x94 matn");
  EXPECT_EQ(call("save_text", save_text_args("pdf", "r")).value(), Json((out_ / "report.pdf.txt.pdf").string()));
}

// Cancelling is a successful reply holding null, which lets the page tell it from an error. Reveal
// is requested here to show that it is skipped when nothing was saved.
TEST_F(FileCommands, CancelAnswersNullAndWritesNothing) {
  dialogs_.choices = {std::nullopt};
  Reply reply = call("save_text", save_text_args("html", "x", true));
  ASSERT_TRUE(reply.ok());
  EXPECT_TRUE(reply.value().is_null());
  EXPECT_TRUE(fs::is_empty(out_.path()));
  EXPECT_TRUE(opener_->revealed.empty());
}

// Kinds match exactly, so "PDF" is refused although a chosen path may end in .PDF. If a dialog did
// open, the empty script would answer as a cancel and the reply would be ok.
TEST_F(FileCommands, UnknownKindOpensNoDialog) {
  for (const char* kind : {"PDF", "docx", ""}) {
    Reply reply = call("save_text", save_text_args(kind, "x"));
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error(), "unknown_kind");
  }
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(FileCommands, SaveTextChecksItsArguments) {
  Json args = Json::parse(save_text_args("txt", "x"));
  // reveal has no default: leaving it out is an argument error, raised before a dialog opens.
  args.erase("reveal");
  Reply reply = call("save_text", args.dump());
  ASSERT_FALSE(reply.ok());
  // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
  // rest of the message free.
  EXPECT_EQ(reply.error().rfind("invalid args", 0), 0u) << reply.error();
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(FileCommands, RevealShowsTheSavedFileAndItsFailureIsIgnored) {
  dialogs_.choices = {out_ / "a", out_ / "b"};
  EXPECT_EQ(call("save_text", save_text_args("txt", "x", true)).value(), Json((out_ / "a.txt").string()));
  EXPECT_EQ(opener_->revealed, std::vector<fs::path>{out_ / "a.txt"});
  EXPECT_FALSE(opener_->acted_on_ui);

  // The file is already written when the reveal fails, so the reply still carries its path and not
  // the opener's error.
  opener_->failure = "no file manager";
  EXPECT_EQ(call("save_text", save_text_args("txt", "x", true)).value(), Json((out_ / "b.txt").string()));
  EXPECT_EQ(slurp(out_ / "b.txt"), "Insho \xe2\x80\x94 matn");
}

TEST_F(FileCommands, AFailedWriteAnswersTheSystemsErrorAndRevealsNothing) {
  // The parent folder is missing and the save does not create it. The error names draft.writer,
  // which shows that the extension was added before the write was tried.
  dialogs_.choices = {out_ / "missing-folder" / "draft"};
  Reply reply = call("save_text", save_text_args("writer", "x", true));
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error(), (out_ / "missing-folder" / "draft.writer").string() + ": No such file or directory");
  EXPECT_TRUE(opener_->revealed.empty());
}

// Header values are percent-decoded before use, the kind and reveal flag included: "%70df" is pdf
// and "%31" is 1. A stray percent sign as in "100%" stays literal, while a name with raw non-ASCII
// bytes falls back to the default name, as a missing one does. Of the reveal values tried, "true"
// does not count as set. "a%2Fb" decodes to a slash, which sanitising turns into a space.
TEST_F(FileCommands, SaveBytesReadsItsHeaderArguments) {
  struct Case {
    std::map<std::string, std::string> headers;
    std::string suggested;
    bool revealed;
  };
  const std::vector<Case> cases = {
      {{{"x-kind", "pdf"}, {"x-name", "My%20essay%E2%80%94final"}, {"x-reveal", "1"}},
       "My essay\xe2\x80\x94" "final.pdf", true},
      {{{"x-kind", "pdf"}, {"x-name", "100%"}, {"x-reveal", "true"}}, "100%.pdf", false},
      {{{"x-kind", "pdf"}, {"x-name", "caf\xc3\xa9"}}, "Lumora Writer.pdf", false},
      {{{"x-kind", "%70df"}, {"x-name", "a%2Fb"}, {"x-reveal", "%31"}}, "a b.pdf", true},
      {{{"x-kind", "txt"}}, "Lumora Writer.txt", false},
  };
  for (const auto& c : cases) {
    dialogs_.choices = {out_ / "bytes"};
    // Cleared for each case so that the count below reflects this save alone.
    opener_->revealed.clear();
    auto headers = c.headers;
    headers["x-title"] = "Export%20PDF";
    headers["x-label"] = "PDF%20hujjat";
    // The explicit length keeps the embedded zero byte, where a plain literal would stop. The
    // literal has 11 characters and the twelfth byte is its own terminator.
    Reply reply = save_bytes(std::string("%PDF-1.7\0\xff\n", 12), headers);
    ASSERT_TRUE(reply.ok()) << reply.error();
    const auto& request = dialogs_.shown.back();
    EXPECT_EQ(request.suggested_name, c.suggested);
    EXPECT_EQ(request.title, "Export PDF");
    EXPECT_EQ(request.filter_label, "PDF hujjat");
    const fs::path written = reply.value().get<std::string>();
    EXPECT_EQ(slurp(written), std::string("%PDF-1.7\0\xff\n", 12));
    EXPECT_EQ(opener_->revealed.size(), c.revealed ? 1u : 0u) << c.suggested;
  }
}

TEST_F(FileCommands, SaveBytesRefusalsComeBeforeAnyDialog) {
  // call() sends JSON as the content type by default, which this command refuses before it looks
  // at the kind.
  Reply json = call("save_bytes", R"({"kind":"pdf"})");
  ASSERT_FALSE(json.ok());
  EXPECT_EQ(json.error(), "expected_bytes");

  // One byte over the limit, with a valid kind, so the size alone can cause the refusal.
  Reply too_large = save_bytes(std::string(kMaxFileBytes + 1, 'x'), {{"x-kind", "pdf"}});
  ASSERT_FALSE(too_large.ok());
  EXPECT_EQ(too_large.error(), "file_too_large");

  Reply unknown = save_bytes("x", {{"x-kind", "PDF"}});
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error(), "unknown_kind");
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(FileCommands, OpenWriterReadsTheChosenManuscript) {
  spit(out_ / "essay.writer", "{\"format\":\"writer.manuscript\"}");
  spit(out_ / "notes", "{}");
  // One choice per call below: a manuscript, a cancel, and a file refused for lacking the .writer
  // extension although its content is valid JSON.
  dialogs_.choices = {out_ / "essay.writer", std::nullopt, out_ / "notes"};
  const std::string args = R"({"title":"Open a manuscript","label":"Lumora manuscripts"})";

  Reply opened = call("open_writer", args);
  ASSERT_TRUE(opened.ok()) << opened.error();
  Json record = opened.value();
  EXPECT_TRUE(record["version"].is_string());
  // The version depends on the file on disk, so it is checked for type and removed before the
  // exact comparison.
  record.erase("version");
  EXPECT_EQ(record, (Json{{"path", (out_ / "essay.writer").string()}, {"text", "{\"format\":\"writer.manuscript\"}"}}));
  EXPECT_TRUE(call("open_writer", args).value().is_null());
  EXPECT_EQ(call("open_writer", args).error(), "not_a_manuscript");

  const auto& request = dialogs_.shown[0];
  EXPECT_FALSE(dialogs_.saving[0]);
  EXPECT_EQ(request.title, "Open a manuscript");
  EXPECT_EQ(request.filter_label, "Lumora manuscripts");
  EXPECT_EQ(request.extension, "writer");
  EXPECT_EQ(request.folder, export_folder());
  EXPECT_FALSE(dialogs_.shown_off_ui);
  EXPECT_FALSE(answered_off_ui_);
}

TEST_F(FileCommands, ReadWriterAndWriteLinkedRoundTrip) {
  const std::string path = (out_ / "linked.writer").string();
  // No version is passed and the file does not exist yet, so this write creates it.
  Json write = {{"path", path}, {"text", "{\"v\":2}"}};
  Reply written = call("write_linked", write.dump());
  ASSERT_TRUE(written.ok()) << written.error();
  Json read = {{"path", path}};
  Json record = call("read_writer", read.dump()).value();
  EXPECT_EQ(record["text"], "{\"v\":2}");
  // What was written is what was read: the next write may build on either.
  EXPECT_EQ(record["version"], written.value()["version"]);
  EXPECT_EQ(call("read_writer", R"({"path":"linked.writer"})").error(), "not_a_manuscript");
}

TEST_F(FileCommands, OpenUrlOpensOnlyHttpsInItsNormalisedForm) {
  struct Case {
    std::string url;
    std::optional<std::string> opened;  // nothing: "bad_url"
  };
  // The opener gets the normalised URL, not the text typed: scheme and host in lower case, an
  // empty path as "/", the default port 443 dropped, spaces as %20, dot segments resolved and
  // outer blanks trimmed. A space inside the host is refused, not escaped.
  const Case cases[] = {
      {"HTTPS://Example.COM", "https://example.com/"},
      {"https://example.com:443/a b?q=1 2#top", "https://example.com/a%20b?q=1%202#top"},
      {"  https://example.com/x/../y  ", "https://example.com/y"},
      {"http://example.com/", std::nullopt},
      {"mailto:student@example.com", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"example.com", std::nullopt},
      {"https://", std::nullopt},
      {"https://exa mple.com/", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    opener_->opened.clear();
    Reply reply = call("open_url", Json{{"url", c.url}}.dump());
    if (c.opened) {
      ASSERT_TRUE(reply.ok()) << c.url << ": " << reply.error();
      EXPECT_EQ(opener_->opened, std::vector<std::string>{*c.opened}) << c.url;
    } else {
      ASSERT_FALSE(reply.ok()) << c.url;
      EXPECT_EQ(reply.error(), "bad_url") << c.url;
      EXPECT_TRUE(opener_->opened.empty()) << c.url;
    }
  }
  opener_->failure = "no browser";
  EXPECT_EQ(call("open_url", R"({"url":"https://example.com"})").error(), "no browser");
}

TEST_F(FileCommands, OpenDataDirCreatesAndOpensIt) {
  {
    ScopedEnv dir("LUMORA_WRITER_DIR", (out_ / "data/nested").string());
    EXPECT_TRUE(call("open_data_dir", "").value().is_null());
    EXPECT_EQ(opener_->folders, std::vector<fs::path>{out_ / "data/nested"});
    EXPECT_TRUE(fs::is_directory(out_ / "data/nested"));
  }
  // A regular file stands where a parent folder is needed, so creating the data folder must fail,
  // and the opener must not be called for it.
  spit(out_ / "file", "x");
  ScopedEnv below_a_file("LUMORA_WRITER_DIR", (out_ / "file/data").string());
  Reply reply = call("open_data_dir", "");
  ASSERT_FALSE(reply.ok());
  EXPECT_NE(reply.error().find("file/data"), std::string::npos) << reply.error();
  EXPECT_EQ(opener_->folders.size(), 1u);
}

TEST_F(FileCommands, RevealPassesThePathAndAnswersTheShellsError) {
  // The path reaches the opener unchanged: a relative or missing one is not checked first, and
  // judging it is left to the shell.
  EXPECT_TRUE(call("reveal", R"({"path":"relative/or/missing.pdf"})").value().is_null());
  EXPECT_EQ(opener_->revealed, std::vector<fs::path>{"relative/or/missing.pdf"});
  EXPECT_FALSE(opener_->acted_on_ui);
  opener_->failure = "The name org.freedesktop.FileManager1 was not provided";
  EXPECT_EQ(call("reveal", R"({"path":"/x.pdf"})").error(), *opener_->failure);
}

// An opener that notes when it is destroyed.
class NotingOpener final : public platform::Opener {
 public:
  // The log is held by reference and written from the destructor, so it must outlive the last
  // owner of the opener.
  explicit NotingOpener(std::vector<std::string>& log) : log_(log) {}
  ~NotingOpener() override { log_.push_back("opener destroyed"); }
  Status open_uri(const std::string&) override { return Ok{}; }
  Status open_folder(const std::filesystem::path&) override { return Ok{}; }
  Status reveal(const std::filesystem::path& path) override {
    log_.push_back("revealed " + path.string());
    return Ok{};
  }

 private:
  std::vector<std::string>& log_;
};

TEST(FileServicesLifetime, ARevealStillQueuedAtExitKeepsItsOpener) {
  std::vector<std::string> log;
  FakeThreads threads;
  FakeDialogs dialogs(threads);
  {
    CommandTable table;
    HostServices services;
    // The test keeps no pointer to the opener. Once the block ends, what is still queued must own
    // a share of it.
    services.files = {&dialogs, std::make_shared<NotingOpener>(log), threads.runner(Where::kWorker),
                      threads.runner(Where::kUi)};
    register_commands(table, services);
    table.dispatch(Call{"reveal", R"({"path":"/x.pdf"})", {}}, [](Reply) {});
  }
  // The program's end: the table and everything main held are gone, and the
  // worker pool drains what is still queued.
  threads.run();
  // The order is the point: a task holding a bare pointer would find the opener destroyed first.
  // The last share is released when the finished task is dropped.
  EXPECT_EQ(log, (std::vector<std::string>{"revealed /x.pdf", "opener destroyed"}));
}

}  // namespace
}  // namespace lumora::files
