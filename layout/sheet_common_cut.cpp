#include "layout/sheet_common_cut.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/figure_text.h"
#include "layout/sheet_plates.h"

namespace otvod4 {
namespace {

// A piece's outline runs along its lower edge from left to right, then
// back along its upper edge: the index where the lower edge ends.
std::size_t LowerEnd(const std::vector<Point>& outline) {
  std::size_t k = 0;
  while (k + 1 < outline.size() && outline[k + 1].x > outline[k].x) ++k;
  return k;
}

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

std::vector<Point> LowerEdge(const std::vector<Point>& outline) {
  return {outline.begin(), outline.begin() + static_cast<std::ptrdiff_t>(LowerEnd(outline) + 1)};
}

std::vector<Point> UpperEdge(const std::vector<Point>& outline) {
  std::vector<Point> upper(outline.begin() + static_cast<std::ptrdiff_t>(LowerEnd(outline) + 1),
                           outline.end());
  std::reverse(upper.begin(), upper.end());
  return upper;
}

// Where `lower`'s (0, 0) stands in `upper`'s frame with its upper edge on
// `upper`'s lower edge: the two curves are one up to a constant, so they
// touch all along.
double TouchingY(const PatternPiece& upper, const PatternPiece& lower) {
  const std::vector<Point> cut = LowerEdge(upper.outline), mate = UpperEdge(lower.outline);
  double y = std::numeric_limits<double>::infinity();
  for (const auto* line : {&cut, &mate})
    for (const Point& v : *line) y = std::min(y, YAt(cut, v.x) - YAt(mate, v.x));
  return y;
}

// Why the joint between `a` and `b` cannot be cut once on the sheet, or
// nothing; `height` is that of the stack down to `b` as it would stand.
const char* ApartReason(const CutPiece& a, const CutPiece& b, double height, const SheetOptions& o) {
  if (a.plate > 0 || b.plate > 0) return "детали режутся частями";
  if (std::fabs(a.piece.right - b.piece.right) >= 1e-6) return "детали разной ширины";
  if (!FitsAsIs(a.piece.right, a.piece.top, o) || !FitsAsIs(b.piece.right, b.piece.top, o))
    return "деталь стоит поперек листа";
  if (height > o.sheet.width - 2 * o.margin + 1e-9) return "вместе шире листа";
  return nullptr;
}

struct ElbowCuts {
  CommonCutPlan plan;
  std::vector<SegmentPlace> segments;
  bool joined(std::size_t joint) const {
    return std::find(plan.joined.begin(), plan.joined.end(), joint) != plan.joined.end();
  }
};

// One copy's pieces [first, end): each pair of neighbouring segments whose
// seams make one cut joins, while the stack fits across the sheet.
void JoinCopy(std::vector<CutPiece>& pieces, std::size_t first, std::size_t end, const ElbowCuts& cuts,
              const std::string& prefix, const SheetOptions& o, SheetCommonCut& common) {
  double stack_top = pieces[first].piece.top;  // the stack's top over its last piece's (0, 0)
  for (std::size_t i = first; i + 1 < end; ++i) {
    CutPiece& a = pieces[i];
    const CutPiece& b = pieces[i + 1];
    const bool joint = !a.straight_end && !b.straight_end && b.piece.place == a.piece.place + 1;
    const std::size_t k = static_cast<std::size_t>(a.piece.place - 1);
    if (!joint || !cuts.joined(k)) {
      stack_top = b.piece.top;
      continue;
    }
    const bool whole = a.plate == 0 && b.plate == 0;
    const double y = whole ? TouchingY(a.piece, b.piece) : 0;
    if (const char* reason = ApartReason(a, b, stack_top - y, o)) {
      const std::string text =
          prefix + cuts.segments[k].name + " и " + cuts.segments[k + 1].name + " (" + reason + ")";
      if (std::find(common.apart.begin(), common.apart.end(), text) == common.apart.end())
        common.apart.push_back(text);
      stack_top = b.piece.top;
      continue;
    }
    a.joins_next = true;
    a.next_y = y;
    stack_top -= y;
    ++common.joints;
    common.saved_length += cuts.plan.curve_length;
  }
}

}  // namespace

SheetCommonCut JoinCommonCuts(const std::vector<JobElbow>& elbows, std::vector<CutPiece>& pieces,
                              const SheetOptions& o) {
  SheetCommonCut common;
  std::vector<ElbowCuts> cuts;
  for (const JobElbow& e : elbows) {
    cuts.push_back({PlanCommonCut(e.params, e.results, e.shape), ElbowSegments(e.shape)});
    common.asked = common.asked || cuts.back().plan.asked;
  }
  if (!common.asked) return common;
  for (std::size_t first = 0; first < pieces.size();) {
    std::size_t end = first + 1;
    while (end < pieces.size() && pieces[end].elbow == pieces[first].elbow &&
           pieces[end].copy == pieces[first].copy)
      ++end;
    const std::size_t e = pieces[first].elbow;
    if (cuts[e].plan.asked) {
      const std::string prefix = elbows.size() > 1 ? elbows[e].stem + ": " : std::string();
      JoinCopy(pieces, first, end, cuts[e], prefix, o, common);
    }
    first = end;
  }
  return common;
}

namespace {

// The unit of the joined pieces [first, last] of `pieces`, whose (0, 0)
// stand at `ys` in the frame of the first: the outline round the stack,
// its box from (0, 0).
CutPiece StackUnit(std::span<const CutPiece> pieces, std::size_t first, const std::vector<double>& ys,
                   std::vector<PlacementUnits::Member>& members) {
  const std::size_t last = first + ys.size() - 1;
  const double bottom = ys.back();
  CutPiece unit = pieces[first];
  unit.labels.clear();
  unit.piece.marks.clear();
  unit.piece.guides.clear();
  unit.piece.true_lower.clear();
  unit.piece.true_upper.clear();
  unit.piece.outline = LowerEdge(pieces[last].piece.outline);
  const std::vector<Point>& top = pieces[first].piece.outline;
  unit.piece.outline.insert(unit.piece.outline.end(),
                            top.begin() + static_cast<std::ptrdiff_t>(LowerEnd(top) + 1), top.end());
  const std::size_t lower_points = LowerEnd(pieces[last].piece.outline) + 1;
  for (std::size_t i = lower_points; i < unit.piece.outline.size(); ++i) unit.piece.outline[i].y -= bottom;
  unit.piece.top = pieces[first].piece.top - bottom;
  unit.piece.bottom = 0;
  unit.area = 0;
  unit.cut_length = 0;
  for (std::size_t m = 0; m < ys.size(); ++m) {
    const CutPiece& p = pieces[first + m];
    unit.piece.right = std::max(unit.piece.right, p.piece.right);
    unit.area += p.area;
    unit.cut_length += p.cut_length;
    members.push_back({first + m, ys[m] - bottom});
  }
  return unit;
}

}  // namespace

PlacementUnits UnitsOf(std::span<const CutPiece> pieces) {
  PlacementUnits u;
  if (std::none_of(pieces.begin(), pieces.end(), [](const CutPiece& p) { return p.joins_next; })) return u;
  for (std::size_t i = 0; i < pieces.size();) {
    std::vector<double> ys{0};
    std::size_t j = i;
    while (pieces[j].joins_next && j + 1 < pieces.size()) {
      ys.push_back(ys.back() + pieces[j].next_y);
      ++j;
    }
    u.members.emplace_back();
    if (j == i) {
      u.units.push_back(pieces[i]);
      u.members.back().push_back({i, 0});
    } else {
      u.units.push_back(StackUnit(pieces, i, ys, u.members.back()));
    }
    i = j + 1;
  }
  return u;
}

std::vector<NestPlacement> PiecePlacements(const PlacementUnits& units, const std::vector<NestPlacement>& at,
                                           std::size_t pieces) {
  if (units.empty()) return at;
  std::vector<NestPlacement> out(pieces);
  for (std::size_t u = 0; u < units.members.size(); ++u) {
    for (const PlacementUnits::Member& m : units.members[u]) {
      NestPlacement& p = out[m.piece];
      p = at[u];
      const Point origin = Placed(at[u], {0, m.y});
      p.x = origin.x;
      p.y = origin.y;
    }
  }
  return out;
}

void AddCommonLines(const std::vector<CutPiece>& pieces, PlannedSheet& sheet) {
  for (const PlacedPiece& placed : sheet.pieces) {
    const CutPiece& cut = pieces[placed.piece];
    if (!cut.joins_next) continue;
    NestPlacement at;
    at.x = placed.x;
    at.y = placed.y;
    at.rotation = placed.rotation;
    CommonLine line{placed.piece, placed.piece + 1, LowerEdge(cut.piece.outline)};
    for (Point& p : line.points) p = Placed(at, p);
    sheet.common_lines.push_back(std::move(line));
  }
}

std::string SheetCommonCutText(const SheetCommonCut& common) {
  std::string text = "общий рез: стыков " + std::to_string(common.joints) + ", длина реза меньше на " +
                     FigureText(common.saved_length) + " мм";
  if (common.apart.empty()) return text;
  text += "; не соединены на листе: ";
  for (std::size_t i = 0; i < common.apart.size(); ++i) text += (i > 0 ? ", " : "") + common.apart[i];
  return text;
}

}  // namespace otvod4
