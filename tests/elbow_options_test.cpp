// The elbow as fitters order and mark it: the diameter and radius bases,
// straight ends, finer divisions, seams at the side or any angle, match
// marks, and the script for any segment count, each against its own
// formula computed here afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "calc/development_geometry.h"
#include "calc/input_rules.h"
#include "common/number_text.h"
#include "layout/elbow_model.h"
#include "layout/elbow_script.h"
#include "layout/pattern_layout.h"
#include "requests.h"
#include "script/development_script.h"

namespace otvod4 {
namespace {

// π in long double, so that degree conversions and the reference formulas below are computed with
// more precision than double and rounded only at the end.
constexpr long double kPiL = 3.14159265358979323846264338327950288L;

// Builds parameters directly, without parsing or the input rules. Beta is turned from degrees to
// radians in long double and rounded to double once; for example, 90 becomes π/2.
ElbowParams Accepted(double d, double rsr, double s, double beta_degrees) {
  ElbowParams p;
  p.D = d;
  p.Rsr = rsr;
  p.S = s;
  p.Beta = static_cast<double>(beta_degrees * kPiL / 180);
  return p;
}

// Lays out the pattern from the results for shape.segments. If the layout is refused, the EXPECT
// records the failure and std::get then throws bad_variant_access, so no test goes on with a
// refused layout.
PatternLayout Layout(const ElbowParams& p, const ElbowShape& shape) {
  auto layout = BuildPatternLayout(p, ComputeResults(p, shape.segments), shape, "D = test");
  EXPECT_EQ(RefusalOf(layout), nullptr);
  return std::get<PatternLayout>(layout);
}

// Seams alternate unless the caller names another placement.
ElbowShape Shape(int segments, SeamPlacement seams = SeamPlacement::kAlternate) {
  ElbowShape shape;
  shape.segments = segments;
  shape.seams = seams;
  return shape;
}

// The true height of the mitre curve at the pipe angle φ (radians).
long double TrueHeight(const ElbowParams& p, const Results& r, long double phi) {
  // t is the tangent of an end segment's turn, Beta / (2(N − 1)). For Beta 90° and N = 4 that is
  // tan 15°.
  const long double t = std::tan(static_cast<long double>(p.Beta) / (2 * (r.segments - 1)));
  // Subtracting cos φ · r.dev.Dn / 2 from Rsr makes the height smallest at φ = 0 and largest at φ
  // = π. At φ = π/2 the cosine vanishes and the height is Rsr · t.
  return (p.Rsr - std::cos(phi) * static_cast<long double>(r.dev.Dn) / 2) * t;
}

TEST(InputBases, GiveTheSameElbowAsTheOuterDiameterAndAxisRadius) {
  // Each row describes the same pipe on another basis. Inner 524 + 2 · 3 = 530 and mean 527 + 3 =
  // 530; throat 535 + 530 / 2 = 800 and heel 1065 − 265 = 800.
  const struct {
    const char *d, *rsr;
    DiameterBasis diameter;
    RadiusBasis radius;
  } rows[] = {
      {"530", "800", DiameterBasis::kOuter, RadiusBasis::kAxis},
      {"524", "800", DiameterBasis::kInner, RadiusBasis::kAxis},
      {"527", "800", DiameterBasis::kMean, RadiusBasis::kAxis},
      {"530", "535", DiameterBasis::kOuter, RadiusBasis::kThroat},
      {"530", "1065", DiameterBasis::kOuter, RadiusBasis::kHeel},
      {"524", "535", DiameterBasis::kInner, RadiusBasis::kThroat},  // S = 3: 524 + 6 = 530
  };
  ElbowParams expected_params;
  // The reference run types the outer diameter and the axis radius through plain Execute.
  const ExecuteOutcome expected = Execute(testing::Request("530", "800", "3", "90"), expected_params);
  ASSERT_EQ(expected.kind, ExecuteOutcome::Kind::kReport);
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.d) + " " + row.rsr);
    ElbowShape shape;
    shape.diameter_basis = row.diameter;
    shape.radius_basis = row.radius;
    ElbowParams params;
    // ExecuteOnBases turns the typed values into outer D and axis Rsr before anything is computed,
    // so the converted params can be compared with 530 and 800 exactly.
    const ExecuteOutcome out = ExecuteOnBases(testing::Request(row.d, row.rsr, "3", "90"), shape, params);
    ASSERT_EQ(out.kind, ExecuteOutcome::Kind::kReport) << out.message;
    EXPECT_EQ(params.D, 530);
    EXPECT_EQ(params.Rsr, 800);
    // And back: the outer D and the axis R give the typed values again.
    EXPECT_EQ(TypedDiameter(params.D, params.S, row.diameter), std::stod(row.d));
    EXPECT_EQ(TypedRadius(params.Rsr, params.D, row.radius), std::stod(row.rsr));
    // The development figures and the whole report text must match the reference exactly, not just
    // nearly.
    EXPECT_EQ(out.results.dev.Dn, expected.results.dev.Dn);
    EXPECT_EQ(out.results.dev.A, expected.results.dev.A);
    EXPECT_EQ(out.results.dev.B, expected.results.dev.B);
    EXPECT_EQ(out.results.dev.h, expected.results.dev.h);
    EXPECT_EQ(out.report, expected.report);
  }
}

