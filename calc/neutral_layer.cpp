/*
 * NeutralDiameter forms the inner radius from D and S, lets NeutralLayerRow pick the table row
 * from their ratio, evaluates that row's k, and rounds k to a double before building Dn.
 */
#include "calc/neutral_layer.h"

#include <cmath>

#include "common/extended.h"

namespace otvod4 {

NeutralRow NeutralLayerRow(double r, double S) {
  auto e = [&] { return static_cast<Extended>(r) / S; };
  if (0.1L <= e() && e() <= 0.8L) return NeutralRow::kLinear;
  if (0.8L < e() && e() <= 4) return NeutralRow::kCubic;
  if (4 < e() && e() <= 10) return NeutralRow::kLogarithmic;
  // Ratios below 0.1, including a negative r, and ratios above 10 keep k = 0.5: D = 100 with S = 2
  // gives r = 48, e = 24 and Dn = 98.
  return NeutralRow::kMean;
}

double NeutralDiameter(double D, const ElbowParams& params) {
  const double S = params.S;
  const double r = StoreDouble(static_cast<Extended>(D) / 2 - S);
  const Extended e = static_cast<Extended>(r) / S;
  Extended k = 0.5L;
  switch (NeutralLayerRow(r, S)) {
    case NeutralRow::kLinear:
      k = 0.1239L * e + 0.3151L;
      break;
    case NeutralRow::kCubic:
      k = 0.0024L * e * e * e - 0.025L * e * e + 0.0903L * e + 0.353L;
      break;
    case NeutralRow::kLogarithmic:
      k = 0.0329L * std::log(e) + 0.4235L;
      break;
    case NeutralRow::kMean:
      break;
  }
  const double stored_k = StoreDouble(k);
  return StoreDouble(2 * (static_cast<Extended>(r) + static_cast<Extended>(stored_k) * S));
}

}  // namespace otvod4
