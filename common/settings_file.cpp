#include "common/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace otvod4 {
namespace {

constexpr int kLineFeed = 10;
constexpr int kCarriageReturn = 13;
constexpr int kCtrlZ = 26;

}  // namespace

SavedOsmode ReadSavedOsmode(const std::function<int()>& next_byte) {
  SavedOsmode text;
  int c = next_byte();
  while (text.size() < kSavedOsmodeMaxLength) {
    if (c < 0 || c == kLineFeed || c == kCtrlZ) break;
    if (c == kCarriageReturn) {
      const int after = next_byte();
      if (after == kLineFeed) break;
      c = after;  // a lone carriage return is skipped
      continue;
    }
    text += static_cast<char>(c);
    c = next_byte();
  }
  return text;
}

SavedOsmode ReadSavedOsmode(std::string_view bytes) {
  std::size_t at = 0;
  return ReadSavedOsmode(
      [&]() -> int { return at < bytes.size() ? static_cast<unsigned char>(bytes[at++]) : -1; });
}

SettingsLoad LoadSettingsFile(const std::string& path) {
  SettingsLoad load;
  // O_NONBLOCK: a FIFO or a device of that name must not hold the start
  // waiting for a writer; O_NOCTTY: a terminal never becomes ours.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    load.error_code = errno;
    load.status = load.error_code == ENOENT ? SettingsStatus::kMissing : SettingsStatus::kUnreadable;
    return load;
  }
  struct stat info {};
  const bool stated = ::fstat(fd, &info) == 0;
  if (!stated || !S_ISREG(info.st_mode)) {
    // A folder, a FIFO, a device: there, but no settings file to read.
    load.error_code = stated ? 0 : errno;
    load.status = SettingsStatus::kUnreadable;
    ::close(fd);
    return load;
  }

  std::array<unsigned char, 64> buffer{};
  std::size_t at = 0;
  std::size_t filled = 0;
  bool ended = false;
  load.osmode = ReadSavedOsmode([&]() -> int {
    if (at == filled && !ended) {
      ssize_t got = 0;
      do {
        got = ::read(fd, buffer.data(), buffer.size());
      } while (got < 0 && errno == EINTR);
      at = 0;
      filled = got > 0 ? static_cast<std::size_t>(got) : 0;
      ended = got <= 0;  // the end of the file, or a read error: both end the text
    }
    return at < filled ? buffer[at++] : -1;
  });
  ::close(fd);
  return load;
}

}  // namespace otvod4
