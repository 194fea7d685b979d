/*
 * Builds the mitre curve of one elbow, caches its cosines, integrates a piece's cut edges in
 * closed form, places the circumference divisions on the strip and chooses which quarter match
 * marks a piece can carry. CurveOf gives the Curve, which a CosineTable can be attached to through
 * Curve::table. EdgesOf gives the PieceEdges that CutIntegral, MarkLigament and FittingMarks read.
 * Divisions::Lines feeds QuarterPositions, and FittingMarks filters what QuarterPositions returns,
 * counting each rejected mark in the caller's left_out.
 */
#include "layout/mitre_curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "layout/pattern_outline.h"
#include "layout/root_gap.h"

namespace otvod4::mitre {

// Leaves c.table null, so Height works each cosine out until a caller attaches a table.
Curve CurveOf(const ElbowParams& params, const Results& results, const ElbowShape& shape) {
  Curve c;
  c.rsr = params.Rsr;
  c.half_dn = static_cast<Extended>(results.dev.Dn) / 2;
  c.t = HalfTurnTangent(params, results.segments);
  c.setback = RootGapSetback(params, results.segments, shape.root_gap);
  return c;
}

// A repeated seam angle is skipped, so each angle gets one row and a row's index in values_
// matches its angle's index in angles_.
CosineTable::CosineTable(std::vector<Extended> positions, const std::vector<double>& seam_angles)
    : positions_(std::move(positions)) {
  for (const double angle : seam_angles) {
    if (std::find(angles_.begin(), angles_.end(), angle) != angles_.end()) continue;
    angles_.push_back(angle);
    std::vector<Extended>& values = values_.emplace_back();
    values.reserve(positions_.size());
    for (const Extended s : positions_) values.push_back(Curve::Cosine(s, angle));
  }
}

Extended CosineTable::At(Extended s, double seam_angle) const {
  const auto angle = std::find(angles_.begin(), angles_.end(), seam_angle);
  const auto at = std::lower_bound(positions_.begin(), positions_.end(), s);
  // Only an exact hit on a held angle and position is served from the table; lower_bound relies on
  // positions_ being ascending, and anything else goes to Cosine, so a result never differs from
  // Cosine's.
  if (angle == angles_.end() || at == positions_.end() || *at != s) return Curve::Cosine(s, seam_angle);
  return values_[static_cast<std::size_t>(angle - angles_.begin())]
                [static_cast<std::size_t>(at - positions_.begin())];
}

Extended Edge::CutIntegral(const Curve& c, Extended a, Extended b) const {
  if (sign == 0) return offset * (b - a);
  const Extended cosine = Curve::CosineIntegral(b, seam_angle) - Curve::CosineIntegral(a, seam_angle);
  // Integrates sign × ((rsr − cos φ × half_dn) × t − setback + allowance) term by term: the
  // constant part over b − a, the cosine part through CosineIntegral's difference.
  return sign * ((c.rsr * c.t - c.setback + allowance) * (b - a) - c.half_dn * c.t * cosine);
}

PieceEdges EdgesOf(const SegmentPlace& segment, int segments, const ElbowShape& shape) {
  const Extended joint = shape.joint_allowance;
  const Edge curve_down{-1, segment.seam_angle, joint, 0};
  const Edge curve_up{+1, segment.seam_angle, joint, 0};
  // The first piece has its straight edge above at tangent_in, the last its straight edge below at
  // −tangent_out, and a middle piece has curves on both sides; with one segment the first-place
  // branch wins.
  if (segment.place == 1) return {curve_down, {0, segment.seam_angle, 0, shape.tangent_in}};
  if (segment.place == segments) return {{0, segment.seam_angle, 0, -Extended{shape.tangent_out}}, curve_up};
  return {curve_down, curve_up};
}

Divisions::Divisions(int count, double seam_angle) : n(count) {
  const Extended steps = static_cast<Extended>(seam_angle) * n / 360;
  const Extended whole = std::floor(steps);
  // Example: n = 12 and a seam at 45° give steps = 1.5, so first = 1 and f = 0.5; a seam at 360°
  // gives steps = 12, which the modulo folds back to first = 0.
  first = static_cast<int>(whole) % n;
  f = steps - whole;
  aligned = f == 0;
}

std::vector<std::pair<Extended, int>> Divisions::Lines() const {
  std::vector<std::pair<Extended, int>> lines;
  if (aligned) {
    for (int j = 0; j <= n; ++j) lines.emplace_back(Extended(j) / n, (first + j) % n);
  } else {
    // Continuing n = 12, f = 0.5: j = 1 gives s = 0.5/12 ≈ 0.0417 on division 2 (60°), which is
    // 15° past the seam. The aligned branch makes n + 1 lines, the other n.
    for (int j = 1; j <= n; ++j) lines.emplace_back((j - f) / n, (first + j) % n);
  }
  return lines;
}

Extended StripEnd(const Results& results, const ElbowShape& shape) {
  return 1 + static_cast<Extended>(shape.seam_allowance) / results.dev.B;
}

std::vector<Extended> QuarterPositions(const std::vector<std::pair<Extended, int>>& lines, int n,
                                       MatchMarks marks) {
  std::vector<Extended> quarters;
  if (marks == MatchMarks::kNone) return quarters;
  for (const auto& [s, division] : lines)
    if (division % (n / 4) == 0 && s > 0 && s < 1) quarters.push_back(s);
  return quarters;
}

namespace {

// The metal a match mark at s leaves across the piece (see
// pattern_outline.h): along the marking line, from the notched cut (at the
// tip and at both flank ends) or the tick's bar to the opposite edge and its
// own mark.
Extended MarkLigament(const Curve& c, const PieceEdges& e, Extended s, Extended half, MatchMarks marks) {
  // A tick's bar ends kMatchMarkLength in from the true curve, towards the base; a straight edge
  // carries no mark, so its cut line is used.
  if (marks == MatchMarks::kTicks) {
    auto bar = [&](const Edge& edge) {
      return edge.sign == 0 ? edge.Cut(c, s) : edge.True(c, s) - edge.sign * kMatchMarkLength;
    };
    return bar(e.upper) - bar(e.lower);
  }
  // A notch is checked at its tip and both flank ends; only the tip is deepened by kNotchDepth,
  // and the narrowest of the three spans is kept.
  Extended least = INFINITY;
  for (const Extended x : {s - half, s, s + half}) {
    auto notched = [&](const Edge& edge) {
      return edge.Cut(c, x) - (x == s ? edge.sign * Extended{kNotchDepth} : 0);
    };
    least = std::min(least, notched(e.upper) - notched(e.lower));
  }
  return least;
}

}  // namespace

std::vector<Extended> FittingMarks(const Curve& c, const PieceEdges& e, const std::vector<Extended>& quarters,
                                   MatchMarks marks, Extended half, Extended s_end, int& left_out) {
  std::vector<Extended> fit;
  // Counts the curved edges, 0 to 2, since each rejected mark would have appeared on every one of
  // them.
  const int edges = (e.lower.sign != 0) + (e.upper.sign != 0);
  for (const Extended s : quarters) {
    // Ticks need no clearance from the strip's ends; a notch's half width must fit strictly inside
    // 0 … s_end.
    const bool clear = marks != MatchMarks::kNotches || (s - half > 0 && s + half < s_end);
    if (clear && MarkLigament(c, e, s, half, marks) >= Extended{kMarkLigament}) {
      fit.push_back(s);
    } else {
      left_out += edges;
    }
  }
  return fit;
}

}  // namespace otvod4::mitre
