#include "common/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>

#include "temp_dir.h"

namespace otvod4 {
namespace {

std::size_t EntriesIn(const std::filesystem::path& dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

}  // namespace

void PrintTo(TemporaryFile temporary, std::ostream* out) {
  *out << (temporary == TemporaryFile::kUnnamed ? "unnamed temporary" : "named temporary");
}

namespace {

// Every behaviour holds for the unnamed temporary file and for the named
// fallback alike.
class AtomicFile : public ::testing::TestWithParam<TemporaryFile> {
 protected:
  std::optional<FileWriteError> Write(const std::string& path, std::string_view bytes) {
    return WriteFileAtomically(path, bytes, GetParam());
  }
};

INSTANTIATE_TEST_SUITE_P(Temporaries, AtomicFile,
                         ::testing::Values(TemporaryFile::kUnnamed, TemporaryFile::kNamed),
                         [](const ::testing::TestParamInfo<TemporaryFile>& row) {
                           return row.param == TemporaryFile::kUnnamed ? "Unnamed" : "Named";
                         });

TEST_P(AtomicFile, WritesAndReplaces) {
  testing::TempDir dir;
  const std::string path = dir.File("a.scr");
  ASSERT_FALSE(Write(path, "first\r\n"));
  ASSERT_FALSE(Write(path, "second\r\n"));
  EXPECT_EQ(dir.Read("a.scr"), "second\r\n");
  ASSERT_FALSE(Write(path, ""));
  EXPECT_EQ(dir.Read("a.scr"), "");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);  // no temporary file left behind
}

TEST_P(AtomicFile, WritesIntoTheWorkingDirectoryUnderABareName) {
  testing::TempDir dir;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const auto error = Write("b.scr", "bytes\r\n");
  std::filesystem::current_path(previous);
  EXPECT_FALSE(error);
  EXPECT_EQ(dir.Read("b.scr"), "bytes\r\n");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

struct FailureCase {
  const char* name;
  const char* target;  // inside the test's folder, which holds a file "f" and a folder "d"
  const char* reason;
};

// Real failures, each with the reason the user reads.
TEST_P(AtomicFile, FailureNamesTheFileAndTheReason) {
  const FailureCase cases[] = {
      {"missing folder", "no/such/a.scr", "папка не найдена"},
      {"a file where the folder should be", "f/a.scr", "папка не найдена"},
      {"a folder under the file's name", "d", "это папка"},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    dir.Write("f", "file\r\n");
    std::filesystem::create_directory(dir.File("d"));
    const auto error = Write(dir.File(c.target), "x");
    ASSERT_TRUE(error) << c.name;
    EXPECT_EQ(error->path, dir.File(c.target)) << c.name;
    EXPECT_EQ(error->reason, c.reason) << c.name;
    EXPECT_EQ(FileWriteFailedMessage(*error),
              "Не удалось записать файл " + dir.File(c.target) + ":\r" + c.reason);
    EXPECT_EQ(EntriesIn(dir.path()), 2u) << c.name;  // nothing added, nothing replaced
    EXPECT_EQ(dir.Read("f"), "file\r\n") << c.name;
  }
}

// A folder the writer may not write to.  The tests may run as root, whom no
// permission stops, so the write runs in a child that gives up root first.
TEST_P(AtomicFile, ReadOnlyFolderSaysNoAccess) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir.File("locked"));
  ASSERT_EQ(chmod(dir.File("locked").c_str(), 0555), 0);
  const std::string path = dir.File("locked/a.scr");

  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_ends[0]);
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
    const auto error = Write(path, "x");
    const std::string reason = error ? error->reason : "";
    _exit(::write(pipe_ends[1], reason.data(), reason.size()) == static_cast<ssize_t>(reason.size()) ? 0 : 1);
  }
  close(pipe_ends[1]);
  std::string reason;
  char buffer[256];
  for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
    reason.append(buffer, static_cast<std::size_t>(got));
  close(pipe_ends[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "root cannot give up its rights here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(reason, "нет доступа");
  EXPECT_EQ(EntriesIn(dir.File("locked")), 0u);
}

// A write that fails part-way (here: the file size limit) leaves the
// previous good file whole and no truncated copy under any name.
TEST_P(AtomicFile, FailedWriteKeepsThePreviousFile) {
  testing::TempDir dir;
  const std::string path = dir.File("a.scr");
  ASSERT_FALSE(Write(path, "good\r\n"));

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto error = Write(path, std::string(1000, 'x'));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous_handler);

  ASSERT_TRUE(error);
  EXPECT_EQ(error->reason, "File too large");
  EXPECT_EQ(dir.Read("a.scr"), "good\r\n");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

struct ModeCase {
  const char* name;
  std::optional<mode_t> before;  // the replaced file's mode; none for a new file
  mode_t umask;
  mode_t after;
};

// A replaced script lost its permission bits: 600 came back as 644.  The
// replaced file's bits now stay whatever the umask; a new file gets 0666
// under the umask, as a plain create gives it.
TEST_P(AtomicFile, ReplacingAFileChangesItsMode) {
  const ModeCase cases[] = {
      {"private script stays private", 0600, 022, 0600},
      {"executable stays executable", 0755, 022, 0755},
      {"readable by all under a strict umask", 0644, 077, 0644},
      {"read-only for everyone", 0444, 022, 0444},
      {"new file under the usual umask", std::nullopt, 022, 0644},
      {"new file under a strict umask", std::nullopt, 077, 0600},
      {"new file under an open umask", std::nullopt, 0, 0666},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    const std::string path = dir.File("a.scr");
    if (c.before) {
      dir.Write("a.scr", "old\r\n");
      ASSERT_EQ(chmod(path.c_str(), *c.before), 0);
    }
    const mode_t saved_umask = umask(c.umask);
    const auto error = Write(path, "new\r\n");
    umask(saved_umask);
    ASSERT_FALSE(error) << c.name << ": " << error->reason;
    EXPECT_EQ(ModeOf(path), c.after) << c.name;
    EXPECT_EQ(dir.Read("a.scr"), "new\r\n") << c.name;
    EXPECT_EQ(EntriesIn(dir.path()), 1u) << c.name;
  }
}

struct ReasonCase {
  int error;
  std::string reason;
};

// The errors that no test here can provoke (a full disk, a quota, a
// read-only mount) and the ones that keep the system's text.
TEST(WriteFailureReason, RussianForTheCommonCases) {
  const ReasonCase cases[] = {
      {EACCES, "нет доступа"},
      {EPERM, "нет доступа"},
      {ENOSPC, "нет места на диске"},
      {EDQUOT, "нет места на диске"},
      {EISDIR, "это папка"},
      {ENOENT, "папка не найдена"},
      {ENOTDIR, "папка не найдена"},
      {EROFS, "файловая система только для чтения"},
      {EPIPE, "вывод закрыт читающей программой"},
      {EIO, "ошибка ввода-вывода"},
      {EFBIG, std::strerror(EFBIG)},
  };
  for (const auto& c : cases) EXPECT_EQ(WriteFailureReason(c.error), c.reason) << std::strerror(c.error);
}

bool UnnamedFilesWorkIn(const std::filesystem::path& dir) {
  const int fd = open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// A writer killed during the write left its ".NAME.tmp-PID-N" beside the
// target for ever.  The bytes now go to a nameless file, which the system
// drops with the process.  The child here is killed by SIGXFSZ in the middle
// of its write, past a small file size limit.
TEST(AtomicFileFaults, KilledWriterLeavesItsTemporaryFileBehind) {
  testing::TempDir dir;
  if (!UnnamedFilesWorkIn(dir.path())) GTEST_SKIP() << "this file system has no O_TMPFILE";
  const std::string path = dir.File("a.scr");
  ASSERT_FALSE(WriteFileAtomically(path, "good\r\n"));

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    rlimit small{};
    getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    std::signal(SIGXFSZ, SIG_DFL);
    WriteFileAtomically(path, std::string(1000, 'x'));
    _exit(0);  // not reached: the write past the limit ends the process
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was to be killed during its write";
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

  EXPECT_EQ(dir.Read("a.scr"), "good\r\n");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

}  // namespace
}  // namespace otvod4
