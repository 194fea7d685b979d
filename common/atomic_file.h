#pragma once
// Writing an output file so that it is either wholly there or not changed:
// the bytes go to a new temporary file in the same folder, are flushed to
// disk, and only then renamed over the target.  A failed write never leaves
// a truncated file under the real name and never destroys a previous good one.
#include <optional>
#include <string>
#include <string_view>

namespace otvod4 {

struct FileWriteError {
  std::string path;    // the target as the user named it
  std::string reason;  // the system's reason (strerror text)
};

std::optional<FileWriteError> WriteFileAtomically(const std::string& path, std::string_view bytes);

// "Не удалось записать файл NAME:\rREASON" (\r breaks the line).
std::string FileWriteFailedMessage(const FileWriteError& error);

}  // namespace otvod4
