// A sheet job of several elbows: one thickness a sheet, the piece limit
// counted as the pieces are placed, and the batch rows each piece came from.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "calc/development_geometry.h"
#include "common/figure_text.h"
#include "layout/sheet_job.h"
#include "layout/sheet_plan.h"

namespace otvod4 {
namespace {

constexpr long double kPiL = 3.14159265358979323846264338327950288L;

JobElbow Elbow(double d, double rsr, double s, double beta, int segments, int quantity = 1) {
  JobElbow e;
  e.params = {s, d, rsr, static_cast<double>(beta * kPiL / 180)};
  e.shape.segments = segments;
  e.results = ComputeResults(e.params, segments);
  e.stem = ShortestText(d) + "x" + ShortestText(rsr) + "x" + ShortestText(s) + "x" + ShortestText(beta);
  e.quantity = quantity;
  return e;
}

SheetOptions Sheet(double width, double length, double nest_seconds = 2) {
  SheetOptions o;
  o.sheet = {width, length};
  o.nest_seconds = nest_seconds;
  return o;
}

SheetPlan Plan(const std::vector<JobElbow>& job, const SheetOptions& o) {
  OrRefusal<SheetPlan> made = PlanSheets(job, o);
  if (const Refusal* refused = RefusalOf(made)) ADD_FAILURE() << refused->message;
  return std::get<SheetPlan>(made);
}

struct MixedCase {
  const char* name;
  std::vector<JobElbow> job;
  SheetOptions options;
  std::vector<double> thicknesses;  // of the sheets, in order
};

// The trial's jobs put 3 mm beside 8 mm and 0.5 mm beside four others on
// one sheet.  Each sheet's pieces are of the sheet's own thickness, read
// from their elbows; the sheets come thinnest first, every piece once.
TEST(SheetJob, EverySheetIsOfOneThicknessThinnestFirst) {
  const MixedCase cases[] = {
      {"three_with_eight",
       {Elbow(325, 500, 3, 60, 4), Elbow(219, 300, 8, 90, 4), Elbow(159, 250, 3, 90, 5)},
       Sheet(1500, 6000),
       {3, 8}},
      {"five_thicknesses",
       {Elbow(200, 300, 8, 60, 4), Elbow(150, 250, 0.5, 90, 4, 2), Elbow(120, 200, 2.5, 45, 3),
        Elbow(200, 300, 4, 60, 4), Elbow(180, 270, 5, 90, 4), Elbow(100, 150, 0.5, 90, 4)},
       Sheet(1250, 2500),
       {0.5, 2.5, 4, 5, 8}},
      {"plates_and_several_sheets_of_one",
       {Elbow(1020, 1500, 10, 90, 4), Elbow(530, 800, 3, 90, 5, 6)},
       Sheet(1500, 3000, 0.5),
       {3, 10}},
  };
  for (const MixedCase& c : cases) {
    const SheetPlan plan = Plan(c.job, c.options);
    std::vector<double> thicknesses;
    std::set<std::size_t> seen;
    for (const PlannedSheet& sheet : plan.sheets) {
      if (thicknesses.empty() || thicknesses.back() != sheet.thickness)
        thicknesses.push_back(sheet.thickness);
      for (const PlacedPiece& p : sheet.pieces) {
        EXPECT_EQ(c.job[plan.pieces[p.piece].elbow].params.S, sheet.thickness) << c.name;
        EXPECT_TRUE(seen.insert(p.piece).second) << c.name;
      }
    }
    EXPECT_EQ(thicknesses, c.thicknesses) << c.name;
    EXPECT_EQ(seen.size(), plan.pieces.size()) << c.name;
  }
}

// The summary counts the sheets of each thickness, and every sheet's line
// names its own.
TEST(SheetJob, SummaryGivesTheSheetsOfEachThickness) {
  const SheetPlan mixed = Plan(
      {Elbow(325, 500, 8, 60, 4), Elbow(219, 300, 0.5, 90, 4), Elbow(325, 500, 8, 60, 4)}, Sheet(1500, 2000));
  ASSERT_EQ(mixed.sheets.size(), 2u);
  const std::vector<std::string> lines = PlanSummaryLines(mixed);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "по толщине: 0.5 мм — листов 1, 8 мм — листов 1");
  EXPECT_EQ(lines[2].rfind("лист 1, толщина 0.5 мм: деталей 4, ", 0), 0u) << lines[2];
  EXPECT_EQ(lines[3].rfind("лист 2, толщина 8 мм: деталей 8, ", 0), 0u) << lines[3];

