#include "layout/shelf_packing.h"

#include <algorithm>
#include <numeric>

#include "layout/sheet_plates.h"

namespace otvod4 {
namespace {

constexpr double kHair = 1e-9;  // mm: what the sums of sizes may lose to rounding

struct Standing {
  double along = 0, across = 0;  // the box's extent along the sheet (x) and across it (y)
  bool turned = false;
};

// Longer side along the sheet when the sheet takes it so.
Standing StandingOf(const PatternPiece& p, const SheetOptions& o) {
  const double w = p.right, h = p.top;
  const bool as_is = FitsAsIs(w, h, o), turned = FitsTurned(w, h, o);
  if (as_is && (!turned || w >= h)) return {w, h, false};
  return {h, w, true};
}

struct Shelf {
  int sheet = 0;
  double x = 0;      // where it starts along the sheet
  double width = 0;  // along the sheet: its first piece's
  double top = 0;    // the top of its highest box
};

struct Packer {
  const SheetOptions& o;
  std::vector<Shelf> shelves;
  std::vector<double> sheet_end;  // the end of each sheet's last column

  // The first column of any sheet that takes `s`.
  Shelf* ColumnFor(const Standing& s) {
    for (Shelf& shelf : shelves)
      if (s.along <= shelf.width + kHair && shelf.top + o.gap + s.across <= o.sheet.width - o.margin + kHair)
        return &shelf;
    return nullptr;
  }

  Shelf& NewColumn(const Standing& s) {
    const double x_end = o.sheet.length - o.margin;
    std::size_t sheet = 0;
    while (sheet < sheet_end.size() && sheet_end[sheet] + o.gap + s.along > x_end + kHair) ++sheet;
    if (sheet == sheet_end.size()) sheet_end.push_back(o.margin - o.gap);
    Shelf shelf;
    shelf.sheet = static_cast<int>(sheet);
    shelf.x = sheet_end[sheet] + o.gap;
    shelf.width = s.along;
    shelf.top = o.margin - o.gap;
    sheet_end[sheet] = shelf.x + s.along;
    shelves.push_back(shelf);
    return shelves.back();
  }
};

}  // namespace

ShelfPacking ShelfPack(std::span<const CutPiece> pieces, const SheetOptions& o,
                       const std::atomic<bool>* cancel) {
  ShelfPacking packing;
  packing.placements.resize(pieces.size());
  std::vector<Standing> standing;
  standing.reserve(pieces.size());
  for (const CutPiece& cut : pieces) standing.push_back(StandingOf(cut.piece, o));
  std::vector<std::size_t> order(pieces.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return standing[a].along > standing[b].along; });
  Packer packer{o, {}, {}};
  for (const std::size_t i : order) {
    if (cancel && cancel->load(std::memory_order_relaxed)) break;
    const Standing& s = standing[i];
    Shelf* column = packer.ColumnFor(s);
    Shelf& shelf = column ? *column : packer.NewColumn(s);
    const double y = shelf.top + o.gap;
    shelf.top = y + s.across;
    NestPlacement& at = packing.placements[i];
    at.sheet = shelf.sheet;
    at.rotation = s.turned ? 90 : 0;
    // Turned a quarter about its (0, 0), the box runs back from x.
    at.x = s.turned ? shelf.x + s.along : shelf.x;
    at.y = y;
  }
  packing.sheets = static_cast<int>(packer.sheet_end.size());
  return packing;
}

}  // namespace otvod4
