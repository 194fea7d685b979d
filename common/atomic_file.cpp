#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace otvod4 {
namespace {

FileWriteError Failure(const std::string& path, int error) {
  return FileWriteError{path, WriteFailureReason(error)};
}

// "dir/" for "dir/name", "" for a bare name.
std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A descriptor that is closed whatever way the write ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  // Closes now and tells whether the system took the close.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// What stands under the target's name before the write.
struct Target {
  bool exists = false;         // any directory entry, a dangling link included
  std::optional<mode_t> mode;  // permission bits of the regular file it names
};

Target Inspect(const std::string& path) {
  Target target;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return target;
  target.exists = true;
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) target.mode = info.st_mode & 0777;
  return target;
}

// The replaced file's permission bits go to the new one, so that a script
// kept private (600) or executable stays so.  A new file keeps the creation
// mode 0666 under the umask, as a plain create would give it.  A file system
// that cannot change modes still takes the bytes: the mode is no reason to
// lose them.
void KeepMode(int fd, const Target& target) {
  if (target.mode) static_cast<void>(::fchmod(fd, *target.mode));
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// A file system without fsync (EINVAL, EROFS) has nothing more to flush.
bool Flush(int fd, int& error) {
  if (::fsync(fd) == 0 || errno == EINVAL || errno == EROFS) return true;
  error = errno;
  return false;
}

// ".NAME.tmp-PID-N" beside the target.
std::string TemporaryName(const std::string& path, int attempt) {
  return DirectoryOf(path) + "." + BaseNameOf(path) + ".tmp-" + std::to_string(::getpid()) + "-" +
         std::to_string(attempt);
}

constexpr int kTemporaryAttempts = 100;

// Puts the finished temporary under the target's name; rename replaces an
// existing file in one step, so a reader sees the old bytes or the new ones.
bool RenameIntoPlace(const std::string& temporary, const std::string& path, int& error) {
  if (::rename(temporary.c_str(), path.c_str()) == 0) return true;
  error = errno;
  ::unlink(temporary.c_str());
  return false;
}

enum class Unnamed {
  kWritten,
  kFailed,       // `error` says why; nothing is left behind
  kUnsupported,  // no O_TMPFILE here (or no /proc to link it from): use a named temporary
};

// Links the finished nameless file under a fresh temporary name beside
// `path`, so that it can be put in place later.
Unnamed LinkAsTemporary(const std::string& self, const std::string& path, std::string& temporary,
                        int& error) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    temporary = TemporaryName(path, attempt);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return Unnamed::kWritten;
    error = errno;
    if (error == EEXIST) continue;
    return error == ENOENT ? Unnamed::kUnsupported : Unnamed::kFailed;
  }
  error = EEXIST;
  return Unnamed::kFailed;
}

