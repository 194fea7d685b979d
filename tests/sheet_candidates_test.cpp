// The sheet plan's candidates and yardsticks: the no-fit polygon cache of
// the nesting, the lower bounds, the shelf packing of the pieces' boxes,
// the choice among them and the utilisation with the remnant as stock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "calc/development_geometry.h"
#include "layout/nesting.h"
#include "layout/sheet_bounds.h"
#include "layout/sheet_plan.h"
#include "layout/sheet_plates.h"
#include "layout/shelf_packing.h"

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

SheetOptions Sheet(double width, double length, double nest_seconds = kDefaultNestSeconds) {
  SheetOptions o;
  o.sheet = {width, length};
  o.nest_seconds = nest_seconds;
  return o;
}

std::vector<CutPiece> Pieces(const std::vector<JobElbow>& job, const SheetOptions& o) {
  OrRefusal<std::vector<CutPiece>> made = JobPieces(job, o);
  if (const Refusal* refused = RefusalOf(made)) ADD_FAILURE() << refused->message;
  return std::get<std::vector<CutPiece>>(made);
}

SheetPlan Plan(const std::vector<JobElbow>& job, const SheetOptions& o) {
  OrRefusal<SheetPlan> made = PlanSheets(job, o);
  if (const Refusal* refused = RefusalOf(made)) ADD_FAILURE() << refused->message;
  return std::get<SheetPlan>(made);
}

// Ten elbows D 200 … 1020 of one thickness: pieces of many lengths, some
// rolled from two plates on 1500 × 3000.
std::vector<JobElbow> MixedJob() {
  std::vector<JobElbow> job;
  for (int i = 0; i < 10; ++i) {
    const double d = 200 + std::round(820 * std::fmod(i * 0.6180339887498949, 1.0));
    const double beta[] = {30, 45, 60, 90};
    job.push_back(Elbow(d, std::round(1.5 * d), 3, beta[i % 4], 3 + i % 3));
  }
  return job;
}

struct NestCase {
  const char* name;
  std::vector<JobElbow> job;
  SheetOptions options;
};

// The cache hands back each pair's polygon as computed, so a run with it
// places every shape where a run without it does, to the last bit; and it
// computes each pair of distinct outlines, each standing at each of its
// turns, once at most, where the run without it computes one for every
// shape against every shape placed before it, at every turn.
TEST(NoFitPolygonCache, SamePlacementsWithEachPairOfOutlinesAndTurnsComputedOnce) {
  const NestCase cases[] = {
      {"two_copies_quarter_turns", {Elbow(426, 600, 4, 90, 6, 2)}, Sheet(1500, 6000)},
      {"six_small_copies", {Elbow(100, 150, 1, 90, 4, 6)}, Sheet(1000, 2000)},
  };
  for (const NestCase& c : cases) {
    std::vector<NestShape> shapes;
    for (const CutPiece& cut : Pieces(c.job, c.options))
      shapes.push_back({cut.piece.outline, FitsTurned(cut.piece.right, cut.piece.top, c.options)});
    std::set<std::vector<std::pair<double, double>>> outlines;
    bool quarter = true;
    for (const NestShape& s : shapes) {
      std::vector<std::pair<double, double>> points;
      for (const Point& p : s.outline) points.emplace_back(p.x, p.y);
      outlines.insert(points);
      quarter = quarter && s.quarter_turns;
    }
    const long standings = static_cast<long>(outlines.size()) * (quarter ? 4 : 2);
    NestControl control;
    control.seconds = 3600;
    control.nfp_cache = false;
    long before = NoFitPolygonCount();
    const NestResult plain = NestOnSheets(shapes, c.options.sheet.length, c.options.sheet.width,
                                          c.options.gap, c.options.margin, control);
    const long plain_sums = NoFitPolygonCount() - before;
    control.nfp_cache = true;
    before = NoFitPolygonCount();
    const NestResult cached = NestOnSheets(shapes, c.options.sheet.length, c.options.sheet.width,
                                           c.options.gap, c.options.margin, control);
    const long cached_sums = NoFitPolygonCount() - before;
    ASSERT_FALSE(plain.cut_short) << c.name;
    ASSERT_FALSE(cached.cut_short) << c.name;
    ASSERT_EQ(plain.placements.size(), cached.placements.size()) << c.name;
    for (std::size_t i = 0; i < plain.placements.size(); ++i) {
      const NestPlacement &a = plain.placements[i], &b = cached.placements[i];
      EXPECT_EQ(std::tie(a.sheet, a.x, a.y, a.rotation), std::tie(b.sheet, b.x, b.y, b.rotation))
          << c.name << " shape " << i;
    }
    EXPECT_LE(cached_sums, standings * standings) << c.name;
    EXPECT_LT(3 * cached_sums, plain_sums) << c.name;
  }
}

