#include "layout/cut_areas.h"

#include <cmath>

#include "common/extended.h"

namespace otvod4 {

ElbowCuts CutsOfPieces(const std::vector<PatternPiece>& pieces, const ElbowParams& params,
                       const Results& results) {
  ElbowCuts cuts;
  Extended cut_total = 0;
  for (const PatternPiece& piece : pieces) {
    PieceCut c;
    c.name = piece.name;
    c.type_ii = piece.type_ii;
    // A type-II piece is two type-I developments joined along their
    // straight edges; the multiple of the stored figures, as the report
    // forms it.
    const int factor = piece.type_ii ? 2 : 1;
    c.development.area = StoreDouble(static_cast<Extended>(factor) * results.full_area_i);
    c.development.weights = {StoreDouble(static_cast<Extended>(factor) * results.full_weights.steel),
                             StoreDouble(static_cast<Extended>(factor) * results.full_weights.aluminium),
                             StoreDouble(static_cast<Extended>(factor) * results.full_weights.copper)};
    c.cut.area = std::fabs(EnclosedArea(piece.outline));
    c.cut.weights = SheetWeights(c.cut.area, params);
    cut_total += c.cut.area;
    cuts.marks_left_out += piece.marks_left_out;
    cuts.pieces.push_back(std::move(c));
  }
  const Extended count = results.type_i_count();
  cuts.development.area = StoreDouble(count * results.full_area_i);
  cuts.development.weights = {StoreDouble(count * results.full_weights.steel),
                              StoreDouble(count * results.full_weights.aluminium),
                              StoreDouble(count * results.full_weights.copper)};
  cuts.cut.area = StoreDouble(cut_total);
  cuts.cut.weights = SheetWeights(cuts.cut.area, params);
  return cuts;
}

}  // namespace otvod4
