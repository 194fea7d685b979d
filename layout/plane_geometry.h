#pragma once
// Points, boxes and the two tests that the layout's writers and checks put
// to them: whether a point lies inside a closed outline, whether a segment
// enters a box, and the area an outline encloses.
#include <vector>

namespace otvod4 {

struct Point {
  double x = 0;
  double y = 0;
};

// An axis-parallel rectangle, x0 ≤ x1 and y0 ≤ y1.
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Even-odd rule: a point on the outline may fall either way.
bool InsidePolygon(const Point& p, const std::vector<Point>& polygon);

// Whether segment ab meets the box, its edges included (Liang–Barsky
// clipping).
bool SegmentMeetsBox(const Point& a, const Point& b, const Box& box);

// Signed area enclosed by a closed outline (shoelace), positive when it runs
// counter-clockwise.  mm².
double EnclosedArea(const std::vector<Point>& outline);

}  // namespace otvod4
