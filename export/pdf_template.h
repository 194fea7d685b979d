#pragma once
// The printable template: the cutting layout at true scale, tiled over
// pages of one paper size, drawn with cairo into a PDF.
//
// Page 1 is the cover: the inputs, the report figures, the instruction to
// print at 100 % and an assembly map of the tiles.  Pages 2 … are the tiles,
// row by row from the top left of the layout, labelled "R<row>-C<column>".
//
// Every page, cover included, has a 100 mm check bar along its top and one
// along its left side, and a page label.  Both sit in a band outside the
// tile window, so they never hide a part of the pattern.  Neighbouring
// tiles show the same `overlap` millimetres of the layout along their
// common edge (shaded), and the alignment crosses in those strips, the
// middle of the strip from either edge, fall on top of each other when the
// pages are stacked.
//
// Page geometry, in mm from the page's top left corner, y down:
//   kPageMargin      unprinted border on every side (printers need about 5)
//   kRulerBand       strip inside the margin along the top and the left edge:
//                    label, sheet count, check bars
//   window           the rest: x from margin + band to width − margin,
//                    y from margin + band to height − margin
// The orientation is portrait unless landscape needs fewer pages.
#include <optional>
#include <string>
#include <vector>

#include "calc/pattern_outline.h"
#include "common/atomic_file.h"
#include "export/export_input.h"

namespace otvod4 {

enum class Paper { kA4, kA3, kLetter };

struct PaperSize {
  const char* name;  // "A4", "A3", "Letter"
  double width = 0;  // mm, portrait
  double height = 0;
};
PaperSize PaperSizeOf(Paper paper);

inline constexpr double kDefaultTileOverlap = 10;  // mm
inline constexpr double kMaxTileOverlap = 50;      // mm
inline constexpr double kPageMargin = 8;           // mm
inline constexpr double kRulerBand = 14;           // mm
inline constexpr double kCheckBarLength = 100;     // mm
inline constexpr int kMaxPdfPages = 500;

struct Rect {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Tile {
  int row = 0;        // 1 at the top of the layout
  int column = 0;     // 1 at the left
  std::string label;  // "R1-C2"
  Rect area;          // the part of the layout (mm, y up) that the page shows at 1:1
};

struct TilePlan {
  PaperSize paper{};
  bool landscape = false;
  double page_width = 0, page_height = 0;  // mm, as the page is oriented
  Rect window;                             // on the page, mm, y down
  double overlap = 0;
  int rows = 0, columns = 0;
  std::vector<Tile> tiles;  // row by row from the top left
  // The check bars on every page, mm, y down: 100 mm long, 2 mm thick.
  Rect horizontal_bar;
  Rect vertical_bar;

  int page_count() const { return 1 + static_cast<int>(tiles.size()); }
};

// The tiles that cover the whole layout sheet.  `overlap` in mm,
// 0 … kMaxTileOverlap.
TilePlan PlanTiles(const PatternLayout& layout, Paper paper, double overlap = kDefaultTileOverlap);

// Why this template cannot be made (a sentence for the user), or empty:
// the layout's refusal, an overlap out of range, more than kMaxPdfPages pages.
std::string PdfRefusal(const ExportInput& input, Paper paper, double overlap = kDefaultTileOverlap);

// The whole PDF.  Empty when PdfRefusal is not empty or cairo fails.
std::string PdfBytes(const ExportInput& input, Paper paper, double overlap = kDefaultTileOverlap);

// Draws the PDF in memory and writes it atomically; a refusal or a failure
// of cairo is an error naming the reason.
std::optional<FileWriteError> WritePdf(const std::string& path, const ExportInput& input, Paper paper,
                                       double overlap = kDefaultTileOverlap);

}  // namespace otvod4
