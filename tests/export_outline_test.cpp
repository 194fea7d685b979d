// The cutting outlines against the true mitre curve, computed here afresh
// from the inputs: h(φ) = (Rsr − cos φ × Dn/2) × tan(Beta/6).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "calc/development_geometry.h"
#include "calc/pattern_outline.h"

namespace otvod4 {
namespace {

constexpr long double kPiL = 3.14159265358979323846264338327950288L;

struct Elbow {
  const char* name;
  double D, Rsr, S, beta_degrees;
};

// The default elbow; a thin pipe at the smallest angle (a piece under 1 mm
// high); a wide one at the largest angle; a thick wall (cubic neutral
// layer); a very large one (many chords).
const Elbow kElbows[] = {
    {"default", 200, 300, 0.5, 60}, {"thin_15deg", 20, 20, 1, 15}, {"wide_90deg", 530, 800, 3, 90},
    {"thick_wall", 40, 60, 5, 45},  {"large", 3000, 4000, 10, 75},
};

void PrintTo(const Elbow& e, std::ostream* os) { *os << e.name; }

ElbowParams Params(const Elbow& e) {
  ElbowParams p;
  p.D = e.D;
  p.Rsr = e.Rsr;
  p.S = e.S;
  p.Beta = static_cast<double>(e.beta_degrees * kPiL / 180);
  return p;
}

class OutlineTest : public ::testing::TestWithParam<Elbow> {
 protected:
  void SetUp() override {
    params_ = Params(GetParam());
    dev_ = ComputeDevelopment(params_);
    ASSERT_EQ(PatternLayoutRefusal(params_, dev_), "");
    layout_ = BuildPatternLayout(params_, dev_);
  }

  // The height of the strip at x, with the seam inside (h1 at the ends) or outside.
  long double TrueHeight(const PatternPiece& piece, long double x) const {
    const long double phi = 2 * kPiL * (x - piece.left) / dev_.B;
    const long double c = std::cos(phi) * static_cast<long double>(dev_.Dn) / 2;
    const long double t = std::tan(static_cast<long double>(params_.Beta) / 6);
    return (piece.seam_inside ? params_.Rsr - c : params_.Rsr + c) * t;
  }

  // The true curve the outline edge at (x, y) belongs to: I-1 stands on its
  // straight edge, I-2 hangs from it, type II is symmetric about its joint.
  long double TrueEdge(const PatternPiece& piece, long double x, long double y) const {
    const long double h = TrueHeight(piece, x);
    if (piece.name == "I-1") return piece.bottom + h;
    if (piece.name == "I-2") return piece.top - h;
    const long double axis = (static_cast<long double>(piece.top) + piece.bottom) / 2;
    return y > axis ? axis + h : axis - h;
  }

  bool OnStraightEdge(const PatternPiece& piece, const Point& a, const Point& b) const {
    if (a.x == b.x) return true;  // an end of the piece
    const double edge = piece.name == "I-1" ? piece.bottom : piece.name == "I-2" ? piece.top : NAN;
    return a.y == edge && b.y == edge;
  }

