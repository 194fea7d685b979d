// The true size of the cut pieces against the outline's own area and
// against the area of the cut computed here afresh: the integral of the
// mitre curve plus its joint allowance over the strip and its seam lap,
//   ∫₀ᴸ (Rsr ∓ cos(2πu/B) × Dn/2) × t + j du,   L = B + seam allowance,
// once for a type-I piece and twice for a type-II piece.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "calc/development_geometry.h"
#include "layout/cut_areas.h"
#include "layout/pattern_layout.h"

namespace otvod4 {
namespace {

constexpr long double kPiL = 3.14159265358979323846264338327950288L;

// The pieces' cuts without the labels of a layout, or why it is refused.
OrRefusal<ElbowCuts> PieceCuts(const ElbowParams& p, const Results& r, const ElbowShape& shape) {
  if (auto refused = PatternLayoutRefusal(p, r, shape)) return *refused;
  return LayoutPieces(p, r, shape).cuts;
}

struct CutCase {
  const char* name;
  double D, Rsr, S, beta_degrees;
  ElbowShape shape;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

ElbowParams Params(const CutCase& c) {
  ElbowParams p;
  p.D = c.D;
  p.Rsr = c.Rsr;
  p.S = c.S;
  p.Beta = static_cast<double>(c.beta_degrees * kPiL / 180);
  return p;
}

// The area of one curved side of the cut: from the straight edge (or the
// centre line) out to the curve and its joint allowance, over the strip and
// its lap.
long double SideArea(const ElbowParams& p, const Results& r, const ElbowShape& shape, bool seam_inside) {
  const long double B = r.dev.B;
  const long double L = B + shape.seam_allowance;
  const long double t = std::tan(static_cast<long double>(p.Beta) / (2 * (shape.segments - 1)));
  const long double cosine_integral = B / (2 * kPiL) * std::sin(2 * kPiL * L / B);
  const long double curve =
      (p.Rsr * L - (seam_inside ? 1 : -1) * static_cast<long double>(r.dev.Dn) / 2 * cosine_integral) * t;
  return curve + shape.joint_allowance * L;
}

class CutAreas : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutAreas, AreTheOutlinesAreasAndTheIntegralOfTheCut) {
  const CutCase& c = GetParam();
  const ElbowParams p = Params(c);
  const Results r = ComputeResults(p, c.shape.segments);
  const auto built = BuildPatternLayout(p, r, c.shape, "D = test");
  ASSERT_EQ(RefusalOf(built), nullptr);
  const PatternLayout& layout = std::get<PatternLayout>(built);
  const ElbowCuts& cuts = layout.cuts;
  ASSERT_EQ(cuts.pieces.size(), layout.pieces.size());

  double sum = 0;
  for (std::size_t i = 0; i < cuts.pieces.size(); ++i) {
    const PatternPiece& piece = layout.pieces[i];
    const PieceCut& cut = cuts.pieces[i];
    SCOPED_TRACE(piece.name);
    EXPECT_EQ(cut.name, piece.name);
    EXPECT_EQ(cut.type_ii, piece.type_ii);
    // The polygon's own area, counter-clockwise and so positive.
    EXPECT_EQ(cut.cut.area, EnclosedArea(piece.outline));
    const int sides = piece.type_ii ? 2 : 1;
    const long double exact = sides * SideArea(p, r, c.shape, piece.seam_inside);
    // Chords lie within the tolerance of their curve, on either side of it.
    const long double slack = sides * kFlatteningTolerance * (r.dev.B + c.shape.seam_allowance);
    EXPECT_NEAR(cut.cut.area, static_cast<double>(exact), static_cast<double>(slack));
    const WeightTriple w = SheetWeights(cut.cut.area, p);
    EXPECT_EQ(cut.cut.weights.steel, w.steel);
    EXPECT_EQ(cut.cut.weights.aluminium, w.aluminium);
    EXPECT_EQ(cut.cut.weights.copper, w.copper);
    // Without allowances: the report's development, twice for type II.
    EXPECT_EQ(cut.development.area, sides * r.full_area_i);
    EXPECT_EQ(cut.development.weights.steel, sides * r.full_weights.steel);
    EXPECT_EQ(cut.development.weights.copper, sides * r.full_weights.copper);
    sum += cut.cut.area;
  }
  EXPECT_NEAR(cuts.cut.area, sum, 1e-9 * sum);
  EXPECT_EQ(cuts.cut.weights.steel, SheetWeights(cuts.cut.area, p).steel);
  EXPECT_EQ(cuts.development.area, r.type_i_count() * r.full_area_i);
  EXPECT_EQ(cuts.development.weights.aluminium, r.type_i_count() * r.full_weights.aluminium);

