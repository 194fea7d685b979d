// The fill across elbows: its placements measured with a geometry of the
// test's own (the distance between the outlines' edges, a crossing count
// for one outline inside another), where it stands in the plan, and that
// it places the same on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "calc/development_geometry.h"
#include "layout/block_fill.h"
#include "layout/nesting.h"
#include "layout/sheet_plan.h"

namespace otvod4 {
namespace {

constexpr long double kPiL = 3.14159265358979323846264338327950288L;

JobElbow Elbow(double d, double rsr, double s, double beta, int segments, int quantity = 1) {
  JobElbow e;
  e.params.D = d;
  e.params.Rsr = rsr;
  e.params.S = s;
  e.params.Beta = static_cast<double>(beta * kPiL / 180);
  e.shape.segments = segments;
  e.results = ComputeResults(e.params, segments);
  e.stem = "e" + std::to_string(static_cast<int>(d)) + "x" + std::to_string(static_cast<int>(beta));
  e.quantity = quantity;
  return e;
}

SheetOptions Sheet(double width, double length, double gap = kDefaultSheetGap,
                   double margin = kDefaultSheetMargin) {
  SheetOptions o;
  o.sheet = {width, length};
  o.gap = gap;
  o.margin = margin;
  o.nest_seconds = 0.001;  // the nesting stays out of the way
  return o;
}

// Elbows D 200 … 1020 of one thickness, the larger rolled from plates on
// 1500 × 3000.
std::vector<JobElbow> MixedJob(int count) {
  std::vector<JobElbow> job;
  for (int i = 0; i < count; ++i) {
    const double d = 200 + std::round(820 * std::fmod(i * 0.6180339887498949, 1.0));
    const double beta[] = {30, 45, 60, 90};
    job.push_back(Elbow(d, std::round(1.5 * d), 3, beta[i % 4], 3 + i % 3));
  }
  return job;
}

// Small elbows of many kinds, most of whose pieces turn across 1000 × 2000.
std::vector<JobElbow> SmallJob() {
  return {Elbow(114, 170, 2, 90, 4, 3), Elbow(159, 240, 2, 60, 3, 2), Elbow(219, 330, 2, 45, 5, 2),
          Elbow(273, 410, 2, 90, 3),    Elbow(325, 490, 2, 30, 4, 2), Elbow(377, 570, 2, 90, 5),
          Elbow(426, 640, 2, 60, 3, 2)};
}

std::vector<CutPiece> Pieces(const std::vector<JobElbow>& job, const SheetOptions& o) {
  OrRefusal<std::vector<CutPiece>> made = JobPieces(job, o);
  if (const Refusal* refused = RefusalOf(made)) ADD_FAILURE() << refused->message;
  return std::get<std::vector<CutPiece>>(made);
}

double SegmentDistance(const Point& a, const Point& b, const Point& c, const Point& d) {
  const auto to_segment = [](const Point& p, const Point& s, const Point& e) {
    const double dx = e.x - s.x, dy = e.y - s.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((p.x - s.x) * dx + (p.y - s.y) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - s.x - t * dx, p.y - s.y - t * dy);
  };
  const auto side = [](const Point& p, const Point& q, const Point& r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) return 0;  // they cross
  return std::min({to_segment(a, c, d), to_segment(b, c, d), to_segment(c, a, b), to_segment(d, a, b)});
}

bool Inside(const Point& p, const std::vector<Point>& polygon) {
  bool in = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point &a = polygon[i], &b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
  }
  return in;
}

struct Stood {
  int sheet = 0;
  std::vector<Point> outline;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Whether two outlines on one sheet keep `gap` apart: neither inside the
// other, no edge of one nearer than the gap to an edge of the other.
bool Apart(const Stood& p, const Stood& q, double gap) {
  if (p.sheet != q.sheet || p.x0 > q.x1 + gap || q.x0 > p.x1 + gap || p.y0 > q.y1 + gap || q.y0 > p.y1 + gap)
    return true;
  if (Inside(p.outline.front(), q.outline) || Inside(q.outline.front(), p.outline)) return false;
  for (std::size_t i = 0; i < p.outline.size(); ++i)
    for (std::size_t k = 0; k < q.outline.size(); ++k) {
      const Point &a = p.outline[i], &b = p.outline[(i + 1) % p.outline.size()];
      const Point &c = q.outline[k], &d = q.outline[(k + 1) % q.outline.size()];
      if (SegmentDistance(a, b, c, d) < gap - 1e-6) return false;
    }
  return true;
}

struct FillCase {
  const char* name;
  std::vector<JobElbow> job;
  SheetOptions options;
};

TEST(BlockFill, EveryPieceOnceInsideTheMarginAndTheGapApart) {
  const FillCase cases[] = {
      {"mixed_with_plates", MixedJob(10), Sheet(1500, 3000)},
      {"wide_gap_and_margin", MixedJob(6), Sheet(1500, 3000, 15, 20)},
      {"small_turned_across", SmallJob(), Sheet(1000, 2000, 6, 5)},
      {"copies_on_a_narrow_sheet", {Elbow(530, 800, 3, 90, 5, 2)}, Sheet(440, 6000)},
  };
  for (const FillCase& c : cases) {
    const std::vector<CutPiece> pieces = Pieces(c.job, c.options);
    const BlockFill fill = FillAcrossElbows(pieces, c.options, 0, nullptr);
    ASSERT_EQ(fill.placements.size(), pieces.size()) << c.name;
    std::vector<Stood> stood;
    const SheetOptions& o = c.options;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const NestPlacement& at = fill.placements[i];
      ASSERT_TRUE(at.sheet.has_value()) << c.name << " piece " << i;
      ASSERT_LT(*at.sheet, fill.sheets) << c.name;
      Stood s{*at.sheet, {}, 1e300, 1e300, -1e300, -1e300};
      for (const Point& v : pieces[i].piece.outline) {
        s.outline.push_back(Placed(at, v));
        s.x0 = std::min(s.x0, s.outline.back().x);
        s.y0 = std::min(s.y0, s.outline.back().y);
        s.x1 = std::max(s.x1, s.outline.back().x);
        s.y1 = std::max(s.y1, s.outline.back().y);
      }
      const double m = o.margin - 1e-6;
      EXPECT_TRUE(s.x0 >= m && s.y0 >= m && s.x1 <= o.sheet.length - m && s.y1 <= o.sheet.width - m)
          << c.name << " piece " << i;
      stood.push_back(std::move(s));
    }
    for (std::size_t i = 0; i < stood.size(); ++i)
      for (std::size_t k = i + 1; k < stood.size(); ++k)
        EXPECT_TRUE(Apart(stood[i], stood[k], o.gap)) << c.name << " pieces " << i << " and " << k;
  }
}

SheetPlan Plan(const std::vector<JobElbow>& job, const SheetOptions& o) {
  OrRefusal<SheetPlan> made = PlanSheets(job, o);
  if (const Refusal* refused = RefusalOf(made)) ADD_FAILURE() << refused->message;
  return std::get<SheetPlan>(made);
}

struct ChoiceCase {
  const char* name;
  std::vector<JobElbow> job;
  SheetOptions options;
  bool filled;
};

// The plan is never above the shelves nor the strip block; the fill stands
// only where it needs fewer sheets than both, so a strip block at the
// lower bound keeps its plan.
TEST(BlockFill, StandsOnlyOnFewerSheetsAndThePlanIsNeverAboveTheShelves) {
  const ChoiceCase cases[] = {
      {"ten_mixed", MixedJob(10), Sheet(1500, 3000), true},
      {"thirty_mixed", MixedJob(30), Sheet(1500, 3000), true},
      {"small_turned_across", SmallJob(), Sheet(1000, 2000, 6, 5), true},
      {"copies_at_the_bound", {Elbow(530, 800, 3, 90, 5, 4)}, Sheet(1500, 6000), false},
      {"sixteen_copies", {Elbow(530, 800, 3, 90, 5, 16)}, Sheet(1500, 6000), false},
  };
  for (const ChoiceCase& c : cases) {
    const SheetPlan plan = Plan(c.job, c.options);
    const int sheets = static_cast<int>(plan.sheets.size());
    EXPECT_LE(sheets, plan.shelf_sheets) << c.name;
    EXPECT_LE(sheets, plan.strip_sheets) << c.name;
    EXPECT_LE(sheets, plan.fill_sheets) << c.name;
    EXPECT_EQ(plan.filled, c.filled) << c.name;
    if (plan.filled) {
      EXPECT_EQ(sheets, plan.fill_sheets) << c.name;
      EXPECT_LT(sheets, std::min(plan.shelf_sheets, plan.strip_sheets)) << c.name;
      EXPECT_FALSE(plan.shelf || plan.nested) << c.name;
      EXPECT_EQ(PlanSummaryLines(plan).front().find(", раскрой блоками с заполнением") != std::string::npos,
                true)
          << c.name;
    }
  }
}

CutPiece Box(double length, double height) {
  CutPiece cut;
  cut.piece.outline = {{0, 0}, {length, 0}, {length, height}, {0, height}};
  cut.piece.right = length;
  cut.piece.top = height;
  cut.area = length * height;
  return cut;
}

// A piece a hair shorter than the sheet's usable length, not a whole
// number of cells long, still has its place; so does one as long as it.
TEST(BlockFill, PiecesAsLongAsTheUsableSheetGoOnIt) {
  const SheetOptions o = Sheet(1500, 3000);
  const std::vector<CutPiece> pieces = {Box(2979.5, 700), Box(2980, 700), Box(2979.9, 700)};
  const BlockFill fill = FillAcrossElbows(pieces, o, 0, nullptr);
  ASSERT_EQ(fill.sheets, 2);
  for (const NestPlacement& at : fill.placements) {
    ASSERT_TRUE(at.sheet.has_value());
    EXPECT_GE(at.x, o.margin - 1e-9);
  }
}

TEST(BlockFill, SamePlacementsOnEveryRun) {
  const SheetOptions o = Sheet(1500, 3000);
  const std::vector<CutPiece> pieces = Pieces(MixedJob(20), o);
  const BlockFill a = FillAcrossElbows(pieces, o, 0, nullptr);
  const BlockFill b = FillAcrossElbows(pieces, o, 0, nullptr);
  ASSERT_EQ(a.sheets, b.sheets);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const NestPlacement &p = a.placements[i], &q = b.placements[i];
    EXPECT_EQ(std::tie(p.sheet, p.x, p.y, p.rotation), std::tie(q.sheet, q.x, q.y, q.rotation)) << i;
  }
}

}  // namespace
}  // namespace otvod4
