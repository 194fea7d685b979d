#include "common/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace otvod4 {
namespace {

FileWriteError Failure(const std::string& path, int error) {
  return FileWriteError{path, std::strerror(error)};
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a temporary file beside `path` with O_EXCL, so that it never
// reuses a stranger's file, and with mode 0666 so that the umask gives the
// finished file the permissions a plain create would have.
int CreateTemporary(const std::string& path, std::string& temporary, int& error) {
  const std::string stem =
      DirectoryOf(path) + "." + BaseNameOf(path) + ".tmp-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = stem + std::to_string(attempt);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    error = errno;
    if (error != EEXIST) return -1;
  }
  return -1;
}

}  // namespace

std::optional<FileWriteError> WriteFileAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) return Failure(path, ENOENT);
  std::string temporary;
  int error = 0;
  const int fd = CreateTemporary(path, temporary, error);
  if (fd < 0) return Failure(path, error);

  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      ::close(fd);
      ::unlink(temporary.c_str());
      return Failure(path, error);
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return Failure(path, error);
  }
  if (::close(fd) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    return Failure(path, error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    return Failure(path, error);
  }
  return std::nullopt;
}

std::string FileWriteFailedMessage(const FileWriteError& error) {
  return "Не удалось записать файл " + error.path + ":\r" + error.reason;
}

}  // namespace otvod4