TEST(InputBases, RefuseWithTheRulesOwnMessagesAndNameTheScriptAsTyped) {
  const struct {
    const char *d, *rsr, *s;
    DiameterBasis diameter;
    RadiusBasis radius;
    ExecuteOutcome::Kind kind;
    std::string message;
    InputField focus;
  } rows[] = {
      // Inner 2, wall 1: outer 4, and a pipe needs more than twice its wall… 2·1 < 4 passes;
      // inner −1 with wall 1 gives outer 1, refused as a typed 1 would be.
      {"-1", "800", "1", DiameterBasis::kInner, RadiusBasis::kAxis, ExecuteOutcome::Kind::kRefused,
       kDiameterMessage, InputField::kD},
      {"530", "200", "3", DiameterBasis::kOuter, RadiusBasis::kHeel, ExecuteOutcome::Kind::kRefused,
       kRadiusMessage, InputField::kRsr},
      {"x", "800", "3", DiameterBasis::kInner, RadiusBasis::kThroat, ExecuteOutcome::Kind::kError,
       NotValidFloatMessage("x"), InputField::kD},
      {"530", "800", "0.05", DiameterBasis::kInner, RadiusBasis::kAxis, ExecuteOutcome::Kind::kRefused,
       kThicknessMessage, InputField::kS},
  };
  // Each row must fail with the same kind, message and focused field that a typed outer or axis
  // value would give.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.d);
    ElbowShape shape;
    shape.diameter_basis = row.diameter;
    shape.radius_basis = row.radius;
    ElbowParams params;
    const ExecuteOutcome out = ExecuteOnBases(testing::Request(row.d, row.rsr, row.s, "90"), shape, params);
    EXPECT_EQ(out.kind, row.kind);
    EXPECT_EQ(out.message, row.message);
    EXPECT_EQ(out.focus, row.focus);
  }
  ElbowShape inner;
  inner.diameter_basis = DiameterBasis::kInner;
  ElbowParams params;
  // The inner basis still names the script after the typed 514, not after the converted 530.
  const ExecuteOutcome out =
      ExecuteShaped(testing::Request("514", "800", "8", "90", Task::kCalculationAndScript), inner, params);
  EXPECT_EQ(out.script_name, "514x800x8x90.scr");
  // 514 + 2 · 8 = 530 is the inner diameter plus twice the wall.
  EXPECT_EQ(DiameterBasisText(DiameterBasis::kInner, "514", params.D),
            "D внутренний 514 мм → наружный 530 мм");
  // 500 + 530 / 2 = 765 is the throat radius plus half the outer diameter.
  EXPECT_EQ(RadiusBasisText(RadiusBasis::kThroat, "500", 765),
            "R по внутренней стороне 500 мм → по оси 765 мм");
  // On the outer basis nothing is converted, so no text is produced.
  EXPECT_EQ(DiameterBasisText(DiameterBasis::kOuter, "530", 530), "");
}

