#pragma once
// The tiling: how the printable template's pages cover the layout, the
// papers, the tiles and their places on the page.  Pure geometry, no
// drawing, so that the command line, the window and the tests share one
// definition with the PDF writer.
//
// Page geometry, in mm from the page's top left corner, y down:
//   margin           unprinted border on every side: kPageMargin (printers
//                    need about 5), or more on a printer that cannot print
//                    so near its paper's edge
//   kRulerBand       strip inside the margin along the top and the left edge:
//                    label, page count, check bars
//   window           the rest: x from margin + band to width − margin,
//                    y from margin + band to height − margin
// Cut papers are portrait unless landscape needs fewer pages.  A roll is as
// wide as the roll and as long as the layout needs (up to kMaxRollLength);
// the layout is tiled across the roll's width only, unless it is longer.
//
// Tiles that would show no part of any piece are not printed.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/refusal.h"
#include "layout/pattern_layout.h"

namespace otvod4 {

enum class Paper { kA4, kA3, kA2, kA1, kA0, kLetter, kRoll610, kRoll914 };

// Every paper with its words and size, one row each, the default first, the
// cut papers from the smallest and the rolls last, as the layouts dialog
// offers them (common/word_table.h loops them): the one place a paper is
// spelt.
struct PaperRow {
  Paper value;
  std::string_view name;  // the command line's and the kept options' word, in any letter case
  std::string_view text;  // for the user
  double width;           // mm, portrait; a roll's width
  double height;          // mm, portrait; 0 for a roll
};
inline constexpr PaperRow kPaperRows[] = {
    {Paper::kA4, "A4", "A4", 210, 297},
    {Paper::kA3, "A3", "A3", 297, 420},
    {Paper::kA2, "A2", "A2", 420, 594},
    {Paper::kA1, "A1", "A1", 594, 841},
    {Paper::kA0, "A0", "A0", 841, 1189},
    {Paper::kLetter, "Letter", "Letter", 215.9, 279.4},
    {Paper::kRoll610, "roll-610", "рулон 610 мм", 610, 0},
    {Paper::kRoll914, "roll-914", "рулон 914 мм", 914, 0},
};

struct PaperSize {
  std::string name;   // "A4" … "Letter", "roll-610", "roll-914": the command line's names
  std::string text;   // for the user: "A4", "рулон 610 мм"
  double width = 0;   // mm, portrait; a roll's width
  double height = 0;  // mm, portrait; 0 for a roll
  bool roll() const { return height == 0; }
};
PaperSize PaperSizeOf(Paper paper);

// The paper of a command-line name, in any letter case ("a4", "ROLL-914").
std::optional<Paper> PaperFromName(std::string_view name);

inline constexpr double kDefaultTileOverlap = 10;  // mm
inline constexpr double kMaxTileOverlap = 50;      // mm
inline constexpr double kPageMargin = 8;           // mm
inline constexpr double kRulerBand = 14;           // mm
inline constexpr double kCheckBarLength = 100;     // mm
inline constexpr double kMaxRollLength = 5000;     // mm, the longest page PDF readers open (200 in)
inline constexpr int kMaxPdfPages = 500;
inline constexpr long long kMaxGridTiles = 20000;  // larger grids are not sorted into tiles

// On a page: millimetres from the top left corner, y down.
using Rect = Box;

struct Tile {
  int row = 0;              // 1 at the top of the layout
  int column = 0;           // 1 at the left
  std::string label;        // "R1-C2"
  Rect area;                // the part of the layout (mm, y up) that the page shows at 1:1
  std::vector<int> pieces;  // indices of the pieces it shows, top down
};

// One kind of page: its size as oriented, the tile window and the check
// bars on it (mm from the top left corner, y down; the bars 100 mm long and
// 2 mm thick, ending flush with the window's far edges, inside the band).
struct PageFrame {
  double width = 0, height = 0;
  double margin = kPageMargin;  // the unprinted border on every side
  Rect window;
  Rect horizontal_bar;
  Rect vertical_bar;
};

// A printer that does not print true: the lengths (mm) its prints of the
// two 100 mm check bars measured, along the page's width (x) and height (y)
// as the PDF lays the page out.  The template is drawn larger or smaller by
// 100/measured in each direction, so that the printer's error takes it back
// to true size.  Each measure 90 … 110.
struct Calibration {
  double x = 100, y = 100;

