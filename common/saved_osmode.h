#pragma once
// The CAD program's object-snap mode (OSMODE) that the development script
// restores as its last line, as the settings file's first line gives it.
#include <cstddef>
#include <string>

namespace otvod4 {

// Up to 10 single-byte characters, taken byte for byte, never decoded.
using SavedOsmode = std::string;

inline constexpr std::size_t kSavedOsmodeMaxLength = 10;

}  // namespace otvod4