TEST(StraightEnds, LengthenTheEndPiecesByExactlyTheirLength) {
  const ElbowParams p = Accepted(530, 800, 3, 90);
  for (int segments : {2, 4, 7}) {
    SCOPED_TRACE(segments);
    ElbowShape plain = Shape(segments);
    ElbowShape ends = plain;
    ends.tangent_in = 200;
    ends.tangent_out = 150.5;
    const PatternLayout a = Layout(p, plain);
    const PatternLayout b = Layout(p, ends);
    const Results r = ComputeResults(p, segments);
    const double B = r.dev.B;
    // Pieces are compared by index, so a and b must list the same pieces in the same order.
    for (std::size_t k = 0; k < a.pieces.size(); ++k) {
      const PatternPiece& pa = a.pieces[k];
      const PatternPiece& pb = b.pieces[k];
      // The first piece takes tangent_in and the last takes tangent_out. With two segments there
      // are no middle pieces, and each middle piece grows by nothing.
      const double extra = k == 0 ? 200 : k + 1 == a.pieces.size() ? 150.5 : 0;
      SCOPED_TRACE(pa.name);
      // Only the span from bottom to top grows; the curved edges keep their shape.
      EXPECT_NEAR((pb.top - pb.bottom) - (pa.top - pa.bottom), extra, 1e-9);
      // The extra straight length adds a rectangle as wide as the strip, B, so the area grows by
      // extra · B. The tolerance scales with that area.
      EXPECT_NEAR(EnclosedArea(pb.outline) - EnclosedArea(pa.outline), extra * B, 1e-6 * extra * B + 1e-6);
      // Rebuilding the place from the laid-out piece checks CutPieceSize against the layout
      // independently.
      const SegmentPlace place{pa.name, pa.place, pa.type_ii, pa.seam_inside, pa.seam_angle};
      EXPECT_NEAR(CutPieceSize(p, r, ends, place).height - CutPieceSize(p, r, plain, place).height, extra,
                  1e-9);
    }
  }
  // From the meeting point of the axes: Rsr · tan(Beta/2) and the straight end.
  ElbowShape ends;
  ends.tangent_in = 200;
  ends.tangent_out = 50;
  // tan(45°) = 1, so the centre-to-end lengths are 1510 + 200 = 1710 and 1510 + 50 = 1560.
  const auto lengths = CentreToEnd(Accepted(1020, 1510, 8, 90), ends);
  EXPECT_NEAR(lengths[0], 1710, 1e-9);
  EXPECT_NEAR(lengths[1], 1560, 1e-9);
  // A default shape has no straight ends, and Beta 60° gives Rsr · tan 30°.
  EXPECT_NEAR(CentreToEnd(Accepted(200, 300, 0.5, 60), ElbowShape{})[0],
              static_cast<double>(300 * std::tan(kPiL / 6)), 1e-12);
}

TEST(Divisions, AutoKeepsTheStepAtMostFiftyMillimetres) {
  const struct {
    double D;
    int expected;
  } rows[] = {{150, 12},   {200, 16},   {1020, 64},  {1420, 92},
              {1600, 104}, {2020, 128}, {6000, 380}, {7000, 400}};
  // For each diameter, the automatic count must be the smallest multiple of 4 whose step B / n is
  // at most 50 mm, up to the cap.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.D);
    const Results r = ComputeResults(Accepted(row.D, 2 * row.D, 8, 90));
    ElbowShape shape;
    shape.divisions = kAutoDivisions;
    const int n = ResolvedDivisions(shape, r.dev.B);
    EXPECT_EQ(n, row.expected);
    EXPECT_EQ(n % 4, 0);
    // At the cap the step is allowed to exceed 50 mm, so the bound is checked only below it.
    if (n < kMaxAutoDivisions) {
      EXPECT_LE(r.dev.B / n, 50);
    }
    // Four divisions fewer must already give a step over 50 mm, which proves n is the smallest
    // count that fits.
    if (n > kMinDivisions) {
      EXPECT_GT(r.dev.B / (n - 4), 50);
    }
  }
  // A step of exactly 50 mm is short enough: B = 600 takes 12, not 16.
  ElbowShape automatic;
  automatic.divisions = kAutoDivisions;
  EXPECT_EQ(ResolvedDivisions(automatic, 600), 12);
  // The next double above 600 gives a step just over 50, which forces the next multiple of 4.
  EXPECT_EQ(ResolvedDivisions(automatic, std::nextafter(600.0, 601.0)), 16);
  EXPECT_EQ(ResolvedDivisions(automatic, 800), 16);
  // 20000 / 400 is exactly 50. Anything larger stays at 400, as 1e9 shows.
  EXPECT_EQ(ResolvedDivisions(automatic, 20000), 400);
  EXPECT_EQ(ResolvedDivisions(automatic, 1e9), 400);
  const struct {
    const char* text;
    std::string expected;
  } texts[] = {{"24", "24"},
               {"auto", "0"},
               {"96", "96"},
               {"100", "число делений должно быть кратным 4 от 12 до 96 или auto"},
               {"14", "число делений должно быть кратным 4 от 12 до 96 или auto"},
               {"8", "число делений должно быть кратным 4 от 12 до 96 или auto"},
               {"Auto", "число делений: «Auto» не число и не auto"}};
  // Accepted counts are multiples of 4 from 12 to 96, and "auto" parses to 0. The keyword is
  // case-sensitive, so "Auto" is refused as no number at all.
  for (const auto& row : texts) {
    const OrRefusal<int> parsed = ParseDivisions(row.text);
    const Refusal* refused = RefusalOf(parsed);
    // Refusal and value are folded into one string, so that a single expected column covers both.
    EXPECT_EQ(refused ? refused->message : std::to_string(std::get<int>(parsed)), row.expected) << row.text;
  }
}

