#pragma once
// True-shape nesting of outlines on stock sheets of one size, behind one
// small interface so that the nesting library stays in nesting.cpp.
//
// Every shape may turn by 0° and 180°; by 90° and 270° too when
// `quarter_turns` allows it.  A placement turns the shape about its own
// origin, then moves it by (x, y): a point p of the shape lands at
// R(rotation) × p + (x, y).  No two shapes come closer than `gap`, and none
// closer than `margin` to the sheet's edge.
//
// The result depends on nothing but the inputs: one thread, no random
// numbers.  The time limit and the cancel flag only cut a run short; a run
// cut short says so, and the shapes it did not place are left out.
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "layout/plane_geometry.h"

namespace otvod4 {

struct NestShape {
  std::vector<Point> outline;  // closed, counter-clockwise, the first vertex not repeated
  bool quarter_turns = false;  // may stand at 90° and 270°
};

struct NestPlacement {
  std::optional<int> sheet;  // the sheet it stands on, 0 …; none when the run left it out
  double x = 0, y = 0;
  int rotation = 0;  // degrees counter-clockwise: 0, 90, 180, 270
};

struct NestControl {
  double seconds = 2;                         // at most this long
  const std::atomic<bool>* cancel = nullptr;  // set from another thread to stop
  std::function<void(int placed)> progress;   // shapes placed so far
  // Keep each no-fit polygon of the run by its pair of outlines and turns
  // and take it again when the pair meets again; the placement is the same
  // either way, to the last unit.
  bool nfp_cache = true;
};

struct NestResult {
  std::vector<NestPlacement> placements;  // one a shape, in the order given
  bool cut_short = false;                 // time or cancel stopped the run, or a shape has no sheet
  bool cancelled = false;
};

// `length` along x, `width` along y, mm.
NestResult NestOnSheets(const std::vector<NestShape>& shapes, double length, double width, double gap,
                        double margin, const NestControl& control);

// How many no-fit polygons (Minkowski sums of two outlines) this process
// has computed: what lets a test and a benchmark show the cache at work.
long NoFitPolygonCount();

// A point of a shape placed so: R(rotation) × p + (x, y).
Point Placed(const NestPlacement& placement, const Point& p);

}  // namespace otvod4
