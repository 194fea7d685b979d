#pragma once
// Exact outlines of the pattern pieces of an N-segment elbow, laid out for
// cutting.
//
// A segment is rolled from a strip of developed width B.  Its mitre cut is
// the curve
//
//   h(φ) = (Rsr − cos φ × Dn/2) × t,   t = tan(Beta / (2(N − 1))),
//   φ = 2 × u / Dn (+ π with the seam outside),
//
// u measured along the strip from the seam.  With the seam on the inner
// side (φ = 0 at the seam) the heights run h1 … h7 … h1 across the strip;
// with the seam on the outer side they run h7 … h1 … h7.
//
// A type-I piece (the two end segments) lies between its straight edge (the
// square end of the elbow) and one curve; a type-II piece (the middle
// segments) turns the axis twice as far and is symmetric about its centre
// line, the curve h set off up and down from it.
//
// Allowances make the cut larger than the development:
//   seam allowance   the strip goes on for that many millimetres past u = B,
//                    following the same curves, for a lapped seam;
//   joint allowance  every curved edge moves that far outwards along the
//                    marking lines, for a lapped or flanged joint; the
//                    straight ends of the elbow get none.
// The true development stays on the marking layer: the seam's edge line at
// u = B, the true cut under a joint allowance, the centre line of type II.
//
// Placement: the pieces stand from the top of the sheet down in the order
// of the elbow, inlet to outlet: I-1 with its straight edge up, the type-II
// pieces, I-2 with its straight edge down.  Facing edges are the two sides
// of one mitre joint; with alternating seams they are the same curve and
// nest with a constant gap.  Every pair stands so that the clear distance
// between the outlines is at least kPieceGap: the vertical gap is at least
// kPieceGap × √(1 + t²), since no edge is steeper than t.
//
// Seams at any angle θ around the pipe (0 the inner side, 180° the outer)
// start the strip there: φ = 2 × u / Dn + θ.  Straight ends lengthen I-1 and
// I-2 at their square end; the square end of the bend itself stays on the
// marking layer, and the heights are set off from it.
//
// The marking lines stand at the N divisions of the circumference, φ =
// k × 360°/N, a step A = B/N apart; a seam on a division (every seam at 0°,
// 90°, 180° or 270°, since N is a multiple of 4) puts lines on both strip
// ends, N + 1 in all, and any other seam leaves N lines between the ends.
// The quarter divisions (k a multiple of N/4) carry the match marks.
//
// A match mark is made only where it fits: where at least kMarkLigament of
// metal stays between it and the opposite edge of its piece, measured
// along the mark's marking line (square to the base).  For a V-notch that
// is the least of this distance at its tip and at the two ends of its
// flanks, from the notched cut to the opposite cut (with that edge's own
// notch on a type-II piece, which is the notch's mirror image); for a tick
// it is the distance from its bar to the opposite cut, or to the opposite
// tick's bar.  The opposite edge of a type-I piece is straight and the two
// edges of a type-II piece mirror each other, so this is also the shortest
// distance from the mark to the metal's other side.  A notch within half
// its width of a strip's end is not cut either.  A mark that does not fit
// is left out on both edges (on a type-II piece the two are alike) and
// counted, one for each edge it would have stood on: a thin piece is
// never cut in two nor marked outside its metal.
//
// Curved edges are flattened into chords, adaptively: each step between
// marking lines (and the strip's ends) is halved until the chord error bound
// L² × |h''|max / 8 (L the chord's length along x, |h''| ≤ 2 × t / Dn × |cos φ|)
// is below kFlatteningTolerance.  The marking positions are always vertices,
// and so are the extremes of |cos φ| (the lines at 0° and 180°).
#include <array>
#include <string>
#include <vector>

#include "calc/development_geometry.h"
#include "common/elbow_params.h"
#include "layout/elbow_shape.h"
#include "layout/plane_geometry.h"

