#pragma once
// Writing an output file so that it is either wholly there or not changed:
// the bytes go to a new temporary file in the same folder, are flushed to
// disk, and only then put under the target's name.  A failed write never
// leaves a truncated file under the real name and never destroys a previous
// good one.  A replaced file keeps its permission bits; a new one gets 0666
// under the umask.
//
// Where the file system allows it the temporary file has no name until it is
// complete (O_TMPFILE), so that even a process killed during the write
// leaves nothing behind.  Elsewhere it is a named ".NAME.tmp-PID-N" beside
// the target, removed on every failure the process lives to see.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace otvod4 {

struct FileWriteError {
  std::string path;    // the target as the user named it
  std::string reason;  // why, as the user reads it (WriteFailureReason)
};

// The system's reason for a failed write, in Russian for the cases a user
// meets and can mend; any other error keeps the system's own text
// (strerror), which at least names it.
//
//   EACCES, EPERM    "нет доступа"
//   ENOSPC, EDQUOT   "нет места на диске"
//   EISDIR           "это папка"                    a folder stands under the file's name
//   ENOENT, ENOTDIR  "папка не найдена"             the folder of the file is missing
//   EROFS            "файловая система только для чтения"
std::string WriteFailureReason(int error);

enum class TemporaryFile {
  kUnnamed,  // O_TMPFILE, or the named one where the file system has no O_TMPFILE
  kNamed,    // always the named one (the fallback, chosen by the tests)
};

std::optional<FileWriteError> WriteFileAtomically(const std::string& path, std::string_view bytes,
                                                  TemporaryFile temporary = TemporaryFile::kUnnamed);

// A file written beside its target under a temporary name and put in
// place only when Commit is called, so that several files can replace
// their old versions together once every one of them has been written.  A
// file never committed is removed with its StagedFile.  The temporary file
// gets its name only when complete (as above), so a process killed while
// writing leaves nothing; one killed between Stage and Commit leaves the
// ".NAME.tmp-PID-N" files.
class StagedFile {
 public:
  explicit StagedFile(std::string path) : path_(std::move(path)) {}
  ~StagedFile() { Discard(); }
  StagedFile(StagedFile&& other) noexcept
      : path_(std::move(other.path_)), temporary_(std::exchange(other.temporary_, {})) {}
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  StagedFile& operator=(StagedFile&&) = delete;

  const std::string& path() const { return path_; }
  bool staged() const { return !temporary_.empty(); }

  // Writes `bytes` to the temporary file; the target is not touched.
  std::optional<FileWriteError> Stage(std::string_view bytes,
                                      TemporaryFile temporary = TemporaryFile::kUnnamed);
  // Renames the staged file over the target in one step.
  std::optional<FileWriteError> Commit();
  // Removes the staged file, if any.
  void Discard();

 private:
  std::string path_;
  std::string temporary_;
};

// "Не удалось записать файл NAME:\rREASON" (\r breaks the line).
std::string FileWriteFailedMessage(const FileWriteError& error);

}  // namespace otvod4
