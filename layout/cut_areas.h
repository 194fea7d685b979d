#pragma once
// The true size of every cut piece: the area its outline encloses, with
// the seam and joint allowances, and the sheet it weighs, beside the
// development's own figures without allowances (the report's FullAreaI,
// twice for a type-II piece).  A lap or a flange takes metal, so the cut
// pieces weigh more than the developments say; the cutting list and the
// order of sheet need the cut.
//
// The cut area is the exact area of the piece's cut, in closed form: the
// strip between its two edges (pattern_outline.h),
//
//   B × ∫₀ᴸ (upper(s) − lower(s)) ds,   L = 1 + a/B,
//
// each curved edge ±(h(s) + j) with h(s) = (Rsr − cos φ × Dn/2) × t, so that
// ∫ h ds = Rsr × t × s − Dn/2 × t × sin φ / 2π; a straight edge the
// straight end's constant.  A V-notch takes from it the sliver between the
// curve and its two straight flanks.  The outline the files draw is this
// cut with its curves flattened into chords, so its shoelace area lies
// within kFlatteningTolerance × (the curved edges' length along the strip)
// of it.  Without allowances the cut is the development itself.
#include <string>
#include <vector>

#include "calc/development_geometry.h"
#include "common/development.h"
#include "common/elbow_params.h"
#include "layout/elbow_shape.h"

namespace otvod4 {

struct AreaAndWeights {
  double area = 0;  // mm²
  WeightTriple weights;
};

struct PieceCut {
  std::string name;  // "I-1", "II-1" … "I-2"
  bool type_ii = false;
  AreaAndWeights development;  // without allowances
  AreaAndWeights cut;          // the cut, every allowance and notch included
};

struct ElbowCuts {
  std::vector<PieceCut> pieces;  // in the layout's order, inlet to outlet
  AreaAndWeights development;    // the whole elbow without allowances: the report's figure
  AreaAndWeights cut;            // the sum of the pieces' cuts
  int marks_left_out = 0;        // match marks that do not fit their pieces (PatternPiece)
};

// The cuts of the pieces BuildPatternPieces builds for `results` (=
// ComputeResults(params, shape.segments)), in their order, without building
// them; the shape is one PatternLayoutRefusal accepts.  The match marks left
// out are counted by the outlines' own rule.
ElbowCuts CutsOfElbow(const ElbowParams& params, const Results& results, const ElbowShape& shape);

}  // namespace otvod4
