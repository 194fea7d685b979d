#pragma once
// Coordinates for the file formats: fixed notation with a point, never
// the C library's locale, and never "-0".
//   Coordinate(12.5, 3) → "12.500",  Coordinate(-0.0001, 3) → "0.000"
#include <string>

namespace otvod4::exporting {

std::string Coordinate(double value, int decimals);

}  // namespace otvod4::exporting
