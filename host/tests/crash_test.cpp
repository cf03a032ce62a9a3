// A process killed in the middle of saving must leave the complete old or the
// complete new library, never a mixture or a truncated file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "datadir/data_dir.h"
#include "library/library_store.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;

std::string library_text(char fill) {
  return "{\"format\":\"writer.library\",\"version\":2,\"pad\":\"" + std::string(2 << 20, fill) + "\"}";
}

TEST(CrashSafety, KilledSavesLeaveAWholeLibrary) {
  test::TempDir temp;
  test::ScopedEnv dir(kDataDirVariable, (temp / "data").string());
  const std::string texts[] = {library_text('a'), library_text('b')};
  ASSERT_TRUE(library_save(texts[0]).ok());
  const fs::path library = temp / "data" / kLibraryFileName;

  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> delay_us(0, 60'000);
  for (int round = 0; round < 200; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (unsigned i = 0;; ++i) (void)library_save(texts[i % 2]);
    }
    ::usleep(static_cast<useconds_t>(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    const std::string found = test::slurp(library);
    ASSERT_TRUE(found == texts[0] || found == texts[1])
        << "round " << round << ": " << found.size() << " bytes";
  }
}

}  // namespace
}  // namespace lumora
