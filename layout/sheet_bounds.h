#pragma once
// How few sheets the pieces of one thickness could need: the lower bounds
// the plan is measured against, and below which no placement is sought.
//
// The area bound: the pieces' total area over the sheet's usable area (the
// sheet less its margin all round), rounded up.
//
// The column bound: a piece longer than the sheet's usable width cannot
// turn across it, so it stands along the sheet's length, and such pieces
// stand in columns as wide as they are long, one beside the other.  A
// column of pieces `l` long holds at most l × the usable width of their
// area; a sheet holds as many columns, with the gap between them, as its
// usable length takes.  The bound is the larger of what each length of
// piece needs on its own (its columns, rounded up, over the columns a
// sheet takes) and what all of them need together (each piece's share of
// a column's length, the gap included, over the usable length).  Pieces
// that can turn across the sheet count in the area bound only.
//
// Neither bound places anything; a job of no pieces needs no sheet.
#include <span>

#include "layout/sheet_plan.h"

namespace otvod4 {

struct SheetBounds {
  int area = 0;
  int columns = 0;
  int sheets() const { return area > columns ? area : columns; }
};

SheetBounds LowerBounds(std::span<const CutPiece> pieces, const SheetOptions& options);

}  // namespace otvod4
