#include "layout/cut_areas.h"

#include <cmath>

#include "common/extended.h"
#include "layout/mitre_curve.h"

namespace otvod4 {
namespace {

using mitre::Curve;
using mitre::Edge;
using mitre::PieceEdges;

// The sliver a V-notch at s takes from the cut under `edge`: between the
// curve and the notch's two flanks, from sq − half to the tip (the curve
// less the notch's depth, into the metal) and on to sq + half, in widths B
// along the strip and millimetres across it.
Extended NotchSliver(const Curve& c, const Edge& edge, Extended sq, Extended half) {
  const Extended a = sq - half, b = sq + half;
  const Extended tip = edge.Cut(c, sq) - edge.sign * Extended{kNotchDepth};
  const Extended flanks = half * (edge.Cut(c, a) + 2 * tip + edge.Cut(c, b)) / 2;
  return edge.sign * (edge.CutIntegral(c, a, b) - flanks);
}

// The cut of one piece over the strip 0 … s_end, notched at `notches` on
// its curved edges, in mm².
Extended PieceArea(const Curve& c, const PieceEdges& e, Extended width, Extended s_end,
                   const std::vector<Extended>& notches) {
  Extended area = e.upper.CutIntegral(c, 0, s_end) - e.lower.CutIntegral(c, 0, s_end);
  const Extended half = kNotchHalfWidth / width;
  for (const Edge* edge : {&e.lower, &e.upper}) {
    if (edge->sign == 0) continue;
    for (const Extended sq : notches) area -= NotchSliver(c, *edge, sq, half);
  }
  return area * width;
}

AreaAndWeights Multiple(int factor, double area, const WeightTriple& w) {
  const auto k = static_cast<Extended>(factor);
  return {StoreDouble(k * area),
          {StoreDouble(k * w.steel), StoreDouble(k * w.aluminium), StoreDouble(k * w.copper)}};
}

}  // namespace

ElbowCuts CutsOfElbow(const ElbowParams& params, const Results& results, const ElbowShape& shape) {
  const Curve c = mitre::CurveOf(params, results, shape);
  const std::vector<SegmentPlace> segments = ElbowSegments(shape);
  const int count = static_cast<int>(segments.size());
  const int n = ResolvedDivisions(shape, results.dev.B);
  const Extended width = results.dev.B;
  const Extended s_end = mitre::StripEnd(results, shape);
  const Extended half = kNotchHalfWidth / width;

  ElbowCuts cuts;
  Extended cut_total = 0;
  for (const SegmentPlace& segment : segments) {
    const PieceEdges e = mitre::EdgesOf(segment, count, shape);
    const auto lines = mitre::Divisions(n, segment.seam_angle).Lines();
    const std::vector<Extended> quarters = mitre::FittingMarks(
        c, e, mitre::QuarterPositions(lines, n, shape.marks), shape.marks, half, s_end, cuts.marks_left_out);
    PieceCut piece;
    piece.name = segment.name;
    piece.type_ii = segment.type_ii;
    // A type-II piece is two type-I developments joined along their
    // straight edges; the multiple of the stored figures, as the report
    // forms it.
    piece.development = Multiple(segment.type_ii ? 2 : 1, results.full_area_i, results.full_weights);
    const std::vector<Extended> none;
    const auto& notches = shape.marks == MatchMarks::kNotches ? quarters : none;
    piece.cut.area = StoreDouble(PieceArea(c, e, width, s_end, notches));
    piece.cut.weights = SheetWeights(piece.cut.area, params);
    cut_total += piece.cut.area;
    cuts.pieces.push_back(std::move(piece));
  }
  cuts.development = Multiple(results.type_i_count(), results.full_area_i, results.full_weights);
  cuts.cut.area = StoreDouble(cut_total);
  cuts.cut.weights = SheetWeights(cuts.cut.area, params);
  return cuts;
}

}  // namespace otvod4
