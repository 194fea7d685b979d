#pragma once
// Common-line cutting: the pieces of one elbow stacked with their mating
// mitre curves touching, so that each joint is one cut instead of two.
//
// The two edges of a mitre joint are the same curve when the seams of the
// two segments lie half a turn apart (alternating seams, side seams, a
// seam angle and the next half a turn further): the lower edge of a piece,
// base − (h(s, θ) + j), and the upper edge of the one below, base' +
// (h(s, θ + 180°) + j), differ by a constant, since cos(φ + π) = −cos φ.
// This is the trace-and-flip of the workshop: a piece's curve, traced and
// the template turned over, marks its neighbour.  Such a pair stands with
// no gap, the one cut separating the two pieces; a joint allowance moves
// both cut edges by the same j along the marking lines, so the cuts still
// coincide and each piece keeps its allowance (the true curves stand 2j
// apart).  Seams on one side (all inside, all outside) make the two edges
// of a joint mirror images, which no stacking lays on each other: those
// joints keep the gap, and the pieces they separate are named.
//
// The length a common cut saves is the length of the shared curve, cut
// once instead of twice: the arc of x = s × B, y = h(s) over the strip, its
// seam allowance included,
//
//   L = ∫₀^(B + a) √(1 + (k sin φ)²) dx,   k = π × Dn × t / B,
//
// an elliptic integral, worked out by Gauss–Legendre quadrature over
// sixteenths of a turn (far below a micrometre).
#include <cstddef>
#include <string>
#include <vector>

#include "calc/development_geometry.h"
#include "common/elbow_params.h"
#include "layout/elbow_shape.h"
#include "layout/plane_geometry.h"

namespace otvod4 {

struct PatternPiece;

// Whether the joint between two neighbouring segments is one curve: their
// seams half a turn apart.
bool SharesMitreCut(const SegmentPlace& upper, const SegmentPlace& lower);

// What common-line cutting makes of an elbow's joints, without building
// its pieces; empty unless the shape asks for common cuts.  Joint k lies
// between segment k and k + 1 (0-based, inlet to outlet).
struct CommonCutPlan {
  bool asked = false;
  std::vector<std::size_t> joined;    // joints cut once
  std::vector<std::size_t> unjoined;  // joints that keep the gap
  double curve_length = 0;            // mm, one mitre cut along its curve
  double saved_length = 0;            // mm, joined × curve_length
};

// `results` = ComputeResults(params, shape.segments), for a shape
// PatternLayoutRefusal accepts.
CommonCutPlan PlanCommonCut(const ElbowParams& params, const Results& results, const ElbowShape& shape);

// The arc length of one mitre cut, L above, mm.
double MitreCutLength(const ElbowParams& params, const Results& results, const ElbowShape& shape);

// The pieces the unjoined joints separate, for the user: "I-1 и II-1, II-2
// и I-2".  `segments` = ElbowSegments(shape).
std::string UnjoinedPiecesText(const std::vector<SegmentPlace>& segments, const CommonCutPlan& plan);

// "стыков 3, длина реза меньше на 4567.8 мм", and with joints left apart
// "…; не соединены (швы не на противоположных сторонах): I-1 и II-1": what
// the report's line («Общий рез: ….») and the layout's header («общий
// рез: …») say.
std::string CommonCutText(const std::vector<SegmentPlace>& segments, const CommonCutPlan& plan);

// One shared cut of a laid-out elbow: the lower cut edge of piece `upper`,
// which is the upper cut edge of piece `lower` = upper + 1, left to right.
struct CommonLine {
  std::size_t upper = 0;
  std::size_t lower = 0;
  std::vector<Point> points;
};

// The shared cuts of the pieces BuildPatternPieces laid out for `plan`'s
// shape, one a joined joint.
std::vector<CommonLine> CommonLines(const std::vector<PatternPiece>& pieces, const CommonCutPlan& plan);

}  // namespace otvod4
