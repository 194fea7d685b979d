#include "layout/strip_block.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "layout/sheet_plates.h"

namespace otvod4 {
namespace {

// y of an open polyline (left to right) at x, by its chords.
double YAt(const std::vector<Point>& line, double x) {
  if (x <= line.front().x) return line.front().y;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Point& a = line[i];
    const Point& b = line[i + 1];
    if (x <= b.x) return b.x == a.x ? std::min(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  }
  return line.back().y;
}

struct Edges {
  std::vector<Point> lower, upper;  // left to right
  double slope = 0;                 // the steepest chord of either
};

// The outline's lower and upper edges: it runs along the lower edge from
// left to right, then back along the upper one.
Edges EdgesOfOutline(const std::vector<Point>& outline) {
  Edges e;
  std::size_t turn = 0;
  for (std::size_t i = 0; i < outline.size(); ++i)
    if (outline[i].x > outline[turn].x || (outline[i].x == outline[turn].x && i == turn + 1)) turn = i;
  // The lower edge ends where x stops growing.
  std::size_t k = 0;
  while (k + 1 < outline.size() && outline[k + 1].x > outline[k].x) ++k;
  e.lower.assign(outline.begin(), outline.begin() + static_cast<std::ptrdiff_t>(k + 1));
  e.upper.assign(outline.begin() + static_cast<std::ptrdiff_t>(k + 1), outline.end());
  std::reverse(e.upper.begin(), e.upper.end());
  for (const auto* line : {&e.lower, &e.upper})
    for (std::size_t i = 0; i + 1 < line->size(); ++i) {
      const double dx = (*line)[i + 1].x - (*line)[i].x;
      if (dx > 0) e.slope = std::max(e.slope, std::fabs(((*line)[i + 1].y - (*line)[i].y) / dx));
    }
  return e;
}

// Whether both edges run left to right over the whole box, as a strip's
// do; a ring sector's (a cone's development) do not, and it keeps the gap
// between the boxes.
bool IsStrip(const Edges& e) {
  const auto rising = [](const std::vector<Point>& line) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
      if (line[i + 1].x < line[i].x) return false;
    return line.size() >= 2;
  };
  return rising(e.lower) && rising(e.upper) && std::fabs(e.lower.front().x - e.upper.front().x) < 1e-6 &&
         std::fabs(e.lower.back().x - e.upper.back().x) < 1e-6;
}

// Where a piece stands under `q`, whose (0, 0) is at height `q_y` in the
// column: the same width nests the curves with the gap, as the one-sheet
// layout does; another width keeps the gap between the boxes.
double Below(const PatternPiece& q, double q_y, const PatternPiece& p, double gap) {
  if (std::fabs(q.right - p.right) >= 1e-6) return q_y - gap - p.top;
  const Edges eq = EdgesOfOutline(q.outline), ep = EdgesOfOutline(p.outline);
  if (!IsStrip(eq) || !IsStrip(ep)) return q_y - gap - p.top;
  const double clearance = gap * std::sqrt(1 + std::pow(std::max(eq.slope, ep.slope), 2));
  double shift = std::numeric_limits<double>::infinity();
  for (const auto* line : {&eq.lower, &ep.upper})
    for (const Point& v : *line) shift = std::min(shift, q_y + YAt(eq.lower, v.x) - YAt(ep.upper, v.x));
  return shift - clearance;
}

}  // namespace

StripResult StripBlock(std::span<const CutPiece> pieces, const SheetOptions& o,
                       const std::atomic<bool>* cancel) {
  const auto stopped = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
  StripResult r;
  r.placements.resize(pieces.size());
  const double x_end = o.sheet.length - o.margin;
  const double y_top = o.sheet.width - o.margin;
  int sheet = 0;
  double column_x = o.margin, column_width = 0;
  bool column_open = false;
  bool has_above = false;  // a piece stands in the column
  std::size_t above = 0;   // the piece last placed in it
  double above_y = 0;
  for (std::size_t i = 0; i < pieces.size() && !stopped(); ++i) {
    const PatternPiece& p = pieces[i].piece;
    const double w = p.right, h = p.top;
    const bool turned = !FitsAsIs(w, h, o);
    const double pw = turned ? h : w, ph = turned ? w : h;
    double y = y_top - ph;
    if (column_open && has_above && !turned) y = Below(pieces[above].piece, above_y, p, o.gap);
    // A piece wider than the open column may not fit before the sheet's end.
    if (!column_open || y < o.margin || turned || column_x + pw > x_end + 1e-9) {
      if (column_open) column_x += column_width + o.gap;
      column_width = 0;
      y = y_top - ph;
      if (column_x + pw > x_end + 1e-9) {
        ++sheet;
        column_x = o.margin;
      }
    }
    column_open = !turned;
    column_width = std::max(column_width, pw);
    NestPlacement& placement = r.placements[i];
    placement.sheet = sheet;
    if (turned) {
      placement.rotation = 90;
      placement.x = column_x + h;
      placement.y = y;
      column_x += pw + o.gap;
      column_width = 0;
      has_above = false;
    } else {
      placement.x = column_x;
      placement.y = y;
      above = i;
      has_above = true;
      above_y = y;
    }
  }
  r.sheets = sheet + 1;
  return r;
}

}  // namespace otvod4
