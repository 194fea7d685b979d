#pragma once
// A shelf packing of the pieces' bounding boxes: the plan's floor, with no
// curve nested against another.
//
// The shelves are columns across the sheet, one after another along its
// length from its start, so that the free remnant stays at the far end as
// in the strip block.  Each piece stands with its longer side along the
// sheet where the sheet takes it so, else turned a quarter; the pieces go
// widest first (by their extent along the sheet, then in the order of the
// job), each into the first column of any sheet whose width and free
// height take it, else into a new column on the first sheet with the
// length left for it, else on a new sheet.  Boxes keep the gap between
// each other and the margin from the sheet's edge.  Every piece is one the
// sheet takes as it stands or turned (JobPieces sees to that).
#include <atomic>
#include <span>
#include <vector>

#include "layout/nesting.h"
#include "layout/sheet_plan.h"

namespace otvod4 {

struct ShelfPacking {
  std::vector<NestPlacement> placements;  // one a piece, in the order given
  int sheets = 0;
};

// Stops early, with pieces on no sheet, when `cancel` is set.
ShelfPacking ShelfPack(std::span<const CutPiece> pieces, const SheetOptions& options,
                       const std::atomic<bool>* cancel);

}  // namespace otvod4
