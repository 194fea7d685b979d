#include "layout/pattern_outline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "calc/development_geometry.h"
#include "common/extended.h"

namespace otvod4 {
namespace {

// The mitre curve of the elbow.  s is the position along the strip in
// widths B from its seam end: 0 … 1 over the development, beyond 1 over a
// seam allowance, where the curve goes on as it starts (it is periodic).
struct Curve {
  Extended rsr = 0;
  Extended half_dn = 0;
  Extended t = 0;  // tan(Beta / (2(N − 1)))

  Extended Height(Extended s, bool seam_inside) const {
    const Extended c = std::cos(2 * kPi * s) * half_dn;
    return (seam_inside ? rsr - c : rsr + c) * t;
  }
};

Curve CurveOf(const ElbowParams& params, const Results& results) {
  Curve c;
  c.rsr = params.Rsr;
  c.half_dn = static_cast<Extended>(results.dev.Dn) / 2;
  c.t = HalfTurnTangent(params, results.segments);
  return c;
}

// One edge of a piece, relative to the piece's base: the straight edge on
// the base (sign 0), or the curve set off above (+1) or below (−1) it, the
// joint allowance outside the true curve.
struct Edge {
  int sign = 0;
  bool seam_inside = true;
  Extended allowance = 0;

  Extended True(const Curve& c, Extended s) const { return sign == 0 ? 0 : sign * c.Height(s, seam_inside); }
  Extended Cut(const Curve& c, Extended s) const {
    return sign == 0 ? 0 : sign * (c.Height(s, seam_inside) + allowance);
  }
};

struct PieceEdges {
  Edge lower, upper;
};

// I-1 stands at the top with its straight edge up, I-2 at the bottom with
// its straight edge down, so that in the order of the elbow every mitre
// joint faces its partner.
PieceEdges EdgesOf(const SegmentPlace& segment, int segments, Extended joint) {
  const Edge curve_down{-1, segment.seam_inside, joint};
  const Edge curve_up{+1, segment.seam_inside, joint};
  const Edge straight{0, segment.seam_inside, 0};
  if (segment.place == 1) return {curve_down, straight};
  if (segment.place == segments) return {straight, curve_up};
  return {curve_down, curve_up};
}

// Both edges of a pair and every edge's extremes are a constant plus a
// multiple of cos 2πs, so they are largest and smallest at a multiple of
// one half or at an end: these are the positions to look at.
std::vector<Extended> ExtremePositions(Extended s_end) {
  std::vector<Extended> s;
  for (int k = 0; Extended(k) / 2 < s_end; ++k) s.push_back(Extended(k) / 2);
  s.push_back(s_end);
  return s;
}

constexpr int kMaxDepth = 40;

// Halves [sa, sb] until the chord error bound meets the tolerance.  The
// interval lies inside one marking step, which holds no interior multiple of
// π, so |cos φ| is largest at one of its ends.  Appends the right ends.
void Subdivide(Extended sa, Extended sb, Extended width, Extended curvature, int depth,
               std::vector<Extended>& out) {
  const Extended length = (sb - sa) * width;
  const Extended cos_max = std::max(std::fabs(std::cos(2 * kPi * sa)), std::fabs(std::cos(2 * kPi * sb)));
  // A hair under the tolerance, so that the rounding of the stored vertices
  // cannot push a chord over it.
  const Extended bound = length * length * curvature * cos_max / 8;
  if (bound <= Extended{kFlatteningTolerance} * 0.999L || depth >= kMaxDepth) {
    out.push_back(sb);
    return;
  }
  const Extended sm = (sa + sb) / 2;
  Subdivide(sa, sm, width, curvature, depth + 1, out);
  Subdivide(sm, sb, width, curvature, depth + 1, out);
}

// The positions of the vertices of a curved edge, 0 … s_end, the 13 marking
// positions among them.  Both seam variants differ only in the sign of the
// cosine, so one set serves every edge; over a seam allowance the curve
// repeats itself, and so do the positions.
std::vector<Extended> CurvePositions(const Curve& c, Extended width, Extended s_end) {
  const Extended curvature = 2 * c.t / (2 * c.half_dn);  // |h''| where |cos φ| = 1
  std::vector<Extended> period{0};
  for (int k = 0; k < 12; ++k) Subdivide(Extended(k) / 12, Extended(k + 1) / 12, width, curvature, 0, period);
  period.back() = 1;

  std::vector<Extended> s{0};
  for (int turn = 0; s.back() < s_end; ++turn) {
    for (std::size_t i = 1; i < period.size(); ++i) {
      const Extended next = turn + period[i];
      if (next >= s_end) {
        s.push_back(s_end);
        break;
      }
      s.push_back(next);
    }
  }
  return s;
}

// Where the pieces stand: the base of each, the first at 0, and the lowest
// point of the last.
struct Stack {
  std::vector<PieceEdges> edges;
  std::vector<Extended> bases;
  Extended top = 0;
  Extended bottom = 0;
};

Stack StackOf(const Curve& c, const std::vector<SegmentPlace>& segments, Extended joint, Extended s_end) {
  Stack st;
  const int n = static_cast<int>(segments.size());
  for (const SegmentPlace& segment : segments) st.edges.push_back(EdgesOf(segment, n, joint));
  const std::vector<Extended> at = ExtremePositions(s_end);
  const Extended clearance = kPieceGap * std::sqrt(1 + c.t * c.t);

  Extended base = 0;
  for (std::size_t k = 0; k < st.edges.size(); ++k) {
    if (k > 0) {
      Extended shift = -INFINITY;
      for (Extended s : at)
        shift = std::max(shift, st.edges[k].upper.Cut(c, s) - st.edges[k - 1].lower.Cut(c, s));
      base -= shift + clearance;
    }
    st.bases.push_back(base);
  }
  st.top = -INFINITY;
  st.bottom = INFINITY;
  for (Extended s : at) {
    st.top = std::max(st.top, st.edges.front().upper.Cut(c, s));
    st.bottom = std::min(st.bottom, st.bases.back() + st.edges.back().lower.Cut(c, s));
  }
  return st;
}

Extended StripEnd(const Results& results, const ElbowShape& shape) {
  return 1 + static_cast<Extended>(shape.seam_allowance) / results.dev.B;
}

}  // namespace

double PatternPiecesHeight(const ElbowParams& params, const Results& results, const ElbowShape& shape) {
  const Curve c = CurveOf(params, results);
  const Stack st = StackOf(c, ElbowSegments(shape), shape.joint_allowance, StripEnd(results, shape));
  return static_cast<double>(st.top - st.bottom);
}

std::vector<PatternPiece> BuildPatternPieces(const ElbowParams& params, const Results& results,
                                             const ElbowShape& shape, double left, double bottom) {
  const Curve c = CurveOf(params, results);
  const std::vector<SegmentPlace> segments = ElbowSegments(shape);
  const Extended width = results.dev.B;
  const Extended s_end = StripEnd(results, shape);
  const Stack st = StackOf(c, segments, shape.joint_allowance, s_end);
  const std::vector<Extended> positions = CurvePositions(c, width, s_end);
  const std::vector<Extended> ends{0, s_end};
  // Lifted so that the lowest point stands at `bottom`.
  const Extended lift = bottom - st.bottom;

  std::vector<PatternPiece> pieces;
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const SegmentPlace& segment = segments[k];
    const PieceEdges& e = st.edges[k];
    const Extended base = lift + st.bases[k];
    auto x_at = [&](Extended s) { return static_cast<double>(left + s * width); };
    auto cut_at = [&](const Edge& edge, Extended s) { return static_cast<double>(base + edge.Cut(c, s)); };
    auto true_at = [&](const Edge& edge, Extended s) { return static_cast<double>(base + edge.True(c, s)); };

    PatternPiece piece;
    piece.name = segment.name;
    piece.place = segment.place;
    piece.type_ii = segment.type_ii;
    piece.seam_inside = segment.seam_inside;
    piece.base = static_cast<double>(base);
    piece.seam_end_x = x_at(1);

    const std::vector<Extended>& lower_s = e.lower.sign == 0 ? ends : positions;
    const std::vector<Extended>& upper_s = e.upper.sign == 0 ? ends : positions;
    for (Extended s : lower_s) piece.outline.push_back({x_at(s), cut_at(e.lower, s)});
    for (auto it = upper_s.rbegin(); it != upper_s.rend(); ++it)
      piece.outline.push_back({x_at(*it), cut_at(e.upper, *it)});

    for (int k13 = 0; k13 < kMarkingLineCount; ++k13) {
      const Extended s = Extended(k13) / 12;
      MarkingLine& m = piece.marks[static_cast<std::size_t>(k13)];
      m.number = k13 + 1;
      const int from_middle = std::abs(k13 - 6);
      m.ordinate = segment.seam_inside ? 7 - from_middle : 1 + from_middle;
      m.from = {x_at(s), true_at(e.lower, s)};
      m.to = {x_at(s), true_at(e.upper, s)};
      m.height = results.dev.h[static_cast<std::size_t>(m.ordinate - 1)];
      m.drawn = m.number != 1 && m.number != kMarkingLineCount;
    }

    for (Extended s : lower_s) piece.true_lower.push_back({x_at(s), true_at(e.lower, s)});
    for (Extended s : upper_s) piece.true_upper.push_back({x_at(s), true_at(e.upper, s)});

    if (segment.type_ii) piece.guides.push_back({{x_at(0), piece.base}, {x_at(s_end), piece.base}});
    if (shape.seam_allowance > 0) {
      piece.guides.push_back({{x_at(1), cut_at(e.lower, 1)}, {x_at(1), cut_at(e.upper, 1)}});
    }
    if (shape.joint_allowance > 0) {
      if (e.lower.sign != 0) piece.guides.push_back(piece.true_lower);
      if (e.upper.sign != 0) piece.guides.push_back(piece.true_upper);
    }

    piece.left = piece.right = piece.outline.front().x;
    piece.bottom = piece.top = piece.outline.front().y;
    for (const Point& p : piece.outline) {
      piece.left = std::min(piece.left, p.x);
      piece.right = std::max(piece.right, p.x);
      piece.bottom = std::min(piece.bottom, p.y);
      piece.top = std::max(piece.top, p.y);
    }
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

namespace {

// The marking lines a plate carries, by their number on the whole strip;
// the plate's own ends are cuts, not drawn again.  The rest have number 0.
template <typename X>
void PlateMarks(PatternPiece& piece, const PieceEdges& e, const Curve& c, bool seam_inside,
                const Results& results, int first_step, int steps, X x_at) {
  std::size_t used = 0;
  for (int step = first_step; step <= first_step + steps && used < piece.marks.size(); ++step) {
    const Extended s = Extended(step) / 12;
    MarkingLine& m = piece.marks[used++];
    const int k13 = step % 12;
    m.number = k13 + 1;
    const int from_middle = std::abs(k13 - 6);
    m.ordinate = seam_inside ? 7 - from_middle : 1 + from_middle;
    m.from = {x_at(s), static_cast<double>(e.lower.True(c, s))};
    m.to = {x_at(s), static_cast<double>(e.upper.True(c, s))};
    m.height = results.dev.h[static_cast<std::size_t>(m.ordinate - 1)];
    m.drawn = step != first_step && step != first_step + steps;
  }
  for (std::size_t k = used; k < piece.marks.size(); ++k) {
    piece.marks[k] = MarkingLine{};
    piece.marks[k].drawn = false;
  }
}

void Bounds(PatternPiece& piece) {
  piece.left = piece.right = piece.outline.front().x;
  piece.bottom = piece.top = piece.outline.front().y;
  for (const Point& p : piece.outline) {
    piece.left = std::min(piece.left, p.x);
    piece.right = std::max(piece.right, p.x);
    piece.bottom = std::min(piece.bottom, p.y);
    piece.top = std::max(piece.top, p.y);
  }
}

// The vertex positions of a plate's curved edges over [s_begin, s_end]:
// the curve's own, repeated past the seam end, and both ends.
std::vector<Extended> PlatePositions(const Curve& c, Extended width, Extended s_begin, Extended s_end) {
  const std::vector<Extended> period = CurvePositions(c, width, 1);
  std::vector<Extended> positions{s_begin};
  for (int turn = 0; turn <= static_cast<int>(s_end) + 1; ++turn) {
    for (std::size_t i = 1; i < period.size(); ++i) {
      const Extended s = turn + period[i];
      if (s > s_begin && s < s_end) positions.push_back(s);
    }
  }
  positions.push_back(s_end);
  return positions;
}

}  // namespace

PatternPiece BuildPiecePlate(const ElbowParams& params, const Results& results, const ElbowShape& shape,
                             std::size_t index, int first_step, int steps) {
  const Curve c = CurveOf(params, results);
  const std::vector<SegmentPlace> segments = ElbowSegments(shape);
  const SegmentPlace& segment = segments[index];
  const PieceEdges e = EdgesOf(segment, static_cast<int>(segments.size()), shape.joint_allowance);
  const Extended width = results.dev.B;
  const Extended s_begin = Extended(first_step) / 12;
  const Extended s_true_end = Extended(first_step + steps) / 12;
  const Extended s_end = s_true_end + static_cast<Extended>(shape.seam_allowance) / width;
  const std::vector<Extended> positions = PlatePositions(c, width, s_begin, s_end);
  const std::vector<Extended> ends{s_begin, s_end};

  auto x_at = [&](Extended s) { return static_cast<double>((s - s_begin) * width); };
  auto cut_at = [&](const Edge& edge, Extended s) { return static_cast<double>(edge.Cut(c, s)); };
  auto true_at = [&](const Edge& edge, Extended s) { return static_cast<double>(edge.True(c, s)); };

  PatternPiece piece;
  piece.name = segment.name;
  piece.place = segment.place;
  piece.type_ii = segment.type_ii;
  piece.seam_inside = segment.seam_inside;
  piece.base = 0;
  piece.seam_end_x = x_at(s_true_end);
  const std::vector<Extended>& lower_s = e.lower.sign == 0 ? ends : positions;
  const std::vector<Extended>& upper_s = e.upper.sign == 0 ? ends : positions;
  for (Extended s : lower_s) piece.outline.push_back({x_at(s), cut_at(e.lower, s)});
  for (auto it = upper_s.rbegin(); it != upper_s.rend(); ++it)
    piece.outline.push_back({x_at(*it), cut_at(e.upper, *it)});

  PlateMarks(piece, e, c, segment.seam_inside, results, first_step, steps, x_at);
  for (Extended s : lower_s) piece.true_lower.push_back({x_at(s), true_at(e.lower, s)});
  for (Extended s : upper_s) piece.true_upper.push_back({x_at(s), true_at(e.upper, s)});
  if (segment.type_ii) piece.guides.push_back({{x_at(s_begin), 0}, {x_at(s_end), 0}});
  if (shape.seam_allowance > 0) {
    piece.guides.push_back(
        {{x_at(s_true_end), cut_at(e.lower, s_true_end)}, {x_at(s_true_end), cut_at(e.upper, s_true_end)}});
  }
  if (shape.joint_allowance > 0) {
    if (e.lower.sign != 0) piece.guides.push_back(piece.true_lower);
    if (e.upper.sign != 0) piece.guides.push_back(piece.true_upper);
  }
  Bounds(piece);
  return piece;
}

PieceSize CutPieceSize(const Results& results, const ElbowShape& shape, bool type_ii) {
  const Development& d = results.dev;
  const Extended longest = std::max(d.h[0], d.h[6]);
  const Extended side = longest + shape.joint_allowance;
  return PieceSize{static_cast<double>(Extended{d.B} + shape.seam_allowance),
                   static_cast<double>(TypeIDevelopments(type_ii) * side)};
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
