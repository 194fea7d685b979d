#include "common/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "temp_dir.h"

namespace otvod4 {
namespace {

std::size_t EntriesIn(const std::filesystem::path& dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

TEST(AtomicFile, WritesAndReplaces) {
  testing::TempDir dir;
  const std::string path = dir.File("a.scr");
  ASSERT_FALSE(WriteFileAtomically(path, "first\r\n"));
  ASSERT_FALSE(WriteFileAtomically(path, "second\r\n"));
  EXPECT_EQ(dir.Read("a.scr"), "second\r\n");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);  // no temporary file left behind
}

TEST(AtomicFile, FailureNamesTheFileAndTheReason) {
  testing::TempDir dir;
  const auto missing_folder = WriteFileAtomically(dir.File("no/such/a.scr"), "x");
  ASSERT_TRUE(missing_folder);
  EXPECT_EQ(missing_folder->path, dir.File("no/such/a.scr"));
  EXPECT_EQ(missing_folder->reason, "No such file or directory");
  EXPECT_EQ(FileWriteFailedMessage(FileWriteError{"a.scr", "Disk full"}),
            "Не удалось записать файл a.scr:\rDisk full");

  // A folder standing under the file's name cannot be replaced.
  std::filesystem::create_directory(dir.File("b.scr"));
  EXPECT_TRUE(WriteFileAtomically(dir.File("b.scr"), "x"));
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

// A write that fails part-way (here: the file size limit) leaves the
// previous good file whole and no truncated copy under any name.
TEST(AtomicFile, FailedWriteKeepsThePreviousFile) {
  testing::TempDir dir;
  const std::string path = dir.File("a.scr");
  ASSERT_FALSE(WriteFileAtomically(path, "good\r\n"));

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto error = WriteFileAtomically(path, std::string(1000, 'x'));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous_handler);

  ASSERT_TRUE(error);
  EXPECT_EQ(error->reason, "File too large");
  EXPECT_EQ(dir.Read("a.scr"), "good\r\n");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

}  // namespace
}  // namespace otvod4