  double scale_x() const { return 100 / x; }
  double scale_y() const { return 100 / y; }
  bool identity() const { return x == 100 && y == 100; }
  friend bool operator==(const Calibration&, const Calibration&) = default;
};

inline constexpr double kMinCalibration = 90;  // mm measured of 100
inline constexpr double kMaxCalibration = 110;

// "98,6" or "98,6x100,4" (x, then y; one value for both), each 90 … 110 mm
// with at most two decimals, read as common/typed_number.h says (a decimal
// comma or point); or why not, in Russian.  The comma pair of earlier
// versions ("99,101") is refused with the form it is now written in.
//   "98"          → 98 × 98
//   "98,6x100,4"  → 98.6 × 100.4      "99.5X101" → 99.5 × 101
//   "99,101"      → "калибровка: «99,101»: две длины пишутся через x: 99x101 (…)"
//   "98,123"      → "калибровка: «98,123»: в измеренной длине не больше двух знаков после запятой"
//   "89,9"        → "калибровка: измеренная длина должна быть от 90 до 110 мм"
OrRefusal<Calibration> ParseCalibration(std::string_view text);
// One measured length of the pair, with the same rules and messages.
OrRefusal<double> ParseCalibrationLength(std::string_view text);

// The calibration as the window keeps it between runs, "98.6x100.4" (which
// --calibration reads too), and read back: also the "98.6,100.4" that
// earlier versions kept.
std::string KeptCalibrationText(const Calibration& calibration);
OrRefusal<Calibration> ParseKeptCalibration(std::string_view text);

// "102.04 % × 99.01 %": the scale the template is drawn at, each direction.
std::string CalibrationScaleText(const Calibration& calibration);

struct Tiling {
  PaperSize paper{};
  // The frames below are in the template's own millimetres; on the paper
  // each is calibration.scale_x() × as wide and scale_y() × as high, which
  // for an uncalibrated plan is the paper itself.
  Calibration calibration;
  bool landscape = false;
  PageFrame page;   // the tile pages
  PageFrame cover;  // the first page: the same as a tile page, except on a roll
  double overlap = 0;
  int rows = 0, columns = 0;  // of the whole grid
  std::vector<Tile> tiles;    // those that show a piece, row by row from the top left
  bool complete = true;       // false: the grid has more than kMaxGridTiles cells, `tiles` is empty
  int plan_pages = 0;         // cutting-plan pages between the cover and the tiles, one a stock sheet

  int page_count() const { return 1 + plan_pages + static_cast<int>(tiles.size()); }
};

// The tiles that cover every piece of the layout.  `overlap` in mm,
// 0 … kMaxTileOverlap.
Tiling TileLayout(const PatternLayout& layout, Paper paper, double overlap = kDefaultTileOverlap,
                  Calibration calibration = {});
// The same on a paper of any size (a cut paper: both sides given), whose
// printer cannot print nearer than `unprintable` mm (paper millimetres, the
// widest of its four margins) to the paper's edge: the border is
// kPageMargin, or wider when the printer needs it.
Tiling TileLayout(const PatternLayout& layout, const PaperSize& paper, double unprintable,
                  double overlap = kDefaultTileOverlap, Calibration calibration = {});

// The tiling with a cutting-plan page for each of `sheets` stock sheets.
inline Tiling WithPlanPages(Tiling tiling, std::size_t sheets) {
  tiling.plan_pages = static_cast<int>(std::min<std::size_t>(sheets, kMaxPdfPages + 1));
  return tiling;
}

// Whether the plan prints the tile at `row`, `column` (1-based): the strips
// and crosses a page shares with a neighbour are drawn only when it does.
bool Printed(const Tiling& plan, int row, int column);

// Why this template cannot be made, or nothing: an overlap out of range, or
// more than kMaxPdfPages pages, the cutting plan's included.
std::optional<Refusal> TilingRefusal(const Tiling& plan);
// The same for the plan TileLayout(layout, paper, overlap) would make.
std::optional<Refusal> PdfRefusal(const PatternLayout& layout, Paper paper,
                                  double overlap = kDefaultTileOverlap);

// "1 лист", "2 листа", "5 листов", "21 лист": the Russian plural forms.
std::string PageCountText(int count);

}  // namespace otvod4
