/*
 * Measures each pattern piece twice, as its development (the loop of its two true edges) and as
 * its cut (its full outline), and gives each area its sheet weights. It also adds the areas into
 * totals and counts the marks left out.
 */
#include "layout/outline_cuts.h"

#include "calc/development_geometry.h"
#include "common/extended.h"
#include "layout/plane_geometry.h"

namespace otvod4 {

ElbowCuts CutsOfOutlines(const std::vector<PatternPiece>& pieces, const ElbowParams& params) {
  ElbowCuts cuts;
  Extended development = 0, cut = 0;
  for (const PatternPiece& piece : pieces) {
    std::vector<Point> true_outline = piece.true_lower;
    // The upper edge goes in reversed so that the two edges make one loop, closed by straight
    // segments between their ends.
    true_outline.insert(true_outline.end(), piece.true_upper.rbegin(), piece.true_upper.rend());
    PieceCut c;
    c.name = piece.name;
    c.type_ii = piece.type_ii;
    c.development.area = EnclosedArea(true_outline);
    c.development.weights = SheetWeights(c.development.area, params);
    c.cut.area = EnclosedArea(piece.outline);
    c.cut.weights = SheetWeights(c.cut.area, params);
    development += c.development.area;
    cut += c.cut.area;
    cuts.marks_left_out += piece.marks_left_out;
    cuts.pieces.push_back(std::move(c));
  }
  // The totals' weights come from the summed area, not from adding the pieces' weights.
  cuts.development.area = StoreDouble(development);
  cuts.development.weights = SheetWeights(cuts.development.area, params);
  cuts.cut.area = StoreDouble(cut);
  cuts.cut.weights = SheetWeights(cuts.cut.area, params);
  return cuts;
}

}  // namespace otvod4