// Every marking line of every piece stands at its division φ = 2πk/N and is
// as long as h(φ) (twice on type II), whatever the seam; the outline is the
// same exact curve.
TEST(Divisions, OrdinatesFollowTheCurveAtEveryMarkingLine) {
  const ElbowParams p = Accepted(1020, 1530, 8, 90);
  for (int divisions : {12, 24, 64, 96}) {
    for (auto [seams, angle] :
         {std::pair{SeamPlacement::kAlternate, 0.0}, std::pair{SeamPlacement::kSide, 0.0},
          std::pair{SeamPlacement::kAngle, 37.5}}) {
      SCOPED_TRACE(std::to_string(divisions) + " " + std::string(SeamPlacementName(seams)));
      ElbowShape shape = Shape(5, seams);
      shape.seam_angle = angle;
      shape.divisions = divisions;
      const Results r = ComputeResults(p, 5);
      const PatternLayout layout = Layout(p, shape);
      const std::vector<double> ordinates = MarkingOrdinates(p, r, divisions, 0);
      // The curve is symmetric about φ = π, so N divisions need only N / 2 + 1 ordinates, from φ =
      // 0 to φ = π.
      ASSERT_EQ(ordinates.size(), static_cast<std::size_t>(divisions / 2 + 1));
      for (std::size_t i = 0; i < ordinates.size(); ++i)
        EXPECT_NEAR(ordinates[i],
                    static_cast<double>(TrueHeight(p, r, 2 * kPiL * static_cast<long double>(i) / divisions)),
                    1e-9);
      // At 12 divisions the ordinates must be the development's own h values, bit for bit.
      if (divisions == 12) {
        EXPECT_TRUE(std::equal(ordinates.begin(), ordinates.end(), r.dev.h.begin()));
      }
      for (const PatternPiece& piece : layout.pieces) {
        // A marking line falls on both strip ends only when the seam angle lies on a division. For
        // example, 37.5° · 96 / 360 = 10 is on a division, while 37.5° · 24 / 360 = 2.5 is not.
        const bool aligned = std::fmod(piece.seam_angle * divisions / 360, 1) == 0;
        EXPECT_EQ(piece.marks.size(), static_cast<std::size_t>(aligned ? divisions + 1 : divisions));
        for (const MarkingLine& m : piece.marks) {
          const long double phi = 2 * kPiL * m.division / divisions;
          // u is the line's position across the strip as a fraction of its width B.
          const long double u = (m.from.x - piece.left) / r.dev.B;
          // The line's pipe angle, 2πu plus the seam angle, must equal φ modulo a full turn.
          // std::remainder folds the difference into [−π, π], so a wrap-around still reads as
          // zero.
          const long double at = std::remainder(2 * kPiL * u + piece.seam_angle * kPiL / 180 - phi, 2 * kPiL);
          EXPECT_NEAR(static_cast<double>(at), 0, 1e-12) << m.number;
          const double length = m.to.y - m.from.y;
          EXPECT_NEAR(length, static_cast<double>((piece.type_ii ? 2 : 1) * TrueHeight(p, r, phi)), 1e-9)
              << m.number;
          // ordinate is 1-based, hence the − 1.
          EXPECT_EQ(m.height, ordinates[static_cast<std::size_t>(m.ordinate - 1)]);
          // Division k and division N − k share one ordinate. For N = 24 and k = 20 that is
          // min(20, 4) + 1 = 5.
          EXPECT_EQ(m.ordinate, std::min(m.division, divisions - m.division) + 1);
        }
        // The outline's curve: every vertex of a curved edge on h(2πu/B + θ).
        for (const Point& v : piece.outline) {
          // Vertices on the base line belong to the straight cut, not to the curve.
          if (std::fabs(v.y - piece.base) < 1e-9) continue;  // a straight edge
          const long double u = (v.x - piece.left) / r.dev.B;
          const long double h = TrueHeight(p, r, 2 * kPiL * u + piece.seam_angle * kPiL / 180);
          EXPECT_NEAR(std::fabs(v.y - piece.base), static_cast<double>(h), 1e-9);
        }
      }
    }
  }
}

