/*
 * Exercises the one library file from JSON check to disk: which texts are accepted, how a save
 * replaces the file, when a dated backup is made, and how a read falls back to older folders. The
 * fixture points the data and user folders into a temporary directory, so each test starts with no
 * library and builds the state it needs. Later tests send saves through a command table, first
 * with tasks held and run by hand, then on a real worker thread. The last group saves changes:
 * pieces of new text mixed with hashed ranges of the file the store last read or wrote, so the
 * order of saves and reads decides which ranges still hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/command_registry.h"
#include "commands/command_table.h"
#include "datadir/data_dir.h"
#include "base/file_io.h"
#include "library/backup.h"
#include "library/json_check.h"
#include "library/library_changes.h"
#include "library/library_store.h"
#include "base/serial_worker.h"
#include "support/library_calls.h"
#include "support/scoped_folders.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;
using test::slurp;
using test::spit;
using test::TempDir;

// Builds arrays inside arrays: nested(2) is "[[]]". The tests use 127, the deepest text accepted,
// and 128, the first refused.
std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A valid JSON string value padded with spaces to exactly `size` bytes.
std::string json_of_size(size_t size) {
  std::string text = "\"\"";
  // Blanks after a value are legal JSON, so the text stays valid at every length from 2 up. A size
  // below 2 would cut into the quotes.
  text.resize(size, ' ');
  return text;
}

// Listing order is unspecified, so the names are sorted to make comparisons stable. With the error
// code a missing folder gives an empty list instead of an exception.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(os::path_to_utf8(entry.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

TEST(JsonCheck, AcceptsExactlyOneValue) {
  struct Case {
    std::string text;
    bool accepted;
  };
  // Near misses sit beside accepted forms. Numbers far beyond a double's range pass, while a
  // leading zero, a bare point or an empty exponent fails, so the check must follow the grammar
  // and not try to convert the number.
  const std::vector<Case> cases = {
      {"null", true},
      {"42", true},
      {"[]", true},
      {" \n\t{\"format\":\"other\"}\r\n ", true},
      {"\"x\"", true},
      {nested(127), true},
      // Lone surrogate escapes are allowed by JSON's grammar; a pair stays a pair.
      {R"({"text":"a\ud800b"})", true},
      {R"({"text":"\udc00"})", true},
      {R"(["\uD83D\uDE00", "\ud83d", "\ude00\ud83d"])", true},
      {R"({"\ud800":1})", true},
      {R"({"text":"\ud800)", false},
      {R"({"text":"\ud80"})", false},
      {"[\\ud800]", false},
      {"", false},
      {"   ", false},
      {"{", false},
      {"{}{}", false},
      {"{} {}", false},
      {"[1,]", false},
      {"nul", false},
      {"{\"a\":1} x", false},
      {"\"\xff\"", false},
      {nested(128), false},
      // Every number the grammar allows, whatever its size: a check of shape, not of meaning.
      {"100000000000000000000", true},
      {"[1e20,-1e20,1e21,-1e21,18446744073709551616,-18446744073709551616]", true},
      {R"({"timeSpent":100000000000000000000,"createdAt":-1e20,"text":"\ud800"})", true},
      {"[-0,0.0,-0.0e-0,1e-320,5e-324,1e-400,1E+400,-1e400,123456789012345678901234567890.5e999999999999]", true},
      {"[" + std::string(400, '9') + "]", true},
      {"[100000000000000000000 1]", false},
      {"[100000000000000000000,]", false},
      {"100000000000000000000x", false},
      {"[01]", false},
      {"[1.]", false},
      {"[.5]", false},
      {"[+1]", false},
      {"[1e]", false},
      {"[1e+]", false},
      {"[-]", false},
      {"[--1]", false},
      {"[1e5e5]", false},
      {"[1-2]", false},
      {"[0x10]", false},
      {"[NaN]", false},
      {"[-Infinity]", false},
  };
  for (const auto& c : cases) {
    // The explicit string_view picks a different call from the std::string passed below; both must
    // give the same verdict.
    EXPECT_EQ(is_single_json_value(std::string_view(c.text)), c.accepted) << "input: " << c.text.substr(0, 40);
    // Read in place, as a file read with spare room is: what lies past the end is not part of the value.
    std::string in_place = c.text + std::string(kReadSpareBytes, ']');
    // Shrinking sets the length back but leaves the spare capacity behind the text. The filler is
    // made of closing brackets, so a parser that ran on would meet JSON syntax there, not harmless
    // blanks.
    in_place.resize(c.text.size());
    EXPECT_EQ(is_single_json_value(in_place), c.accepted) << "in place: " << c.text.substr(0, 40);
  }
}

// GoogleTest makes a new fixture object for each test, so no library, backup or environment
// setting is meant to carry over from one test to the next.
class LibraryStoreTest : public ::testing::Test {
 protected:
  // Must stay the first member: the initialisers of the two below read its path, and members are
  // built in the order they are declared.
  TempDir temp;
  ScopedEnv data_dir{kDataDirVariable, (temp / "data").string()};
  test::ScopedFolders folders{{.user_data = temp / "xdg"}};

  fs::path library() const { return temp / "data" / kLibraryFileName; }
  fs::path backups() const { return temp / "data" / "backups"; }
};

// Tests both sides of the limit: the exact size is stored, one byte more is refused.
TEST_F(LibraryStoreTest, SizeLimitIsExactly25MiB) {
  const std::string at_limit = json_of_size(kMaxLibraryBytes);
  ASSERT_TRUE(library_save(at_limit).ok());
  EXPECT_EQ(fs::file_size(library()), kMaxLibraryBytes);

  auto refused = library_save(json_of_size(kMaxLibraryBytes + 1));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "library_too_large");
  // An unchanged size shows that the refused text neither replaced the file nor left it cut short.
  EXPECT_EQ(fs::file_size(library()), kMaxLibraryBytes);
}

TEST_F(LibraryStoreTest, RefusedSaveLeavesLibraryAndBackupsAlone) {
  ASSERT_TRUE(library_save("{\"v\":1}").ok());
  // The first save found no file to copy, so this planted backup is the only one. Had a refused
  // save made a backup first, a second name would show up in the listing at the end.
  spit(backups() / "writer-library-2000-01-01.json", "old");
  for (const std::string& bad : std::vector<std::string>{"", "{", "{}{}", nested(128)}) {
    auto saved = library_save(bad);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error(), "library_invalid") << bad;
  }
  EXPECT_EQ(slurp(library()), "{\"v\":1}");
  EXPECT_EQ(names_in(backups()), std::vector<std::string>{"writer-library-2000-01-01.json"});
}

// The store checks syntax only. Whether the value looks like a library is not its concern, so even
// a bare null is kept byte for byte.
TEST_F(LibraryStoreTest, StoresAnyJsonValueAsGiven) {
  for (const std::string text : {"null", "42", "[]", "{\"format\":\"something.else\"}"}) {
    ASSERT_TRUE(library_save(text).ok()) << text;
    auto loaded = read_library_file();
    ASSERT_TRUE(loaded.ok());
    // A read has three outcomes: an error, success with no library, and success with text. That is
    // why ok() and has_value() are both checked before the text is used.
    ASSERT_TRUE(loaded.value().has_value());
    EXPECT_EQ(*loaded.value(), text);
  }
}

TEST_F(LibraryStoreTest, ALoneSurrogateNeverStopsLaterSaves) {
  // Pasted from a broken source: the page writes it as a lone \u escape.
  const std::string pasted = R"({"documents":[{"text":"half \ud83d of a pair"}]})";
  // The second pass is the one that matters: it saves over a file that already holds the lone
  // escape.
  for (const std::string& text : {pasted, std::string(R"({"documents":[{"text":"fixed"}]})")}) {
    ASSERT_TRUE(library_save(text).ok()) << text;
    EXPECT_EQ(slurp(library()), text);
  }
}

TEST_F(LibraryStoreTest, OneBackupPerDayHoldsTheTextBeforeThatDaysFirstBackup) {
  // The first save finds no file and backs up nothing; the second finds the
  // first save's file and makes the day's only copy of it.
  const fs::path dir = temp / "data";
  // The backup is called before the write, since it copies whatever the library holds at that
  // moment. Passing the date in keeps the test independent of the clock.
  backup_library(dir, library(), "2026-03-01");
  ASSERT_TRUE(write_atomic(library(), "[1]").ok());
  EXPECT_FALSE(fs::exists(backups()));
  for (const std::string text : {"[2]", "[3]"}) {
    backup_library(dir, library(), "2026-03-01");
    ASSERT_TRUE(write_atomic(library(), text).ok());
  }
  // The first pass copied "[1]" and then wrote "[2]". The second found the day's copy already
  // there and left it, so "[2]" is in no backup.
  EXPECT_EQ(slurp(backups() / "writer-library-2026-03-01.json"), "[1]");

  // A new date allows a new copy, taken while the file still holds "[3]". The repeat after "[4]"
  // is written must not replace it.
  backup_library(dir, library(), "2026-03-02");
  ASSERT_TRUE(write_atomic(library(), "[4]").ok());
  backup_library(dir, library(), "2026-03-02");
  EXPECT_EQ(names_in(backups()), (std::vector<std::string>{"writer-library-2026-03-01.json",
                                                           "writer-library-2026-03-02.json"}));
  EXPECT_EQ(slurp(backups() / "writer-library-2026-03-02.json"), "[3]");
}

TEST_F(LibraryStoreTest, SavesMakeTheDaysBackupOfTheTextBeforeTheFirstOfThem) {
  const std::string today = "writer-library-" + local_date_today() + ".json";
  ASSERT_TRUE(library_save("[1]").ok());
  EXPECT_FALSE(fs::exists(backups()));
  for (const std::string text : {"[2]", "[3]"}) ASSERT_TRUE(library_save(text).ok());
  // The prefix "writer-library-" has 15 characters and the date 10, so this cuts the date back out
  // of the name. If midnight passed between the saves, the copy may carry another date and the
  // checks below would fail for no good reason.
  if (local_date_today() != today.substr(15, 10)) GTEST_SKIP() << "the day changed during the test";
  EXPECT_EQ(names_in(backups()), std::vector<std::string>{today});
  EXPECT_EQ(slurp(backups() / today), "[1]");
  EXPECT_EQ(slurp(library()), "[3]");
}

TEST_F(LibraryStoreTest, KeepsTheSevenNewestDays) {
  const fs::path dir = temp / "data";
  spit(library(), "[0]");
  spit(backups() / "notes.txt", "not a backup");
  // Each day copies the text of the day before and then replaces it: day 1 saves "[0]", day 9
  // saves "[8]".
  for (int day = 1; day <= 9; ++day) {
    backup_library(dir, library(), "2026-04-0" + std::to_string(day));
    spit(library(), "[" + std::to_string(day) + "]");
  }
  // Nine copies less the two oldest leaves days 3 to 9. The text file does not match the backup
  // names, so it is neither removed nor counted among the seven.
  std::vector<std::string> expected = {"notes.txt"};
  for (int day = 3; day <= 9; ++day) expected.push_back("writer-library-2026-04-0" + std::to_string(day) + ".json");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names_in(backups()), expected);
  EXPECT_EQ(slurp(backups() / "writer-library-2026-04-09.json"), "[8]");
}

TEST_F(LibraryStoreTest, AForeignNameCountsButIsNeverPruned) {
  const fs::path dir = temp / "data";
  spit(library(), "[0]");
  // Has the prefix and ending of a backup but no date. In name order "z" comes after the digits,
  // so it ranks behind every dated file.
  spit(backups() / "writer-library-zzz.json", "z");
  for (int day = 1; day <= 8; ++day) backup_library(dir, library(), "2026-05-0" + std::to_string(day));
  auto names = names_in(backups());
  // Eight dated files and the foreign one make nine. Pruning to seven removes days 1 and 2, so the
  // foreign name takes a place that a dated copy would have had.
  ASSERT_EQ(names.size(), 7u);
  EXPECT_EQ(names.front(), "writer-library-2026-05-03.json");
  EXPECT_EQ(names.back(), "writer-library-zzz.json");
}

TEST_F(LibraryStoreTest, AFolderNamedLikeTodayStopsTheBackup) {
  const fs::path dir = temp / "data";
  spit(library(), "[0]");
  fs::create_directories(backups() / "writer-library-2026-06-01.json");
  backup_library(dir, library(), "2026-06-01");
  EXPECT_TRUE(fs::is_directory(backups() / "writer-library-2026-06-01.json"));
  // A count of one also shows that no partial copy was left beside the folder.
  EXPECT_EQ(names_in(backups()).size(), 1u);
}

// No library is a normal answer, not an error, and reading must not create the file as a side
// effect.
TEST_F(LibraryStoreTest, LoadWithoutLibraryAnswersNothing) {
  auto loaded = read_library_file();
  ASSERT_TRUE(loaded.ok());
  EXPECT_FALSE(loaded.value().has_value());
  EXPECT_FALSE(fs::exists(library()));
}

TEST_F(LibraryStoreTest, LegacyLibrariesAreSearchedInOrder) {
  // Both older folders hold a library, so the answer shows which is tried first. The full order
  // proved here is "Lumora Writer", "Writer", "writer-linux".
  spit(temp / "xdg" / "Writer" / kLibraryFileName, "[\"writer\"]");
  spit(temp / "xdg" / "writer-linux" / kLibraryFileName, "[\"linux\"]");
  {
    auto loaded = read_library_file();
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.value().value_or(""), "[\"writer\"]");
    // The read also puts the text it found into the data folder, and leaves the older file where
    // it was.
    EXPECT_EQ(slurp(library()), "[\"writer\"]");
    EXPECT_TRUE(fs::exists(temp / "xdg" / "Writer" / kLibraryFileName));
  }
  // Without this the copy made by the first read would answer, and the older folders would not be
  // searched again.
  fs::remove(library());
  spit(temp / "xdg" / "Lumora Writer" / kLibraryFileName, "[\"lumora\"]");
  auto loaded = read_library_file();
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.value().value_or(""), "[\"lumora\"]");
}

TEST_F(LibraryStoreTest, LegacyIsIgnoredOnceALibraryExists) {
  spit(library(), "[\"mine\"]");
  spit(temp / "xdg" / "Writer" / kLibraryFileName, "[\"old\"]");
  auto loaded = read_library_file();
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.value().value_or(""), "[\"mine\"]");
}

TEST_F(LibraryStoreTest, InvalidUtf8IsAnErrorNotNothing) {
  // The byte c3 opens a two-byte UTF-8 sequence, but 28 is a plain "(" and cannot continue it.
  spit(library(), "{\"title\":\"\xc3\x28\"}");
  auto loaded = read_library_file();
  // Answering "nothing" here would make a damaged library look like an absent one. The caller gets
  // an error instead, and the bytes stay as they were.
  ASSERT_FALSE(loaded.ok());
  EXPECT_NE(loaded.error().find("UTF-8"), std::string::npos);
  EXPECT_EQ(slurp(library()), "{\"title\":\"\xc3\x28\"}");
}

TEST_F(LibraryStoreTest, SetAsideKeepsTheBytesUnderANewName) {
  auto none = library_set_aside();
  ASSERT_TRUE(none.ok());
  EXPECT_FALSE(none.value().has_value());

  // Neither JSON nor UTF-8, so setting aside has to work on raw bytes without any check of the
  // content.
  spit(library(), "not json \xff");
  auto first = library_set_aside();
  // The second call still finds a library, so the first one copied it and did not move it. Two
  // calls in quick succession must also get different names.
  auto second = library_set_aside();
  ASSERT_TRUE(first.ok() && second.ok());
  ASSERT_TRUE(first.value() && second.value());
  EXPECT_NE(*first.value(), *second.value());
  EXPECT_EQ(slurp(*first.value()), "not json \xff");
  EXPECT_EQ(slurp(*second.value()), "not json \xff");
  EXPECT_EQ(fs::path(*first.value()).parent_path(), temp / "data");
}

}  // namespace
}  // namespace lumora

namespace lumora {
namespace {

// Tasks held until the test runs them: the save's worker thread and the UI thread, one step at a time.
struct HeldTasks {
  std::vector<library::Task> worker, ui;
  // The callbacks capture this object by address, so it must stay in place and outlive every store
  // made from it. The test declares it before the command table for that reason.
  library::LibraryStore store() {
    library::LibraryStore store;
    store.run_in_order = [this](library::Task task) { worker.push_back(std::move(task)); };
    store.post_to_ui = [this](library::Task task) { ui.push_back(std::move(task)); };
    return store;
  }
  static void run(std::vector<library::Task>& tasks) {
    // The list is taken out before any task runs, because a task may queue another one. New tasks
    // land in the emptied list and wait for the next run, and the loop's iterators stay valid.
    auto now = std::move(tasks);
    tasks.clear();
    for (auto& task : now) task();
  }
};

TEST_F(LibraryStoreTest, SaveWritesOnItsWorkerAndAnswersOnTheUiThread) {
  HeldTasks held;
  CommandTable table;
  HostServices services;
  services.library = held.store();
  register_commands(table, services);

  std::vector<Reply> answers;
  table.dispatch(test::library_save_call(R"(["kept"])"), [&](Reply reply) { answers.push_back(reply); });
  // Nothing is checked or written while the page's request is being taken.
  EXPECT_FALSE(fs::exists(library()));
  EXPECT_TRUE(answers.empty());

  // Running the worker's tasks writes the file but only queues the reply. The answer arrives once
  // the UI list is run as well.
  HeldTasks::run(held.worker);
  EXPECT_EQ(slurp(library()), R"(["kept"])");
  EXPECT_TRUE(answers.empty());
  HeldTasks::run(held.ui);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].ok());

  // A refusal is answered the same way.
  table.dispatch(test::library_save_call("{"), [&](Reply reply) { answers.push_back(reply); });
  HeldTasks::run(held.worker);
  HeldTasks::run(held.ui);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1].error(), "library_invalid");
  EXPECT_EQ(slurp(library()), R"(["kept"])");
}

TEST_F(LibraryStoreTest, SavesOnTheirOwnThreadLandInTheOrderSent) {
  // Declared outside the block so that it outlives the worker. It is read only after the block
  // ends, when no other thread writes to it.
  std::vector<std::string> answers;
  {
    // Declared first, so destroyed last: saves still queued then run after the table and services
    // are gone and must not depend on them.
    SerialWorker worker;
    CommandTable table;
    HostServices services;
    // The answers are taken where they arrive; the worker is their only writer.
    services.library.run_in_order = [&worker](library::Task task) { worker.run(std::move(task)); };
    services.library.post_to_ui = [](library::Task task) { task(); };
    register_commands(table, services);
    // Twenty quick saves let a queue build up. Any reordering would show in the answers or leave a
    // text other than "[19]" in the file.
    for (int i = 0; i < 20; ++i) {
      table.dispatch(test::library_save_call("[" + std::to_string(i) + "]"), [&answers, i](Reply reply) {
        answers.push_back(std::to_string(i) + (reply.ok() ? " ok" : " " + reply.error()));
      });
    }
  }  // the worker writes what is still queued before it goes
  ASSERT_EQ(answers.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(answers[i], std::to_string(i) + " ok");
  EXPECT_EQ(slurp(library()), "[19]");
}

}  // namespace
}  // namespace lumora

namespace lumora {
namespace {

// The page computes the same hash: these are FNV-1a's published vectors.
TEST(LibraryChanges, HashIsFnv1a32) {
  // With no bytes to mix in, the result is the hash's starting value.
  EXPECT_EQ(fnv1a32(""), 0x811c9dc5u);
  EXPECT_EQ(fnv1a32("a"), 0xe40c292cu);
  EXPECT_EQ(fnv1a32("foobar"), 0xbf9cf968u);
}

// Writes a kept range as [offset, length, hash]; seven bytes at offset 1 give [1,7,hash]. The hash
// is of the text the caller believes is there, so a wrong belief is found when it is compared with
// the base.
std::string range(size_t offset, std::string_view kept) {
  return "[" + std::to_string(offset) + "," + std::to_string(kept.size()) + "," + std::to_string(fnv1a32(kept)) + "]";
}

TEST(LibraryChanges, BuildsTheFileFromTextAndCheckedRangesOfTheBase) {
  const std::string base = R"(["alpha","beta"])";
  struct Case {
    std::string pieces;
    std::string result;  // or the error
    bool ok;
  };
  // In pieces a string is new text and an array is a range of the base. The base has 16 bytes, so
  // [9,8] ends one byte past it. The largest 64-bit offset plus a length of 1 wraps round to 0, so
  // a bounds check that simply adds the two would let it through. An empty list gives empty text,
  // since JSON validity is not checked at this stage.
  const std::vector<Case> cases = {
      {R"(["[\"new\"]"])", R"(["new"])", true},
      {R"(["[", )" + range(1, R"("alpha")") + R"(, ",\"gamma\"]"])", R"(["alpha","gamma"])", true},
      {"[" + range(0, base) + "]", base, true},
      {"[]", "", true},
      // The page's idea of the file is not the file: other bytes, a range past the end, an offset past it.
      {"[" + range(1, R"("alphx")") + "]", "library_base_changed", false},
      {"[[9,8," + std::to_string(fnv1a32("")) + "]]", "library_base_changed", false},
      {"[[18446744073709551615,1,0]]", "library_base_changed", false},
      {R"({"a":1})", "invalid args", false},
      {"[3]", "invalid args", false},
      {"[[1,2]]", "invalid args", false},
      {"[[-1,2,3]]", "invalid args", false},
  };
  for (const auto& c : cases) {
    auto built = apply_library_changes(base, c.pieces);
    ASSERT_EQ(built.ok(), c.ok) << c.pieces;
    if (c.ok) {
      EXPECT_EQ(built.value(), c.result) << c.pieces;
    } else {
      // Only the start of the message is compared, so an error may carry details after its code.
      EXPECT_EQ(built.error().find(c.result), 0u) << c.pieces << " → " << built.error();
    }
  }
}

TEST(LibraryChanges, RefusesAResultPastTheLibraryLimit) {
  // The base alone is within the limit. Kept twice it comes to at least one byte more, so the
  // refusal has to come from the size of the result.
  const std::string base(kMaxLibraryBytes / 2 + 1, ' ');
  const std::string twice = "[" + range(0, base) + "," + range(0, base) + "]";
  auto built = apply_library_changes(base, twice);
  ASSERT_FALSE(built.ok());
  EXPECT_EQ(built.error(), "library_too_large");
}

// Wraps a name and a body into a call without headers. The qualifier reaches the function that
// takes a Call; tests that pass a ready Call find that one through argument-dependent lookup.
Reply dispatch_now(const CommandTable& table, const std::string& name, const std::string& body) {
  return lumora::dispatch_now(table, Call{name, body, {}});
}

// Joins pieces that are already JSON: new text must come through quoted() and kept text through
// range(). For example, quoted("[") and range(0, "a") give an object whose "pieces" holds a string
// and then an array of three numbers.
std::string changes(const std::vector<std::string>& pieces) {
  std::string body = R"({"pieces":[)";
  for (size_t i = 0; i < pieces.size(); ++i) body += (i ? "," : "") + pieces[i];
  return body + "]}";
}

std::string quoted(std::string_view text) { return Json(std::string(text)).dump(); }

TEST_F(LibraryStoreTest, ASaveOfChangesBuildsOnTheFileLastReadOrWritten) {
  CommandTable table;
  register_commands(table, HostServices{});
  const std::string first = R"({"documents":[{"id":"a"},{"id":"b"}]})";
  ASSERT_TRUE(dispatch_now(table, test::library_save_call(first)).ok());

  // Keep a, change b: the file is what a whole save of the same text writes.
  const std::string second = R"({"documents":[{"id":"a"},{"id":"b2"}]})";
  // The opening up to the bracket is 14 bytes long, so document a starts at offset 14 and takes 10
  // bytes. Document b follows the comma, at offset 25.
  Reply saved = dispatch_now(table, "library_save_changes",
                             changes({quoted(R"({"documents":[)"), range(14, R"({"id":"a"})"),
                                      quoted(R"(,{"id":"b2"}]})")}));
  ASSERT_TRUE(saved.ok()) << saved.error();
  EXPECT_EQ(slurp(library()), second);

  // A range of the file before the last save no longer holds: nothing is written.
  Reply stale = dispatch_now(table, "library_save_changes",
                             changes({quoted("["), range(25, R"({"id":"b"})"), quoted("]")}));
  // Offset 25 with 10 bytes still lies inside the new file, but those bytes now belong to document
  // b2. Only the hash can tell.
  ASSERT_FALSE(stale.ok());
  EXPECT_EQ(stale.error(), "library_base_changed");
  EXPECT_EQ(slurp(library()), second);

  // A result that is not one JSON value is refused as a whole save refuses it.
  Reply broken = dispatch_now(table, "library_save_changes", changes({range(0, second), quoted("]")}));
  // The range covers the whole current file and its hash matches, so the pieces are accepted. It
  // is the extra bracket in the result that is refused.
  ASSERT_FALSE(broken.ok());
  EXPECT_EQ(broken.error(), "library_invalid");
  EXPECT_EQ(slurp(library()), second);

  // Written by another program, then read at start-up: the next save builds on what was read.
  const std::string outside = R"({"documents":[{"id":"x"}],"activity":{}})";
  // Writes behind the store's back: until the read below, the store would still check ranges
  // against its own last save.
  spit(library(), outside);
  ASSERT_TRUE(dispatch_now(table, "library_read", "").ok());
  Reply after_read = dispatch_now(table, "library_save_changes",
                                  changes({range(0, R"({"documents":[{"id":"x"})"), quoted("]}")}));
  ASSERT_TRUE(after_read.ok()) << after_read.error();
  EXPECT_EQ(slurp(library()), R"({"documents":[{"id":"x"}]})");
}

// Each store builds on the file it read or wrote itself, never on another's.
TEST_F(LibraryStoreTest, EachStoreHoldsTheFileItLastReadOrWrote) {
  CommandTable first, second;
  register_commands(first, HostServices{});
  register_commands(second, HostServices{});
  ASSERT_TRUE(dispatch_now(first, test::library_save_call("[1]")).ok());
  // The file on disk does hold "[1]", but the second table's store has neither read nor written
  // it, so the range has nothing to match.
  Reply unknown = dispatch_now(second, "library_save_changes", changes({range(0, "[1]")}));
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error(), "library_base_changed");
  Reply held = dispatch_now(first, "library_save_changes", changes({range(0, "[1"), quoted(",2]")}));
  ASSERT_TRUE(held.ok()) << held.error();
  EXPECT_EQ(slurp(library()), "[1,2]");
}

// The whole library is the request's body as it is; JSON arguments holding it
// are not a library to write.
TEST_F(LibraryStoreTest, AWholeSaveTakesTheLibraryAsItsRawBody) {
  CommandTable table;
  register_commands(table, HostServices{});
  const std::string text = R"({"documents":[{"title":"\"</script>\u2028 \u00fc"}],"activity":{}})";
  Reply saved = dispatch_now(table, test::library_save_call(text));
  ASSERT_TRUE(saved.ok()) << saved.error();
  EXPECT_EQ(saved.value(), Json({{"bytes", text.size()}}));
  EXPECT_EQ(slurp(library()), text);

  // The second body would be a valid library by itself, so the content alone does not decide: how
  // the call is labelled counts too.
  for (const Call& as_json : {Call{"library_save", Json{{"contents", "[1]"}}.dump(), {{"content-type", "application/json"}}},
                              Call{"library_save", "[1]", {}}}) {
    Reply refused = dispatch_now(table, as_json);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "expected_bytes");
  }
  EXPECT_EQ(slurp(library()), text);
  // What the save wrote is what the next save of changes builds on.
  Reply changed = dispatch_now(table, "library_save_changes", changes({range(0, text), quoted(" ")}));
  // A trailing blank keeps the result a single JSON value. The refused calls in between did not
  // disturb the text the store builds on.
  ASSERT_TRUE(changed.ok()) << changed.error();
  EXPECT_EQ(slurp(library()), text + " ");
}

}  // namespace
}  // namespace lumora
