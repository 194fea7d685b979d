#pragma once
// Exact outlines of the four pattern pieces, laid out for cutting.
//
// A type-I piece is the strip of developed width B between its straight edge
// (the square end of the segment) and the mitre curve
//
//   h(φ) = (Rsr − cos φ × Dn/2) × tan(Beta/6),   φ = 2 × x / Dn,
//
// x measured along the strip from the seam.  With the seam on the inner side
// (φ = 0 at the seam) the heights run h1 … h7 … h1 across the strip; with the
// seam on the outer side (φ = π at the seam) they run h7 … h1 … h7.  A
// type-II piece is two type-I strips of one variant joined along their
// straight edges, so it is symmetric about that joint and twice as high.
//
// The pieces keep the order and orientation of the drawing script: I-1
// (seam inside) on top with its straight edge down, I-2 (seam outside)
// below it with its straight edge up, then II-1 (seam inside) and II-2 (seam
// outside).  For cutting they do not share edges: every piece is one closed
// outline and the clear distance between neighbouring outlines is at least
// kPieceGap.  Facing curved edges are the same curve shifted vertically, so
// the shift is kPieceGap × √(1 + tan²(Beta/6)): the curve's steepest slope is
// tan(Beta/6), and there the clear distance is exactly kPieceGap.
//
// Coordinates are millimetres with y up and the origin at the lower left
// corner of the sheet: the outlines plus kLayoutMargin on every side.  Every
// piece spans x from kLayoutMargin to kLayoutMargin + B.
//
// Curved edges are flattened into chords, adaptively: each of the 12 steps
// between marking lines is halved until the chord error bound L² × |h''|max / 8
// (L the chord's length along x, |h''| ≤ 2 × tan(Beta/6) / Dn × |cos φ|) is
// below kFlatteningTolerance.  The 13 marking positions are always vertices.
#include <array>
#include <string>
#include <vector>

#include "common/development.h"
#include "common/elbow_params.h"

namespace otvod4 {

inline constexpr double kFlatteningTolerance = 0.01;  // mm, largest distance of a chord from the curve
inline constexpr double kPieceGap = 10;               // mm, clear distance between neighbouring outlines
inline constexpr double kLayoutMargin = 10;           // mm, free border around the outlines
inline constexpr double kMaxLayoutExtent = 100000;    // mm, larger sheets are refused (100 m)
inline constexpr int kMarkingLineCount = 13;

struct Point {
  double x = 0;
  double y = 0;
};

// One marking line square to the straight edge, numbered 1 … 13 from the
// left end of the piece.  It runs from the lower edge to the upper edge.
struct MarkingLine {
  int number = 0;
  int ordinate = 0;   // 1 … 7: which of h1 … h7 this line carries
  Point from, to;     // on the outline: lower edge, upper edge
  double height = 0;  // the reported figure it stands for: h_i (type I) or 2 × h_i (type II), mm
};

struct PatternPiece {
  std::string name;      // "I-1", "I-2", "II-1", "II-2"
  bool type_ii = false;  // twice the height of a type-I piece
  bool seam_inside = false;
  // Closed and counter-clockwise, the first vertex not repeated at the end:
  // the lower edge from left to right, then the upper edge from right to left.
  std::vector<Point> outline;
  std::array<MarkingLine, kMarkingLineCount> marks{};
  double left = 0, right = 0, bottom = 0, top = 0;  // bounding box
};

struct PatternLayout {
  std::array<PatternPiece, 4> pieces;  // I-1, I-2, II-1, II-2, from the top down
  double width = 0;                    // sheet, mm
  double height = 0;
};

// Why the pattern cannot be laid out, as a sentence for the user, or an
// empty text when it can.  `params` are accepted inputs (Beta in radians),
// `dev` their development.  Refused: a development without width (Dn ≤ 0),
// a non-positive or non-finite height, a sheet beyond kMaxLayoutExtent.
std::string PatternLayoutRefusal(const ElbowParams& params, const Development& dev);

// The cutting layout.  Requires PatternLayoutRefusal(params, dev) to be empty.
PatternLayout BuildPatternLayout(const ElbowParams& params, const Development& dev);

// Signed area enclosed by a closed outline (shoelace), positive when it runs
// counter-clockwise.  mm².
double EnclosedArea(const std::vector<Point>& outline);

}  // namespace otvod4
