// The true size of the cut pieces against a second formulation written
// here from the pieces' definition (pattern_outline.h), by quadrature
// rather than in closed form: each piece is the strip 0 … 1 + a/B between
// its two edges, a curved edge ±((Rsr − cos φ × Dn/2) × t + j), a straight
// edge the straight end's constant, V-notches at the quarter divisions cut
// in as two straight flanks; and against the outline the files draw, whose
// chords stay within the flattening tolerance of the curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "calc/development_geometry.h"
#include "layout/cut_areas.h"
#include "layout/elbow_model.h"
#include "layout/elbow_script.h"
#include "layout/pattern_layout.h"
#include "layout/pattern_outline.h"
#include "requests.h"

namespace otvod4 {
namespace {

using Real = long double;
constexpr Real kPiL = 3.14159265358979323846264338327950288L;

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

// One piece as this test reads its definition: the curved edges' y as a
// function of x = u (mm along the strip from its seam end), the straight
// edges' constants, the notches' centres.
struct Model {
  Real B = 0, rsr = 0, half_dn = 0, t = 0, j = 0, length = 0;
  Real theta = 0;                   // the piece's seam angle, radians
  int lower = -1, upper = +1;       // −1 / +1 a curve below / above the base, 0 straight
  Real lower_at = 0, upper_at = 0;  // the straight edges' y
  std::vector<Real> notches;        // x of each notch's tip

  Real Curve(Real x) const { return (rsr - std::cos(2 * kPiL * x / B + theta) * half_dn) * t + j; }
  Real Edge(int sign, Real straight, Real x) const { return sign == 0 ? straight : sign * Curve(x); }
  // The edge's y with the notches cut in: inside a notch, its two flanks.
  Real Cut(int sign, Real straight, Real x) const {
    if (sign == 0) return straight;
    for (const Real n : notches) {
      const Real a = n - kNotchHalfWidth, b = n + kNotchHalfWidth;
      if (x <= a || x >= b) continue;
      const Real tip = Edge(sign, straight, n) - sign * Real{kNotchDepth};
      const Real end = x < n ? Edge(sign, straight, a) : Edge(sign, straight, b);
      return tip + (end - tip) * std::fabs(x - n) / kNotchHalfWidth;
    }
    return Edge(sign, straight, x);
  }
  Real Height(Real x) const { return Cut(upper, upper_at, x) - Cut(lower, lower_at, x); }
};

// Gauss–Legendre with 8 nodes on every interval between breaks (the
// strip's ends and the notches' corners), each split into `parts`: the
// integrand is smooth on each, so the error is far below 1e-12 relative.
Real Integral(const Model& m, int parts) {
  static const Real node[4] = {0.1834346424956498049394761L, 0.5255324099163289858177390L,
                               0.7966664774136267395915539L, 0.9602898564975362316835609L};
  static const Real weight[4] = {0.3626837833783619829651504L, 0.3137066458778872873379622L,
                                 0.2223810344533744705443560L, 0.1012285362903762591525314L};
  std::vector<Real> breaks{0};
  for (const Real n : m.notches) {
    breaks.push_back(n - kNotchHalfWidth);
    breaks.push_back(n);
    breaks.push_back(n + kNotchHalfWidth);
  }
  breaks.push_back(m.length);
  std::sort(breaks.begin(), breaks.end());
  Real sum = 0;
  for (std::size_t k = 0; k + 1 < breaks.size(); ++k) {
    const Real step = (breaks[k + 1] - breaks[k]) / parts;
    for (int i = 0; i < parts; ++i) {
      const Real mid = breaks[k] + (i + Real{0.5}) * step, half = step / 2;
      for (int q = 0; q < 4; ++q)
        sum += weight[q] * half * (m.Height(mid - node[q] * half) + m.Height(mid + node[q] * half));
    }
  }
  return sum;
}

// The quarter divisions φ = 0°, 90°, 180°, 270° strictly inside the strip
// 0 < u < B, for a piece whose seam is at `seam` degrees: where the marks
// stand.
std::vector<Real> Quarters(Real B, double seam) {
  std::vector<Real> at;
  for (int q = 0; q < 4; ++q) {
    Real s = std::fmod(q * Real{90} - seam + 720, Real{360}) / 360;
    if (s > 1e-12L && s < 1 - 1e-12L) at.push_back(s * B);
  }
  std::sort(at.begin(), at.end());
  return at;
}

Model ModelOf(const CutCase& c, const Results& r, const PatternPiece& piece) {
  Model m;
  m.B = r.dev.B;
  m.rsr = c.Rsr;
  m.half_dn = static_cast<Real>(r.dev.Dn) / 2;
  m.t = std::tan(c.beta_degrees * kPiL / 180 / (2 * (c.shape.segments - 1)));
  m.j = c.shape.joint_allowance;
  m.length = m.B + c.shape.seam_allowance;
  m.theta = piece.seam_angle * kPiL / 180;
  if (piece.place == 1) m.upper = 0, m.upper_at = c.shape.tangent_in;
  if (piece.place == c.shape.segments) m.lower = 0, m.lower_at = -c.shape.tangent_out;
  if (c.shape.marks == MatchMarks::kNotches) m.notches = Quarters(m.B, piece.seam_angle);
  return m;
}

class CutAreas : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutAreas, AreTheIntegralOfTheCutAndTheOutlinesWithinTheirChords) {
  const CutCase& c = GetParam();
  const ElbowParams p = Params(c);
  const Results r = ComputeResults(p, c.shape.segments);
  const auto built = BuildPatternLayout(p, r, c.shape, "D = test");
  ASSERT_EQ(RefusalOf(built), nullptr) << RefusalOf(built)->message;
  const PatternLayout& layout = std::get<PatternLayout>(built);
  const ElbowCuts& cuts = layout.cuts;
  ASSERT_EQ(cuts.pieces.size(), layout.pieces.size());

