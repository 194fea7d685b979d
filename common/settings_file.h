#pragma once
// The settings file Kav_ini.txt: the start of its first line is the CAD
// program's object-snap mode (OSMODE) that the development script restores
// as its very last line.  The program only reads it.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "common/saved_osmode.h"

namespace otvod4 {

inline constexpr const char* kSettingsFileName = "Kav_ini.txt";

// Shown once at start when the file is missing (\r breaks the lines).
inline constexpr const char* kSettingsMissingMessage =
    "Не найден файл Kav_ini.txt!\rЕще раз прочтите описание\rработы программы.";

// The byte rules of the first line.  Reading takes bytes one by one and
// stops before a line feed, before a carriage return directly followed by a
// line feed, at Ctrl-Z (26), at the end, or once 10 bytes are taken.  A
// carriage return not followed by a line feed is skipped.  Blanks, tabs and
// every other byte are kept; nothing is trimmed.
//
// `next_byte` returns the next byte (0..255), or -1 at the end of the file
// or when reading fails; the bytes taken up to then stay.
SavedOsmode ReadSavedOsmode(const std::function<int()>& next_byte);
SavedOsmode ReadSavedOsmode(std::string_view bytes);

enum class SettingsStatus {
  kLoaded,      // read (possibly empty)
  kMissing,     // no such file: the calculation is disabled for the run
  kUnreadable,  // exists but cannot be read as a regular file (no access, a folder, a FIFO,
                // a device): read as an empty first line, no message, no waiting
};

struct SettingsLoad {
  SettingsStatus status = SettingsStatus::kLoaded;
  SavedOsmode osmode;
  int error_code = 0;  // errno of a failed open (0 when it opened but is no regular file)
};

// Reads the settings file under `path` (relative names are looked up in the
// working directory, not beside the program).  Only a regular file is read;
// the open never blocks, so a FIFO or a device under that name costs no wait.
SettingsLoad LoadSettingsFile(const std::string& path = kSettingsFileName);

}  // namespace otvod4
