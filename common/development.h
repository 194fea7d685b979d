#pragma once
// The flat pattern of one end segment (type I) and what follows from it.
#include <array>

namespace otvod4 {

struct Development {
  double Dn = 0;              // diameter of the neutral layer, mm
  std::array<double, 7> h{};  // h[0] = h1 (inner side of the bend) ... h[6] = h7 (outer side), mm
  double A = 0;               // marking step, B / 12, mm
  double B = 0;               // developed width, the length of the neutral circle, mm
};

// Sheet weights in kg, always listed in this order.
struct WeightTriple {
  double steel = 0;
  double aluminium = 0;
  double copper = 0;
};

}  // namespace otvod4
