// The files of an elbow cut from pipe: a plotter roll prints the band in
// one piece where it fits; the cutter's DXF files are one set, written
// whole or not at all; the templates through the PDF module are the
// writer's own bytes, and a cancel writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "common/extended.h"
#include "export/pipe_dxf.h"
#include "export/pipe_files.h"
#include "export/pipe_pdf_loader.h"
#include "export/pipe_template_pdf.h"
#include "temp_dir.h"

namespace otvod4 {
namespace {

PipeCutPlan PlanOf(double d, double rsr, double s, int segments, double kerf = 0) {
  ElbowParams params;
  params.D = d;
  params.Rsr = rsr;
  params.S = s;
  params.Beta = StoreDouble(kPi / 2);
  ElbowShape shape;
  shape.segments = segments;
  return std::get<PipeCutPlan>(BuildPipeCut(params, shape, {kerf, 0, 0, 0}));
}

TEST(PipeTemplate, RollPrintsTheBandInOnePieceWhereItFits) {
  const struct {
    const char* what;
    double d, rsr;
    Paper paper;
    bool whole;
  } cases[] = {
      {"π·1020 + 30 on a roll 914 wide: one page down the roll", 1020, 1530, Paper::kRoll914, true},
      {"π·1420 + 30 on a roll 610 wide: one page", 1420, 1420, Paper::kRoll610, true},
      {"π·1700 + 30 is longer than a roll's page: tiled down the roll", 1700, 2550, Paper::kRoll914, false},
      {"π·530 + 30 on A4: tiled", 530, 800, Paper::kA4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PipeBand band = PipeBandOf(PlanOf(c.d, c.rsr, 10, 5));
    EXPECT_DOUBLE_EQ(band.length, band.circumference + kBandOverlap);
    const Tiling tiles = TilePipeBand(band, c.paper);
    EXPECT_EQ(tiles.tiles.size() == 1, c.whole) << tiles.tiles.size() << " pages";
    if (c.whole) {
      EXPECT_GE(tiles.page.window.y1 - tiles.page.window.y0, band.length);
    }
    EXPECT_FALSE(TilingRefusal(tiles));
  }
}

// With a bevel the band's cut line is the bevelled outside line, at the
// divisions and between them.  Against the groove's geometry in the
// section through the axis at φ: the cut leans λ = atan(cos φ·tan α) from
// the radius, and the face leans β further over the wall above the land.
TEST(PipeTemplate, BevelledBandFollowsTheGrooveBetweenDivisions) {
  const struct {
    const char* what;
    double d, rsr, s, bevel, land;
    int segments, divisions;
    double within;  // mm
  } cases[] = {
      {"thick wall, 16 divisions", 273, 400, 16, 30, 2, 6, 16, 0.001},
      {"37.5° on a thin wall, 12 divisions", 530, 800, 8, 37.5, 1.6, 4, 12, 0.001},
      {"a single mitre, 45° cut, 24 divisions", 219, 300, 12, 30, 3, 2, 24, 0.001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ElbowParams params;
    params.D = c.d, params.Rsr = c.rsr, params.S = c.s, params.Beta = StoreDouble(kPi / 2);
    ElbowShape shape;
    shape.segments = c.segments, shape.divisions = c.divisions;
    const PipeCutPlan plan = std::get<PipeCutPlan>(BuildPipeCut(params, shape, {0, 0, c.bevel, c.land}));
    const PipeBand band = PipeBandOf(plan);
    const double alpha = std::numbers::pi / 2 / (2 * (c.segments - 1)),
                 beta = c.bevel * std::numbers::pi / 180;
    double worst = 0;
    for (const Point& p : band.cut) {
      const double phi = 2 * std::numbers::pi * p.x / band.circumference;
      const double lean = std::atan(std::cos(phi) * std::tan(alpha));
      const double mitre = (c.rsr - c.d / 2 * std::cos(phi)) * std::tan(alpha);
      const double groove = mitre - (c.s - c.land) * (std::tan(lean + beta) - std::tan(lean));
      worst = std::max(worst, std::abs(p.y - groove));
    }
    EXPECT_LT(worst, c.within);
    EXPECT_EQ(band.mitre.size(), band.cut.size());
  }
}

// Two elbows of 5 × 596.6 mm on pipes of 3000: a pipe each.
struct TwoPipes {
  PipeCutPlan plan = PlanOf(1020, 1000, 10, 5, 3);
  PipeStockJob job;
  StockPlan stock;
  PipeStockView view;
  TwoPipes() {
    StockElbow elbow{"1020x1000x10x90", plan.outside_diameter, plan.wall, 2, {}, {}, plan.alpha};
    for (const PipeCutPiece& p : plan.pieces) elbow.pieces.push_back({p.name, p.end - p.start});
    job.elbows = {elbow};
    job.kerf = 3;
    job.stock_lengths = {3000};
    stock = std::get<StockPlan>(PlanPipeStock(job));
    view = {&job, &stock, {&plan}};
  }
};

TEST(PipeDxf, FilesOfASaveAreOneSet) {
  const TwoPipes two;
  ASSERT_EQ(two.stock.pipes.size(), 2u);
  const testing::TempDir dir;
  const std::string stem = dir.File("e");
  EXPECT_EQ(PipeDxfFileNames(stem, nullptr), std::vector<std::string>{stem + "-pipe.dxf"});
  EXPECT_EQ(PipeDxfFileNames(stem, &two.view),
            (std::vector<std::string>{stem + "-pipe1.dxf", stem + "-pipe2.dxf"}));

  // The second file cannot be made (a folder stands under its name): the
  // first, complete, is not put in place either, and the old one stays.
  dir.Write("e-pipe1.dxf", "old");
  std::filesystem::create_directory(dir.File("e-pipe2.dxf"));
  const PipeFileSources sources{&two.plan, &two.view};
  const std::vector<WrittenFile> failed = WritePipeFileSet(stem, {.dxf = true}, sources);
  ASSERT_EQ(failed.size(), 2u);
  ASSERT_TRUE(failed[0].error && failed[1].error);
  EXPECT_EQ(failed[1].error->path, stem + "-pipe2.dxf");
  EXPECT_EQ(dir.Read("e-pipe1.dxf"), "old");

  // Written, they replace the old pipes together, and the pipes of an
  // earlier plan of more pipes go; files of other names stay.
  std::filesystem::remove(dir.File("e-pipe2.dxf"));
  for (const char* name : {"e-pipe3.dxf", "e-pipe12.dxf", "e-pipe03.dxf", "e-pipe3.svg", "f-pipe3.dxf"})
    dir.Write(name, "old");
  EXPECT_EQ(StalePipeDxfFiles(stem, &two.view),
            (std::vector<std::string>{stem + "-pipe3.dxf", stem + "-pipe12.dxf"}));
  std::vector<std::string> removed;
  for (const WrittenFile& file : WritePipeFileSet(stem, {.dxf = true}, sources, {}, &removed))
    EXPECT_FALSE(file.error) << file.path;
  EXPECT_EQ(removed, (std::vector<std::string>{stem + "-pipe3.dxf", stem + "-pipe12.dxf"}));
  EXPECT_EQ(dir.Read("e-pipe1.dxf"), StockPipeDxfText(two.view, 0));
  EXPECT_EQ(dir.Read("e-pipe2.dxf"), StockPipeDxfText(two.view, 1));
  for (const char* name : {"e-pipe03.dxf", "e-pipe3.svg", "f-pipe3.dxf"})
    EXPECT_TRUE(std::filesystem::exists(dir.File(name))) << name;
  // One elbow's pipe alone: every stock pipe of before is stale.
  EXPECT_EQ(StalePipeDxfFiles(stem, nullptr),
            (std::vector<std::string>{stem + "-pipe1.dxf", stem + "-pipe2.dxf"}));
}

TEST(PipeTemplate, ModuleWritesTheWritersBytesAndACancelWritesNothing) {
  const TwoPipes two;
  const PipeBand band = PipeBandOf(two.plan);
  const PipeTemplateSource source{&two.plan, &band, "D = 1020  Rsr = 1000  S = 10  Beta = 90", "e",
                                  &two.view};
  const Tiling tiles = TilePipeBand(band, Paper::kRoll914);
  const OrRefusal<std::string> direct = PipeTemplatesPdfBytes(source, tiles);
  ASSERT_FALSE(RefusalOf(direct));
  const OrRefusal<std::string> loaded = PipeTemplatesPdfBytesWithModule(source, tiles);
  ASSERT_FALSE(RefusalOf(loaded)) << RefusalOf(loaded)->message;
  // The same bytes but for the second the file was made at.
  const auto without_date = [](std::string pdf) {
    const std::string key = "/CreationDate (D:";
    const std::size_t at = pdf.find(key);
    if (at != std::string::npos) pdf.erase(at, pdf.find(')', at) - at);
    return pdf;
  };
  EXPECT_EQ(without_date(std::get<std::string>(loaded)), without_date(std::get<std::string>(direct)));

  const testing::TempDir dir;
  std::atomic<bool> cancel{false};
  int pages = 0;
  PdfExtras extras;
  extras.cancel = &cancel;
  extras.progress = [&](int page, int) {
    pages = page;
    cancel = true;
  };
  const std::optional<FileWriteError> failed =
      WritePipeTemplatesPdf(dir.File("e.pdf"), source, tiles, extras);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->reason, kPdfCancelledMessage);
  EXPECT_EQ(pages, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.File("e.pdf")));
}

}  // namespace
}  // namespace otvod4
