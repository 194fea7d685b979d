#include "calc/development_geometry.h"

#include <array>
#include <cmath>

#include "calc/neutral_layer.h"
#include "common/extended.h"

namespace otvod4 {

namespace {

// cos φ_i for the marking lines φ_i = (2i − 2) × π / 12, i = 1 … 7, in the
// extended format.  They do not depend on the elbow, so they are taken once.
const std::array<Extended, 7>& MarkingCosines() {
  static const std::array<Extended, 7> cosines = [] {
    std::array<Extended, 7> c{};
    for (int i = 1; i <= 7; ++i) c[static_cast<std::size_t>(i - 1)] = std::cos((2 * i - 2) * kPi / 12);
    return c;
  }();
  return cosines;
}

}  // namespace

Extended HalfTurnTangent(const ElbowParams& p, int segments) {
  // 2(N − 1) is a small integer, exact in the extended format: for N = 4
  // this is tan(Beta/6) to the last bit.
  return std::tan(static_cast<Extended>(p.Beta) / (2 * (segments - 1)));
}

Extended SurfaceLineLength(double Rsr, Extended cos_phi, Extended diameter, Extended tangent) {
  return (Rsr - cos_phi * diameter / 2) * tangent;
}

Development ComputeDevelopment(const ElbowParams& p, int segments) {
  Development dev;
  dev.Dn = NeutralDiameter(p.D, p);
  const Extended t = HalfTurnTangent(p, segments);
  const auto& cosines = MarkingCosines();
  for (std::size_t i = 0; i < 7; ++i) dev.h[i] = StoreDouble(SurfaceLineLength(p.Rsr, cosines[i], dev.Dn, t));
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

Results ComputeResults(const ElbowParams& params, int segments) {
  Results r;
  r.segments = segments;
  r.dev = ComputeDevelopment(params, segments);
  r.blank_area_i = BlankAreaI(r.dev);
  r.full_area_i = FullAreaI(r.dev);
  r.blank_weights = SheetWeights(r.blank_area_i, params);
  r.full_weights = SheetWeights(r.full_area_i, params);
  return r;
}

}  // namespace otvod4