CutPiece Box(double length, double height, double area) {
  CutPiece cut;
  cut.piece.outline = {{0, 0}, {length, 0}, {length, height}, {0, height}};
  cut.piece.right = length;
  cut.piece.top = height;
  cut.area = area;
  return cut;
}

struct BoundCase {
  const char* name;
  std::vector<CutPiece> pieces;
  SheetOptions options;
  int area, columns;
};

// Worked by hand, on sheets whose usable part is the sheet less 10 mm all
// round, with 10 mm between columns.
TEST(SheetBounds, AreaOverTheUsableSheetAndLongPiecesInColumns) {
  const BoundCase cases[] = {
      {"none", {}, Sheet(1500, 6000), 0, 0},
      // 10 × 200 000 over 980 × 1980 = 1 940 400 mm²: 1.03 sheets; every
      // piece turns across the sheet, so no columns.
      {"area_only", std::vector<CutPiece>(10, Box(500, 400, 2e5)), Sheet(1000, 2000), 2, 0},
      // 1600 mm pieces cannot turn across 1480: a column holds 1600 × 1480
      // = 2 368 000 mm² of them, 30 × 480 000 need 6.08, so 7 columns, and
      // 5990 / 1610 gives 3 a sheet: 3 sheets; by area 14.4e6 / 8 850 400:
      // 1.63, so 2.
      {"columns_of_one_length", std::vector<CutPiece>(30, Box(1600, 300, 4.8e5)), Sheet(1500, 6000), 2, 3},
      // Two full columns of 1600 (3 a sheet) and two of 2000 (2 a sheet)
      // need a sheet each alone, but 2 × 1610 + 2 × 2010 = 7240 mm of the
      // sheet's 5990 together: 2.
      {"columns_of_two_lengths",
       {Box(1600, 1480, 1600 * 1480), Box(1600, 1480, 1600 * 1480), Box(2000, 1480, 2000 * 1480),
        Box(2000, 1480, 2000 * 1480)},
       Sheet(1500, 6000),
       2,
       2},
  };
  for (const BoundCase& c : cases) {
    const SheetBounds b = LowerBounds(c.pieces, c.options);
    EXPECT_EQ(b.area, c.area) << c.name;
    EXPECT_EQ(b.columns, c.columns) << c.name;
    EXPECT_EQ(b.sheets(), std::max(c.area, c.columns)) << c.name;
  }
}

