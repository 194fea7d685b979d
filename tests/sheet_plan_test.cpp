// The sheet plan: plates for pieces wider than the sheet, their stagger,
// the placement's invariants, the report's figures and determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "calc/development_geometry.h"
#include "layout/nesting.h"
#include "layout/sheet_common_cut.h"
#include "layout/sheet_plan.h"
#include "layout/sheet_plates.h"

namespace otvod4 {
namespace {

constexpr long double kPiL = 3.14159265358979323846264338327950288L;

JobElbow Elbow(double d, double rsr, double s, double beta, int segments, int quantity = 1,
               double seam_allowance = 0, double joint_allowance = 0) {
  JobElbow e;
  e.params.D = d;
  e.params.Rsr = rsr;
  e.params.S = s;
  e.params.Beta = static_cast<double>(beta * kPiL / 180);
  e.shape.segments = segments;
  e.shape.seam_allowance = seam_allowance;
  e.shape.joint_allowance = joint_allowance;
  e.results = ComputeResults(e.params, segments);
  e.stem = "e" + std::to_string(static_cast<int>(d));
  e.quantity = quantity;
  return e;
}

SheetOptions Sheet(double width, double length, double gap = 10, double margin = 10) {
  SheetOptions o;
  o.sheet = {width, length};
  o.gap = gap;
  o.margin = margin;
  return o;
}

SheetOptions MaxPlate(SheetOptions o, double max_plate) {
  o.max_plate = max_plate;
  return o;
}

SheetPlan Plan(const std::vector<JobElbow>& job, const SheetOptions& o) {
  OrRefusal<SheetPlan> made = PlanSheets(job, o);
  if (const Refusal* refused = RefusalOf(made)) ADD_FAILURE() << refused->message;
  return std::get<SheetPlan>(made);
}

double PlateWidth(const CutPiece& cut) { return cut.piece.right - cut.piece.left; }

// D = 1020 is developed 3179 mm wide: on a 1500 × 3000 sheet every piece
// is rolled from two plates, each within the sheet less its margins.
TEST(SheetPlates, WidePiecesSplitIntoFewestEqualPlatesThatFit) {
  const JobElbow e = Elbow(1020, 1500, 10, 90, 4, 1, /*seam_allowance=*/5);
  const SheetOptions o = Sheet(1500, 3000);
  const auto made = JobPieces({e}, o);
  ASSERT_EQ(RefusalOf(made), nullptr);
  const auto& pieces = std::get<std::vector<CutPiece>>(made);
  ASSERT_EQ(pieces.size(), 8u);
  const std::vector<std::string> names = {"I-1а", "I-1б", "II-1а", "II-1б", "II-2а", "II-2б", "I-2а", "I-2б"};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const CutPiece& cut = pieces[i];
    EXPECT_EQ(cut.name, names[i]);
    EXPECT_EQ(cut.plates, 2);
    const double w = PlateWidth(cut), h = cut.piece.top - cut.piece.bottom;
    EXPECT_TRUE((w <= 2980 && h <= 1480) || (w <= 1480 && h <= 2980)) << cut.name << " " << w << " × " << h;
  }
  EXPECT_EQ(pieces[0].layer, "I-1a");
  EXPECT_EQ(pieces[1].layer, "I-1b");
  // Two plates of a segment add up to B and one seam allowance each.
  for (std::size_t i = 0; i < pieces.size(); i += 2)
    EXPECT_NEAR(PlateWidth(pieces[i]) + PlateWidth(pieces[i + 1]), e.results.dev.B + 2 * 5, 1e-6);
}

TEST(SheetPlates, MaxPlateAsksForMorePlates) {
  SheetOptions o = Sheet(1500, 6000);
  EXPECT_EQ(PlateCount(3179, 1000, 0, 12, o), std::optional<int>(1));
  o.max_plate = 1200;
  EXPECT_EQ(PlateCount(3179, 1000, 0, 12, o), std::optional<int>(3));  // 1060 each
  o.max_plate = 0;
  EXPECT_EQ(PlateCount(3179, 1000, 0, 12, Sheet(1500, 3000)), std::optional<int>(2));
  EXPECT_EQ(PlateCount(3179, 1600, 0, 12, Sheet(1500, 3000)),
            std::optional<int>(3));  // 1060 × 1600 only turned
  EXPECT_EQ(PlateCount(3179, 3100, 0, 12, Sheet(1500, 3000)), std::nullopt);
}

// The cuts of neighbouring segments never lie on one surface line: every
// plate's first marking step, turned by the segment's seam side to an angle
// round the pipe, differs from those of the segment before.
TEST(SheetPlates, CutsOfNeighbouringSegmentsAreStaggered) {
  for (const SeamPlacement seams :
       {SeamPlacement::kAlternate, SeamPlacement::kInner, SeamPlacement::kOuter}) {
    JobElbow e = Elbow(1420, 2100, 12, 90, 5);
    e.shape.seams = seams;
    const auto made = JobPieces({e}, Sheet(1500, 3000));
    ASSERT_EQ(RefusalOf(made), nullptr);
    const auto& pieces = std::get<std::vector<CutPiece>>(made);
    std::vector<std::set<int>> angles(5);
    for (const CutPiece& cut : pieces) {
      ASSERT_GT(cut.plates, 1);
      angles[static_cast<std::size_t>(cut.piece.place - 1)].insert(cut.first_division);
    }
    for (std::size_t k = 1; k < angles.size(); ++k) {
      for (int a : angles[k])
        EXPECT_EQ(angles[k - 1].count(a), 0u) << SeamPlacementName(seams) << " segment " << k + 1;
    }
  }
}

struct DivisionsCase {
  const char* name;
  JobElbow elbow;
  SheetOptions options;
  std::vector<int> plates;  // of each segment, inlet to outlet
};

JobElbow WithShape(JobElbow e, int divisions, SeamPlacement seams = SeamPlacement::kAlternate,
                   double seam_angle = 0) {
  e.shape.divisions = divisions;
  e.shape.seams = seams;
  e.shape.seam_angle = seam_angle;
  return e;
}

// Plates follow the piece's own divisions: the fewest that fit, as equal as
// the marking lines allow (a count that does not divide the divisions has
// plates one step apart in width), each a whole number of steps wide, and
// turned so that no plate edge of a segment lies on a seam line of the one
// before; where the plates of one segment cannot be turned off the lines
// of its neighbour, it takes more of them.
TEST(SheetPlates, FollowTheDivisionsAndStaggerTheirSeams) {
  const DivisionsCase cases[] = {
      {"d12", WithShape(Elbow(1020, 1500, 10, 90, 4), 12), Sheet(1500, 3000), {2, 2, 2, 2}},
      {"d24_twelve_a_piece",
       WithShape(Elbow(1420, 2000, 10, 60, 4), 24),
       MaxPlate(Sheet(1500, 6000), 400),
       {12, 12, 12, 12}},
      {"d64_not_a_divisor",
       WithShape(Elbow(1020, 1500, 10, 90, 4), 64),
       MaxPlate(Sheet(1500, 3000), 1200),
       {3, 3, 3, 3}},
      {"d92_off_grid",
       WithShape(Elbow(1020, 1500, 10, 90, 4), 92, SeamPlacement::kAngle, 10),
       MaxPlate(Sheet(1500, 3000), 1000),
       {4, 4, 4, 4}},
      // I-1 and I-2 fit plates three steps wide, II-1 … II-3 two; plates
      // three steps apart always meet the even lines of the two-step ones,
      // so the ends take six plates too.
      {"d12_count_raised", WithShape(Elbow(1020, 1500, 10, 90, 5), 12), Sheet(720, 920), {6, 6, 6, 6, 6}},
  };
  for (const DivisionsCase& c : cases) {
    const auto made = JobPieces({c.elbow}, c.options);
    ASSERT_EQ(RefusalOf(made), nullptr) << c.name;
    const int n = ResolvedDivisions(c.elbow.shape, c.elbow.results.dev.B);
    const double step = static_cast<double>(c.elbow.results.dev.B) / n;
    std::vector<std::vector<int>> edges(c.plates.size()), steps(c.plates.size());
    for (const CutPiece& cut : std::get<std::vector<CutPiece>>(made)) {
      const auto k = static_cast<std::size_t>(cut.piece.place - 1);
      ASSERT_EQ(cut.divisions, n) << c.name << " " << cut.name;
      edges[k].push_back(cut.first_division);
      steps[k].push_back(cut.steps);
      EXPECT_NEAR(PlateWidth(cut), cut.steps * step, 1e-6) << c.name << " " << cut.name;
      EXPECT_NEAR(PlateSeamAngle(cut), cut.first_division * 360.0 / n, 1e-9) << c.name << " " << cut.name;
      if (c.options.max_plate > 0) {
        EXPECT_LE(PlateWidth(cut), c.options.max_plate) << c.name << " " << cut.name;
      }
    }
    for (std::size_t k = 0; k < c.plates.size(); ++k) {
      EXPECT_EQ(static_cast<int>(edges[k].size()), c.plates[k]) << c.name << " segment " << k + 1;
      EXPECT_EQ(std::accumulate(steps[k].begin(), steps[k].end(), 0), n) << c.name << " segment " << k + 1;
      const auto [narrowest, widest] = std::minmax_element(steps[k].begin(), steps[k].end());
      EXPECT_LE(*widest - *narrowest, 1) << c.name << " segment " << k + 1;
      if (k == 0) continue;
      for (int edge : edges[k])
        EXPECT_EQ(std::count(edges[k - 1].begin(), edges[k - 1].end(), edge), 0)
            << c.name << " segments " << k << " and " << k + 1 << " meet at division " << edge;
    }
  }
}

// Plates are told apart past the 26 letters: the letters start again
// with a number.
TEST(SheetPlates, NamesStayDistinctPastTheLetters) {
  const std::tuple<int, bool, const char*> cases[] = {
      {1, false, "II-1а"},   {12, false, "II-1м"}, {13, false, "II-1н"}, {26, false, "II-1я"},
      {27, false, "II-1а2"}, {1, true, "II-1a"},   {26, true, "II-1o"},  {53, true, "II-1a3"},
  };
  for (const auto& [plate, latin, name] : cases) EXPECT_EQ(PlateName("II-1", plate, latin), name);
}

TEST(SheetPlates, PlatesCoverTheWholePieceArea) {
  const JobElbow e = Elbow(1020, 1500, 10, 90, 4);
  const auto whole = std::get<std::vector<CutPiece>>(JobPieces({e}, Sheet(3500, 6000)));
  const auto plates = std::get<std::vector<CutPiece>>(JobPieces({e}, Sheet(1500, 3000)));
  ASSERT_EQ(whole.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_NEAR(plates[2 * k].area + plates[2 * k + 1].area, whole[k].area, 1e-3 * whole[k].area)
        << whole[k].name;
}

struct StraightEndCase {
  const char* name;
  double tangent_in, tangent_out;
  double seam_allowance;
  SheetOptions options;
  std::vector<std::string> names;  // of one copy, inlet to outlet
  std::vector<std::string> layers;
};

// A straight end that makes its end segment too long for the sheet even as
// plates is a rectangle of its own, as long as the straight end and as wide
// as the strip (split into plates when wider than the sheet); the segment
// is then cut as without it.  A straight end that fits stays on its piece.
TEST(SheetStraightEnds, TooLongForTheSheetAreCutAsRectanglesOfTheirOwn) {
  const StraightEndCase cases[] = {
      {"kept_on_its_segment", 200, 0, 0, Sheet(1500, 6000), {"I-1", "II-1", "II-2", "II-3", "I-2"}, {}},
      {"inlet_whole",
       5900,
       0,
       0,
       Sheet(2000, 6000),
       {"I-1 патрубок", "I-1", "II-1", "II-2", "II-3", "I-2"},
       {"I-1-patrubok", "I-1", "II-1", "II-2", "II-3", "I-2"}},
      {"outlet_whole_allowance",
       0,
       5900,
       5,
       Sheet(2000, 6000),
       {"I-1", "II-1", "II-2", "II-3", "I-2", "I-2 патрубок"},
       {"I-1", "II-1", "II-2", "II-3", "I-2", "I-2-patrubok"}},
      {"both_as_plates",
       2900,
       2950,
       5,
       Sheet(1500, 3000),
       {"I-1 патрубок а", "I-1 патрубок б", "I-1", "II-1", "II-2", "II-3", "I-2", "I-2 патрубок а",
        "I-2 патрубок б"},
       {"I-1-patrubok-a", "I-1-patrubok-b", "I-1", "II-1", "II-2", "II-3", "I-2", "I-2-patrubok-a",
        "I-2-patrubok-b"}},
  };
  for (const StraightEndCase& c : cases) {
    JobElbow e = Elbow(530, 800, 3, 90, 5, 1, c.seam_allowance);
    e.shape.tangent_in = c.tangent_in;
    e.shape.tangent_out = c.tangent_out;
    const auto made = JobPieces({e}, c.options);
    ASSERT_EQ(RefusalOf(made), nullptr) << c.name;
    const auto& pieces = std::get<std::vector<CutPiece>>(made);
    std::vector<std::string> names, layers;
    for (const CutPiece& cut : pieces) {
      names.push_back(cut.name);
      layers.push_back(cut.layer);
    }
    EXPECT_EQ(names, c.names) << c.name;
    if (!c.layers.empty()) {
      EXPECT_EQ(layers, c.layers) << c.name;
    }

    JobElbow bare = e;
    bare.shape.tangent_in = bare.shape.tangent_out = 0;
    const auto bare_pieces = std::get<std::vector<CutPiece>>(JobPieces({bare}, c.options));
    const double developed = static_cast<double>(e.results.dev.B);
    double straight_width[2] = {0, 0};
    std::vector<int> segment_cuts[2], end_cuts[2];
    for (const CutPiece& cut : pieces) {
      const double w = PlateWidth(cut), h = cut.piece.top - cut.piece.bottom;
      const SheetOptions& o = c.options;
      EXPECT_TRUE((w <= o.sheet.length - 20 && h <= o.sheet.width - 20) ||
                  (w <= o.sheet.width - 20 && h <= o.sheet.length - 20))
          << c.name << " " << cut.name << " " << w << " × " << h;
      const std::size_t end = cut.piece.place == 1 ? 0 : 1;
      const double tangent = cut.piece.place == 1 ? c.tangent_in : cut.piece.place == 5 ? c.tangent_out : 0;
      const int angle = cut.first_division;
      if (cut.straight_end) {
        EXPECT_EQ(cut.piece.outline.size(), 4u) << c.name << " " << cut.name;
        EXPECT_DOUBLE_EQ(h, tangent) << c.name << " " << cut.name;
        EXPECT_NEAR(cut.area, w * h, 1e-6 * cut.area) << c.name << " " << cut.name;
        straight_width[end] += w;
        end_cuts[end].push_back(angle);
        continue;
      }
      if (cut.piece.place == 1 || cut.piece.place == 5) segment_cuts[end].push_back(angle);
      // Every segment cut apart from its straight end is the bare segment.
      const auto same = std::find_if(bare_pieces.begin(), bare_pieces.end(),
                                     [&](const CutPiece& b) { return b.name == cut.name; });
      const bool apart = std::count(names.begin(), names.end(), cut.name + " патрубок") +
                             std::count(names.begin(), names.end(), cut.name + " патрубок а") >
                         0;
      if (apart || tangent == 0) {
        ASSERT_NE(same, bare_pieces.end()) << c.name << " " << cut.name;
        EXPECT_DOUBLE_EQ(h, same->piece.top - same->piece.bottom) << c.name << " " << cut.name;
      } else if (same != bare_pieces.end()) {
        EXPECT_NEAR(h, same->piece.top - same->piece.bottom + tangent, 1e-6) << c.name << " " << cut.name;
      }
    }
    for (std::size_t end = 0; end < 2; ++end) {
      if (end_cuts[end].empty()) continue;
      // The plates of a straight end add up to B and one seam allowance
      // each, and their seams stand off those of their segment.
      EXPECT_NEAR(straight_width[end],
                  developed + static_cast<double>(end_cuts[end].size()) * c.seam_allowance, 1e-6)
          << c.name;
      if (end_cuts[end].size() > 1) {
        for (int a : end_cuts[end])
          EXPECT_EQ(std::count(segment_cuts[end].begin(), segment_cuts[end].end(), a), 0) << c.name;
      }
    }
  }
}

struct RefusedCase {
  const char* name;
  JobElbow elbow;
  SheetOptions options;
  const char* message;
};

TEST(SheetPlanRefusals, SayWhichPieceAndWhatItNeeds) {
  const RefusedCase cases[] = {
      {"too_narrow", Elbow(530, 800, 3, 90, 5), Sheet(300, 400),
       "деталь II-1 (1656 × 423 мм) не помещается на лист 300 × 400 даже по частям: нужен лист "
       "шириной не "
       "меньше 443.09 мм"},
      {"straight_end_too_long",
       [] {
         JobElbow e = Elbow(530, 800, 3, 90, 5);
         e.shape.tangent_in = 7000;
         return e;
       }(),
       Sheet(1500, 6000),
       "деталь I-1 патрубок (1656 × 7000 мм) не помещается на лист 1500 × 6000 даже по частям: нужен лист "
       "шириной не меньше 7020 мм"},
      {"too_many", Elbow(100, 150, 1, 90, 12, 1000), Sheet(1500, 6000),
       "в задании 12000 деталей, а раскраивается не больше 10000"},
      // Too short for a plate one step wide along it and for the piece's
      // height across it, but wide enough: the length it needs.
      {"too_short", Elbow(530, 800, 3, 90, 5), Sheet(300, 150),
       "деталь I-1 (1656 × 212 мм) не помещается на лист 300 × 150 даже по частям: нужен лист длиной не "
       "меньше 157.97 мм"},
      // Too small either way: both sizes.
      {"too_small_both_ways", Elbow(530, 800, 3, 90, 5), Sheet(150, 150),
       "деталь I-1 (1656 × 212 мм) не помещается на лист 150 × 150 даже по частям: нужен лист не меньше "
       "157.97 × 231.55 мм"},
      // The sheet is wide enough; a plate one marking step wide is not
      // allowed by the largest plate width.
      {"max_plate_below_one_step", Elbow(1420, 2000, 12, 60, 4), MaxPlate(Sheet(1500, 3000), 300),
       "деталь I-1 (4423 × 477 мм) не делится на части не шире 300 мм: самая узкая часть по линиям разметки "
       "(12 "
       "делений) шириной 368.62 мм"},
      // Plates one step wide take every marking line: the neighbours' seams
      // would meet whatever the turn.
      {"seams_cannot_be_staggered", Elbow(1020, 1500, 10, 90, 4), MaxPlate(Sheet(1500, 3000), 300),
       "продольные швы деталей II-2 и I-2 не разнести по линиям разметки: на 12 делений их части займут одни "
       "линии; нужно больше делений или части шире"},
  };
  for (const RefusedCase& c : cases) {
    const auto made = PlanSheets({c.elbow}, c.options);
    ASSERT_NE(RefusalOf(made), nullptr) << c.name;
    EXPECT_EQ(RefusalOf(made)->message, c.message) << c.name;
  }
}

struct PlanCase {
  const char* name;
  std::vector<JobElbow> job;
  SheetOptions options;
};

// Every piece once, inside the sheet less its margin, the areas adding up
// to the utilisation reported; the polygons' clearances are checked by the
// file check with an independent library.
TEST(SheetPlanInvariants, PiecesOnceInsideTheMarginAndFiguresAddUp) {
  const PlanCase cases[] = {
      {"small", {Elbow(100, 150, 1, 90, 4, 10)}, Sheet(1000, 2000)},
      {"large_plates", {Elbow(1020, 1500, 10, 90, 4)}, Sheet(1500, 3000, 15, 20)},
      {"twelve", {Elbow(219, 300, 3, 90, 12, 3, 5, 3)}, Sheet(1250, 2500, 6, 10)},
      {"two_elbows", {Elbow(530, 800, 3, 90, 5, 2), Elbow(325, 500, 3, 60, 4, 3)}, Sheet(1500, 6000)},
      // A piece wider than the last column's first ran past the sheet's end.
      {"wider_piece_in_the_last_column",
       {Elbow(325, 500, 4, 60, 4, 2), Elbow(219, 300, 4, 90, 4), Elbow(159, 250, 4, 90, 4, 2),
        Elbow(219, 300, 4, 90, 4), Elbow(133, 200, 4, 45, 3), Elbow(273, 400, 4, 60, 4),
        Elbow(168, 250, 4, 90, 5)},
       Sheet(1250, 2500)},
      {"straight_ends",
       {[] {
         JobElbow e = Elbow(530, 800, 3, 90, 5, 2, 5);
         e.shape.tangent_in = 2900;
         e.shape.tangent_out = 300;
         return e;
       }()},
       Sheet(1500, 3000)},
      // II-1 is 423.1 mm across: it fits 440 mm less one margin, not two.
      {"narrow_sheet", {Elbow(530, 800, 3, 90, 5)}, Sheet(440, 6000)},
  };
  for (const PlanCase& c : cases) {
    const SheetPlan plan = Plan(c.job, c.options);
    std::size_t placed = 0;
    double area = 0, cut = 0;
    std::set<std::size_t> seen;
    for (const PlannedSheet& s : plan.sheets) {
      double sheet_area = 0;
      for (const PlacedPiece& p : s.pieces) {
        EXPECT_TRUE(seen.insert(p.piece).second) << c.name;
        const double m = c.options.margin - 1e-6;
        EXPECT_GE(p.shape.left, m) << c.name;
        EXPECT_GE(p.shape.bottom, m) << c.name;
        EXPECT_LE(p.shape.right, s.size.length - m) << c.name;
        EXPECT_LE(p.shape.top, s.size.width - m) << c.name;
        EXPECT_NEAR(std::fabs(EnclosedArea(p.shape.outline)), plan.pieces[p.piece].area,
                    1e-6 * plan.pieces[p.piece].area);
        sheet_area += plan.pieces[p.piece].area;
        ++placed;
      }
      EXPECT_NEAR(s.utilisation, sheet_area / (s.size.width * s.size.length), 1e-12) << c.name;
      area += sheet_area;
    }
    for (const CutPiece& p : plan.pieces) cut += p.cut_length;
    EXPECT_EQ(placed, plan.pieces.size()) << c.name;
    EXPECT_NEAR(
        plan.utilisation,
        area / (static_cast<double>(plan.sheets.size()) * c.options.sheet.width * c.options.sheet.length),
        1e-12);
    EXPECT_NEAR(plan.cut_length, cut, 1e-6);
    EXPECT_LE(plan.sheets.size(), static_cast<std::size_t>(plan.strip_sheets)) << c.name;
  }
}

TEST(SheetPlanInvariants, SamePlanOnEveryRun) {
  const std::vector<JobElbow> job = {Elbow(530, 800, 3, 90, 5, 4)};
  const SheetPlan a = Plan(job, Sheet(1500, 6000));
  const SheetPlan b = Plan(job, Sheet(1500, 6000));
  ASSERT_EQ(a.sheets.size(), b.sheets.size());
  for (std::size_t s = 0; s < a.sheets.size(); ++s) {
    ASSERT_EQ(a.sheets[s].pieces.size(), b.sheets[s].pieces.size());
    for (std::size_t i = 0; i < a.sheets[s].pieces.size(); ++i) {
      EXPECT_EQ(a.sheets[s].pieces[i].x, b.sheets[s].pieces[i].x);
      EXPECT_EQ(a.sheets[s].pieces[i].y, b.sheets[s].pieces[i].y);
      EXPECT_EQ(a.sheets[s].pieces[i].rotation, b.sheets[s].pieces[i].rotation);
    }
  }
}

// The free length beyond the last piece, from the placed outlines.
double FarEndRemnant(const PlannedSheet& sheet) {
  double end = 0;
  for (const PlacedPiece& p : sheet.pieces)
    for (const Point& q : p.shape.outline) end = std::max(end, q.x);
  return sheet.size.length - end;
}

// With no time to nest, the strip block stands and the plan says it was
// cut short; with time, nesting that needs as many sheets wins only by a
// longer remnant on the last sheet.
TEST(SheetPlanChoice, TimeLimitKeepsTheStripBlockAndATieGoesToTheLongerRemnant) {
  const std::vector<JobElbow> job = {Elbow(426, 600, 4, 90, 6, 2)};
  SheetOptions no_time = Sheet(1500, 6000);
  no_time.nest_seconds = 0;
  const SheetPlan strip = Plan(job, no_time);
  EXPECT_TRUE(strip.cut_short);
  EXPECT_FALSE(strip.nested);
  // Time enough to finish even in a sanitizer's build.
  SheetOptions time = Sheet(1500, 6000);
  time.nest_seconds = 120;
  const SheetPlan nested = Plan(job, time);
  EXPECT_FALSE(nested.cut_short);
  ASSERT_EQ(nested.sheets.size(), strip.sheets.size());
  EXPECT_TRUE(nested.nested);
  EXPECT_GT(nested.remnant, strip.remnant + 1);
  for (const SheetPlan* plan : {&strip, &nested}) {
    for (const PlannedSheet& s : plan->sheets) EXPECT_NEAR(s.remnant, FarEndRemnant(s), 1e-6);
    EXPECT_EQ(plan->remnant, plan->sheets.back().remnant);
  }
}

// A shape the sheet cannot take is left without a sheet, and the run says
// it was cut short, so that the plan keeps the strip block instead of
// putting the shape on no sheet; the shapes that fit stand on the first.
TEST(Nesting, AShapeNoSheetTakesHasNoSheetAndCutsTheRunShort) {
  auto square = [](double side) { return NestShape{{{0, 0}, {side, 0}, {side, side}, {0, side}}, false}; };
  const NestControl control;
  const NestResult all = NestOnSheets({square(100), square(200)}, 2000, 1000, 10, 10, control);
  EXPECT_FALSE(all.cut_short);
  ASSERT_EQ(all.placements.size(), 2u);
  for (const NestPlacement& p : all.placements) EXPECT_EQ(p.sheet, 0);

  const NestResult one_out =
      NestOnSheets({square(100), square(1500), square(200)}, 2000, 1000, 10, 10, control);
  EXPECT_TRUE(one_out.cut_short);
  EXPECT_FALSE(one_out.cancelled);
  ASSERT_EQ(one_out.placements.size(), 3u);
  EXPECT_EQ(one_out.placements[0].sheet, 0);
  EXPECT_EQ(one_out.placements[1].sheet, std::nullopt);
  EXPECT_EQ(one_out.placements[2].sheet, 0);
}

// A cancelled run is a cancellation, not a refusal, with the sentence the
// user has always read.  The cancel is heeded from the first stage on: a
// job whose second elbow the sheet cannot take ends cancelled before its
// pieces are made, and only an uncancelled run reports that refusal.
TEST(SheetPlanInvariants, CancelledRunEndsAsACancellationAtTheFirstStage) {
  const std::vector<JobElbow> fits = {Elbow(530, 800, 3, 90, 5, 4)};
  const std::vector<JobElbow> second_too_big = {Elbow(530, 800, 3, 90, 5, 1),
                                                Elbow(1420, 3000, 10, 90, 3, 1)};
  for (const std::vector<JobElbow>* job : {&fits, &second_too_big}) {
    std::atomic<bool> cancel{true};
    PlanControl control;
    control.cancel = &cancel;
    const auto made = PlanSheets(*job, Sheet(700, 1200), control);
    ASSERT_NE(RefusalOf(made), nullptr);
    EXPECT_EQ(RefusalOf(made)->message, "раскрой отменен");
    EXPECT_EQ(RefusalOf(made)->kind, RefusalKind::kCancelled);
    EXPECT_EQ(*RefusalOf(made), PlanCancelled());
  }
  const auto refused = PlanSheets(second_too_big, Sheet(700, 1200));
  ASSERT_NE(RefusalOf(refused), nullptr);
  EXPECT_EQ(RefusalOf(refused)->kind, RefusalKind::kRefused);
  EXPECT_NE(RefusalOf(refused)->message.find("не помещается"), std::string::npos)
      << RefusalOf(refused)->message;
}

struct ParseCase {
  const char* text;
  SheetSize size;
  const char* refusal;
};

TEST(SheetSizeText, ReadsWidthByLengthAndRefusesTheRest) {
  const ParseCase cases[] = {
      {"1500x6000", {1500, 6000}, nullptr},
      {" 1250 X 2500 ", {1250, 2500}, nullptr},
      {"1500х3000", {1500, 3000}, nullptr},  // Cyrillic х
      {"1500", {}, "размер листа «1500» не читается: нужно ШИРИНАxДЛИНА в мм, например 1500x6000"},
      {"axb", {}, "размер листа «axb» не читается: нужно ШИРИНАxДЛИНА в мм, например 1500x6000"},
      {"0x6000", {}, "размер листа «0x6000»: ширина и длина должны быть больше 0 и не больше 100 м"},
      {"-1500x6000", {}, "размер листа «-1500x6000»: ширина и длина должны быть больше 0 и не больше 100 м"},
      {"1500x100001",
       {},
       "размер листа «1500x100001»: ширина и длина должны быть больше 0 и не больше 100 м"},
  };
  for (const ParseCase& c : cases) {
    const auto parsed = ParseSheetSize(c.text);
    if (c.refusal) {
      ASSERT_NE(RefusalOf(parsed), nullptr) << c.text;
      EXPECT_EQ(RefusalOf(parsed)->message, c.refusal);
    } else {
      ASSERT_EQ(RefusalOf(parsed), nullptr) << c.text;
      EXPECT_EQ(std::get<SheetSize>(parsed), c.size) << c.text;
    }
  }
  EXPECT_EQ(std::get<int>(ParseQuantity("1000")), 1000);
  for (const char* bad : {"0", "1001", "2.5", "x", "-3"})
    EXPECT_EQ(RefusalOf(ParseQuantity(bad))->message, "число отводов должно быть целым от 1 до 1000") << bad;
  EXPECT_EQ(RefusalOf(ParseSheetLength("0", "зазор между деталями", false))->message,
            "зазор между деталями должен быть больше 0 и не больше 100 м");
  EXPECT_EQ(RefusalOf(ParseSheetLength("6 мм", "зазор между деталями", false))->message,
            "зазор между деталями: «6 мм» не число");
}

// Common cuts on the sheet: the joints cut once, and those the sheet keeps
// apart named with why; the shared cuts drawn once, on the sheet of both
// their pieces.
struct CommonCase {
  const char* name;
  JobElbow elbow;
  SheetOptions sheet;
  int joints;         // -1: some, fewer than the seams allow
  const char* apart;  // in every joint left apart; null: none left apart
};

TEST(SheetCommonCut, JoinsWhatTheSheetTakesAndNamesTheRest) {
  const CommonCase cases[] = {
      {"five segments", Elbow(530, 800, 3, 90, 5, 2), Sheet(1500, 6000), 8, nullptr},
      {"stack wider than the sheet", Elbow(530, 800, 3, 90, 5), Sheet(900, 6000), -1, "(вместе шире листа)"},
      {"plates", Elbow(1020, 1500, 10, 90, 4), Sheet(1500, 3000), 0, "(детали режутся частями)"},
  };
  for (const CommonCase& c : cases) {
    SCOPED_TRACE(c.name);
    JobElbow e = c.elbow;
    e.shape.common_cut = true;
    const SheetPlan plan = Plan({e}, c.sheet);
    const CommonCutPlan seams = PlanCommonCut(e.params, e.results, e.shape);
    const int allowed = static_cast<int>(seams.joined.size()) * e.quantity;
    EXPECT_TRUE(plan.common.asked);
    EXPECT_EQ(plan.common.joints, c.joints >= 0 ? c.joints : std::clamp(plan.common.joints, 1, allowed - 1));
    EXPECT_LT(plan.common.joints, allowed + 1);
    EXPECT_NEAR(plan.common.saved_length, plan.common.joints * seams.curve_length, 1e-6);
    EXPECT_EQ(plan.common.apart.empty(), c.apart == nullptr);
    for (const std::string& text : plan.common.apart)
      EXPECT_NE(text.find(c.apart), std::string::npos) << text;
    std::size_t lines = 0;
    for (const PlannedSheet& sheet : plan.sheets) {
      for (const CommonLine& line : sheet.common_lines) {
        const auto on = [&](std::size_t piece) {
          return std::any_of(sheet.pieces.begin(), sheet.pieces.end(),
                             [&](const PlacedPiece& p) { return p.piece == piece; });
        };
        EXPECT_TRUE(on(line.upper) && on(line.lower));
        EXPECT_EQ(line.lower, line.upper + 1);
      }
      lines += sheet.common_lines.size();
    }
    EXPECT_EQ(static_cast<int>(lines), plan.common.joints);
    const std::vector<std::string> summary = PlanSummaryLines(plan);
    EXPECT_NE(std::find(summary.begin(), summary.end(), SheetCommonCutText(plan.common)), summary.end());
  }
  // Without common cuts nothing of them shows.
  const SheetPlan plain = Plan({Elbow(530, 800, 3, 90, 5, 2)}, Sheet(1500, 6000));
  EXPECT_FALSE(plain.common.asked);
  for (const PlannedSheet& sheet : plain.sheets) EXPECT_TRUE(sheet.common_lines.empty());
  for (const std::string& line : PlanSummaryLines(plain))
    EXPECT_EQ(line.find("общий рез"), std::string::npos);
}

}  // namespace
}  // namespace otvod4
