#pragma once
// The true sizes of pieces from their drawn curves, for a fitting whose
// pieces have no closed form of their area (a cone reducer): the cut is
// the area inside the piece's outline, every allowance and notch included;
// the development the area between its two true edges, closed by straight
// ends.  Both are of the flattened curves, within their flattening bound of
// the exact areas; the weights are of the wall S.
#include <vector>

#include "common/elbow_params.h"
#include "layout/cut_areas.h"
#include "layout/pattern_outline.h"

namespace otvod4 {

ElbowCuts CutsOfOutlines(const std::vector<PatternPiece>& pieces, const ElbowParams& params);

}  // namespace otvod4