namespace otvod4 {

inline constexpr double kFlatteningTolerance = 0.01;  // mm, largest distance of a chord from the curve
inline constexpr double kPieceGap = 10;               // mm, clear distance between neighbouring outlines
inline constexpr int kMarkingLineCount = 13;          // with the default 12 divisions
// mm, the least metal a match mark leaves across its piece: as much as a
// notch takes, and about the kerf of a plasma cut, whose heat burns a
// thinner web through.
inline constexpr double kMarkLigament = 2;

// One marking line square to the straight edge (or centre line), numbered
// 1 … from the seam end u = 0.  It runs from the lower to the upper true
// edge: the cut without its joint allowance.
struct MarkingLine {
  int number = 0;
  int ordinate = 0;   // 1 … N/2 + 1: which of h1 … h(N/2+1) it carries
  int division = 0;   // k = 0 … N − 1: the line stands at φ = k × 360°/N
  Point from, to;     // lower and upper true edge
  double height = 0;  // h_i, mm: from the straight edge (type I), up and down from the centre line (type II)
  // Lines on the strip's ends (1 and N + 1, with a seam on a division) stand
  // on the cut itself, or with a seam allowance on the seam's edge line.
  // They are not drawn a second time.
  bool drawn = true;
};

struct PatternPiece {
  std::string name;  // "I-1", "II-1" … "I-2"
  int place = 0;     // 1 … N from the inlet
  bool type_ii = false;
  bool seam_inside = false;
  double seam_angle = 0;  // degrees from the inner side
  // Closed and counter-clockwise, the first vertex not repeated at the end:
  // the lower edge from left to right, then the upper edge from right to
  // left.  Allowances included.
  std::vector<Point> outline;
  std::vector<MarkingLine> marks;  // from the seam end u = 0
  // Open polylines of the marking layer: the centre line of a type-II piece,
  // the seam's edge line, the true cuts under a joint allowance, the square
  // end of the bend under a straight end, the match ticks.
  std::vector<std::vector<Point>> guides;
  // The true edges, left to right over the whole strip: the cut without the
  // joint allowance (a straight edge as its two ends).  Labels keep clear of
  // them.
  std::vector<Point> true_lower, true_upper;
  double base = 0;        // y of the straight edge (type I) or the centre line (type II)
  double seam_end_x = 0;  // x of u = B: the strip's true end
  double step = 0;        // A = B/N, mm
  double left = 0, right = 0, bottom = 0, top = 0;  // bounding box of the outline
  int marks_left_out = 0;  // match marks that do not fit the piece, one for each edge
};

// The pieces of the elbow, from the top down, with the lowest point at
// y = `bottom` and every piece's seam end u = 0 at x = `left`.  `results`
// are ComputeResults(params, shape.segments); the shape is accepted.
std::vector<PatternPiece> BuildPatternPieces(const ElbowParams& params, const Results& results,
                                             const ElbowShape& shape, double left, double bottom);

// How many times BuildPatternPieces has run in this process: what lets a
// test hold a request to building its elbow's pieces once.
long PieceBuildCount();

// One plate of the piece `index` (0 … N − 1 from the inlet) when its strip
// is rolled from several: the strip from the marking line at division
// `first_division` (0 … N − 1 of the shape's resolved divisions, at
// first_division × 360°/N round the pipe) over `steps` marking steps,
// passing the seam end where the curve goes on as it started, with the seam
// allowance past the plate's end.  Its own coordinates: x = 0 at its start,
// y = 0 on the base.  It carries the marking lines it spans (its two end
// lines are cuts and not drawn), the match marks of the quarter divisions
// strictly inside it as the whole strip has them, and the whole strip's
// guides over its width.
PatternPiece BuildPiecePlate(const ElbowParams& params, const Results& results, const ElbowShape& shape,
                             std::size_t index, int first_division, int steps);

// The division (0 … N − 1) a seam at `seam_angle` degrees stands on, or,
// between two, the first one past it round the strip.
struct SeamDivision {
  int division = 0;
  bool on_line = true;
};
SeamDivision SeamDivisionOf(double seam_angle, int divisions);

// The height the pieces take from the top of the highest to the bottom of
// the lowest, without building them.
double PatternPiecesHeight(const ElbowParams& params, const Results& results, const ElbowShape& shape);

// The size of a piece's cut without building it: B plus the seam allowance
// wide, and as high as its longest surface line with the joint allowance on
// every curved edge, h7 − e + j (and the straight end) for type I and
// 2(h7 − e + j) for type II, e the root gap's setback (root_gap.h).
struct PieceSize {
  double width = 0;
  double height = 0;
};
PieceSize CutPieceSize(const ElbowParams& params, const Results& results, const ElbowShape& shape,
                       const SegmentPlace& segment);
// A middle piece (type II), or an end piece without its straight end.
PieceSize CutPieceSize(const ElbowParams& params, const Results& results, const ElbowShape& shape,
                       bool type_ii);

// The heights of a type-I piece at its marking lines from the inner side
// (h1, φ = 0) to the outer side (φ = 180°): N/2 + 1 of them, formed as the
// development forms h1 … h7, which they are for 12 divisions and no gap;
// a root gap of `root_gap` mm takes its setback from each (root_gap.h).
std::vector<double> MarkingOrdinates(const ElbowParams& params, const Results& results, int divisions,
                                     double root_gap);

}  // namespace otvod4
