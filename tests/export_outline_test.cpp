// The cutting layout against the true mitre curve, computed here afresh
// from the inputs:  h(u) = (Rsr ∓ cos(2πu/B) × Dn/2) × tan(Beta / (2(N − 1))),
// over elbows of 2 to 12 segments, every seam placement, with and without
// allowances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "calc/development_geometry.h"
#include "layout/pattern_layout.h"

namespace otvod4 {
namespace {

// π in long double, so the reference curve is computed more precisely than the double geometry
// under test, and Params rounds only once, at the final cast.
constexpr long double kPiL = 3.14159265358979323846264338327950288L;

// One elbow's inputs. D, Rsr and S are in the layout's units and the bend angle is in degrees; the
// name only labels the generated test cases.
struct Elbow {
  const char* name;
  double D, Rsr, S, beta_degrees;
};

// Turns degrees into radians in long double before the single cast to double; for example, 60
// becomes π/3 ≈ 1.0472.
ElbowParams Params(const Elbow& e) {
  ElbowParams p;
  p.D = e.D;
  p.Rsr = e.Rsr;
  p.S = e.S;
  p.Beta = static_cast<double>(e.beta_degrees * kPiL / 180);
  return p;
}

// Computes the results with the shape's own segment count, so that results and shape agree. "D =
// test" becomes the first header line, which the header test reads back.
OrRefusal<PatternLayout> Layout(const Elbow& e, const ElbowShape& shape) {
  const ElbowParams p = Params(e);
  return BuildPatternLayout(p, ComputeResults(p, shape.segments), shape, "D = test");
}

// The default elbow and a wide one at the largest angle.
const Elbow kGeometryElbows[] = {{"default", 200, 300, 0.5, 60}, {"wide_90deg", 530, 800, 3, 90}};
// All three placements, so every geometry check runs with seams alternating, all inside and all
// outside.
const SeamPlacement kSeams[] = {SeamPlacement::kAlternate, SeamPlacement::kInner, SeamPlacement::kOuter};

using GeometryCase = std::tuple<Elbow, int, SeamPlacement, double>;

// Parameterised by elbow, segment count, seam placement and one allowance value, which is used for
// both the seam and the joint allowance.
class LayoutGeometry : public ::testing::TestWithParam<GeometryCase> {
 protected:
  // Builds the layout once per case, and a refusal is a fatal failure that skips the test body. t_
  // = tan(Beta / (2(N − 1))) is the mitre slope; for the default 60° elbow with 4 segments it is
  // tan 10° ≈ 0.1763.
  void SetUp() override {
    const auto& [elbow, segments, seams, allowance] = GetParam();
    shape_ = ElbowShape{segments, seams, allowance, allowance};
    params_ = Params(elbow);
    results_ = ComputeResults(params_, segments);
    auto layout = BuildPatternLayout(params_, results_, shape_, "D = test");
    ASSERT_EQ(RefusalOf(layout), nullptr);
    layout_ = std::get<PatternLayout>(layout);
    t_ = std::tan(static_cast<long double>(params_.Beta) / (2 * (segments - 1)));
  }

  const Development& dev() const { return results_.dev; }

  // The true height of the piece's curve at x, from its straight edge or
  // centre line.
  long double Height(const PatternPiece& piece, long double x) const {
    // u runs from the piece's left edge, and the cosine makes one full period over the width B.
    // With the seam inside, the height is (Rsr − Dn/2)·t at u = 0 and (Rsr + Dn/2)·t at u = B/2;
    // with the seam outside these swap.
    const long double u = x - piece.left;
    const long double c = std::cos(2 * kPiL * u / dev().B) * static_cast<long double>(dev().Dn) / 2;
    return (piece.seam_inside ? params_.Rsr - c : params_.Rsr + c) * t_;
  }

  // Lower edge from left to right, then upper from right to left.
  static std::pair<std::vector<Point>, std::vector<Point>> Edges(const PatternPiece& piece) {
    // Expects the outline to start at the lower edge's left end and run counter-clockwise.
    const auto& v = piece.outline;
    // turn is the first vertex whose x equals piece.right exactly, compared without tolerance. It
    // closes the lower edge, and the remaining vertices form the upper edge, running back from
    // right to left.
    std::size_t turn = 0;
    while (v[turn].x != piece.right) ++turn;
    std::vector<Point> lower(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(turn) + 1);
    std::vector<Point> upper(v.begin() + static_cast<std::ptrdiff_t>(turn) + 1, v.end());
    return {lower, upper};
  }