  // The layout alone and the cuts alone agree.
  const auto alone = PieceCuts(p, r, c.shape);
  ASSERT_EQ(RefusalOf(alone), nullptr);
  EXPECT_EQ(std::get<ElbowCuts>(alone).cut.area, cuts.cut.area);
}

INSTANTIATE_TEST_SUITE_P(
    Elbows, CutAreas,
    ::testing::Values(
        CutCase{"default_bare", 200, 300, 0.5, 60, {}},
        CutCase{"default_both_allowances", 200, 300, 0.5, 60, {4, SeamPlacement::kAlternate, 10, 5}},
        CutCase{"wide_five_segments", 530, 800, 3, 90, {5, SeamPlacement::kAlternate, 10, 5}},
        CutCase{"mitre_outer_seams", 159, 225, 4.5, 90, {2, SeamPlacement::kOuter, 8, 3}},
        CutCase{"large_inner_seams", 1020, 1500, 10, 45, {6, SeamPlacement::kInner, 20, 0}},
        CutCase{"small_lap_over_strip", 100, 150, 0.5, 30, {3, SeamPlacement::kAlternate, 100, 2}}),
    [](const auto& row) { return std::string(row.param.name); });

// A fitter's elbow with a 10 mm lap and 5 mm joints: the cut pieces weigh
// some per cent more than the developments, and without allowances the
// outlines are the developments, up to the chords.
TEST(CutAreas, AllowancesMakeTheCutLargerThanTheDevelopment) {
  const CutCase c{"", 530, 800, 3, 90, {4, SeamPlacement::kAlternate, 10, 5}};
  const ElbowParams p = Params(c);
  const Results r = ComputeResults(p, 4);
  const ElbowCuts with = std::get<ElbowCuts>(PieceCuts(p, r, c.shape));
  // Each curved side gains j over the height h4 = Rsr × t on average, the
  // lap a over the width B: about 3 % here.
  const double ratio = with.cut.area / with.development.area;
  EXPECT_NEAR(ratio, (1 + 5 / r.dev.h[3]) * (1 + 10 / r.dev.B), 1e-3);
  EXPECT_GT(ratio, 1.025);
  EXPECT_GT(with.cut.weights.steel, with.development.weights.steel);

  const ElbowCuts bare = std::get<ElbowCuts>(PieceCuts(p, r, ElbowShape{}));
  EXPECT_NEAR(bare.cut.area, bare.development.area, bare.development.area * 1e-4);
}

TEST(CutAreas, AreRefusedWhereTheLayoutIs) {
  const CutCase c{"", 2.1, 3, 1, 60, {4, SeamPlacement::kInner, 5, 0}};
  const ElbowParams p = Params(c);
  const auto refused = PieceCuts(p, ComputeResults(p), c.shape);
  ASSERT_NE(RefusalOf(refused), nullptr);
  EXPECT_EQ(RefusalOf(refused)->message,
            "припуск на продольный шов 5.00 мм больше ширины развертки B = 3.46 мм");
}

}  // namespace
}  // namespace otvod4