  double sum = 0;
  int left_out = 0;
  for (std::size_t i = 0; i < cuts.pieces.size(); ++i) {
    const PatternPiece& piece = layout.pieces[i];
    const PieceCut& cut = cuts.pieces[i];
    SCOPED_TRACE(piece.name);
    EXPECT_EQ(cut.name, piece.name);
    EXPECT_EQ(cut.type_ii, piece.type_ii);
    ASSERT_EQ(piece.marks_left_out, 0) << "every notch of the table's pieces fits";
    const Real exact = Integral(ModelOf(c, r, piece), 64);
    EXPECT_NEAR(cut.cut.area, static_cast<double>(exact), 1e-12 * static_cast<double>(exact));
    // Chords lie within the tolerance of their curve, on either side of it,
    // over the curved edges' length along the strip.
    const int curved = piece.type_ii ? 2 : 1;
    const double slack = curved * kFlatteningTolerance * (r.dev.B + c.shape.seam_allowance);
    const double drawn = EnclosedArea(piece.outline);
    EXPECT_NEAR(drawn, cut.cut.area, slack);
    const WeightTriple w = SheetWeights(cut.cut.area, p);
    EXPECT_EQ(cut.cut.weights.steel, w.steel);
    EXPECT_EQ(cut.cut.weights.aluminium, w.aluminium);
    EXPECT_EQ(cut.cut.weights.copper, w.copper);
    // Without allowances: the report's development, twice for type II.
    EXPECT_EQ(cut.development.area, curved * r.full_area_i);
    EXPECT_EQ(cut.development.weights.steel, curved * r.full_weights.steel);
    EXPECT_EQ(cut.development.weights.copper, curved * r.full_weights.copper);
    sum += cut.cut.area;
    left_out += piece.marks_left_out;
  }
  EXPECT_NEAR(cuts.cut.area, sum, 1e-12 * sum);
  EXPECT_EQ(cuts.cut.weights.steel, SheetWeights(cuts.cut.area, p).steel);
  EXPECT_EQ(cuts.development.area, r.type_i_count() * r.full_area_i);
  EXPECT_EQ(cuts.development.weights.aluminium, r.type_i_count() * r.full_weights.aluminium);
  EXPECT_EQ(cuts.marks_left_out, left_out);

