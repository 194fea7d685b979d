#include "layout/sheet_bounds.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "layout/sheet_plates.h"

namespace otvod4 {
namespace {

// Rounded up, with a hair's allowance so that pieces filling a sheet
// exactly (up to the rounding of their areas) do not ask for another.
int Whole(double sheets) { return static_cast<int>(std::ceil(sheets - 1e-9)); }

struct Column {
  double area = 0;   // of the pieces of this length
  double share = 0;  // of a column's length they take, the gap included
};

}  // namespace

SheetBounds LowerBounds(std::span<const CutPiece> pieces, const SheetOptions& o) {
  SheetBounds bounds;
  if (pieces.empty()) return bounds;
  const double width = o.sheet.width - 2 * o.margin, length = o.sheet.length - 2 * o.margin;
  if (!(width > 0) || !(length > 0)) return bounds;
  double area = 0;
  // The pieces that cannot turn across the sheet, by their length to the
  // micrometre (the copies of one piece are one length).
  std::map<long long, Column> columns;
  for (const CutPiece& cut : pieces) {
    area += cut.area;
    const double l = cut.piece.right, h = cut.piece.top;
    if (FitsTurned(l, h, o) || !FitsAsIs(l, h, o) || !(l > 0)) continue;
    Column& column = columns[std::llround(l * 1e3)];
    column.area += cut.area;
    column.share += cut.area / (l * width) * (l + o.gap);
  }
  bounds.area = std::max(Whole(area / (width * length)), 1);
  double share = 0;
  for (const auto& [key, column] : columns) {
    const double l = static_cast<double>(key) / 1e3;
    const int per_sheet = static_cast<int>(std::floor((length + o.gap) / (l + o.gap) + 1e-9));
    const int needed = Whole(column.area / (l * width));
    if (per_sheet > 0) bounds.columns = std::max(bounds.columns, (needed + per_sheet - 1) / per_sheet);
    share += column.share;
  }
  if (!columns.empty()) bounds.columns = std::max(bounds.columns, Whole(share / (length + o.gap)));
  return bounds;
}

}  // namespace otvod4