// The boxes of the shelves, each turned as its placement says: on a sheet,
// inside its margin, apart by the gap along or across the sheet.
TEST(ShelfPacking, EveryBoxOnceInsideTheMarginAndTheGapApart) {
  const NestCase cases[] = {
      {"mixed_with_plates", MixedJob(), Sheet(1500, 3000)},
      {"copies_turned_across", {Elbow(219, 300, 3, 90, 12, 3)}, Sheet(1250, 2500)},
      {"narrow_sheet", {Elbow(530, 800, 3, 90, 5)}, Sheet(440, 6000)},
  };
  for (const NestCase& c : cases) {
    const std::vector<CutPiece> pieces = Pieces(c.job, c.options);
    const ShelfPacking packing = ShelfPack(pieces, c.options, nullptr);
    struct Stood {
      int sheet;
      double x0, y0, x1, y1;
    };
    std::vector<Stood> boxes;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const NestPlacement& at = packing.placements[i];
      ASSERT_TRUE(at.sheet.has_value()) << c.name;
      ASSERT_LT(*at.sheet, packing.sheets) << c.name;
      const Point a = Placed(at, {0, 0}), b = Placed(at, {pieces[i].piece.right, pieces[i].piece.top});
      boxes.push_back(
          {*at.sheet, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
      const Stood& p = boxes.back();
      const double m = c.options.margin - 1e-9;
      EXPECT_TRUE(p.x0 >= m && p.y0 >= m && p.x1 <= c.options.sheet.length - m &&
                  p.y1 <= c.options.sheet.width - m)
          << c.name << " piece " << i;
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t k = i + 1; k < boxes.size(); ++k) {
        const Stood &p = boxes[i], &q = boxes[k];
        if (p.sheet != q.sheet) continue;
        const double g = c.options.gap - 1e-9;
        EXPECT_TRUE(q.x0 - p.x1 >= g || p.x0 - q.x1 >= g || q.y0 - p.y1 >= g || p.y0 - q.y1 >= g)
            << c.name << " pieces " << i << " and " << k;
      }
  }
}

struct ChoiceCase {
  const char* name;
  std::vector<JobElbow> job;
  SheetOptions options;
};

// Never more sheets than the shelves or the strip block, never fewer than
// the lower bound; the utilisation with the remnant as stock leaves out
// the free end of each thickness's last sheet.  The shelves need fewer
// sheets than the strip block for the mixed job.
TEST(SheetPlanChoice, NeverAboveTheShelvesNorBelowTheBound) {
  const ChoiceCase cases[] = {
      {"mixed_with_plates", MixedJob(), Sheet(1500, 3000, 0.001)},
      {"copies_at_the_bound", {Elbow(530, 800, 3, 90, 5, 4)}, Sheet(1500, 6000)},
      {"two_thicknesses", {Elbow(325, 500, 3, 60, 4, 3), Elbow(219, 300, 8, 90, 4, 2)}, Sheet(1250, 2500)},
  };
  for (const ChoiceCase& c : cases) {
    const SheetPlan plan = Plan(c.job, c.options);
    const int sheets = static_cast<int>(plan.sheets.size());
    EXPECT_LE(sheets, plan.shelf_sheets) << c.name;
    EXPECT_LE(sheets, plan.strip_sheets) << c.name;
    EXPECT_GE(sheets, plan.sheets_lower_bound) << c.name;
    double area = 0, stock = 0;
    for (std::size_t i = 0; i < plan.sheets.size(); ++i) {
      const PlannedSheet& s = plan.sheets[i];
      for (const PlacedPiece& p : s.pieces) area += plan.pieces[p.piece].area;
      const bool last = i + 1 == plan.sheets.size() || plan.sheets[i + 1].thickness != s.thickness;
      stock += s.size.width * (last ? s.size.length - s.remnant : s.size.length);
    }
    EXPECT_NEAR(plan.utilisation_remnant_as_stock, area / stock, 1e-12) << c.name;
    EXPECT_GE(plan.utilisation_remnant_as_stock, plan.utilisation) << c.name;
  }
  const SheetPlan mixed = Plan(MixedJob(), Sheet(1500, 3000, 0.001));
  EXPECT_LT(mixed.shelf_sheets, mixed.strip_sheets);
}

// Where the strip block already meets the bound, only its last sheet's
// pieces are nested: every sheet before it stands as the strip block put
// it, however much time the nesting has.
TEST(SheetPlanChoice, AStripBlockAtTheBoundKeepsAllButItsLastSheet) {
  const std::vector<JobElbow> job = {Elbow(530, 800, 3, 90, 5, 4)};
  const SheetPlan strip = Plan(job, Sheet(1500, 6000, 0.0001));
  const SheetPlan plan = Plan(job, Sheet(1500, 6000, 3600));
  ASSERT_EQ(static_cast<int>(strip.sheets.size()), strip.sheets_lower_bound);
  ASSERT_EQ(plan.sheets.size(), strip.sheets.size());
  EXPECT_FALSE(plan.cut_short);
  for (std::size_t s = 0; s + 1 < plan.sheets.size(); ++s) {
    ASSERT_EQ(plan.sheets[s].pieces.size(), strip.sheets[s].pieces.size());
    for (std::size_t i = 0; i < plan.sheets[s].pieces.size(); ++i) {
      const PlacedPiece &a = plan.sheets[s].pieces[i], &b = strip.sheets[s].pieces[i];
      EXPECT_EQ(std::tie(a.piece, a.x, a.y, a.rotation), std::tie(b.piece, b.x, b.y, b.rotation));
    }
  }
}

}  // namespace
}  // namespace otvod4
