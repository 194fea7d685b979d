#pragma once
// The sheet plan: the pieces of a job of elbows cut from stock sheets of
// one size.
//
// Sheets are WIDTH × LENGTH mm; on a sheet x runs along its length from the
// lower-left corner, y across its width.  Pieces keep `gap` between each
// other and `margin` from the sheet's edge.
//
// A piece that fits the sheet in neither direction (or is wider than
// `max_plate`) is rolled from several plates (sheet_plates.h); a reducing
// elbow's and a cone's pieces are taken as their layout draws them and cut
// on their generators (sheet_outlines.h).
//
// Placement: the plain strip block (every elbow's pieces stacked in columns
// in the order of the elbow, neighbouring curves nested as in the one-sheet
// layout, strip_block.h), a shelf packing of the pieces' boxes
// (shelf_packing.h), the fill across elbows (the pieces placed by the
// profiles of their outlines, block_fill.h) and true-shape nesting
// (nesting.h) are the candidates; the plan takes the one with fewest
// sheets, then the longer free remnant on the last sheet, the strip block
// before the shelves before the nesting on a tie.  The fill stands only on
// fewer sheets than the strip block and the shelves, and is not sought
// when they already meet the lower bound (sheet_bounds.h); nor is the
// nesting, but for the last sheet's pieces.  Nesting turns pieces by 0° or
// 180°, by 90° and 270° when every piece fits across the sheet as well.
//
// A sheet is of one thickness: the pieces are placed a thickness (S) at a
// time, thinnest first, and the sheets follow one another in that order,
// numbered through the whole job.  Each thickness has its share of the
// nesting time, in proportion to its pieces.
#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/development_geometry.h"
#include "common/elbow_params.h"
#include "common/refusal.h"
#include "layout/common_cut.h"
#include "layout/elbow_shape.h"
#include "layout/pattern_labels.h"
#include "layout/pattern_outline.h"

