#include "layout/pattern_outline.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "calc/development_geometry.h"
#include "common/extended.h"
#include "layout/common_cut.h"
#include "layout/mitre_curve.h"
#include "layout/root_gap.h"

namespace otvod4 {
namespace {

std::atomic<long> piece_builds{0};

using mitre::Curve;
using mitre::CurveOf;
using mitre::Divisions;
using mitre::Edge;
using mitre::EdgesOf;
using mitre::FittingMarks;
using mitre::PieceEdges;
using mitre::QuarterPositions;
using mitre::StripEnd;

// Both edges of a pair and every edge's extremes are a constant plus a
// multiple of cos φ (the seams of neighbours are half a turn apart or
// together), so they are largest and smallest where φ is a multiple of π or
// at an end: these are the positions to look at.  With the first seam at θ,
// φ = 2πs + θ is a multiple of π at s = (180° − θ mod 180°)/360° + k/2.
std::vector<Extended> ExtremePositions(Extended s_end, double first_seam) {
  const double turned = std::fmod(first_seam, 180);
  const Extended first = turned == 0 ? 0 : (180 - static_cast<Extended>(turned)) / 360;
  std::vector<Extended> s;
  if (first > 0) s.push_back(0);
  for (int k = 0; first + Extended(k) / 2 < s_end; ++k) s.push_back(first + Extended(k) / 2);
  s.push_back(s_end);
  return s;
}

constexpr int kMaxDepth = 40;

// Halves [sa, sb] until the chord error bound meets the tolerance.  The
// interval lies inside one marking step, which holds no interior multiple of
// π, so |cos φ| is largest at one of its ends.  Appends the right ends.
void Subdivide(Extended sa, Extended sb, Extended width, Extended curvature, double seam_angle, int depth,
               std::vector<Extended>& out) {
  const Extended length = (sb - sa) * width;
  const Extended cos_max =
      std::max(std::fabs(Curve::Cosine(sa, seam_angle)), std::fabs(Curve::Cosine(sb, seam_angle)));
  // A hair under the tolerance, so that the rounding of the stored vertices
  // cannot push a chord over it.
  const Extended bound = length * length * curvature * cos_max / 8;
  if (bound <= Extended{kFlatteningTolerance} * 0.999L || depth >= kMaxDepth) {
    out.push_back(sb);
    return;
  }
  const Extended sm = (sa + sb) / 2;
  Subdivide(sa, sm, width, curvature, seam_angle, depth + 1, out);
  Subdivide(sm, sb, width, curvature, seam_angle, depth + 1, out);
}

// The positions of the vertices of a curved edge, 0 … s_end, the marking
// positions among them.  The seams of all pieces lie at θ or half a turn
// from it, which moves the divisions by N/2 and only turns the sign of the
// cosine, so one set serves every edge; over a seam allowance the curve
// repeats itself, and so do the positions.
std::vector<Extended> CurvePositions(const Curve& c, Extended width, Extended s_end, const Divisions& d,
                                     double seam_angle) {
  const Extended curvature = 2 * c.t / (2 * c.half_dn);  // |h''| where |cos φ| = 1
  std::vector<Extended> stops{0};
  for (const auto& line : d.Lines())
    if (line.first > 0) stops.push_back(line.first);
  if (stops.back() < 1) stops.push_back(1);
  std::vector<Extended> period{0};
  for (std::size_t k = 0; k + 1 < stops.size(); ++k)
    Subdivide(stops[k], stops[k + 1], width, curvature, seam_angle, 0, period);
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

Stack StackOf(const Curve& c, const std::vector<SegmentPlace>& segments, const ElbowShape& shape,
              Extended s_end) {
  Stack st;
  const int n = static_cast<int>(segments.size());
  for (const SegmentPlace& segment : segments) st.edges.push_back(EdgesOf(segment, n, shape));
  const std::vector<Extended> at = ExtremePositions(s_end, segments.front().seam_angle);
  const Extended clearance = kPieceGap * std::sqrt(1 + c.t * c.t);

  Extended base = 0;
  for (std::size_t k = 0; k < st.edges.size(); ++k) {
    if (k > 0) {
      Extended shift = -INFINITY;
      for (Extended s : at)
        shift = std::max(shift, st.edges[k].upper.Cut(c, s) - st.edges[k - 1].lower.Cut(c, s));
      // A common cut lays the two edges of the joint on each other.
      const bool common = shape.common_cut && SharesMitreCut(segments[k - 1], segments[k]);
      base -= shift + (common ? 0 : clearance);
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

}  // namespace

double PatternPiecesHeight(const ElbowParams& params, const Results& results, const ElbowShape& shape) {
  const Curve c = CurveOf(params, results, shape);
  const Stack st = StackOf(c, ElbowSegments(shape), shape, StripEnd(results, shape));
  return static_cast<double>(st.top - st.bottom);
}

namespace {

// Where one piece stands: its x from the strip position, its edges' y.
struct Frame {
  const Curve& c;
  Extended left = 0;
  Extended width = 0;
  Extended base = 0;

  double X(Extended s) const { return static_cast<double>(left + s * width); }
  double Cut(const Edge& edge, Extended s) const { return static_cast<double>(base + edge.Cut(c, s)); }
  double True(const Edge& edge, Extended s) const { return static_cast<double>(base + edge.True(c, s)); }
};

// An edge's vertices left to right, V-notches cut in at `notches`.
std::vector<Point> EdgePoints(const Frame& f, const Edge& edge, const std::vector<Extended>& at,
                              const std::vector<Extended>& notches) {
  std::vector<Point> points;
  const Extended half = kNotchHalfWidth / f.width;
  std::size_t q = 0;
  const bool notch = edge.sign != 0;
  for (Extended s : at) {
    for (; notch && q < notches.size() && notches[q] + half < s; ++q) {
      const Extended sq = notches[q];
      points.push_back({f.X(sq - half), f.Cut(edge, sq - half)});
      points.push_back({f.X(sq), f.Cut(edge, sq) - edge.sign * kNotchDepth});
      points.push_back({f.X(sq + half), f.Cut(edge, sq + half)});
    }
    if (notch && q < notches.size() && s >= notches[q] - half) continue;
    points.push_back({f.X(s), f.Cut(edge, s)});
  }
  return points;
}

void AddMarkingLines(PatternPiece& piece, const Frame& f, const PieceEdges& e,
                     const std::vector<std::pair<Extended, int>>& lines, int n,
                     const std::vector<double>& ordinates) {
  for (std::size_t j = 0; j < lines.size(); ++j) {
    const auto& [s, division] = lines[j];
    MarkingLine m;
    m.number = static_cast<int>(j) + 1;
    m.division = division;
    m.ordinate = std::min(division, n - division) + 1;
    m.from = {f.X(s), f.True(e.lower, s)};
    m.to = {f.X(s), f.True(e.upper, s)};
    m.height = ordinates[static_cast<std::size_t>(m.ordinate - 1)];
    m.drawn = s > 0 && s < 1;
    piece.marks.push_back(m);
  }
}

void AddMatchTicks(PatternPiece& piece, const Frame& f, const PieceEdges& e,
                   const std::vector<Extended>& quarters);

void AddGuides(PatternPiece& piece, const Frame& f, const PieceEdges& e, const ElbowShape& shape,
               Extended s_end, const std::vector<Extended>& quarters) {
  if (piece.type_ii) piece.guides.push_back({{f.X(0), piece.base}, {f.X(s_end), piece.base}});
  if (shape.seam_allowance > 0) {
    piece.guides.push_back({{f.X(1), f.Cut(e.lower, 1)}, {f.X(1), f.Cut(e.upper, 1)}});
  }
  if (shape.joint_allowance > 0) {
    if (e.lower.sign != 0) piece.guides.push_back(piece.true_lower);
    if (e.upper.sign != 0) piece.guides.push_back(piece.true_upper);
  }
  // The square end of the bend, where a straight end begins.
  if ((e.lower.sign == 0 && e.lower.offset != 0) || (e.upper.sign == 0 && e.upper.offset != 0)) {
    piece.guides.push_back({{f.X(0), piece.base}, {f.X(s_end), piece.base}});
  }
  if (shape.marks == MatchMarks::kTicks) AddMatchTicks(piece, f, e, quarters);
}

// A T at every quarter position of the curved edges: from the cut inwards
// along the marking line, and a bar across it, so that the mark stands out
// from the line it lies on.
void AddMatchTicks(PatternPiece& piece, const Frame& f, const PieceEdges& e,
                   const std::vector<Extended>& quarters) {
  for (const Edge* edge : {&e.lower, &e.upper}) {
    if (edge->sign == 0) continue;
    for (Extended s : quarters) {
      const double x = f.X(s);
      const double inner = f.True(*edge, s) - edge->sign * kMatchMarkLength;
      piece.guides.push_back({{x, f.Cut(*edge, s)}, {x, inner}});
      piece.guides.push_back({{x - kMatchMarkHalfBar, inner}, {x + kMatchMarkHalfBar, inner}});
    }
  }
}

// A piece with its segment's name, place and seam; no outline yet.
PatternPiece PieceOf(const SegmentPlace& segment) {
  PatternPiece piece;
  piece.name = segment.name;
  piece.place = segment.place;
  piece.type_ii = segment.type_ii;
  piece.seam_inside = segment.seam_inside;
  piece.seam_angle = segment.seam_angle;
  return piece;
}

void SetBounds(PatternPiece& piece) {
  piece.left = piece.right = piece.outline.front().x;
  piece.bottom = piece.top = piece.outline.front().y;
  for (const Point& p : piece.outline) {
    piece.left = std::min(piece.left, p.x);
    piece.right = std::max(piece.right, p.x);
    piece.bottom = std::min(piece.bottom, p.y);
    piece.top = std::max(piece.top, p.y);
  }
}

}  // namespace

long PieceBuildCount() { return piece_builds.load(); }

std::vector<PatternPiece> BuildPatternPieces(const ElbowParams& params, const Results& results,
                                             const ElbowShape& shape, double left, double bottom) {
  ++piece_builds;
  const Curve c = CurveOf(params, results, shape);
  const std::vector<SegmentPlace> segments = ElbowSegments(shape);
  const Extended width = results.dev.B;
  const Extended s_end = StripEnd(results, shape);
  const Stack st = StackOf(c, segments, shape, s_end);
  const int n = ResolvedDivisions(shape, results.dev.B);
  const std::vector<double> ordinates = MarkingOrdinates(params, results, n, shape.root_gap);
  const std::vector<Extended> positions =
      CurvePositions(c, width, s_end, Divisions(n, segments.front().seam_angle), segments.front().seam_angle);
  std::vector<double> angles;
  for (const SegmentPlace& segment : segments) angles.push_back(segment.seam_angle);
  const mitre::CosineTable cosines(positions, angles);
  Curve tabled = c;
  tabled.table = &cosines;
  const std::vector<Extended> ends{0, s_end};
  // Lifted so that the lowest point stands at `bottom`.
  const Extended lift = bottom - st.bottom;
  const double step = StoreDouble(static_cast<Extended>(results.dev.B) / n);

  std::vector<PatternPiece> pieces;
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const SegmentPlace& segment = segments[k];
    const PieceEdges& e = st.edges[k];
    const Frame f{tabled, left, width, lift + st.bases[k]};

    PatternPiece piece = PieceOf(segment);
    piece.base = static_cast<double>(f.base);
    piece.seam_end_x = f.X(1);
    piece.step = step;

    const auto lines = Divisions(n, segment.seam_angle).Lines();
    const Extended half = kNotchHalfWidth / width;
    const std::vector<Extended> quarters = FittingMarks(c, e, QuarterPositions(lines, n, shape.marks),
                                                        shape.marks, half, s_end, piece.marks_left_out);
    const std::vector<Extended> notches =
        shape.marks == MatchMarks::kNotches ? quarters : std::vector<Extended>{};

    const std::vector<Extended>& lower_s = e.lower.sign == 0 ? ends : positions;
    const std::vector<Extended>& upper_s = e.upper.sign == 0 ? ends : positions;
    piece.outline = EdgePoints(f, e.lower, lower_s, notches);
    const std::vector<Point> upper = EdgePoints(f, e.upper, upper_s, notches);
    piece.outline.insert(piece.outline.end(), upper.rbegin(), upper.rend());

    AddMarkingLines(piece, f, e, lines, n, ordinates);
    for (Extended s : lower_s) piece.true_lower.push_back({f.X(s), f.True(e.lower, s)});
    for (Extended s : upper_s) piece.true_upper.push_back({f.X(s), f.True(e.upper, s)});
    AddGuides(piece, f, e, shape, s_end, quarters);
    SetBounds(piece);
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

namespace {

// Where a plate lies on its piece's strip: from the marking line at
// division `first` over `steps` steps.  Line j from the seam end (0 … N on a
// seam on a division, 1 … N otherwise) stands at s = (j − f)/N; a plate
// that passes the seam end goes on to s > 1, where the curve repeats.
struct PlateSpan {
  const Divisions& d;
  int line = 0;  // j of the plate's first edge
  int steps = 0;

  PlateSpan(const Divisions& divisions, int first, int steps_across) : d(divisions), steps(steps_across) {
    const int past = ((first - d.first) % d.n + d.n) % d.n;
    line = d.aligned ? past : (past + d.n - 1) % d.n + 1;
  }
  Extended At(int i) const { return (Extended(line + i) - d.f) / d.n; }
  int Division(int i) const { return (d.first + line + i) % d.n; }
  int Number(int i) const { return (d.aligned ? line + i : line + i - 1) % d.n + 1; }
};

// The marking lines a plate carries, numbered as on the whole strip; the
// plate's own ends are cuts, not drawn again.
void PlateMarks(PatternPiece& piece, const Frame& f, const PieceEdges& e, const PlateSpan& span,
                const std::vector<double>& ordinates) {
  for (int i = 0; i <= span.steps; ++i) {
    const Extended s = span.At(i);
    MarkingLine m;
    m.number = span.Number(i);
    m.division = span.Division(i);
    m.ordinate = std::min(m.division, span.d.n - m.division) + 1;
    m.from = {f.X(s), f.True(e.lower, s)};
    m.to = {f.X(s), f.True(e.upper, s)};
    m.height = ordinates[static_cast<std::size_t>(m.ordinate - 1)];
    m.drawn = i != 0 && i != span.steps;
    piece.marks.push_back(m);
  }
}

// The quarter divisions strictly inside a plate: its match marks, as on the
// whole strip.  On the plate's ends the seam itself lines the pieces up.
std::vector<Extended> PlateQuarters(const PlateSpan& span, MatchMarks marks) {
  std::vector<Extended> quarters;
  if (marks == MatchMarks::kNone) return quarters;
  for (int i = 1; i < span.steps; ++i)
    if (span.Division(i) % (span.d.n / 4) == 0) quarters.push_back(span.At(i));
  return quarters;
}

// The vertex positions of a plate's curved edges over [s_begin, s_end]:
// the curve's own, repeated past the seam end, and both ends.  A position
// within rounding of an end is the end itself.
std::vector<Extended> PlatePositions(const Curve& c, Extended width, const Divisions& d, double seam_angle,
                                     Extended s_begin, Extended s_end) {
  const std::vector<Extended> period = CurvePositions(c, width, 1, d, seam_angle);
  const Extended apart = 1e-12L;
  std::vector<Extended> positions{s_begin};
  for (int turn = 0; turn <= static_cast<int>(s_end) + 1; ++turn) {
    for (std::size_t i = 1; i < period.size(); ++i) {
      const Extended s = turn + period[i];
      if (s > s_begin + apart && s < s_end - apart) positions.push_back(s);
    }
  }
  positions.push_back(s_end);
  return positions;
}

}  // namespace

SeamDivision SeamDivisionOf(double seam_angle, int divisions) {
  const Divisions d(divisions, seam_angle);
  return d.aligned ? SeamDivision{d.first, true} : SeamDivision{(d.first + 1) % d.n, false};
}

PatternPiece BuildPiecePlate(const ElbowParams& params, const Results& results, const ElbowShape& shape,
                             std::size_t index, int first_division, int steps) {
  const Curve c = CurveOf(params, results, shape);
  const std::vector<SegmentPlace> segments = ElbowSegments(shape);
  const SegmentPlace& segment = segments[index];
  const PieceEdges e = EdgesOf(segment, static_cast<int>(segments.size()), shape);
  const Divisions d(ResolvedDivisions(shape, results.dev.B), segment.seam_angle);
  const PlateSpan span(d, first_division, steps);
  const Extended width = results.dev.B;
  const Extended s_begin = span.At(0);
  const Extended s_true_end = span.At(steps);
  const Extended s_end = s_true_end + static_cast<Extended>(shape.seam_allowance) / width;
  const std::vector<Extended> positions = PlatePositions(c, width, d, segment.seam_angle, s_begin, s_end);
  const std::vector<Extended> ends{s_begin, s_end};
  const Frame f{c, -s_begin * width, width, 0};

  PatternPiece piece = PieceOf(segment);
  piece.base = 0;
  piece.seam_end_x = f.X(s_true_end);
  piece.step = StoreDouble(width / d.n);
  const Extended half = kNotchHalfWidth / width;
  // A plate keeps the marks of its piece that fit it, by the piece's rule.
  const std::vector<Extended> quarters =
      FittingMarks(c, e, PlateQuarters(span, shape.marks), shape.marks, half, s_end, piece.marks_left_out);
  std::vector<Extended> notches;
  if (shape.marks == MatchMarks::kNotches) {
    for (Extended sq : quarters)
      if (sq - half > s_begin && sq + half < s_true_end) notches.push_back(sq);
  }
  const std::vector<Extended>& lower_s = e.lower.sign == 0 ? ends : positions;
  const std::vector<Extended>& upper_s = e.upper.sign == 0 ? ends : positions;
  piece.outline = EdgePoints(f, e.lower, lower_s, notches);
  const std::vector<Point> upper = EdgePoints(f, e.upper, upper_s, notches);
  piece.outline.insert(piece.outline.end(), upper.rbegin(), upper.rend());

  PlateMarks(piece, f, e, span, MarkingOrdinates(params, results, d.n, shape.root_gap));
  for (Extended s : lower_s) piece.true_lower.push_back({f.X(s), f.True(e.lower, s)});
  for (Extended s : upper_s) piece.true_upper.push_back({f.X(s), f.True(e.upper, s)});
  if (segment.type_ii) piece.guides.push_back({{f.X(s_begin), 0}, {f.X(s_end), 0}});
  if (shape.seam_allowance > 0)
    piece.guides.push_back(
        {{f.X(s_true_end), f.Cut(e.lower, s_true_end)}, {f.X(s_true_end), f.Cut(e.upper, s_true_end)}});
  if (shape.joint_allowance > 0) {
    if (e.lower.sign != 0) piece.guides.push_back(piece.true_lower);
    if (e.upper.sign != 0) piece.guides.push_back(piece.true_upper);
  }
  // The square end of the bend, where a straight end begins.
  if ((e.lower.sign == 0 && e.lower.offset != 0) || (e.upper.sign == 0 && e.upper.offset != 0))
    piece.guides.push_back({{f.X(s_begin), 0}, {f.X(s_end), 0}});
  if (shape.marks == MatchMarks::kTicks) AddMatchTicks(piece, f, e, quarters);
  SetBounds(piece);
  return piece;
}

PieceSize CutPieceSize(const ElbowParams& params, const Results& results, const ElbowShape& shape,
                       const SegmentPlace& segment) {
  const Development& d = results.dev;
  const Extended longest =
      std::max(d.h[0], d.h[6]) - RootGapSetback(params, results.segments, shape.root_gap);
  const Extended side = longest + shape.joint_allowance;
  const Extended straight = segment.place == 1                ? shape.tangent_in
                            : segment.place == shape.segments ? shape.tangent_out
                                                              : 0;
  return PieceSize{static_cast<double>(Extended{d.B} + shape.seam_allowance),
                   static_cast<double>(segment.type_ii ? TypeIDevelopments(true) * side : side + straight)};
}

PieceSize CutPieceSize(const ElbowParams& params, const Results& results, const ElbowShape& shape,
                       bool type_ii) {
  SegmentPlace segment;
  segment.type_ii = type_ii;
  return CutPieceSize(params, results, shape, segment);
}

std::vector<double> MarkingOrdinates(const ElbowParams& params, const Results& results, int divisions,
                                     double root_gap) {
  const Development& d = results.dev;
  if (divisions == kDefaultDivisions && root_gap == 0) return {d.h.begin(), d.h.end()};
  const Extended t = HalfTurnTangent(params, results.segments);
  const Extended setback = RootGapSetback(params, results.segments, root_gap);
  std::vector<double> h;
  for (int i = 1; i <= divisions / 2 + 1; ++i) {
    const Extended cosine = std::cos((2 * i - 2) * kPi / divisions);
    h.push_back(StoreDouble((params.Rsr - cosine * d.Dn / 2) * t - setback));
  }
  return h;
}

}  // namespace otvod4
