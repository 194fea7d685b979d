/*
 * Three independent functions on Point data: a crossing count for inside-ness, a clip of the
 * segment's parameter range against the box's four sides, and a shoelace sum taken in Extended and
 * halved at the end.
 */
#include "layout/plane_geometry.h"

#include <algorithm>

#include "common/extended.h"

namespace otvod4 {

bool InsidePolygon(const Point& p, const std::vector<Point>& polygon) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point& a = polygon[i];
    const Point& b = polygon[j];
    // The edge counts when it straddles p's height and crosses it right of p; straddling means b.y
    // ≠ a.y, so the division is defined.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

bool SegmentMeetsBox(const Point& a, const Point& b, const Box& r) {
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - r.x0, r.x1 - a.x, a.y - r.y0, r.y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to this side meets the box only when it lies on the box's side of it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  return true;
}

double EnclosedArea(const std::vector<Point>& outline) {
  Extended twice = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Point& a = outline[i];
    const Point& b = outline[(i + 1) % outline.size()];
    twice += static_cast<Extended>(a.x) * b.y - static_cast<Extended>(b.x) * a.y;
  }
  return static_cast<double>(twice / 2);
}

}  // namespace otvod4
