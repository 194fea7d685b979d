#pragma once
// The true size of every cut piece: the area its outline encloses, with
// the seam and joint allowances, and the sheet it weighs, beside the
// development's own figures without allowances (the report's FullAreaI,
// twice for a type-II piece).  A lap or a flange takes metal, so the cut
// pieces weigh more than the developments say; the cutting list and the
// order of sheet need the cut.
//
// The cut area is the shoelace area of the layout's outline, the curves
// flattened into chords within kFlatteningTolerance; without allowances it
// lies just inside the development's area (by at most the chords' error
// along each curve).
#include <string>
#include <vector>

#include "calc/development_geometry.h"
#include "common/development.h"
#include "common/elbow_params.h"
#include "layout/elbow_shape.h"
#include "layout/pattern_outline.h"

namespace otvod4 {

struct AreaAndWeights {
  double area = 0;  // mm²
  WeightTriple weights;
};

struct PieceCut {
  std::string name;  // "I-1", "II-1" … "I-2"
  bool type_ii = false;
  AreaAndWeights development;  // without allowances
  AreaAndWeights cut;          // the outline, every allowance included
};

struct ElbowCuts {
  std::vector<PieceCut> pieces;  // in the layout's order, inlet to outlet
  AreaAndWeights development;    // the whole elbow without allowances: the report's figure
  AreaAndWeights cut;            // the sum of the pieces' cuts
  int marks_left_out = 0;        // match marks that do not fit their pieces (PatternPiece)
};

// The cuts of pieces built by BuildPatternPieces for `results`.
ElbowCuts CutsOfPieces(const std::vector<PatternPiece>& pieces, const ElbowParams& params,
                       const Results& results);

}  // namespace otvod4
