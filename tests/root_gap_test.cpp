// The root gap on the sheet: every face of a joint moves back g/2 along the
// joint plane's normal, so every surface line loses g / (2 cos α) at each
// of its piece's mitre faces, α = Beta / (2(N − 1)).  The pieces with a gap
// against the same pieces without one, by that rule worked out here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calc/development_geometry.h"
#include "layout/cut_areas.h"
#include "layout/elbow_script.h"
#include "layout/elbow_shape.h"
#include "layout/pattern_layout.h"
#include "layout/pattern_outline.h"
#include "layout/root_gap.h"
#include "requests.h"

namespace otvod4 {
namespace {

constexpr long double kPiL = 3.14159265358979323846264338327950288L;

ElbowParams Accepted(double d, double rsr, double s, double beta_degrees) {
  ElbowParams p;
  p.D = d;
  p.Rsr = rsr;
  p.S = s;
  p.Beta = static_cast<double>(beta_degrees * kPiL / 180);
  return p;
}

ElbowShape Shape(int segments, double gap) {
  ElbowShape shape;
  shape.segments = segments;
  shape.root_gap = gap;
  return shape;
}

PatternLayout Layout(const ElbowParams& p, const ElbowShape& shape) {
  auto layout = BuildPatternLayout(p, ComputeResults(p, shape.segments), shape, "D = test");
  EXPECT_EQ(RefusalOf(layout), nullptr);
  return std::get<PatternLayout>(layout);
}

double Shoelace(const std::vector<Point>& outline) {
  double twice = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Point& a = outline[i];
    const Point& b = outline[(i + 1) % outline.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2;
}

// The setback along a surface line, from the joint's geometry.
double Setback(double beta_degrees, int segments, double gap) {
  const long double alpha = beta_degrees * kPiL / 180 / (2 * (segments - 1));
  return static_cast<double>(gap / (2 * std::cos(alpha)));
}

TEST(RootGap, EveryFaceMovesBackAlongEverySurfaceLine) {
  const ElbowParams p = Accepted(530, 800, 3, 90);
  for (const int n : {2, 4, 7}) {
    for (const double gap : {2.0, 6.0}) {
      SCOPED_TRACE("N " + std::to_string(n) + ", g " + std::to_string(gap));
      const double e = Setback(90, n, gap);
      const Results r = ComputeResults(p, n);
      const double B = r.dev.B;
      const PatternLayout plain = Layout(p, Shape(n, 0));
      const PatternLayout gapped = Layout(p, Shape(n, gap));
      ASSERT_EQ(plain.pieces.size(), gapped.pieces.size());
      for (std::size_t k = 0; k < plain.pieces.size(); ++k) {
        const PatternPiece& a = plain.pieces[k];
        const PatternPiece& b = gapped.pieces[k];
        SCOPED_TRACE(a.name);
        const int faces = a.type_ii ? 2 : 1;
        EXPECT_NEAR((b.top - b.bottom) - (a.top - a.bottom), -faces * e, 1e-9);
        EXPECT_NEAR(Shoelace(b.outline) - Shoelace(a.outline), -faces * B * e, 1e-6);
        EXPECT_NEAR(gapped.cuts.pieces[k].cut.area - plain.cuts.pieces[k].cut.area, -faces * B * e, 1e-6);
        const PieceSize size = CutPieceSize(p, r, Shape(n, gap), SegmentPlace{a.name, a.place, a.type_ii});
        EXPECT_NEAR(size.height, b.top - b.bottom, 1e-9);
        ASSERT_EQ(a.marks.size(), b.marks.size());
        for (std::size_t i = 0; i < a.marks.size(); ++i) {
          EXPECT_NEAR(b.marks[i].height, a.marks[i].height - e, 1e-9);
          EXPECT_NEAR((b.marks[i].to.y - b.marks[i].from.y) - (a.marks[i].to.y - a.marks[i].from.y),
                      -faces * e, 1e-9);
        }
      }
      // The closed-form cuts the report reads, without building a piece.
      const ElbowCuts cuts = CutsOfElbow(p, r, Shape(n, gap));
      EXPECT_NEAR(cuts.cut.area, gapped.cuts.cut.area, 1e-9 * cuts.cut.area);
    }
  }
}

// The script draws the true development, so its pieces are the gapped
// ones: I-1's curve above the axis runs from h1 − e at the seams to h7 − e
// in the middle.  Four segments with a gap are no longer the window's
// script.
TEST(RootGap, TheScriptDrawsTheGappedPieces) {
  ElbowParams p;
  const ExecuteOutcome outcome =
      ExecuteShaped(testing::Request("530", "800", "3", "90", Task::kCalculationAndScript), Shape(4, 2), p);
  ASSERT_EQ(outcome.kind, ExecuteOutcome::Kind::kReport);
  const std::string& text = outcome.script_text;
  const std::size_t spline = text.find("_spline\r\n");
  ASSERT_NE(spline, std::string::npos);
  std::vector<double> ys;
  for (std::size_t at = spline + 9; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    const std::string line = text.substr(at, end - at);
    if (line.empty()) break;
    ys.push_back(std::stod(line.substr(line.find(',') + 1)));
    at = end + 2;
  }
  ASSERT_FALSE(ys.empty());
  const double e = Setback(90, 4, 2);
  const Development& dev = outcome.results.dev;
  EXPECT_NEAR(*std::max_element(ys.begin(), ys.end()), dev.h[6] - e, 1e-3);
  EXPECT_NEAR(*std::min_element(ys.begin(), ys.end()), dev.h[0] - e, 1e-3);
}

// The gap's range on the shape, and the elbows it would leave a piece
// without metal on the inner side of the bend, each named by the first such
// piece from the inlet; the same refusal from the execute and the layout.
TEST(RootGap, RefusesAGapOutOfRangeOrOneThatLeavesAPieceNoMetal) {
  const std::string range = "зазор в корне шва должен быть от 0 до 6 мм";
  for (const double gap : {-0.5, 6.01, std::nan(""), HUGE_VAL}) {
    const std::optional<Refusal> refused = ElbowShapeRefusal(Shape(4, gap));
    ASSERT_TRUE(refused) << gap;
    EXPECT_EQ(refused->message, range);
  }
  EXPECT_FALSE(ElbowShapeRefusal(Shape(4, 6)));

  const auto no_metal = [](const char* piece, const char* gap) {
    return std::string("зазор в корне шва ") + gap + " мм не оставляет металла у внутренней стороны звена " +
           piece + ": уменьшите зазор или увеличьте радиус отвода";
  };
  // D 100, Rsr 51, S 1 over 30°: h1 = 1.5 × tan α, 0.0357 mm with 12
  // segments (α = 30°/22), 0.402 mm with 2 (α = 15°); a face loses
  // g / (2 cos α) of it.
  const struct {
    int segments;
    double gap, tangent_in, tangent_out;
    std::string why;  // empty: accepted
  } cases[] = {
      {12, 6, 0, 0, no_metal("I-1", "6")},
      {12, 0.08, 0, 0, no_metal("I-1", "0.08")},
      {12, 0.08, 5, 0, no_metal("II-1", "0.08")},
      {12, 0.07, 0, 0, ""},
      {2, 1, 5, 0, no_metal("I-2", "1")},
      {2, 1, 5, 5, ""},
      {2, 0.7, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.segments) + " " + std::to_string(c.gap));
    ElbowShape shape = Shape(c.segments, c.gap);
    shape.tangent_in = c.tangent_in;
    shape.tangent_out = c.tangent_out;
    ElbowParams p;
    const ExecuteOutcome outcome = ExecuteShaped(testing::Request("100", "51", "1", "30"), shape, p);
    const Results r = ComputeResults(p, c.segments);
    const std::optional<Refusal> refused = PatternLayoutRefusal(p, r, shape);
    if (c.why.empty()) {
      EXPECT_EQ(outcome.kind, ExecuteOutcome::Kind::kReport) << outcome.message;
      EXPECT_FALSE(refused) << refused->message;
      continue;
    }
    EXPECT_EQ(outcome.kind, ExecuteOutcome::Kind::kRefused);
    EXPECT_EQ(outcome.message, c.why);
    EXPECT_EQ(outcome.focus, InputField::kRsr);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, c.why);
  }
}

// What the report adds for a gap, and the header's and cover's words.
TEST(RootGap, TheReportAddsTheGapAndTheHeightsItMarks) {
  const ElbowParams p = Accepted(530, 800, 3, 90);
  const Results r = ComputeResults(p, 4);
  EXPECT_EQ(RootGapReportText(p, r, Shape(4, 0), '.'), "");
  EXPECT_EQ(RootGapText(Shape(4, 0)), "");
  EXPECT_EQ(RootGapText(Shape(4, 2.5)), "зазор в корне шва 2.50 мм");
  EXPECT_EQ(RootGapReportText(p, r, Shape(4, 2), ','),
            "Зазор в корне шва: 2 мм; высоты с зазором: h1 = 142,72; h2 = 152,18; h3 = 178,02; h4 = 213,32; "
            "h5 = 248,63; h6 = 274,47; h7 = 283,93 (h1 - h7 выше - без зазора).");
  ElbowShape sixteen = Shape(4, 2);
  sixteen.divisions = 16;
  const std::string text = RootGapReportText(p, r, sixteen, '.');
  EXPECT_NE(text.find("; h9 = 283.93 (h1 - h7 выше"), std::string::npos) << text;
}

}  // namespace
}  // namespace otvod4
