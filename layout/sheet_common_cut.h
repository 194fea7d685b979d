#pragma once
// Common cuts on stock sheets: the pieces of one copy of an elbow whose
// joints are one cut (common_cut.h) stand on the sheet as one unit, their
// mating curves touching, and every placement of the plan (the strip
// block, the shelves, the fill, the nesting) places the unit as it would a
// piece: by its outline, which is the lower edge of its last piece, the
// upper edge of its first and the straight ends between.  The gap stays
// between units and pieces that share no cut.
//
// A joint the seams make one cut is left apart on the sheet, and named,
// where either of its pieces is cut from plates, where a piece stands
// across the sheet, or where the stack would be wider than the sheet takes:
// the stack then ends there and the next piece starts another unit.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "layout/nesting.h"
#include "layout/sheet_plan.h"

namespace otvod4 {

// Which pieces of the job's list (ordered by thickness, each copy's pieces
// together) join the next one on a common cut: sets CutPiece::joins_next
// and CutPiece::next_y, and gives the plan's common-cut figures.
SheetCommonCut JoinCommonCuts(const std::vector<JobElbow>& elbows, std::vector<CutPiece>& pieces,
                              const SheetOptions& options);

// The pieces of `pieces` as the placements see them: a unit for each stack
// of joined pieces, a piece by itself otherwise.  `members[u]` lists unit
// u's pieces (indices into `pieces`) with the height of each one's (0, 0)
// in the unit.  Without a joint, `units` is empty and the pieces stand for
// themselves.
struct PlacementUnits {
  struct Member {
    std::size_t piece = 0;
    double y = 0;
  };
  std::vector<CutPiece> units;
  std::vector<std::vector<Member>> members;
  bool empty() const { return units.empty(); }
};
PlacementUnits UnitsOf(std::span<const CutPiece> pieces);

// The placements of the pieces, one a piece in the order of `pieces`, from
// those of the units.
std::vector<NestPlacement> PiecePlacements(const PlacementUnits& units, const std::vector<NestPlacement>& at,
                                           std::size_t pieces);

// Each shared cut of the sheet, once, as the lower edge of the upper piece
// where it stands: the sheet's common lines.
void AddCommonLines(const std::vector<CutPiece>& pieces, PlannedSheet& sheet);

// «общий рез: стыков 8, длина реза меньше на 12345.6 мм», and with joints
// left apart «…; не соединены на листе: I-1 и II-1 (части из листов)»: the
// summary's line for a plan that asked for common cuts.
std::string SheetCommonCutText(const SheetCommonCut& common);

}  // namespace otvod4
