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

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>

// The no-fit polygons of a run, by the pair of outlines as they stand
// (turned, moved to their first vertex): a job of copies has few distinct
// shapes, and each is met again with every piece placed after it.
namespace otvod4::nfp_cache {

struct Key {
  ClipperLib::Path fixed;    // less its first vertex
  ClipperLib::Path pattern;  // the moving shape mirrored about its reference vertex
  bool operator==(const Key& other) const {
    const auto same = [](const ClipperLib::Path& a, const ClipperLib::Path& b) {
      return a.size() == b.size() &&
             std::equal(a.begin(), a.end(), b.begin(),
                        [](const auto& p, const auto& q) { return p.X == q.X && p.Y == q.Y; });
    };
    return same(fixed, other.fixed) && same(pattern, other.pattern);
  }
};

struct KeyHash {
  std::size_t operator()(const Key& key) const {
    std::uint64_t h = 1469598103934665603ULL;
    const auto mix = [&h](std::int64_t v) {
      h ^= static_cast<std::uint64_t>(v);
      h *= 1099511628211ULL;
    };
    for (const auto* path : {&key.fixed, &key.pattern}) {
      mix(static_cast<std::int64_t>(path->size()));
      for (const auto& p : *path) {
        mix(p.X);
        mix(p.Y);
      }
    }
    return static_cast<std::size_t>(h);
  }
};

// A job of many distinct outlines meets few pairs twice; past this many
// vertices kept (some 64 MB) new polygons are computed and not kept, which
// changes nothing but the time.
inline constexpr std::size_t kMostPoints = 4'000'000;

struct Cache {
  std::unordered_map<Key, ClipperLib::Path, KeyHash> sums;
  std::size_t points = 0;  // the vertices of the keys and polygons kept
};

// The cache of the run on this thread; none when the run asked for none.
inline thread_local Cache* active = nullptr;
inline std::atomic<long> sums{0};

}  // namespace otvod4::nfp_cache

// The library's own no-fit polygon holds for convex shapes only; the
// pieces are concave (the mitre curves), so it gets one for any two simple
// polygons: the Minkowski sum of the fixed shape with the moving one turned
// about its reference vertex, as its outer boundary.
namespace libnest2d::nfp {

// The outer boundary of the Minkowski sum of `fixed` (moved to its first
// vertex) with `pattern`, closed and clockwise as the library wants it.
inline ClipperLib::Path MinkowskiBoundary(const ClipperLib::Path& fixed, const ClipperLib::Path& pattern) {
  ++otvod4::nfp_cache::sums;
  ClipperLib::Paths sum;
  ClipperLib::MinkowskiSum(pattern, fixed, sum, true);
  ClipperLib::Path boundary;
  double largest = -1;
  for (ClipperLib::Path& path : sum) {
    const double area = std::fabs(ClipperLib::Area(path));
    if (area > largest) {
      largest = area;
      boundary = path;
    }
  }
  if (ClipperLib::Orientation(boundary)) ClipperLib::ReversePath(boundary);
  if (!boundary.empty()) boundary.push_back(boundary.front());
  return boundary;
}

inline NfpResult<PolygonImpl> MinkowskiNfp(const PolygonImpl& fixed, const PolygonImpl& moving) {
  const PointImpl reference = rightmostUpVertex(moving);
  otvod4::nfp_cache::Key key;
  for (const PointImpl& p : moving.Contour) key.pattern.push_back({reference.X - p.X, reference.Y - p.Y});
  // The sum is taken of the fixed shape at its first vertex and moved back,
  // so that a shape met again anywhere on the sheet gives the same polygon
  // to the last unit, from the cache or not.
  const PointImpl origin = fixed.Contour.empty() ? PointImpl{0, 0} : fixed.Contour.front();
  for (const PointImpl& p : fixed.Contour) key.fixed.push_back({p.X - origin.X, p.Y - origin.Y});
  otvod4::nfp_cache::Cache* cache = otvod4::nfp_cache::active;
  PolygonImpl nfp;
  const ClipperLib::Path* kept = nullptr;
  if (cache) {
    const auto found = cache->sums.find(key);
    if (found != cache->sums.end()) kept = &found->second;
  }
  if (kept) {
    nfp.Contour = *kept;
  } else {
    nfp.Contour = MinkowskiBoundary(key.fixed, key.pattern);
    const std::size_t points = key.fixed.size() + key.pattern.size() + nfp.Contour.size();
    if (cache && cache->points + points <= otvod4::nfp_cache::kMostPoints) {
      cache->points += points;
      cache->sums.emplace(std::move(key), nfp.Contour);
    }
  }
  for (PointImpl& p : nfp.Contour) p = {p.X + origin.X, p.Y + origin.Y};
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

// Installs a run's cache for the nesting on this thread, and takes it away
// when the run ends, however it ends.
class ActiveCache {
 public:
  explicit ActiveCache(bool on) {
    if (on) nfp_cache::active = &cache_;
  }
  ~ActiveCache() { nfp_cache::active = nullptr; }
  ActiveCache(const ActiveCache&) = delete;
  ActiveCache& operator=(const ActiveCache&) = delete;

 private:
  nfp_cache::Cache cache_;
};

}  // namespace

long NoFitPolygonCount() { return nfp_cache::sums.load(); }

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
  {
    const ActiveCache cache(control.nfp_cache);
    nest::nest(items, bin, ToUnits(distance), config, nest_control);
  }
  if (result.cancelled) result.cut_short = true;

  for (std::size_t i = 0; i < items.size(); ++i) {
    result.placements[i] = PlacementOf(items[i]);
    if (!result.placements[i].sheet) result.cut_short = true;
  }
  return result;
}

}  // namespace otvod4
