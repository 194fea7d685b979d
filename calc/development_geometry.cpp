#include "calc/development_geometry.h"

#include <cmath>

#include "calc/neutral_layer.h"
#include "common/extended.h"

namespace otvod4 {

Development ComputeDevelopment(const ElbowParams& p) {
  Development dev;
  dev.Dn = NeutralDiameter(p.D, p);
  const Extended t = std::tan(static_cast<Extended>(p.Beta) / 6);
  for (int i = 1; i <= 7; ++i) {
    const Extended phi = (2 * i - 2) * kPi / 12;
    dev.h[static_cast<std::size_t>(i - 1)] = StoreDouble((p.Rsr - std::cos(phi) * dev.Dn / 2) * t);
  }
  dev.B = StoreDouble(kPi * dev.Dn);
  dev.A = StoreDouble(static_cast<Extended>(dev.B) / 12);
  return dev;
}

double BlankAreaI(const Development& dev) { return StoreDouble(static_cast<Extended>(dev.B) * dev.h[6]); }

double FullAreaI(const Development& dev) { return StoreDouble(static_cast<Extended>(dev.B) * dev.h[3]); }

WeightTriple SheetWeights(double area, const ElbowParams& p) {
  auto weight = [&](Extended density) {
    return StoreDouble(static_cast<Extended>(area) * p.S * density / 1000);
  };
  return WeightTriple{weight(kSteelDensity), weight(kAluminiumDensity), weight(kCopperDensity)};
}

Results ComputeResults(const ElbowParams& params) {
  Results r;
  r.dev = ComputeDevelopment(params);
  r.blank_area_i = BlankAreaI(r.dev);
  r.full_area_i = FullAreaI(r.dev);
  r.blank_weights = SheetWeights(r.blank_area_i, params);
  r.full_weights = SheetWeights(r.full_area_i, params);
  return r;
}

}  // namespace otvod4
