#pragma once
// The mitre curve and the edges of the pattern pieces as functions of the
// position along the strip, shared by the outlines (pattern_outline.h) and
// the pieces' true sizes (cut_areas.h), so that the two cannot disagree on
// a piece's edges, its marking divisions or which match marks fit it.
//
// s is the position along the strip in widths B from its seam end: 0 … 1
// over the development, beyond 1 over a seam allowance, where the curve
// goes on as it starts (it is periodic).  The seam's angle θ (degrees)
// turns the curve: φ = 2πs + θ.
#include <cmath>
#include <utility>
#include <vector>

#include "calc/development_geometry.h"
#include "common/elbow_params.h"
#include "common/extended.h"
#include "layout/elbow_shape.h"

namespace otvod4::mitre {

class CosineTable;

// h(s) = (Rsr − cos φ × Dn/2) × t − e, e the root gap's setback along the
// surface lines (layout/root_gap.h).  The seams on the inner, outer and
// both sides are formed exactly, without the turn.
struct Curve {
  Extended rsr = 0;
  Extended half_dn = 0;
  Extended t = 0;        // tan(Beta / (2(N − 1)))
  Extended setback = 0;  // e = g / (2 cos α); 0 without a gap
  // The cosines of a layout's positions, worked out once, or none.
  const CosineTable* table = nullptr;

  Extended Height(Extended s, double seam_angle) const;
  // cos φ at s, or for the two main seams as the curve has always formed it.
  static Extended Cosine(Extended s, double seam_angle) {
    if (seam_angle == 0) return std::cos(2 * kPi * s);
    if (seam_angle == 180) return -std::cos(2 * kPi * s);
    if (seam_angle == 90) return -std::sin(2 * kPi * s);
    if (seam_angle == 270) return std::sin(2 * kPi * s);
    return std::cos(2 * kPi * s + static_cast<Extended>(seam_angle) * kPi / 180);
  }
  // A primitive of Cosine in s: ∫ cos φ ds = sin φ / 2π, formed as Cosine
  // forms the main seams.
  static Extended CosineIntegral(Extended s, double seam_angle) {
    const Extended turn = 2 * kPi;
    if (seam_angle == 0) return std::sin(turn * s) / turn;
    if (seam_angle == 180) return -std::sin(turn * s) / turn;
    if (seam_angle == 90) return std::cos(turn * s) / turn;
    if (seam_angle == 270) return -std::cos(turn * s) / turn;
    return std::sin(turn * s + static_cast<Extended>(seam_angle) * kPi / 180) / turn;
  }
};

// The cosines Curve::Cosine gives at a layout's vertex positions, for the
// seam angles of its pieces, worked out once: every piece and each of its
// edges, cut and true, stands at the same positions, and the 80-bit cosine
// of a growing argument costs a multi-precision range reduction each time.
// A cache, not an approximation: a position and angle it holds give the
// very value Cosine gives, any other is worked out as Cosine does.
class CosineTable {
 public:
  // `positions` ascending.
  CosineTable(std::vector<Extended> positions, const std::vector<double>& seam_angles);
  Extended At(Extended s, double seam_angle) const;

 private:
  std::vector<Extended> positions_;
  std::vector<double> angles_;
  std::vector<std::vector<Extended>> values_;  // by angle, then position
};

inline Extended Curve::Height(Extended s, double seam_angle) const {
  const Extended cosine = table ? table->At(s, seam_angle) : Cosine(s, seam_angle);
  return (rsr - cosine * half_dn) * t - setback;
}

// The curve of the shape's pieces: its segments' slope and its root gap.
Curve CurveOf(const ElbowParams& params, const Results& results, const ElbowShape& shape);

// One edge of a piece, relative to the piece's base: the straight edge on
// the base (sign 0), or the curve set off above (+1) or below (−1) it, the
// joint allowance outside the true curve.
// A straight edge stands `offset` off the base: the straight end of I-1
// above it, of I-2 below it.
struct Edge {
  int sign = 0;
  double seam_angle = 0;
  Extended allowance = 0;
  Extended offset = 0;

  Extended True(const Curve& c, Extended s) const {
    return sign == 0 ? offset : sign * c.Height(s, seam_angle);
  }
  Extended Cut(const Curve& c, Extended s) const {
    return sign == 0 ? offset : sign * (c.Height(s, seam_angle) + allowance);
  }
  // ∫ Cut ds from a to b, in closed form.
  Extended CutIntegral(const Curve& c, Extended a, Extended b) const;
};

struct PieceEdges {
  Edge lower, upper;
};

// I-1 stands at the top with its straight edge up, I-2 at the bottom with
// its straight edge down, so that in the order of the elbow every mitre
// joint faces its partner.
PieceEdges EdgesOf(const SegmentPlace& segment, int segments, const ElbowShape& shape);

// Where the N divisions of the circumference fall on a strip whose seam is
// at θ: division k at φ = k × 360°/N lies at s = (k × 360°/N − θ)/360°
// (mod 1).  With θ on a division (`aligned`), the positions are j/N and
// division `first` stands on both ends; otherwise the lines stand at
// (j − f)/N, j = 1 … N, f the fraction of a step the seam lies past
// division `first`.
struct Divisions {
  int n = kDefaultDivisions;
  int first = 0;   // the division at or before the seam
  Extended f = 0;  // 0 … 1, of a step
  bool aligned = true;

  Divisions(int count, double seam_angle);
  // The lines from the seam end: their positions and divisions.
  std::vector<std::pair<Extended, int>> Lines() const;
};

// The strip's end with its seam allowance: 1 + a/B.
Extended StripEnd(const Results& results, const ElbowShape& shape);

// The quarter divisions inside the strip, which carry the match marks; on
// a strip's end the seam itself lines the pieces up.
std::vector<Extended> QuarterPositions(const std::vector<std::pair<Extended, int>>& lines, int n,
                                       MatchMarks marks);

// The quarter positions whose marks fit the piece (see pattern_outline.h);
// the others are counted in `left_out`, once for each curved edge.  A notch
// also keeps `half` (its half width, in widths B) clear of the strip's ends.
std::vector<Extended> FittingMarks(const Curve& c, const PieceEdges& e, const std::vector<Extended>& quarters,
                                   MatchMarks marks, Extended half, Extended s_end, int& left_out);

}  // namespace otvod4::mitre
