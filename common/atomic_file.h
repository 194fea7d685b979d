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

// "Не удалось записать файл NAME:\rREASON" (\r breaks the line).
std::string FileWriteFailedMessage(const FileWriteError& error);

}  // namespace otvod4
