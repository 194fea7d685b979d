#include "layout/nesting.h"

// The nesting library is header-only and configured by these three names.
#define LIBNEST2D_GEOMETRIES_clipper
#define LIBNEST2D_OPTIMIZER_nlopt
#define LIBNEST2D_THREADING_std
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#pragma GCC diagnostic ignored "-Wextra"
#include <libnest2d/libnest2d.hpp>

// The library's own no-fit polygon holds for convex shapes only; the
// pieces are concave (the mitre curves), so it gets one for any two simple
// polygons: the Minkowski sum of the fixed shape with the moving one turned
// about its reference vertex, as its outer boundary.
namespace libnest2d::nfp {

inline NfpResult<PolygonImpl> MinkowskiNfp(const PolygonImpl& fixed, const PolygonImpl& moving) {
  const PointImpl reference = rightmostUpVertex(moving);
  ClipperLib::Path pattern;
  for (const PointImpl& p : moving.Contour) pattern.push_back({reference.X - p.X, reference.Y - p.Y});
  ClipperLib::Paths sum;
  ClipperLib::MinkowskiSum(pattern, fixed.Contour, sum, true);
  PolygonImpl nfp;
  double largest = -1;
  for (ClipperLib::Path& path : sum) {
    const double area = std::fabs(ClipperLib::Area(path));
    if (area > largest) {
      largest = area;
      nfp.Contour = path;
    }
  }
  if (ClipperLib::Orientation(nfp.Contour)) ClipperLib::ReversePath(nfp.Contour);
  if (!nfp.Contour.empty()) nfp.Contour.push_back(nfp.Contour.front());
  // Placed so that the library's own correction moves it by nothing.
  const PointImpl touch = rightmostUpVertex(fixed) - leftmostDownVertex(moving);
  return {nfp, rightmostUpVertex(moving) + touch};
}

template <>
struct MaxNfpLevel<PolygonImpl> {
  static const constexpr NfpLevel value = NfpLevel::BOTH_CONCAVE;
};
template <>
struct NfpImpl<PolygonImpl, NfpLevel::ONE_CONVEX> {
  NfpResult<PolygonImpl> operator()(const PolygonImpl& fixed, const PolygonImpl& moving) {
    return MinkowskiNfp(fixed, moving);
  }
};
template <>
struct NfpImpl<PolygonImpl, NfpLevel::BOTH_CONCAVE> {
  NfpResult<PolygonImpl> operator()(const PolygonImpl& fixed, const PolygonImpl& moving) {
    return MinkowskiNfp(fixed, moving);
  }
};

}  // namespace libnest2d::nfp
#pragma GCC diagnostic pop

#include <time.h>
#include <cmath>