namespace otvod4 {

inline constexpr double kDefaultSheetGap = 10;     // mm
inline constexpr double kDefaultSheetMargin = 10;  // mm
inline constexpr double kMaxSheetSize = 100000;    // mm, 100 m
inline constexpr int kMaxQuantity = 1000;
inline constexpr std::size_t kMaxJobPieces = 10000;
inline constexpr double kDefaultNestSeconds = 2;
inline constexpr double kMaxNestSeconds = 3600;

struct SheetSize {
  double width = 0;   // across, y
  double length = 0;  // along, x
  friend bool operator==(const SheetSize&, const SheetSize&) = default;
};

// "1500x6000" (also with "х" or "*", blanks allowed round the numbers).
// Every number here is read as common/typed_number.h says: "1 500,5x6000"
// is 1500.5 × 6000.
OrRefusal<SheetSize> ParseSheetSize(std::string_view text);
// "1500 × 6000"
std::string SheetSizeText(const SheetSize& size);
// A length in mm for `what` ("зазор", "отступ от края", "наибольшая ширина
// листа заготовки"): a number, > 0 (≥ 0 with `zero_allowed`), at most 100 m.
OrRefusal<double> ParseSheetLength(std::string_view text, std::string_view what, bool zero_allowed);
// The gap between pieces and the margin from the sheet's edge, each a
// length above 0 named as the user reads it.
OrRefusal<double> ParseSheetGap(std::string_view text);
OrRefusal<double> ParseSheetMargin(std::string_view text);
OrRefusal<int> ParseQuantity(std::string_view text);
OrRefusal<double> ParseNestSeconds(std::string_view text);

struct SheetOptions {
  SheetSize sheet;
  double gap = kDefaultSheetGap;
  double margin = kDefaultSheetMargin;
  double max_plate = 0;  // mm; 0: as wide as the sheet allows
  double nest_seconds = kDefaultNestSeconds;
};

// A row of a batch that asked for `quantity` elbows of one kind.
struct JobRow {
  long row = 0;  // the batch file's line
  int quantity = 1;
  friend bool operator==(const JobRow&, const JobRow&) = default;
};

// One kind of elbow of the job, `quantity` times.  In a batch, the rows it
// came from, in order, their quantities adding up to `quantity`: copy 1 …
// of the first row, then the next row's.
struct JobElbow {
  std::string stem;  // its files' stem, "530x800x3x90"; names its pieces when the job has several
  ElbowParams params;
  Results results;  // for shape.segments
  ElbowShape shape;
  int quantity = 1;
  std::vector<JobRow> rows;  // empty outside a batch
  // A reducing elbow's or a cone's pieces as their layout draws them, in
  // place of the cylindrical strips that params and shape give, with the
  // labels inside each and the divisions round its wider end
  // (sheet_outlines.h); empty for a cylindrical elbow.
  std::vector<PatternPiece> outlines;
  std::vector<std::vector<TextLabel>> outline_labels;
  int outline_divisions = 0;
};

// One piece to cut: a whole segment or one plate of it, in its own
// coordinates with its outline's box from (0, 0).
struct CutPiece {
  std::size_t elbow = 0;      // index into the job
  int copy = 1;               // 1 … quantity
  long row = 0;               // the batch row the copy came from; 0 outside a batch
  std::string name;           // "II-1", "II-1а"
  std::string layer;          // "II-1", "II-1a"; with several elbows "530x800x3x90_II-1a",
                              // in a batch of several rows "530x800x3x90-row4_II-1a"
  bool straight_end = false;  // the straight end of an end segment, cut apart from it
  int plate = 0;              // 1 … plates; 0 for a whole segment
  int plates = 1;
  int first_division = 0;  // of a plate: the marking line at its first edge, k × 360°/N round the pipe
  int steps = 0;           // of a plate: the marking steps across it
  int divisions = 0;       // of a plate: N, its piece's divisions
  PatternPiece piece;
  std::vector<TextLabel> labels;  // every one inside the piece
  double area = 0;                // of the outline, mm²
  double cut_length = 0;          // its perimeter, mm
  // With common cuts: its lower edge is the upper edge of the next piece
  // of the list, whose (0, 0) then stands `next_y` mm above its own (below
  // it, so at most 0), the two curves touching (sheet_common_cut.h).
  bool joins_next = false;
  double next_y = 0;
};

struct PlacedPiece {
  std::size_t piece = 0;  // index into the plan's pieces
  double x = 0, y = 0;    // where the piece's (0, 0) lands
  int rotation = 0;       // degrees counter-clockwise about its (0, 0): 0, 90, 180, 270
  PatternPiece shape;     // the piece as it stands on the sheet
  std::vector<TextLabel> labels;
};

struct PlannedSheet {
  SheetSize size;
  double thickness = 0;  // mm, the S of every piece on it
  std::vector<PlacedPiece> pieces;
  double used_area = 0;                  // mm²
  double utilisation = 0;                // used_area / sheet area
  double remnant = 0;                    // mm: the free strip across the sheet at its far end
  std::vector<CommonLine> common_lines;  // each shared cut once; `upper`, `lower` index the plan's pieces
};

// What common cuts make of a sheet plan.
struct SheetCommonCut {
  bool asked = false;              // some elbow of the job asked for common cuts
  int joints = 0;                  // joints cut once on the sheets
  double saved_length = 0;         // mm, the cut length they save
  std::vector<std::string> apart;  // "I-1 и II-1 (части из листов)": joints left apart on the sheet
};

struct SheetPlan {
  SheetOptions options;
  std::vector<JobElbow> elbows;
  std::vector<CutPiece> pieces;
  std::vector<PlannedSheet> sheets;
  double utilisation = 0;  // all pieces' area / all sheets' area
  // All pieces' area over the sheets' area less the free remnant at the end
  // of each thickness's last sheet: the remnant is stock for another job,
  // not waste.
  double utilisation_remnant_as_stock = 0;
  double remnant = 0;          // of the last sheet
  double cut_length = 0;       // mm, every outline's length
  bool nested = false;         // true-shape nesting won over the strip block (of some thickness)
  bool shelf = false;          // the shelf packing won (of some thickness)
  bool cut_short = false;      // nesting was stopped by its time limit and the strip block stands
  int strip_sheets = 0;        // what the strip block alone needs, for comparison
  int shelf_sheets = 0;        // what the shelf packing alone needs
  int sheets_lower_bound = 0;  // the larger of the area and column bounds, each thickness's added up
  bool filled = false;         // the fill across elbows won (of some thickness)
  int fill_sheets = 0;         // what it needs; the plan's own count where it was not sought
  SheetCommonCut common;
  bool several_elbows() const { return elbows.size() > 1; }
};

// The pieces of the job, split into plates where the sheet needs it, in
// the order of the job: elbow by elbow, copy by copy, inlet to outlet.  A
// sheet too small for a piece even as plates, or a job of more than
// kMaxJobPieces pieces as they are placed (plates and straight ends cut
// apart each count), is refused; `cancel`, when set, ends it as
// PlanCancelled().  In a batch of several rows, or of several kinds, each
// piece's layer names its elbow and row.
OrRefusal<std::vector<CutPiece>> JobPieces(const std::vector<JobElbow>& elbows, const SheetOptions& options,
                                           const std::atomic<bool>* cancel = nullptr);

// The pieces one copy of `elbow` is cut as on the sheet, or why the sheet
// cannot take them: a job's count before it is made.
OrRefusal<std::size_t> PiecesPerCopy(const JobElbow& elbow, const SheetOptions& options);

// "в задании 12000 деталей, а раскраивается не больше 10000"
std::string TooManyPiecesText(std::size_t pieces);

struct PlanControl {
  const std::atomic<bool>* cancel = nullptr;
  std::function<void(int placed, int total)> progress;
};

// What a run stopped by PlanControl::cancel ends with: the kind
// kCancelled and the sentence "раскрой отменен".
Refusal PlanCancelled();

// The plan, or why not.  The cancel flag is heeded at every stage (the
// pieces, the strip block, the nesting, the sheets), so a cancelled run
// ends soon, with PlanCancelled().
OrRefusal<SheetPlan> PlanSheets(const std::vector<JobElbow>& elbows, const SheetOptions& options,
                                const PlanControl& control = {});

// How the pieces stand, as the summary names the placement that won:
// "по контуру" (the nesting), "блоками с заполнением" (the fill), "по
// габаритам" (the shelves), "полосой" (the strip block).
std::string PlacementWords(const SheetPlan& plan);

// "87.4 %"
std::string UtilisationText(double utilisation);

// The plan for the user, a line each: the sheets, the sheets of each
// thickness when there are several, every sheet's thickness, pieces,
// utilisation and remnant, the overall utilisation and the cut length.
std::vector<std::string> PlanSummaryLines(const SheetPlan& plan);

}  // namespace otvod4
