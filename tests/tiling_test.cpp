// The orientation of cut sheets: portrait unless landscape needs fewer
// pages; and the plan on a printer's paper with its unprintable margins.
#include <gtest/gtest.h>

#include "export/tiling.h"

namespace otvod4 {
namespace {

// A4's tile window is 180 × 267 mm portrait and 267 × 180 mm landscape.
PatternLayout SheetOf(double width, double height) {
  PatternLayout layout;
  layout.width = width;
  layout.height = height;
  return layout;
}

TEST(Tiling, TurnsTheSheetOnlyWhenLandscapeNeedsFewerPages) {
  const struct {
    const char* what;
    double width, height;
    bool landscape;
    int rows, columns;
  } cases[] = {
      {"wider than portrait, within landscape: one landscape page", 250, 100, true, 1, 1},
      {"taller than landscape, within portrait: one portrait page", 100, 250, false, 1, 1},
      {"within both: the tie stays portrait", 100, 100, false, 1, 1},
      {"larger than both, fewer landscape pages", 500, 170, true, 1, 2},
      {"larger than both, fewer portrait pages", 170, 500, false, 2, 1},
      {"larger than both, as many either way: portrait", 300, 300, false, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Tiling plan = TileLayout(SheetOf(c.width, c.height), Paper::kA4);
    EXPECT_EQ(plan.landscape, c.landscape);
    EXPECT_EQ(plan.rows, c.rows);
    EXPECT_EQ(plan.columns, c.columns);
    EXPECT_DOUBLE_EQ(plan.page.width, c.landscape ? 297 : 210);
    EXPECT_DOUBLE_EQ(plan.page.height, c.landscape ? 210 : 297);
  }
}

// A printer's paper is planned as the named paper of the same size, except
// that the border widens to what the printer cannot print (scaled up when
// the calibration shrinks the page), so the bars and the window stay on the
// printable area.
TEST(Tiling, OnAPrintersPaperKeepsTheBorderItCannotPrint) {
  const struct {
    const char* what;
    double unprintable;
    Calibration calibration;
    double margin;
  } cases[] = {
      {"a printer that prints near the edge: the usual border", 4.2, {}, kPageMargin},
      {"exactly the usual border", kPageMargin, {}, kPageMargin},
      {"a printer that needs more: its margin", 12.7, {}, 12.7},
      {"a calibration that enlarges keeps the margin", 12.7, {98, 98}, 12.7},
      {"a calibration that shrinks widens it", 12.7, {100, 105}, 12.7 * 105 / 100},
  };
  const PatternLayout layout = SheetOf(500, 170);
  const PaperSize a4 = PaperSizeOf(Paper::kA4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Tiling plan = TileLayout(layout, a4, c.unprintable, kDefaultTileOverlap, c.calibration);
    const Tiling named = TileLayout(layout, Paper::kA4, kDefaultTileOverlap, c.calibration);
    EXPECT_EQ(plan.paper.name, "A4");
    // The paper as laid out, upright or turned, in paper millimetres.
    const double across = plan.page.width * c.calibration.scale_x();
    const double down = plan.page.height * c.calibration.scale_y();
    EXPECT_NEAR(across, plan.landscape ? 297 : 210, 1e-9);
    EXPECT_NEAR(down, plan.landscape ? 210 : 297, 1e-9);
    for (const PageFrame& f : {plan.page, plan.cover}) {
      EXPECT_NEAR(f.margin, c.margin, 1e-9);
      EXPECT_NEAR(f.window.x0, c.margin + kRulerBand, 1e-9);
      EXPECT_NEAR(f.window.y0, c.margin + kRulerBand, 1e-9);
      EXPECT_NEAR(f.window.x1, f.width - c.margin, 1e-9);
      EXPECT_NEAR(f.window.y1, f.height - c.margin, 1e-9);
      EXPECT_NEAR(f.vertical_bar.x0, c.margin + 1, 1e-9);
      EXPECT_NEAR(f.horizontal_bar.y0, c.margin + 3, 1e-9);
      EXPECT_DOUBLE_EQ(f.horizontal_bar.x1, f.window.x1);
      EXPECT_DOUBLE_EQ(f.vertical_bar.y1, f.window.y1);
    }
    if (c.margin == kPageMargin) {
      EXPECT_EQ(plan.landscape, named.landscape);
      EXPECT_EQ(plan.rows, named.rows);
      EXPECT_EQ(plan.columns, named.columns);
      EXPECT_EQ(plan.tiles.size(), named.tiles.size());
    }
  }
}

// Any size the printer offers, not only the named papers: a 100 × 150 mm
// card needs more pages than A4 and is turned when that saves pages.
TEST(Tiling, TilesAnyPaperSize) {
  const PaperSize card{"Custom.100x150mm", "100 × 150 мм", 100, 150};
  const Tiling plan = TileLayout(SheetOf(300, 60), card, 5);
  EXPECT_EQ(plan.paper.text, "100 × 150 мм");
  EXPECT_TRUE(plan.landscape);
  EXPECT_DOUBLE_EQ(plan.page.width, 150);
  EXPECT_DOUBLE_EQ(plan.page.height, 100);
  // Turned, a window 150 − 30 = 120 mm wide and 100 − 30 = 70 mm high:
  // three columns in one row, where upright 70 mm would take five.
  EXPECT_EQ(plan.columns, 3);
  EXPECT_EQ(plan.rows, 1);
}

}  // namespace
}  // namespace otvod4
