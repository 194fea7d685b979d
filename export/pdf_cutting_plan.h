#pragma once
// The cutting plan in the PDF: a page per stock sheet between the cover and
// the true-scale template pages, on the template's paper (the cover's
// frame), and the plates' seams for the cover's assembly order.
//
// A plan page carries the page header and check bars as every page does,
// labelled "Раскрой <n>"; then the sheet's size, its pieces' count, its
// utilisation and free length at its far end, and the whole plan's figures;
// the sheet drawn to fit the page's width (x along its length, its origin
// at the lower left) with every piece's outline and name (its number in the
// table where the name does not fit); and the table of its pieces: number,
// elbow, copy, name, the position of its reference point and its turn, as
// the JSON gives them.  A table too long for the page goes on in further
// columns, then in a smaller face; what still does not fit is counted in a
// closing line.
#include <cstddef>
#include <string>

#include "export/tiling.h"
#include "layout/sheet_plan.h"

// cairo's context, as cairo.h declares it, so that this header needs no cairo.
typedef struct _cairo cairo_t;  // NOLINT(modernize-use-using)

namespace otvod4 {

// The page of sheet `sheet` (from 0), page `page` of `pages` of the PDF.
void CuttingPlanPage(cairo_t* cr, const SheetPlan& plan, std::size_t sheet, const Tiling& tiles, int page,
                     int pages);

// "II-1 = II-1а + II-1б, продольные швы на 0° и 180°" for every segment (and
// straight end) of the plan's elbow `elbow` rolled from several plates,
// joined by "; "; "I-1 патрубок отдельно" for a straight end cut apart from
// its segment.  Empty when every piece is whole.
std::string PlatesAssemblyText(const SheetPlan& plan, std::size_t elbow);

}  // namespace otvod4
