#include "calc/development_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/neutral_layer.h"
#include "common/extended.h"

namespace otvod4 {
namespace {

ElbowParams Params(double D, double Rsr, double S, double beta_degrees) {
  ElbowParams p;
  p.D = D;
  p.Rsr = Rsr;
  p.S = S;
  p.Beta = static_cast<double>(beta_degrees * kPi / 180);
  return p;
}

struct RowCase {
  double D, S;
  NeutralRow row;
};

// e = (D/2 − S) / S picks the row; bounds belong to the lower row, and the
// comparison runs on the extended quotient of the stored double r.
TEST(NeutralLayer, RowsAndBounds) {
  const RowCase cases[] = {
      {30, 10, NeutralRow::kLinear},      // e = 0.5
      {40, 5, NeutralRow::kCubic},        // e = 3
      {40, 2, NeutralRow::kLogarithmic},  // e = 9
      {100, 2, NeutralRow::kMean},        // e = 24
      {18, 5, NeutralRow::kLinear},       // e = 0.8 exactly
      {20, 2, NeutralRow::kCubic},        // e = 4
      {22, 1, NeutralRow::kLogarithmic},  // e = 10
      {22, 10, NeutralRow::kLinear},      // e = 0.1
      {21.9, 10, NeutralRow::kMean},      // e just below 0.1
      {7.2, 2, NeutralRow::kCubic},       // r = 1.6 as a double: e a hair above 0.8
      {0.5, 1, NeutralRow::kMean},        // negative e
  };
  for (const auto& c : cases) {
    const double r = c.D / 2 - c.S;
    EXPECT_EQ(NeutralLayerRow(r, c.S), c.row) << "D " << c.D << " S " << c.S;
  }
}

TEST(NeutralLayer, DiameterFromEachRow) {
  auto dn = [](double D, double S) {
    ElbowParams p;
    p.S = S;
    return NeutralDiameter(D, p);
  };
  EXPECT_EQ(dn(200, 0.5), 199.5);  // k = 0.5: the mean diameter D − S
  EXPECT_NEAR(dn(30, 10), 2 * (5 + (0.1239 * 0.5 + 0.3151) * 10), 1e-12);
  EXPECT_NEAR(dn(40, 5), 2 * (15 + (0.0024 * 27 - 0.025 * 9 + 0.0903 * 3 + 0.353) * 5), 1e-12);
  EXPECT_NEAR(dn(40, 2), 2 * (18 + (0.0329 * std::log(9.0) + 0.4235) * 2), 1e-12);
}

TEST(Development, DefaultElbow) {
  const ElbowParams p = Params(200, 300, 0.5, 60);
  const Development d = ComputeDevelopment(p);
  const long double t = std::tan(static_cast<long double>(p.Beta) / 6);
  EXPECT_EQ(d.Dn, 199.5);
  EXPECT_EQ(d.h[0], static_cast<double>((300 - 199.5L / 2) * t));
  EXPECT_EQ(d.h[3], static_cast<double>(300 * t));
  EXPECT_EQ(d.h[6], static_cast<double>((300 + 199.5L / 2) * t));
  EXPECT_EQ(d.B, static_cast<double>(kPi * 199.5L));
  EXPECT_EQ(d.A, static_cast<double>(static_cast<long double>(d.B) / 12));
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_NEAR(d.h[i] + d.h[6 - i], d.h[0] + d.h[6], 1e-12);
    if (i > 0) {
      EXPECT_GT(d.h[i], d.h[i - 1]);
    }
  }
}

TEST(Development, AngleScalesOnlyTheOrdinates) {
  const Development a = ComputeDevelopment(Params(530, 800, 3, 30));
  const Development b = ComputeDevelopment(Params(530, 800, 3, 90));
  EXPECT_EQ(a.Dn, b.Dn);
  EXPECT_EQ(a.B, b.B);
  const double ratio = std::tan(15 * M_PI / 180) / std::tan(5 * M_PI / 180);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_NEAR(b.h[i] / a.h[i], ratio, 1e-12);
}

TEST(Development, AreasAndWeights) {
  const Results r = ComputeResults(Params(530, 800, 3, 90));
  const Development& d = r.dev;
  EXPECT_EQ(r.blank_area_i, static_cast<double>(static_cast<long double>(d.B) * d.h[6]));
  // The enclosed area of the 13-point outline equals the exact integral B × h4.
  const double trapezoid = 2 * d.A * ((d.h[0] + d.h[6]) / 2 + d.h[1] + d.h[2] + d.h[3] + d.h[4] + d.h[5]);
  EXPECT_NEAR(r.full_area_i, trapezoid, 1e-9 * trapezoid);
  EXPECT_LT(r.full_area_i, r.blank_area_i);

  ElbowParams one_mm;
  one_mm.S = 1;
  const WeightTriple w = SheetWeights(1000000, one_mm);  // one square metre of 1 mm sheet
  EXPECT_DOUBLE_EQ(w.steel, 7.85);
  EXPECT_DOUBLE_EQ(w.aluminium, 2.71);
  EXPECT_DOUBLE_EQ(w.copper, 8.8);
}

TEST(Development, StoreBeyondTheDoubleRangeOverflows) {
  // B × h7 is about 1e600: the blank area cannot be stored.
  EXPECT_THROW(ComputeResults(Params(1e300, 1e300, 1, 60)), FloatOverflowError);
  // π × Dn exceeds the largest double already.
  EXPECT_THROW(ComputeDevelopment(Params(1e308, 1e308, 1, 60)), FloatOverflowError);
  EXPECT_NO_THROW(ComputeResults(Params(1e150, 1e150, 1, 60)));
}

}  // namespace
}  // namespace otvod4