  // One thickness: no line per thickness, the sheets still name theirs.
  const std::vector<std::string> one =
      PlanSummaryLines(Plan({Elbow(325, 500, 3, 60, 4, 2)}, Sheet(1500, 6000)));
  EXPECT_EQ(one[1].rfind("лист 1, толщина 3 мм: деталей 8, ", 0), 0u) << one[1];
  EXPECT_EQ(one.size(), 3u);
}

// 19 200 pieces were once planned on 4 800 sheets: the limit counted the
// segments, not the plates they are cut as.  D = 1020 on 1500 × 3000 is
// rolled from two plates a segment.
TEST(SheetJob, PieceLimitCountsThePlatesAndStraightEndsPlaced) {
  const SheetOptions o = Sheet(1500, 3000);
  JobElbow straight = Elbow(530, 800, 3, 90, 9, 1000);
  straight.shape.tangent_in = straight.shape.tangent_out = 2900;  // each cut apart, wider than the sheet
  const struct {
    const char* name;
    std::vector<JobElbow> job;
    std::vector<std::size_t> per_copy;
  } cases[] = {
      {"plates", {Elbow(1020, 1500, 10, 90, 6, 1000)}, {12}},
      {"plates_of_two_kinds", {Elbow(1020, 1500, 10, 90, 4, 700), Elbow(1020, 1500, 10, 60, 4, 700)}, {8, 8}},
      {"straight_ends_as_plates", {straight}, {13}},  // 9 segments, each end in two plates
  };
  for (const auto& c : cases) {
    std::size_t placed = 0, segments = 0;
    for (std::size_t i = 0; i < c.job.size(); ++i) {
      const OrRefusal<std::size_t> per_copy = PiecesPerCopy(c.job[i], o);
      ASSERT_EQ(RefusalOf(per_copy), nullptr) << c.name;
      EXPECT_EQ(std::get<std::size_t>(per_copy), c.per_copy[i]) << c.name;
      placed += c.per_copy[i] * static_cast<std::size_t>(c.job[i].quantity);
      segments += static_cast<std::size_t>(c.job[i].shape.segments * c.job[i].quantity);
    }
    ASSERT_LE(segments, kMaxJobPieces) << c.name;
    ASSERT_GT(placed, kMaxJobPieces) << c.name;
    const auto made = JobPieces(c.job, o);
    ASSERT_NE(RefusalOf(made), nullptr) << c.name;
    EXPECT_EQ(RefusalOf(made)->message, TooManyPiecesText(placed)) << c.name;
  }
  EXPECT_EQ(TooManyPiecesText(12000), "в задании 12000 деталей, а раскраивается не больше 10000");
  // At the limit the job is still made.
  const auto at_limit = JobPieces({Elbow(1020, 1500, 10, 90, 5, 1000)}, o);
  ASSERT_EQ(RefusalOf(at_limit), nullptr);
  EXPECT_EQ(std::get<std::vector<CutPiece>>(at_limit).size(), kMaxJobPieces);
}

// Two rows of one elbow gave pieces of the same elbow, copy and name: each
// copy now carries its row, and a layer that names the elbow names the row.
TEST(SheetJob, PiecesCarryTheBatchRowTheirCopyCameFrom) {
  JobElbow twice = Elbow(325, 500, 3, 60, 4, 3);
  twice.rows = {{4, 2}, {9, 1}};
  JobElbow other = Elbow(219, 300, 3, 90, 4);
  other.rows = {{5, 1}};
  JobElbow alone = Elbow(325, 500, 3, 60, 4, 3);
  alone.rows = {{2, 3}};

  const struct {
    const char* name;
    std::vector<JobElbow> job;
  } cases[] = {{"two_rows_of_one_elbow", {twice}}, {"with_another", {twice, other}}};
  for (const auto& c : cases) {
    const auto made = JobPieces(c.job, Sheet(1500, 6000));
    ASSERT_EQ(RefusalOf(made), nullptr) << c.name;
    std::set<std::tuple<long, int, std::string>> ids;
    std::set<std::string> layers;
    for (const CutPiece& cut : std::get<std::vector<CutPiece>>(made)) {
      const JobElbow& e = c.job[cut.elbow];
      const long expected_row = e.rows.size() == 1 ? e.rows[0].row : cut.copy <= 2 ? 4 : 9;
      EXPECT_EQ(cut.row, expected_row) << c.name << " " << cut.name << " copy " << cut.copy;
      EXPECT_EQ(cut.layer, e.stem + "-row" + std::to_string(cut.row) + "_" + cut.name) << c.name;
      EXPECT_TRUE(ids.insert({cut.row, cut.copy, e.stem + cut.name}).second) << c.name;
      layers.insert(cut.layer);
    }
    EXPECT_EQ(layers.count("325x500x3x60-row9_II-1"), 1u) << c.name;
  }
  // One row of one elbow: the layers are the single elbow's, as without rows.
  const auto single = JobPieces({alone}, Sheet(1500, 6000));
  ASSERT_EQ(RefusalOf(single), nullptr);
  for (const CutPiece& cut : std::get<std::vector<CutPiece>>(single)) {
    EXPECT_EQ(cut.row, 2);
    EXPECT_EQ(cut.layer, cut.name);
  }
}

}  // namespace
}  // namespace otvod4