TEST(Seams, SideSeamsAlternateAndEndTheStripAtTheMidHeight) {
  const ElbowParams p = Accepted(530, 800, 3, 90);
  const PatternLayout layout = Layout(p, Shape(5, SeamPlacement::kSide));
  const Results r = ComputeResults(p, 5);
  // With 12 ordinates, h[6] is at φ = π. Its mean with h[0] is Rsr · t, the height at φ = 90°,
  // where a side seam starts the strip.
  const double mid = (r.dev.h[0] + r.dev.h[6]) / 2;
  std::string angles;
  for (const PatternPiece& piece : layout.pieces) {
    angles += std::to_string(static_cast<int>(piece.seam_angle)) + " ";
    // The strip's ends: the vertices at its left and right edge.
    for (const Point& v : piece.outline) {
      // Only the vertices at the strip's left and right edges lie on the seam.
      if (v.x != piece.left && v.x != piece.right) continue;
      if (std::fabs(v.y - piece.base) < 1e-9) continue;
      EXPECT_NEAR(std::fabs(v.y - piece.base), mid, 1e-9) << piece.name;
    }
  }
  // Side seams alternate between 90° and 270° from piece to piece.
  EXPECT_EQ(angles, "90 270 90 270 90 ");
  EXPECT_EQ(SeamAngleText(90), "шов сбоку, 90°");
  EXPECT_EQ(SeamAngleText(270), "шов сбоку, 270°");
  EXPECT_EQ(SeamAngleText(22.5), "шов на 22.5°");
  EXPECT_EQ(SeamAngleText(0), "шов внутри");

  ElbowShape angle = Shape(4, SeamPlacement::kAngle);
  angle.seam_angle = 300;
  std::string got;
  // At any angle, seams alternate with the angle half a turn on: (300 + 180) mod 360 = 120.
  for (const SegmentPlace& s : ElbowSegments(angle))
    got += std::to_string(static_cast<int>(s.seam_angle)) + " ";
  EXPECT_EQ(got, "300 120 300 120 ");
}