// The bytes go to a file without a name (O_TMPFILE) in the target's folder,
// which gets a name only once it is complete: a process killed during the
// write leaves nothing, since the system drops a nameless file with its last
// descriptor.  With `staged` the file is linked under a temporary name and
// left there (`temporary`); otherwise a new target is linked straight into
// place and an existing one replaced by renaming the temporary over it.
Unnamed WriteUnnamed(const std::string& path, std::string_view bytes, const Target& target, bool staged,
                     std::string& temporary, int& error) {
  const std::string directory = DirectoryOf(path);
  Descriptor fd(::open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (fd.get() < 0) {
    error = errno;
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL ? Unnamed::kUnsupported
                                                                     : Unnamed::kFailed;
  }
  KeepMode(fd.get(), target);
  if (!WriteAll(fd.get(), bytes, error) || !Flush(fd.get(), error)) return Unnamed::kFailed;

  // The descriptor's link in /proc names the nameless file for linkat,
  // without the privilege that AT_EMPTY_PATH asks for.  After the fsync the
  // close has nothing left to report, so its result is not looked at.
  const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
  if (!target.exists && !staged) {
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return Unnamed::kWritten;
    error = errno;
    if (error == ENOENT) return Unnamed::kUnsupported;  // the folder was open, so /proc is missing
    if (error != EEXIST) return Unnamed::kFailed;
    // Someone else created the target meanwhile: replace it like any other.
  }
  const Unnamed linked = LinkAsTemporary(self, path, temporary, error);
  if (linked != Unnamed::kWritten || staged) return linked;
  fd.Close();
  return RenameIntoPlace(temporary, path, error) ? Unnamed::kWritten : Unnamed::kFailed;
}

// The fallback where O_TMPFILE is missing: a named temporary file beside
// the target, created with O_EXCL so that it never reuses a stranger's file,
// complete and closed when this returns true.
bool WriteNamed(const std::string& path, std::string_view bytes, const Target& target, std::string& temporary,
                int& error) {
  error = EEXIST;
  int raw = -1;
  for (int attempt = 0; attempt < kTemporaryAttempts && raw < 0; ++attempt) {
    temporary = TemporaryName(path, attempt);
    raw = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (raw < 0) {
      error = errno;
      if (error != EEXIST) break;
    }
  }
  if (raw < 0) return false;
  Descriptor fd(raw);
  KeepMode(fd.get(), target);
  bool done = WriteAll(fd.get(), bytes, error) && Flush(fd.get(), error);
  if (done && !fd.Close()) {
    error = errno;
    done = false;
  }
  if (!done) ::unlink(temporary.c_str());
  return done;
}

// The bytes under a temporary name beside `path` (`temporary`), or why not;
// with `staged` false they are then put under `path`.
std::optional<FileWriteError> Write(const std::string& path, std::string_view bytes, TemporaryFile kind,
                                    bool staged, std::string& temporary) {
  if (path.empty()) return Failure(path, ENOENT);
  const Target target = Inspect(path);
  int error = 0;
  if (kind == TemporaryFile::kUnnamed) {
    switch (WriteUnnamed(path, bytes, target, staged, temporary, error)) {
      case Unnamed::kWritten:
        return std::nullopt;
      case Unnamed::kFailed:
        return Failure(path, error);
      case Unnamed::kUnsupported:
        break;
    }
  }
  if (!WriteNamed(path, bytes, target, temporary, error)) return Failure(path, error);
  if (!staged && !RenameIntoPlace(temporary, path, error)) return Failure(path, error);
  return std::nullopt;
}

}  // namespace

std::string WriteFailureReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "нет доступа";
    case ENOSPC:
    case EDQUOT:
      return "нет места на диске";
    case EISDIR:
      return "это папка";
    case ENOENT:
    case ENOTDIR:
      return "папка не найдена";
    case EROFS:
      return "файловая система только для чтения";
    case EPIPE:
      return "вывод закрыт читающей программой";
    case EIO:
      return "ошибка ввода-вывода";
    default:
      return std::strerror(error);
  }
}

std::optional<FileWriteError> WriteFileAtomically(const std::string& path, std::string_view bytes,
                                                  TemporaryFile temporary) {
  std::string name;
  return Write(path, bytes, temporary, /*staged=*/false, name);
}

std::optional<FileWriteError> StagedFile::Stage(std::string_view bytes, TemporaryFile temporary) {
  Discard();
  // A folder under the file's name would only fail the commit, after
  // other files of the set had been put in place.
  struct stat info {};
  if (::stat(path_.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return Failure(path_, EISDIR);
  std::string name;
  auto error = Write(path_, bytes, temporary, /*staged=*/true, name);
  if (!error) temporary_ = std::move(name);
  return error;
}

std::optional<FileWriteError> StagedFile::Commit() {
  if (temporary_.empty()) return Failure(path_, ENOENT);
  int error = 0;
  const bool renamed = RenameIntoPlace(temporary_, path_, error);
  temporary_.clear();
  if (!renamed) return Failure(path_, error);
  return std::nullopt;
}

void StagedFile::Discard() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

std::string FileWriteFailedMessage(const FileWriteError& error) {
  return "Не удалось записать файл " + error.path + ":\r" + error.reason;
}

}  // namespace otvod4
