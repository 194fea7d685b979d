#pragma once
// The seven-line result report.  Lines are joined by a lone carriage return
// (\r), with none after the last.  Lines 1–2 write lengths with two
// decimals, lines 3–7 areas (m²) and weights (kg) with three.  The type-II
// and whole-elbow lines are exact multiples (2×, and 2(N − 1)×, 6× for four
// segments) of the type-I values as computed, formed in the extended format
// and never stored.
#include <string>

#include "calc/development_geometry.h"

namespace otvod4 {

std::string BuildReport(const Results& results, char separator);

}  // namespace otvod4
