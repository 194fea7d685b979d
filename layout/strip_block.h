#pragma once
// The plain strip block: every elbow's pieces stacked in columns across
// the sheet in the order of the job, neighbouring curves of one width
// nested with the gap between them as in the one-sheet layout, the
// columns one after another along the sheet from its start.  A piece the
// sheet takes only turned stands turned a quarter, in a column of its own.
#include <atomic>
#include <span>
#include <vector>

#include "layout/nesting.h"
#include "layout/sheet_plan.h"

namespace otvod4 {

struct StripResult {
  std::vector<NestPlacement> placements;  // one a piece, in the order given
  int sheets = 0;
};

// Stops early, with the pieces after it on no sheet, when `cancel` is set.
StripResult StripBlock(std::span<const CutPiece> pieces, const SheetOptions& options,
                       const std::atomic<bool>* cancel);

}  // namespace otvod4