  // Place N has a straight lower edge and place 1 a straight upper edge; every other edge follows
  // a joint curve. A 2-segment mitre therefore has one curved side per piece.
  bool LowerCurved(const PatternPiece& piece) const { return piece.place != shape_.segments; }
  bool UpperCurved(const PatternPiece& piece) const { return piece.place != 1; }

  // Sums chord lengths only while the next vertex lies at or before x_end, with 1e-9 slack. This
  // measures the curve up to the seam end and leaves out the seam allowance strip beyond it.
  static double Length(const std::vector<Point>& line, double x_end) {
    double length = 0;
    for (std::size_t i = 0; i + 1 < line.size() && line[i + 1].x <= x_end + 1e-9; ++i)
      length += std::hypot(line[i + 1].x - line[i].x, line[i + 1].y - line[i].y);
    return length;
  }

  ElbowShape shape_;
  ElbowParams params_;
  Results results_;
  PatternLayout layout_;
  // Set in SetUp from the case's Beta and segment count; Height multiplies every curve height by
  // it.
  long double t_ = 0;
};

TEST_P(LayoutGeometry, PiecesAreNamedInTheirPlacesWithTheSeamsAsChosen) {
  const int n = shape_.segments;
  ASSERT_EQ(static_cast<int>(layout_.pieces.size()), n);
  for (int k = 0; k < n; ++k) {
    const PatternPiece& piece = layout_.pieces[static_cast<std::size_t>(k)];
    const int place = k + 1;
    // Naming follows place: the first piece is "I-1", the last "I-2", and middle pieces are "II-"
    // plus their index. Four segments give I-1, II-1, II-2, I-2.
    const std::string name = place == 1 ? "I-1" : place == n ? "I-2" : "II-" + std::to_string(k);
    EXPECT_EQ(piece.name, name);
    EXPECT_EQ(piece.place, place);
    EXPECT_EQ(piece.type_ii, place != 1 && place != n);
    // Seams go inside for kInner, and under kAlternate for odd places 1, 3, 5 …
    const bool inside = shape_.seams == SeamPlacement::kInner ||
                        (shape_.seams == SeamPlacement::kAlternate && place % 2 == 1);
    EXPECT_EQ(piece.seam_inside, inside) << name;
  }
}

// Every vertex of a curved edge must lie on the true curve within 1e-6, and every chord midpoint
// within kFlatteningTolerance of it. The lower curve lies below base (sign −1) and the upper
// above, each pushed out by the joint allowance.
TEST_P(LayoutGeometry, ChordsStayWithinTheToleranceOfTheTrueCurve) {
  const double joint = shape_.joint_allowance;
  for (const PatternPiece& piece : layout_.pieces) {
    SCOPED_TRACE(piece.name);
    const auto [lower, upper] = Edges(piece);
    for (int side = 0; side < 2; ++side) {
      const bool curved = side == 0 ? LowerCurved(piece) : UpperCurved(piece);
      const std::vector<Point>& edge = side == 0 ? lower : upper;
      const int sign = side == 0 ? -1 : 1;
      if (!curved) {
        // A straight side is a single segment lying at base, without the joint allowance.
        ASSERT_EQ(edge.size(), 2u);
        EXPECT_EQ(edge[0].y, piece.base);
        EXPECT_EQ(edge[1].y, piece.base);
        continue;
      }
      auto exact = [&](long double x) { return piece.base + sign * (Height(piece, x) + joint); };
      // Requires at least as many vertices as there are marking lines, 1 to 13, across the strip.
      EXPECT_GE(edge.size(), 13u);
      for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
        const Point& a = edge[i];
        const Point& b = edge[i + 1];
        ASSERT_NEAR(a.y, static_cast<double>(exact(a.x)), 1e-6) << "vertex off the curve at x = " << a.x;
        // The chord's midpoint is where a straight segment strays furthest from a gently curving
        // arc, so its distance measures the flattening error.
        const long double xm = (static_cast<long double>(a.x) + b.x) / 2;
        const long double ym = (static_cast<long double>(a.y) + b.y) / 2;
        ASSERT_LE(std::fabs(ym - exact(xm)), kFlatteningTolerance) << "chord from x = " << a.x;
      }
    }
  }
}

TEST_P(LayoutGeometry, WidthsAreBPlusTheSeamAllowanceAndAreasAreExact) {
  const double B = dev().B;
  const double a = shape_.seam_allowance;
  const long double j = shape_.joint_allowance;
  // c is the cosine's amplitude on the pattern, Dn/2 · t.
  const long double c = static_cast<long double>(dev().Dn) / 2 * t_;
  // ∫ cos(2πu/B) du over the strip, 0 … B + a.
  const long double wave = B / (2 * kPiL) * std::sin(2 * kPiL * a / B);
  for (const PatternPiece& piece : layout_.pieces) {
    SCOPED_TRACE(piece.name);
    EXPECT_NEAR(piece.right - piece.left, B + a, 1e-9 * B);
    // CutPieceSize predicts the cut piece's size without building the layout and must agree with
    // the built outline.
    const PieceSize size = CutPieceSize(params_, results_, shape_, piece.type_ii);
    EXPECT_NEAR(size.width, piece.right - piece.left, 1e-9 * B);
    EXPECT_NEAR(size.height, piece.top - piece.bottom, 1e-9 * B);
    // The seam end sits exactly B from the left, and the seam allowance strip runs from there to
    // right.
    EXPECT_NEAR(piece.seam_end_x - piece.left, B, 1e-9 * B);
    // Area between base and one curved side over the full width B + a, plus the joint allowance
    // band. Middle pieces have two such sides; end pieces have one, plus a straight side at base.
    const long double one_side =
        params_.Rsr * t_ * (B + a) + (piece.seam_inside ? -c : c) * wave + j * (B + a);
    const double expected = static_cast<double>((piece.type_ii ? 2 : 1) * one_side);
    const double area = EnclosedArea(piece.outline);
    // The signed shoelace area is positive only for counter-clockwise vertices. The 2e-5 relative
    // tolerance absorbs chord flattening.
    EXPECT_GT(area, 0) << "counter-clockwise";
    EXPECT_NEAR(area, expected, 2e-5 * expected);
  }
}

TEST_P(LayoutGeometry, NeighboursShareTheirJointCurveSoEveryJointCloses) {
  // The length of the curve h over one width B, whatever the seam side.
  long double exact = 0;
  // Midpoint rule over one period scaled to [0, 1]. The integrand takes B = π·Dn, so the amplitude
  // Dn/2 · 2π/B is 1 and the slope of h is t·sin(2πu/B).
  const int steps = 20000;
  for (int i = 0; i < steps; ++i) {
    const long double u = (i + 0.5L) / steps;
    exact += std::sqrt(1 + t_ * t_ * std::pow(std::sin(2 * kPiL * u), 2)) / steps;
  }
  exact *= dev().B;
  for (std::size_t k = 0; k + 1 < layout_.pieces.size(); ++k) {
    const PatternPiece& a = layout_.pieces[k];
    const PatternPiece& b = layout_.pieces[k + 1];
    SCOPED_TRACE(a.name + " / " + b.name);
    // Piece k's lower curve and piece k + 1's upper curve are the two sides of one joint. Both are
    // measured to the seam end and must match each other to 1e-9 and the integral to 1e-5.
    const double la = Length(a.true_lower, a.seam_end_x);
    const double lb = Length(b.true_upper, b.seam_end_x);
    EXPECT_NEAR(la, lb, 1e-9 * la);
    EXPECT_NEAR(la, static_cast<double>(exact), static_cast<double>(1e-5 * exact));
    // Both sides of a joint are the one mitre: at every place around the
    // pipe the same height.
    for (const MarkingLine& m : a.marks) {
      // Pairs marks by ordinate, not by number, because the seam side can differ between
      // neighbours. The depth of a's line below its base must equal the rise of b's line above its
      // base.
      const auto same = std::find_if(b.marks.begin(), b.marks.end(),
                                     [&](const MarkingLine& n) { return n.ordinate == m.ordinate; });
      ASSERT_NE(same, b.marks.end());
      EXPECT_NEAR(a.base - m.from.y, same->to.y - b.base, 1e-9 * dev().B);
    }
  }
}

TEST_P(LayoutGeometry, EachPieceEndsAtH1OrH7AsItsSeamSideSays) {
  for (const PatternPiece& piece : layout_.pieces) {
    SCOPED_TRACE(piece.name);
    // h[0] is the smallest height and h[6] the largest. The seam end stands at h1 when the seam is
    // inside and at h7 otherwise, and mark 7 (index 6) at the middle takes the other.
    const double end = dev().h[piece.seam_inside ? 0 : 6];
    const double middle = dev().h[piece.seam_inside ? 6 : 0];
    // A middle piece spans two curves, so its marks run twice the height.
    const int factor = piece.type_ii ? 2 : 1;
    const MarkingLine& first = piece.marks.front();
    const MarkingLine& last = piece.marks.back();
    EXPECT_EQ(first.ordinate, piece.seam_inside ? 1 : 7);
    EXPECT_NEAR(first.to.y - first.from.y, factor * end, 1e-9 * dev().B);
    EXPECT_NEAR(last.to.y - last.from.y, factor * end, 1e-9 * dev().B);
    EXPECT_NEAR(piece.marks[6].to.y - piece.marks[6].from.y, factor * middle, 1e-9 * dev().B);
    // The outline's seam end: the true height and the joint allowance on
    // every curved side.
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (const Point& p : piece.outline) {
      if (p.x != piece.left) continue;
      low = std::min(low, p.y);
      high = std::max(high, p.y);
    }
    // Each curved side adds one joint allowance: one for end pieces, two for middle pieces.
    const int curved = (LowerCurved(piece) ? 1 : 0) + (UpperCurved(piece) ? 1 : 0);
    EXPECT_NEAR(high - low, factor * end + curved * shape_.joint_allowance, 1e-9 * dev().B);
  }
}

// Shortest distance between two closed polylines (vertex to segment, both ways).
double Distance(const std::vector<Point>& p, const std::vector<Point>& q) {
  // Projects c onto segment ab, clamping to [0, 1] so the nearest point stays on the segment. A
  // zero-length segment falls back to its endpoint a.
  auto point_segment = [](const Point& c, const Point& a, const Point& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    const double u = len2 > 0 ? std::clamp(((c.x - a.x) * dx + (c.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(c.x - a.x - u * dx, c.y - a.y - u * dy);
  };
  double best = std::numeric_limits<double>::infinity();
  // Both directions are needed, since the closest approach may be a vertex of q near an edge of p
  // rather than the reverse. The (i + 1) % size index closes each polyline.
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

TEST_P(LayoutGeometry, NeighboursStandTheGapApartAndTheSheetHoldsEverything) {
  const double slack = 2 * kFlatteningTolerance;  // either chord may cut inside its curve
  for (std::size_t i = 0; i + 1 < layout_.pieces.size(); ++i) {
    const PatternPiece& upper = layout_.pieces[i];
    const PatternPiece& lower = layout_.pieces[i + 1];
    SCOPED_TRACE(upper.name + " / " + lower.name);
    const double d = Distance(upper.outline, lower.outline);
    // Every placement keeps at least the gap. Only alternating seams put one piece's outer curve
    // beside its neighbour's matching inner curve, so only there is the gap also an upper bound.
    EXPECT_GE(d, kPieceGap - slack);
    // Alternating seams nest the joint curves into each other.
    if (shape_.seams == SeamPlacement::kAlternate) {
      EXPECT_LE(d, kPieceGap + slack);
    }
  }
  const Box& e = layout_.extent;
  // The extent starts one margin in from the origin, and the sheet adds one more margin beyond the
  // far edges.
  EXPECT_DOUBLE_EQ(e.x0, kLayoutMargin);
  EXPECT_NEAR(e.y0, kLayoutMargin, 1e-9 * layout_.height);
  EXPECT_NEAR(layout_.width, e.x1 + kLayoutMargin, 1e-9);
  EXPECT_NEAR(layout_.height, e.y1 + kLayoutMargin, 1e-9);
  for (const PatternPiece& piece : layout_.pieces) {
    EXPECT_GE(piece.left, e.x0);
    EXPECT_LE(piece.right, e.x1);
    EXPECT_GE(piece.bottom, e.y0 - 1e-9);
    EXPECT_LE(piece.top, e.y1);
  }
  // Labels, the header among them, must also lie within the extent.
  for (const TextLabel& label : layout_.labels) {
    EXPECT_GE(label.box.x0, e.x0 - 1e-9) << label.text;
    EXPECT_LE(label.box.x1, e.x1 + 1e-9) << label.text;
    EXPECT_GE(label.box.y0, e.y0 - 1e-9) << label.text;
    EXPECT_LE(label.box.y1, e.y1 + 1e-9) << label.text;
  }
}

TEST_P(LayoutGeometry, NoMarkingLineRepeatsAnOutline) {
  for (const PatternPiece& piece : layout_.pieces) {
    SCOPED_TRACE(piece.name);
    for (const MarkingLine& m : piece.marks) {
      EXPECT_NEAR(m.from.x, piece.left + (m.number - 1) * dev().A, 1e-9 * dev().B);
      // The ends of the strip are cut (or, past a seam allowance, its edge
      // line), so lines 1 and 13 are not drawn; the others stand inside.
      EXPECT_EQ(m.drawn, m.number != 1 && m.number != kMarkingLineCount) << m.number;
      if (m.drawn) {
        EXPECT_TRUE(m.from.x > piece.left && m.from.x < piece.right);
      }
    }
    // Expected guide count: one for a middle piece, one for a seam allowance, and one
    // joint-allowance guide per curved side. A middle piece with both allowances has 4, an end
    // piece without any has 0.
    const std::size_t guides = (piece.type_ii ? 1u : 0u) + (shape_.seam_allowance > 0 ? 1u : 0u) +
                               (shape_.joint_allowance > 0 ? (piece.type_ii ? 2u : 1u) : 0u);
    EXPECT_EQ(piece.guides.size(), guides);
  }
}

std::string SeamName(SeamPlacement s) { return std::string(SeamPlacementName(s)); }

// 2 elbows × 6 segment counts × 3 seam placements × 2 allowances make 72 cases, named for example
// "default_4_" plus the seam name plus "_allowance5".
INSTANTIATE_TEST_SUITE_P(Shapes, LayoutGeometry,
                         ::testing::Combine(::testing::ValuesIn(kGeometryElbows),
                                            ::testing::Values(2, 3, 4, 5, 6, 12), ::testing::ValuesIn(kSeams),
                                            ::testing::Values(0.0, 5.0)),
                         [](const auto& row) {
                           const auto& p = row.param;
                           return std::string(std::get<0>(p).name) + "_" + std::to_string(std::get<1>(p)) +
                                  "_" + SeamName(std::get<2>(p)) +
                                  (std::get<3>(p) > 0 ? "_allowance5" : "_plain");
                         });

// --- labels ------------------------------------------------------------------

bool InsidePolygon(double x, double y, const std::vector<Point>& v) {
  // Even–odd ray cast to the right: each edge straddling y whose crossing lies right of x toggles
  // inside. j trails i so the closing edge is included; points exactly on an edge may fall either
  // way.
  bool inside = false;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    if ((v[i].y > y) != (v[j].y > y) && x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside;
}

// Whether segment ab enters the box: sampled densely, an independent check
// of the placement's exact room.
bool Crosses(const Point& a, const Point& b, const Box& box) {
  // 65 evenly spaced points including both ends. The check only passes if the layout leaves clear
  // room, since a segment clipping a corner between samples would go unseen.
  const int samples = 64;
  for (int i = 0; i <= samples; ++i) {
    const double x = a.x + (b.x - a.x) * i / samples;
    const double y = a.y + (b.y - a.y) * i / samples;
    if (x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1) return true;
  }
  return false;
}

// Strict comparisons, so boxes that only share an edge do not count as overlapping.
bool Overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

struct LabelCase {
  const char* name;
  Elbow elbow;
  int segments;
};

// Small, shallow, thick, large, and many segments of a small pipe.
const LabelCase kLabelCases[] = {
    {"default", {"", 200, 300, 0.5, 60}, 4}, {"small", {"", 2.1, 10, 1, 60}, 4},
    {"shallow", {"", 20, 30, 0.5, 15}, 4},   {"thick_wall", {"", 40, 60, 5, 45}, 5},
    {"large", {"", 3000, 4000, 10, 75}, 6},  {"many_small", {"", 50, 60, 1, 90}, 12},
    {"mitre", {"", 530, 800, 3, 90}, 2},
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const Elbow& e, std::ostream* os) { *os << e.name; }

class LayoutLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LayoutLabels, StayInsideTheirPieceAndCrossNoCut) {
  // A seam allowance wider than the strip is refused, so it is capped at B.
  for (double allowance : {0.0, 5.0}) {
    // A lap is never wider than its strip (the small pipe's is 3.46 mm).
    const double strip = ComputeResults(Params(GetParam().elbow), GetParam().segments).dev.B;
    const ElbowShape shape{GetParam().segments, SeamPlacement::kAlternate, std::min(allowance, strip),
                           allowance};
    const auto made = Layout(GetParam().elbow, shape);
    ASSERT_EQ(RefusalOf(made), nullptr);
    const PatternLayout& layout = std::get<PatternLayout>(made);
    int names = 0;
    for (const TextLabel& label : layout.labels) {
      SCOPED_TRACE(label.text);
      const Box& b = label.box;
      EXPECT_GE(label.height, kMinTextHeight);
      // Each piece carries exactly one label of either role: its name inside it, or outside it
      // when it does not fit.
      if (label.role == LabelRole::kName || label.role == LabelRole::kOutside) ++names;
      for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
        const PatternPiece& piece = layout.pieces[i];
        for (std::size_t k = 0; k < piece.outline.size(); ++k) {
          ASSERT_FALSE(Crosses(piece.outline[k], piece.outline[(k + 1) % piece.outline.size()], b))
              << "crosses the cut of " << piece.name;
        }
        // All four corners are tested because a box can straddle a concave curve even when its
        // centre lies inside.
        const bool corners_inside =
            InsidePolygon(b.x0, b.y0, piece.outline) && InsidePolygon(b.x1, b.y0, piece.outline) &&
            InsidePolygon(b.x0, b.y1, piece.outline) && InsidePolygon(b.x1, b.y1, piece.outline);
        // A label must lie inside its own piece unless it is placed outside. Any other label, or
        // an outside one, must not have its centre on any piece.
        if (static_cast<int>(i) == label.piece && label.role != LabelRole::kOutside) {
          EXPECT_TRUE(corners_inside) << "outside its piece " << piece.name;
        } else {
          EXPECT_FALSE(InsidePolygon((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2, piece.outline))
              << "on the piece " << piece.name;
        }
      }
    }
    EXPECT_EQ(names, shape.segments) << "every piece is named";
    // Labels of a piece never sit on each other.
    for (std::size_t i = 0; i < layout.labels.size(); ++i)
      for (std::size_t k = i + 1; k < layout.labels.size(); ++k)
        EXPECT_FALSE(Overlap(layout.labels[i].box, layout.labels[k].box))
            << layout.labels[i].text << " / " << layout.labels[k].text;
  }
}

INSTANTIATE_TEST_SUITE_P(Elbows, LayoutLabels, ::testing::ValuesIn(kLabelCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(LayoutLabels, TheSheetHeaderCarriesEveryFigureAndCountsWhatIsLeftOut) {
  const auto made = Layout({"", 20, 30, 0.5, 15}, ElbowShape{});  // pieces under 1 mm high
  ASSERT_EQ(RefusalOf(made), nullptr);
  const PatternLayout& layout = std::get<PatternLayout>(made);
  // These pieces are too low for any height label: 4 pieces × 13 marking lines = 52, the figure
  // the last header line reports.
  EXPECT_EQ(layout.omitted_labels, 4 * kMarkingLineCount);
  std::vector<std::string> header;
  for (const TextLabel& label : layout.labels)
    if (label.role == LabelRole::kHeader) header.push_back(label.text);
  ASSERT_EQ(header.size(), 4u);
  EXPECT_EQ(header[0], "D = test");
  EXPECT_EQ(header[1], "звеньев: 4, швы чередуются; припуски: шов 0.00 мм, стык 0.00 мм");
  EXPECT_EQ(
      header[2],
      "A = 5.11  B = 61.26  h1 = 0.88  h2 = 0.94  h3 = 1.10  h4 = 1.31  h5 = 1.52  h6 = 1.68  h7 = 1.74 мм");
  EXPECT_EQ(header[3], "подписей высот, не поместившихся на деталях: 52 (все высоты в строке выше)");
}

// Notches that would cut the thin pieces of a shallow twelve-segment elbow
// in two (the lines at 0° hold 0.15 mm, at 90° 3.09 mm) are left out and
// counted where the header names the marks.
TEST(LayoutLabels, TheSheetHeaderCountsTheMatchMarksLeftOut) {
  ElbowShape shape;
  shape.segments = 12;
  shape.marks = MatchMarks::kNotches;
  const auto made = Layout({"", 500, 260, 5, 15}, shape);
  ASSERT_EQ(RefusalOf(made), nullptr);
  const PatternLayout& layout = std::get<PatternLayout>(made);
  EXPECT_EQ(layout.cuts.marks_left_out, 15);
  EXPECT_EQ(
      layout.labels[1].text,
      "звеньев: 12, швы чередуются; припуски: шов 0.00 мм, стык 0.00 мм; метки стыковки: надрезы (15 не "
      "помещаются, пропущены)");
  // The wording follows the count's last digits: 1 and 21 take one form, while 2, 11 and 111 take
  // the other.
  const std::pair<int, const char*> counts[] = {{1, "1 не помещается, пропущена"},
                                                {2, "2 не помещаются, пропущены"},
                                                {11, "11 не помещаются, пропущены"},
                                                {21, "21 не помещается, пропущена"},
                                                {111, "111 не помещаются, пропущены"}};
  for (const auto& [count, text] : counts) EXPECT_EQ(MarksLeftOutText(count), text) << count;
}

TEST(PatternLayoutRefusal, RefusesPatternsWithoutWidthBeyondTheSheetLimitAndBadShapes) {
  const ElbowParams p = Params({"", 200, 300, 0.5, 60});
  // Zeroing Dn, B and A gives a development with no width, to trigger the first refusal.
  Results no_width = ComputeResults(p);
  no_width.dev.Dn = no_width.dev.B = no_width.dev.A = 0;
  const auto refusal = [](const ElbowParams& params, const Results& r, const ElbowShape& shape) {
    const auto refused = PatternLayoutRefusal(params, r, shape);
    return refused ? refused->message : std::string();
  };
  EXPECT_EQ(refusal(p, no_width, {}), "развертка не имеет ширины (диаметр нейтрального слоя не больше нуля)");
  const ElbowParams huge = Params({"", 40000, 60000, 10, 60});  // B above 100 m
  EXPECT_EQ(refusal(huge, ComputeResults(huge), {}), "развертка больше 100 м и не выводится в файл раскроя");
  const ElbowParams tall = Params({"", 200, 600000, 1, 90});  // narrow but 160 m high
  EXPECT_EQ(refusal(tall, ComputeResults(tall), {}), "развертка больше 100 м и не выводится в файл раскроя");
  // Thirteen segments lie past the 2 to 12 range.
  EXPECT_EQ(refusal(p, ComputeResults(p, 13), ElbowShape{13}), "число звеньев должно быть целым от 2 до 12");
  EXPECT_EQ(refusal(p, ComputeResults(p), ElbowShape{4, SeamPlacement::kInner, -1, 0}),
            "припуск на продольный шов должен быть от 0 до 100 мм");
  EXPECT_EQ(refusal(p, ComputeResults(p), ElbowShape{4, SeamPlacement::kInner, 0, 51}),
            "припуск на стык должен быть от 0 до 50 мм");
  EXPECT_EQ(refusal(p, ComputeResults(p), ElbowShape{}), "");
  // A lap wider than the strip would reach past its other end: D = 2.1 with
  // S = 1 rolls from a strip B = π × 1.1 = 3.46 mm wide.
  const ElbowParams thin = Params({"", 2.1, 3, 1, 60});
  EXPECT_EQ(refusal(thin, ComputeResults(thin), ElbowShape{4, SeamPlacement::kInner, 5, 0}),
            "припуск на продольный шов 5.00 мм больше ширины развертки B = 3.46 мм");
  // 3.4 is just under B = 3.46, so the lap fits and the layout is accepted.
  EXPECT_EQ(refusal(thin, ComputeResults(thin), ElbowShape{4, SeamPlacement::kInner, 3.4, 0}), "");
}

// The pieces alone fit in 100 m, the labels and header beside them do not:
// only the check of the finished sheet can refuse it.
TEST(PatternLayoutRefusal, TheFinishedSheetIsCheckedWithItsLabels) {
  const ElbowParams p = Params({"", 200, 62160, 1, 90});
  const Results r = ComputeResults(p);
  // The check before layout passes, and only BuildPatternLayout, once the labels are placed,
  // refuses this sheet.
  EXPECT_FALSE(PatternLayoutRefusal(p, r, {}));
  const auto built = BuildPatternLayout(p, r, {}, "D = 200  Rsr = 62160  S = 1  Beta = 90");
  ASSERT_TRUE(RefusalOf(built));
  EXPECT_EQ(RefusalOf(built)->message, "развертка больше 100 м и не выводится в файл раскроя");
}

}  // namespace
}  // namespace otvod4