namespace otvod4 {
namespace {

using Coord = ClipperLib::cInt;
// The library's integer units in a millimetre: a micrometre.  Its
// orientation tests multiply two coordinate differences in 64 bits, so a
// 100 m sheet (1e8 units) keeps every product far below the overflow that
// finer units (1e6 a millimetre: 6e9 across a 6 m sheet) ran into.
constexpr double kUnits = 1e3;
// Outlines are nested as coarser polygons that hold them: offset outwards
// by kHull, then thinned with a chord tolerance of kThin < kHull, so that
// every thinned edge stays outside the outline.  The gap is asked for on
// top of that, so the outlines keep at least the gap.
constexpr double kHull = 1.5;  // mm
constexpr double kThin = 1.2;  // mm

Coord ToUnits(double mm) { return static_cast<Coord>(std::llround(mm * kUnits)); }

double SegmentDistance(const ClipperLib::IntPoint& p, const ClipperLib::IntPoint& a,
                       const ClipperLib::IntPoint& b) {
  const double ax = static_cast<double>(a.X), ay = static_cast<double>(a.Y);
  const double dx = static_cast<double>(b.X) - ax, dy = static_cast<double>(b.Y) - ay;
  const double px = static_cast<double>(p.X) - ax, py = static_cast<double>(p.Y) - ay;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? (px * dx + py * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - t * dx, py - t * dy);
}

// Douglas–Peucker over path[from … to], keeping both ends.
void Thin(const ClipperLib::Path& path, std::size_t from, std::size_t to, double tolerance,
          std::vector<bool>& keep) {
  if (to <= from + 1) return;
  double worst = -1;
  std::size_t at = from;
  for (std::size_t i = from + 1; i < to; ++i) {
    const double d = SegmentDistance(path[i], path[from], path[to]);
    if (d > worst) {
      worst = d;
      at = i;
    }
  }
  if (worst <= tolerance) return;
  keep[at] = true;
  Thin(path, from, at, tolerance, keep);
  Thin(path, at, to, tolerance, keep);
}

// The hull of an outline, clockwise and closed as the library wants it.
ClipperLib::Path Hull(const std::vector<Point>& outline) {
  ClipperLib::Path path;
  for (const Point& p : outline) path.push_back({ToUnits(p.x), ToUnits(p.y)});
  ClipperLib::ClipperOffset offset;
  offset.AddPath(path, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
  ClipperLib::Paths grown;
  offset.Execute(grown, kHull * kUnits);
  ClipperLib::Path hull = grown.empty() ? path : grown.front();
  for (const auto& p : grown)
    if (std::fabs(ClipperLib::Area(p)) > std::fabs(ClipperLib::Area(hull))) hull = p;
  // Thin it from its lowest-leftmost vertex round to itself.
  std::size_t start = 0;
  for (std::size_t i = 1; i < hull.size(); ++i)
    if (hull[i].Y < hull[start].Y || (hull[i].Y == hull[start].Y && hull[i].X < hull[start].X)) start = i;
  std::rotate(hull.begin(), hull.begin() + static_cast<std::ptrdiff_t>(start), hull.end());
  hull.push_back(hull.front());
  std::vector<bool> keep(hull.size(), false);
  keep.front() = keep.back() = true;
  Thin(hull, 0, hull.size() - 1, kThin * kUnits, keep);
  ClipperLib::Path thin;
  for (std::size_t i = 0; i < hull.size(); ++i)
    if (keep[i]) thin.push_back(hull[i]);
  if (ClipperLib::Orientation(thin)) ClipperLib::ReversePath(thin);  // clockwise
  return thin;
}

using NestConfig = libnest2d::NestConfig<libnest2d::NfpPlacer, libnest2d::FirstFitSelection>;

NestConfig Config(const libnest2d::Box& bin, bool all_quarter) {
  namespace nest = libnest2d;
  NestConfig config;
  auto& placer = config.placer_config;
  placer.rotations = {0.0, nest::Pi};
  if (all_quarter) placer.rotations = {0.0, nest::Pi / 2, nest::Pi, 3 * nest::Pi / 2};
  placer.alignment = nest::NfpPlacer::Config::Alignment::BOTTOM_LEFT;
  placer.starting_point = nest::NfpPlacer::Config::Alignment::BOTTOM_LEFT;
  placer.parallel = false;  // one thread: the same placement on every machine
  placer.accuracy = 0.65f;
  // Pack towards the sheet's start: the smallest used length first, then
  // the lowest pile, so that the free remnant at the far end is largest;
  // a place outside the bin costs far more than any inside.
  const double bx0 = static_cast<double>(bin.minCorner().X), by0 = static_cast<double>(bin.minCorner().Y);
  const double bx1 = static_cast<double>(bin.maxCorner().X), by1 = static_cast<double>(bin.maxCorner().Y);
  placer.object_function = [=](const nest::Item& item) {
    const auto box = item.boundingBox();
    const double x0 = static_cast<double>(box.minCorner().X), y0 = static_cast<double>(box.minCorner().Y);
    const double x1 = static_cast<double>(box.maxCorner().X), y1 = static_cast<double>(box.maxCorner().Y);
    const double outside =
        std::max(0.0, bx0 - x0) + std::max(0.0, x1 - bx1) + std::max(0.0, by0 - y0) + std::max(0.0, y1 - by1);
    return x1 + 0.05 * y1 + 100 * outside;
  };

  return config;
}

// Processor time of this thread, not the clock on the wall: a busy
// machine slows the run down without cutting it shorter.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::vector<libnest2d::Item> Items(const std::vector<NestShape>& shapes, bool& all_quarter) {
  std::vector<libnest2d::Item> items;
  items.reserve(shapes.size());
  for (const NestShape& shape : shapes) {
    ClipperLib::Polygon polygon;
    polygon.Contour = Hull(shape.outline);
    items.emplace_back(std::move(polygon));
    // In the order given: a job's pieces come elbow by elbow, inlet to
    // outlet, and neighbours nest their common curve.
    items.back().priority(static_cast<int>(shapes.size() - items.size()));
    all_quarter = all_quarter && shape.quarter_turns;
  }
  return items;
}

NestPlacement PlacementOf(const libnest2d::Item& item) {
  NestPlacement p;
  if (item.binId() < 0) return p;
  p.sheet = item.binId();
  p.x = static_cast<double>(item.translation().X) / kUnits;
  p.y = static_cast<double>(item.translation().Y) / kUnits;
  const libnest2d::Radians radians = item.rotation();
  const double angle = static_cast<const libnest2d::Double&>(radians);
  const double turns = angle / (libnest2d::Pi / 2);
  p.rotation = (static_cast<int>(std::lround(turns)) % 4 + 4) % 4 * 90;
  return p;
}

}  // namespace

Point Placed(const NestPlacement& placement, const Point& p) {
  switch (placement.rotation) {
    case 90:
      return {placement.x - p.y, placement.y + p.x};
    case 180:
      return {placement.x - p.x, placement.y - p.y};
    case 270:
      return {placement.x + p.y, placement.y - p.x};
    default:
      return {placement.x + p.x, placement.y + p.y};
  }
}

NestResult NestOnSheets(const std::vector<NestShape>& shapes, double length, double width, double gap,
                        double margin, const NestControl& control) {
  namespace nest = libnest2d;
  NestResult result;
  result.placements.resize(shapes.size());
  if (shapes.empty()) return result;

  // The library keeps half the distance asked for round every item, the
  // bin's edge included: the bin is the sheet less what the margin leaves
  // beyond that half.
  const double distance = gap + 2 * 0.01;  // a hair over, for the integer rounding
  const double inset = std::max(margin - distance / 2, 0.0);
  nest::Box bin({ToUnits(inset), ToUnits(inset)}, {ToUnits(length - inset), ToUnits(width - inset)});

  bool all_quarter = true;
  std::vector<nest::Item> items = Items(shapes, all_quarter);
  const auto config = Config(bin, all_quarter);

  const double start = ThreadSeconds();
  const auto stop = [&] {
    if (control.cancel && control.cancel->load()) {
      result.cancelled = true;
      return true;
    }
    if (ThreadSeconds() - start > control.seconds) {
      result.cut_short = true;
      return true;
    }
    return false;
  };
  const std::size_t total = shapes.size();
  nest::NestControl nest_control(
      [&](unsigned remaining) {
        if (control.progress) control.progress(static_cast<int>(total - remaining));
      },
      stop);
  nest::nest(items, bin, ToUnits(distance), config, nest_control);
  if (result.cancelled) result.cut_short = true;

  for (std::size_t i = 0; i < items.size(); ++i) {
    result.placements[i] = PlacementOf(items[i]);
    if (!result.placements[i].sheet) result.cut_short = true;
  }
  return result;
}

}  // namespace otvod4
