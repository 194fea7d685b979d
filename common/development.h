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

// Everything one execute computes from accepted inputs.
struct Results {
  int segments = 4;  // N: the whole elbow counts 2(N − 1) type-I developments
  Development dev;
  double blank_area_i = 0;  // mm², rectangle B × h7 a type-I piece is cut from
  double full_area_i = 0;   // mm², the type-I development itself
  WeightTriple blank_weights;
  WeightTriple full_weights;

  // How many type-I developments the whole elbow makes: two end segments
  // and N − 2 middle ones of two each.
  int type_i_count() const { return 2 * (segments - 1); }
};

}  // namespace otvod4