// Match marks stand on every mitre edge at the quarter divisions inside the
// strip: ticks beside the outline, notches cut into it.
// Common cuts close the gap of every joint whose seams lie half a turn
// apart, and no other: the pieces are the same outlines moved up or down,
// the stack shorter by the vertical clearance kPieceGap × √(1 + t²) a joint
// cut once.  The figures-only derivation plans the same joints and length.
TEST(CommonCut, ClosesTheGapOfEveryJointOfOneCurveOnly) {
  // A joint is joined only when its two seams lie half a turn apart. Alternating, side and angled
  // seams join all N − 1 joints, while all-inner and all-outer seams join none.
  const struct {
    const char* name;
    int segments;
    SeamPlacement seams;
    double seam_angle;
    int joined;
  } cases[] = {
      {"mitre", 2, SeamPlacement::kAlternate, 0, 1}, {"four", 4, SeamPlacement::kAlternate, 0, 3},
      {"seven", 7, SeamPlacement::kAlternate, 0, 6}, {"side", 5, SeamPlacement::kSide, 0, 4},
      {"angle", 6, SeamPlacement::kAngle, 200, 5},   {"inner", 4, SeamPlacement::kInner, 0, 0},
      {"outer", 3, SeamPlacement::kOuter, 0, 0},
  };
  const ElbowParams p = Accepted(530, 800, 3, 90);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ElbowShape plain = Shape(c.segments, c.seams);
    plain.seam_angle = c.seam_angle;
    plain.joint_allowance = 2;
    ElbowShape common = plain;
    common.common_cut = true;
    const Results r = ComputeResults(p, c.segments);
    const PatternLayout a = Layout(p, plain), b = Layout(p, common);
    ASSERT_EQ(b.common.joined.size(), static_cast<std::size_t>(c.joined));
    EXPECT_EQ(b.common_lines.size(), b.common.joined.size());
    // Every one of the N − 1 joints is reported either as joined or as unjoined.
    EXPECT_EQ(b.common.joined.size() + b.common.unjoined.size(), static_cast<std::size_t>(c.segments - 1));
    // Without common_cut the layout reports that no common cut was asked and draws no common
    // lines.
    EXPECT_FALSE(a.common.asked);
    EXPECT_TRUE(a.common_lines.empty());
    const long double t = std::tan(static_cast<long double>(p.Beta) / (2 * (c.segments - 1)));
    // Each joined joint saves the piece gap along a slope of t. For N = 4 and Beta 90°, t = tan
    // 15°.
    const double clearance = static_cast<double>(kPieceGap * std::sqrt(1 + t * t));
    EXPECT_NEAR(PatternPiecesHeight(p, r, plain) - PatternPiecesHeight(p, r, common), c.joined * clearance,
                1e-6);
    // Common cuts only shift pieces vertically. Every vertex keeps its x, and each piece moves by
    // one dy.
    for (std::size_t k = 0; k < a.pieces.size(); ++k) {
      const auto& pa = a.pieces[k].outline;
      const auto& pb = b.pieces[k].outline;
      ASSERT_EQ(pa.size(), pb.size());
      const double dy = pb[0].y - pa[0].y;
      for (std::size_t i = 0; i < pa.size(); ++i) {
        EXPECT_EQ(pa[i].x, pb[i].x);
        EXPECT_NEAR(pb[i].y - pa[i].y, dy, 1e-6);
      }
    }
    // The figures-only derivation must plan the same joints and saved length without drawing.
    const ElbowModel figures =
        DeriveElbow(testing::Request("530", "800", "3", "90"), p, 90, common, ElbowUse::kFigures);
    EXPECT_EQ(figures.layout.common.joined, b.common.joined);
    EXPECT_EQ(figures.layout.common.saved_length, b.common.saved_length);
    // The joint's curve is longer than the straight strip width B.
    EXPECT_GT(b.common.curve_length, r.dev.B);
  }
}

TEST(CommonCut, RefusesNotchesWhichWouldFaceBothWaysOnOneCut) {
  ElbowShape shape = Shape(4);
  shape.common_cut = true;
  shape.marks = MatchMarks::kNotches;
  // Notches are refused together with a common cut, while ticks are accepted with one.
  const auto refused = ElbowShapeRefusal(shape);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->message, CommonCutNotchesMessage());
  shape.marks = MatchMarks::kTicks;
  EXPECT_FALSE(ElbowShapeRefusal(shape).has_value());
}