  ElbowParams params_;
  Development dev_;
  PatternLayout layout_;
};

TEST_P(OutlineTest, ChordsStayWithinTheToleranceOfTheTrueCurve) {
  double worst = 0;
  for (const PatternPiece& piece : layout_.pieces) {
    SCOPED_TRACE(piece.name);
    const auto& v = piece.outline;
    int chords = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const Point& a = v[i];
      const Point& b = v[(i + 1) % v.size()];
      if (OnStraightEdge(piece, a, b)) continue;
      ++chords;
      ASSERT_NEAR(a.y, TrueEdge(piece, a.x, a.y), 1e-6) << "vertex off the curve at x = " << a.x;
      const long double xm = (static_cast<long double>(a.x) + b.x) / 2;
      const long double ym = (static_cast<long double>(a.y) + b.y) / 2;
      const double deviation = static_cast<double>(std::fabs(ym - TrueEdge(piece, xm, ym)));
      ASSERT_LE(deviation, kFlatteningTolerance) << "chord from x = " << a.x << " to " << b.x;
      worst = std::max(worst, deviation);
    }
    EXPECT_GE(chords, (piece.type_ii ? 2 : 1) * 12) << "each curved edge has a vertex at every marking line";
  }
  // Halving stops as soon as the bound holds, so the chords are not
  // needlessly short: the worst one comes within a quarter of the tolerance.
  EXPECT_GT(worst, kFlatteningTolerance / 4);
}

TEST_P(OutlineTest, PiecesAreClosedOutlinesOfWidthBAndTheDevelopmentArea) {
  const double h4 = dev_.h[3];
  for (const PatternPiece& piece : layout_.pieces) {
    SCOPED_TRACE(piece.name);
    EXPECT_NEAR(piece.right - piece.left, dev_.B, 1e-9 * dev_.B);
    EXPECT_DOUBLE_EQ(piece.left, kLayoutMargin);
    const double expected = (piece.type_ii ? 2 : 1) * dev_.B * h4;
    const double area = EnclosedArea(piece.outline);
    EXPECT_GT(area, 0) << "counter-clockwise";
    EXPECT_NEAR(area, expected, 5e-4 * expected);
  }
  EXPECT_EQ(layout_.pieces[0].name, "I-1");
  EXPECT_EQ(layout_.pieces[1].name, "I-2");
  EXPECT_EQ(layout_.pieces[2].name, "II-1");
  EXPECT_EQ(layout_.pieces[3].name, "II-2");
}

// Shortest distance between two closed polylines (vertex to segment, both ways).
double Distance(const std::vector<Point>& p, const std::vector<Point>& q) {
  auto point_segment = [](const Point& c, const Point& a, const Point& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    const double u = len2 > 0 ? std::clamp(((c.x - a.x) * dx + (c.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(c.x - a.x - u * dx, c.y - a.y - u * dy);
  };
  double best = std::numeric_limits<double>::infinity();
  for (int pass = 0; pass < 2; ++pass) {
    const auto& from = pass == 0 ? p : q;
    const auto& to = pass == 0 ? q : p;
    for (const Point& c : from) {
      for (std::size_t i = 0; i < to.size(); ++i)
        best = std::min(best, point_segment(c, to[i], to[(i + 1) % to.size()]));
    }
  }
  return best;
}

TEST_P(OutlineTest, NeighboursStandTheGapApartAndTheSheetHasItsMargin) {
  const double slack = 2 * kFlatteningTolerance;  // either chord may cut inside its curve
  for (std::size_t i = 0; i + 1 < layout_.pieces.size(); ++i) {
    const PatternPiece& upper = layout_.pieces[i];
    const PatternPiece& lower = layout_.pieces[i + 1];
    SCOPED_TRACE(upper.name + " / " + lower.name);
    const double d = Distance(upper.outline, lower.outline);
    EXPECT_GE(d, kPieceGap - slack);
    EXPECT_LE(d, kPieceGap + slack);
  }
  double low = layout_.height, high = 0;
  for (const PatternPiece& piece : layout_.pieces) {
    low = std::min(low, piece.bottom);
    high = std::max(high, piece.top);
  }
  EXPECT_NEAR(low, kLayoutMargin, 1e-9 * layout_.height);
  EXPECT_NEAR(high, layout_.height - kLayoutMargin, 1e-9 * layout_.height);
  EXPECT_NEAR(layout_.width, dev_.B + 2 * kLayoutMargin, 1e-9 * layout_.width);
}

TEST_P(OutlineTest, MarkingLinesStandEveryStepAndCarryTheReportedHeights) {
  const int seam_inside[13] = {1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1};
  const int seam_outside[13] = {7, 6, 5, 4, 3, 2, 1, 2, 3, 4, 5, 6, 7};
  for (const PatternPiece& piece : layout_.pieces) {
    SCOPED_TRACE(piece.name);
    const int* ordinates = piece.seam_inside ? seam_inside : seam_outside;
    for (int k = 0; k < kMarkingLineCount; ++k) {
      const MarkingLine& m = piece.marks[static_cast<std::size_t>(k)];
      EXPECT_EQ(m.number, k + 1);
      EXPECT_EQ(m.ordinate, ordinates[k]);
      EXPECT_NEAR(m.from.x, kLayoutMargin + k * dev_.A, 1e-9 * dev_.B);
      EXPECT_EQ(m.from.x, m.to.x);
      const double h = dev_.h[static_cast<std::size_t>(ordinates[k] - 1)];
      EXPECT_EQ(m.height, piece.type_ii ? 2 * h : h);
      EXPECT_NEAR(m.to.y - m.from.y, m.height, 1e-9 * layout_.height);
      // An end on a curve is a corner of the outline, so the mark meets the
      // cut exactly; an end on the straight edge lies on that edge.
      for (const Point& end : {m.from, m.to}) {
        const bool corner = std::any_of(piece.outline.begin(), piece.outline.end(),
                                        [&](const Point& v) { return v.x == end.x && v.y == end.y; });
        const bool straight =
            (piece.name == "I-1" && end.y == piece.bottom) || (piece.name == "I-2" && end.y == piece.top);
        EXPECT_TRUE(corner || straight) << "line " << m.number << " ends off the outline";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Elbows, OutlineTest, ::testing::ValuesIn(kElbows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PatternLayoutRefusal, RefusesPatternsWithoutWidthAndBeyondTheSheetLimit) {
  ElbowParams p = Params({"", 200, 300, 0.5, 60});
  Development no_width = ComputeDevelopment(p);
  no_width.Dn = 0;
  no_width.B = 0;
  no_width.A = 0;
  EXPECT_NE(PatternLayoutRefusal(p, no_width), "");

  const ElbowParams huge = Params({"", 40000, 60000, 10, 60});  // B above 100 m
  EXPECT_NE(PatternLayoutRefusal(huge, ComputeDevelopment(huge)), "");
  const ElbowParams tall = Params({"", 200, 600000, 1, 90});  // narrow but 160 m high
  EXPECT_NE(PatternLayoutRefusal(tall, ComputeDevelopment(tall)), "");
}

}  // namespace
}  // namespace otvod4