  // The cuts alone are the layout's.
  const ElbowCuts alone = CutsOfElbow(p, r, c.shape);
  EXPECT_EQ(alone.cut.area, cuts.cut.area);
  EXPECT_EQ(alone.marks_left_out, cuts.marks_left_out);
}

ElbowShape Shape(int segments, SeamPlacement seams, double seam, double joint) {
  ElbowShape s;
  s.segments = segments;
  s.seams = seams;
  s.seam_allowance = seam;
  s.joint_allowance = joint;
  return s;
}

ElbowShape With(ElbowShape s, double angle, double in, double out, MatchMarks marks, int divisions = 12) {
  s.seam_angle = angle;
  s.tangent_in = in;
  s.tangent_out = out;
  s.marks = marks;
  s.divisions = divisions;
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Elbows, CutAreas,
    ::testing::Values(
        CutCase{"default_bare", 200, 300, 0.5, 60, {}},
        CutCase{"default_both_allowances", 200, 300, 0.5, 60, Shape(4, SeamPlacement::kAlternate, 10, 5)},
        CutCase{"wide_five_segments", 530, 800, 3, 90, Shape(5, SeamPlacement::kAlternate, 10, 5)},
        CutCase{"mitre_outer_seams", 159, 225, 4.5, 90, Shape(2, SeamPlacement::kOuter, 8, 3)},
        CutCase{"large_inner_seams", 1020, 1500, 10, 45, Shape(6, SeamPlacement::kInner, 20, 0)},
        CutCase{"small_lap_over_strip", 100, 150, 0.5, 30, Shape(3, SeamPlacement::kAlternate, 100, 2)},
        CutCase{"side_seams_straight_ends_notches", 530, 800, 3, 90,
                With(Shape(5, SeamPlacement::kSide, 10, 5), 0, 150, 80, MatchMarks::kNotches)},
        CutCase{"angled_seams_notches_24_divisions", 820, 1200, 4, 60,
                With(Shape(4, SeamPlacement::kAngle, 15, 3), 37.5, 0, 200, MatchMarks::kNotches, 24)},
        CutCase{"angled_seams_ticks_long_lap", 426, 640, 3, 90,
                With(Shape(3, SeamPlacement::kAngle, 100, 0), 200, 40, 0, MatchMarks::kTicks)},
        CutCase{"inner_seams_notches_no_allowance", 1020, 1530, 8, 90,
                With(Shape(12, SeamPlacement::kInner, 0, 0), 0, 0, 0, MatchMarks::kNotches)}),
    [](const auto& row) { return std::string(row.param.name); });

// A fitter's elbow with a 10 mm lap and 5 mm joints: the cut pieces weigh
// some per cent more than the developments, and without allowances the
// cuts are the developments.
TEST(CutAreas, AllowancesMakeTheCutLargerThanTheDevelopment) {
  const CutCase c{"", 530, 800, 3, 90, Shape(4, SeamPlacement::kAlternate, 10, 5)};
  const ElbowParams p = Params(c);
  const Results r = ComputeResults(p, 4);
  const ElbowCuts with = CutsOfElbow(p, r, c.shape);
  // Each curved side gains j over the height h4 = Rsr × t on average, the
  // lap a over the width B: about 3 % here.
  const double ratio = with.cut.area / with.development.area;
  EXPECT_NEAR(ratio, (1 + 5 / r.dev.h[3]) * (1 + 10 / r.dev.B), 1e-3);
  EXPECT_GT(ratio, 1.025);
  EXPECT_GT(with.cut.weights.steel, with.development.weights.steel);

  const ElbowCuts bare = CutsOfElbow(p, r, ElbowShape{4});
  EXPECT_NEAR(bare.cut.area, bare.development.area, bare.development.area * 1e-12);
}

// Thin pieces of a shallow twelve-segment elbow whose notches do not all fit: they are left out of the cut as
// of the outline, and counted as the outlines count them.
TEST(CutAreas, LeaveOutTheNotchesTheOutlinesLeaveOut) {
  const CutCase c{"", 500, 260,
                  5,  15,  With(Shape(12, SeamPlacement::kAlternate, 0, 0), 0, 0, 0, MatchMarks::kNotches)};
  const ElbowParams p = Params(c);
  const Results r = ComputeResults(p, 12);
  const auto built = BuildPatternLayout(p, r, c.shape, "D = test");
  ASSERT_EQ(RefusalOf(built), nullptr);
  const PatternLayout& layout = std::get<PatternLayout>(built);
  int left_out = 0;
  for (const PatternPiece& piece : layout.pieces) left_out += piece.marks_left_out;
  ASSERT_GT(left_out, 0);
  const ElbowCuts cuts = CutsOfElbow(p, r, c.shape);
  EXPECT_EQ(cuts.marks_left_out, left_out);
  for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
    const double drawn = EnclosedArea(layout.pieces[i].outline);
    const int curved = layout.pieces[i].type_ii ? 2 : 1;
    EXPECT_NEAR(cuts.pieces[i].cut.area, drawn, curved * kFlatteningTolerance * r.dev.B) << i;
  }
}

}  // namespace
}  // namespace otvod4