TEST(MatchMarks, StandAtTheQuarterPointsOfEveryMitreEdge) {
  const ElbowParams p = Accepted(530, 800, 3, 90);
  for (SeamPlacement seams : {SeamPlacement::kAlternate, SeamPlacement::kSide}) {
    SCOPED_TRACE(std::string(SeamPlacementName(seams)));
    ElbowShape none = Shape(4, seams);
    none.divisions = 24;
    ElbowShape ticks = none;
    ticks.marks = MatchMarks::kTicks;
    ElbowShape notches = none;
    notches.marks = MatchMarks::kNotches;
    const PatternLayout a = Layout(p, none);
    const PatternLayout t = Layout(p, ticks);
    const PatternLayout n = Layout(p, notches);
    // With 24 divisions the quarter points are the divisions that are multiples of 6.
    const double B = ComputeResults(p, 4).dev.B;
    for (std::size_t k = 0; k < a.pieces.size(); ++k) {
      const PatternPiece& piece = a.pieces[k];
      SCOPED_TRACE(piece.name);
      // The quarter points inside the strip: three of the four on every edge.
      std::vector<double> quarters;
      for (const MarkingLine& m : piece.marks)
        if (m.division % 6 == 0 && m.drawn) quarters.push_back(m.from.x);
      ASSERT_EQ(quarters.size(), 3u);
      // A type-II piece has a mitre curve at both ends, and a type-I piece has one.
      const std::size_t edges = piece.type_ii ? 2 : 1;

      // Ticks are drawn as guides beside the cut and leave the outline unchanged.
      ASSERT_EQ(t.pieces[k].outline.size(), piece.outline.size());
      for (std::size_t v = 0; v < piece.outline.size(); ++v) {
        EXPECT_EQ(t.pieces[k].outline[v].x, piece.outline[v].x);
        EXPECT_EQ(t.pieces[k].outline[v].y, piece.outline[v].y);
      }
      // Each tick a line along the marking line from the cut and a bar across its inner end.
      ASSERT_EQ(t.pieces[k].guides.size(), a.pieces[k].guides.size() + 2 * 3 * edges);
      // The new guides follow the plain layout's own guides, in tick and bar pairs.
      for (std::size_t g = a.pieces[k].guides.size(); g < t.pieces[k].guides.size(); g += 2) {
        const auto& tick = t.pieces[k].guides[g];
        const auto& bar = t.pieces[k].guides[g + 1];
        ASSERT_EQ(tick.size(), 2u);
        ASSERT_EQ(bar.size(), 2u);
        EXPECT_EQ(tick[0].x, tick[1].x);
        EXPECT_NEAR(std::fabs(tick[1].y - tick[0].y), kMatchMarkLength, 1e-9);
        EXPECT_NE(std::find(quarters.begin(), quarters.end(), tick[0].x), quarters.end());
        EXPECT_EQ(bar[0].y, tick[1].y);
        EXPECT_EQ(bar[1].y, tick[1].y);
        EXPECT_NEAR(bar[1].x - bar[0].x, 2 * kMatchMarkHalfBar, 1e-9);
        EXPECT_NEAR((bar[0].x + bar[1].x) / 2, tick[0].x, 1e-9);
      }

      const PatternPiece& cut = n.pieces[k];
      // Notches change only the outline, so they add no guides.
      EXPECT_EQ(cut.guides.size(), a.pieces[k].guides.size());
      for (double x : quarters) {
        // The notch's tip kNotchDepth inside the curve, its sides kNotchHalfWidth either way.
        const auto tips =
            std::count_if(cut.outline.begin(), cut.outline.end(), [&](const Point& v) { return v.x == x; });
        EXPECT_EQ(static_cast<std::size_t>(tips), edges) << x;
        for (const Point& v : cut.outline) {
          if (v.x != x) continue;
          // The matching curve vertex is taken on the same side of the base as the tip, which
          // separates the top edge from the bottom edge of a type-II piece.
          const auto on_curve = std::find_if(piece.outline.begin(), piece.outline.end(), [&](const Point& w) {
            return w.x == x && (w.y > piece.base) == (v.y > cut.base);
          });
          ASSERT_NE(on_curve, piece.outline.end());
          EXPECT_NEAR(std::fabs(on_curve->y - v.y), kNotchDepth, 1e-9);
          // The tip lies nearer the base than the curve, so the notch is cut into the piece.
          EXPECT_LT(std::fabs(v.y - cut.base), std::fabs(on_curve->y - piece.base));
        }
      }
      // Each notch takes about its triangle, 2 mm deep and 4 mm wide (the
      // curve over its width is not quite straight).
      const double taken = EnclosedArea(piece.outline) - EnclosedArea(cut.outline);
      const double notches_cut = static_cast<double>(3 * edges);
      // A triangle of depth d and half-width w has area d · w. The tolerance of 0.03 mm² per notch
      // allows for the curve over its width.
      EXPECT_NEAR(taken, notches_cut * kNotchDepth * kNotchHalfWidth, notches_cut * 0.03) << B;
    }
  }
}

// The script read back: its splines, polylines and lines chained into
// pieces, a piece ending where every end point has met another.
struct ReadBack {
  // The number of closed chains found.
  int pieces = 0;
  // The number of spline, polyline and line commands read.
  int entities = 0;
  // Set from whether any unmatched ends remain after the last entity.
  bool all_closed = true;
  // Starts at 0, so it holds the lowest y seen, or 0 if nothing lies lower.
  double lowest = 0;
};

