#pragma once
// The neutral layer of a rolled shell: the circle inside the wall that keeps
// its length when the sheet is rolled, and so the one whose length is the
// developed width.  Its place within the wall, as a fraction k of the
// thickness measured from the inside, depends on how tightly the sheet is
// rolled, e = r / S with r the inner radius:
//
//   0.1 <= e <= 0.8   k = 0.1239 e + 0.3151
//   0.8 <  e <= 4     k = 0.0024 e³ − 0.025 e² + 0.0903 e + 0.353
//   4   <  e <= 10    k = 0.0329 ln e + 0.4235
//   otherwise         k = 0.5 (the mean diameter of the wall)
//
// e is formed afresh in the extended format for each test, so D = 7.2 with
// S = 2 (r = 1.6 as a double, a hair above the extended 0.8) takes the
// cubic row.
#include "common/elbow_params.h"

namespace otvod4 {

enum class NeutralRow { kLinear, kCubic, kLogarithmic, kMean };

// The row of the table that holds for inner radius r (a stored double) and thickness S.
NeutralRow NeutralLayerRow(double r, double S);

// Dn = 2 × (r + k × S) with r = D/2 − S.  Reads S from the params.
double NeutralDiameter(double D, const ElbowParams& params);

}  // namespace otvod4