namespace otvod4 {
namespace {

struct UseCase {
  const char* name;
  std::string d;
  const char *rsr, *s, *beta;
  ElbowShape shape;
  bool drawn;    // whether the figures alone still lay the pieces out
  bool refused;  // whether no file can be drawn
};

void PrintTo(const UseCase& c, std::ostream* os) { *os << c.name; }

class ElbowFigures : public ::testing::TestWithParam<UseCase> {};

// An elbow derived for its figures builds no outline, yet tells the same
// cuts, marks left out and refusal as one derived for drawing; near the
// sheet's limit, where only its labels can tell whether it is drawn, it
// lays them out.
TEST_P(ElbowFigures, AreTheDrawnElbowsWithoutItsOutlines) {
  const UseCase& c = GetParam();
  ElbowParams params;
  const ExecuteRequest request = testing::Request(c.d.c_str(), c.rsr, c.s, c.beta);
  const ExecuteOutcome outcome = ExecuteShaped(request, c.shape, params);
  ASSERT_EQ(outcome.kind, ExecuteOutcome::Kind::kReport);
  const long before = PieceBuildCount();
  const ElbowModel figures = DeriveElbow(request, params, outcome.beta_degrees, c.shape, ElbowUse::kFigures);
  EXPECT_EQ(PieceBuildCount() - before, c.drawn ? 1 : 0);
  EXPECT_EQ(figures.drawn(), c.drawn);
  const ElbowModel drawing = DeriveElbow(request, params, outcome.beta_degrees, c.shape);
  ASSERT_EQ(figures.refused.has_value(), drawing.refused.has_value());
  if (drawing.refused) {
    EXPECT_EQ(figures.refused->message, drawing.refused->message);
  }
  EXPECT_EQ(drawing.refused.has_value(), c.refused);
  ASSERT_EQ(figures.cuts() == nullptr, drawing.cuts() == nullptr);
  if (!drawing.cuts()) return;
  const ElbowCuts& a = *figures.cuts();
  const ElbowCuts& b = *drawing.cuts();
  EXPECT_EQ(a.marks_left_out, b.marks_left_out);
  EXPECT_EQ(a.cut.area, b.cut.area);
  EXPECT_EQ(a.development.area, b.development.area);
  ASSERT_EQ(a.pieces.size(), b.pieces.size());
  for (std::size_t i = 0; i < a.pieces.size(); ++i) EXPECT_EQ(a.pieces[i].cut.area, b.pieces[i].cut.area);
}

ElbowShape Marked(int segments, MatchMarks marks) {
  ElbowShape s;
  s.segments = segments;
  s.marks = marks;
  return s;
}

ElbowShape InnerDiameter() {
  ElbowShape s;
  s.diameter_basis = DiameterBasis::kInner;
  return s;
}

INSTANTIATE_TEST_SUITE_P(Elbows, ElbowFigures,
                         ::testing::Values(UseCase{"default", "200", "300", "0.5", "60", {}, false, false},
                                           UseCase{"notches_left_out", "500", "260", "5", "15",
                                                   Marked(12, MatchMarks::kNotches), false, false},
                                           UseCase{"ticks", "530", "800", "3", "90",
                                                   Marked(5, MatchMarks::kTicks), false, false},
                                           // A lap wider than the strip: no layout, no cuts.
                                           UseCase{"lap_wider_than_the_strip", "2.1", "3", "1", "60",
                                                   ElbowShape{4, SeamPlacement::kInner, 5, 0}, false, true},
                                           // The sheet's header carries the diameter as typed: 30 000 digits
                                           // make it wider than 100 m, which only its labels tell.
                                           UseCase{"header_past_the_limit", std::string(30000, '0') + "200",
                                                   "300", "0.5", "60", InnerDiameter(), true, true},
                                           // Pieces a few millimetres under 100 m high: the header over them
                                           // takes the sheet past the limit.
                                           UseCase{"header_over_pieces_near_the_limit", "2000", "49982", "10",
                                                   "90", ElbowShape{2}, true, true}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace otvod4