// Splits the text on CRLF. Each entity command is followed by x,y lines up to a blank line.
ReadBack ReadScript(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  ReadBack back;
  // Counts how often each end point occurs, keyed on coordinates rounded to thousandths so that
  // ends meeting within rounding compare equal.
  std::map<std::pair<long, long>, int> ends;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != "_spline" && lines[i] != "_pline" && lines[i] != "_line") continue;
    std::vector<std::pair<long, long>> points;
    for (++i; i < lines.size() && !lines[i].empty(); ++i) {
      const std::size_t comma = lines[i].find(',');
      const double x = std::stod(lines[i].substr(0, comma));
      const double y = std::stod(lines[i].substr(comma + 1));
      back.lowest = std::min(back.lowest, y);
      // Rounding to thousandths turns tiny floating differences into equal keys.
      points.emplace_back(std::lround(x * 1e3), std::lround(y * 1e3));
    }
    ++back.entities;
    ++ends[points.front()];
    ++ends[points.back()];
    // When every end point has been met an even number of times, the entities read so far close a
    // chain, so one piece ends and counting restarts.
    if (std::all_of(ends.begin(), ends.end(), [](const auto& e) { return e.second % 2 == 0; })) {
      ++back.pieces;
      ends.clear();
    }
  }
  // Leftover ends mean the last chain never closed.
  back.all_closed = ends.empty();
  return back;
}

TEST(Script, DrawsEveryPieceClosedForAnySegmentCount) {
  const ElbowParams p = Accepted(530, 800, 3, 90);
  const struct {
    int segments;
    SeamPlacement seams;
    int divisions;
    double tangent;
  } rows[] = {{2, SeamPlacement::kAlternate, 12, 0}, {5, SeamPlacement::kSide, 24, 200},
              {12, SeamPlacement::kAngle, 96, 0},    {4, SeamPlacement::kInner, 12, 0},
              {4, SeamPlacement::kAlternate, 12, 0}, {3, SeamPlacement::kAngle, 20, 50}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.segments);
    ElbowShape shape = Shape(row.segments, row.seams);
    shape.seam_angle = 45;
    // The row marked 20 takes the automatic count instead.
    shape.divisions = row.divisions == 20 ? kAutoDivisions : row.divisions;
    shape.tangent_in = shape.tangent_out = row.tangent;
    const Results r = ComputeResults(p, row.segments);
    const std::string text = ElbowScriptText(p, r, shape, "33");
    const ReadBack back = ReadScript(text);
    EXPECT_EQ(back.pieces, row.segments);
    EXPECT_TRUE(back.all_closed);
    // The expected entity count is 2 + 2 + 4 · (N − 2). For five segments that is 16.
    EXPECT_EQ(back.entities, 2 + 2 + 4 * (row.segments - 2));
    // The script switches osmode to 0 first, and at the end it zooms to all and restores the value
    // passed in, here 33.
    EXPECT_EQ(text.substr(0, 13), "_osmode\r\n0\r\n_");
    EXPECT_TRUE(text.ends_with("\r\n\r\n_zoom\r\n_all\r\n_osmode\r\n33\r\n"))
        << text.substr(text.size() - 40);
    // The pieces stand below one another, nothing lower than their heights and gaps.
    double heights = 0;
    // Each piece may reach down by its cut height plus h[0], so the drawing stays above the sum of
    // those.
    for (const SegmentPlace& s : ElbowSegments(shape))
      heights += CutPieceSize(p, r, shape, s).height + r.dev.h[0];
    EXPECT_GT(back.lowest, -heights);
  }
  // The four-segment elbow keeps the window's script byte for byte.
  const Results r4 = ComputeResults(p, 4);
  // A default shape gives four segments and must reproduce ScriptText exactly.
  EXPECT_EQ(ElbowScriptText(p, r4, ElbowShape{}, "4133"), ScriptText(r4.dev, "4133"));
  EXPECT_EQ(ReadScript(ScriptText(r4.dev, "4133")).pieces, 4);
}

TEST(Script, ExecuteShapedWritesItForAnySegmentCount) {
  ElbowParams params;
  const ExecuteRequest request = testing::Request("530", "800", "3", "90", Task::kCalculationAndScript, "1");
  // The script is named after the typed values whatever the segment count.
  const ExecuteOutcome five = ExecuteShaped(request, Shape(5), params);
  EXPECT_EQ(five.script_name, "530x800x3x90.scr");
  EXPECT_EQ(ReadScript(five.script_text).pieces, 5);
  const ExecuteOutcome four = ExecuteShaped(request, Shape(4), params);
  // At four segments the shaped path must write the same script as Execute.
  EXPECT_EQ(four.script_text, Execute(request).script_text);
}

}  // namespace
}  // namespace otvod4
