#pragma once
// The four dimensions of the elbow as the input rules store them.  They live
// for the whole run; each execute stores all four afresh, in the order
// S, Beta, D, Rsr, and a refused value leaves the earlier ones stored.

namespace otvod4 {

struct ElbowParams {
  double S = 0;     // sheet thickness, mm
  double D = 0;     // outer diameter, mm
  double Rsr = 0;   // mean bend radius (bend centre to pipe axis), mm
  double Beta = 0;  // bend angle: degrees as typed, radians once its rule has accepted it
};

}  // namespace otvod4
