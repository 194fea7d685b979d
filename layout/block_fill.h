#pragma once
// Fill across elbows: the pieces of a job placed by the profiles of their
// outlines, so that curved edges nest against each other whatever elbow
// they come from, and the hollows and free ends the big pieces leave take
// the small ones.
//
// Each sheet is cut along its length into cells `cell` mm long.  A piece
// standing at one of its turns is described, cell by cell, by the lowest
// and highest points of its outline over that cell (its lower and upper
// profiles); a sheet keeps, cell by cell, the top of what stands on it
// (its skyline).  A piece goes where its lower profile clears the skyline
// widened by the gap: each cell's top raised by √(gap² − d²) over the cells
// d mm beside it, so that no point of a new piece comes within the gap of
// a point under the skyline, across the sheet or along it.  The pieces of
// one elbow stacked in order nest their mating mitre curves as in the
// strip block; a narrower piece nests into the hollow of a wider one's
// curve; the space past a short column takes the next pieces.  Only the
// hollows under an overhang are lost.
//
// Pieces go largest first, each on the first sheet that takes it, at the
// spot the variant prefers: the least x and then the least y (columns
// filled one after another, the remnant kept at the far end), or the
// least y and then the least x.  A piece turns by 0° or 180° when the sheet
// takes it along, by 90° and 270° when across.  A few orders and spots are
// tried; the one with fewest sheets, then the longest free remnant on its
// last sheet, stands, the first tried on a tie.  Nothing depends on time:
// the same pieces give the same placements on every run.
#include <atomic>
#include <span>
#include <vector>

#include "layout/nesting.h"
#include "layout/sheet_plan.h"

namespace otvod4 {

struct BlockFill {
  std::vector<NestPlacement> placements;  // one a piece, in the order given
  int sheets = 0;
};

// `enough`: a count of sheets no placement can beat (the lower bound); the
// variants stop once one reaches it.  Stops early, with pieces on no sheet,
// when `cancel` is set.  No sheets (sheets = 0) for a job of more than
// 3000 pieces, or when some piece finds no place even on an empty sheet.
BlockFill FillAcrossElbows(std::span<const CutPiece> pieces, const SheetOptions& options, int enough,
                           const std::atomic<bool>* cancel);

}  // namespace otvod4
