#include "common/settings_file.h"

#include <cerrno>
#include <cstdio>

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
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    load.error_code = errno;
    load.status = errno == ENOENT ? SettingsStatus::kMissing : SettingsStatus::kUnreadable;
    return load;
  }
  load.osmode = ReadSavedOsmode([file]() -> int { return std::fgetc(file); });
  std::fclose(file);
  return load;
}

}  // namespace otvod4
