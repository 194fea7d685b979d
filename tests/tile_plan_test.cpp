// The orientation of cut sheets: portrait unless landscape needs fewer pages.
#include <gtest/gtest.h>

#include "export/tile_plan.h"

namespace otvod4 {
namespace {

// A4's tile window is 180 × 267 mm portrait and 267 × 180 mm landscape.
PatternLayout SheetOf(double width, double height) {
  PatternLayout layout;
  layout.width = width;
  layout.height = height;
  return layout;
}

TEST(TilePlan, TurnsTheSheetOnlyWhenLandscapeNeedsFewerPages) {
  // With A4's 267 × 180 mm landscape window, 500 × 170 takes 2 × 1 pages against 3 × 1 in the 180
  // × 267 portrait window, so it turns; 300 × 300 takes 2 × 2 either way and stays portrait.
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
    // Every case runs in this one test, so each failure is labelled with its case.
    SCOPED_TRACE(c.what);
    const TilePlan plan = PlanTiles(SheetOf(c.width, c.height), Paper::kA4);
    EXPECT_EQ(plan.landscape, c.landscape);
    EXPECT_EQ(plan.rows, c.rows);
    EXPECT_EQ(plan.columns, c.columns);
    // The page is A4's 210 × 297 mm, with its sides swapped when turned.
    EXPECT_DOUBLE_EQ(plan.page.width, c.landscape ? 297 : 210);
    EXPECT_DOUBLE_EQ(plan.page.height, c.landscape ? 210 : 297);
  }
}

}  // namespace
}  // namespace otvod4
