#pragma once
// The cutting layout as DXF R12 (AC1009), the oldest version that cutting
// programs for plasma and laser tables all read.  Written by hand: every
// curve is a POLYLINE of VERTEX points (never a SPLINE, which many of those
// programs cannot import), coordinates in millimetres with four decimals
// and a point, CR LF after every line.  The header says millimetres
// ($INSUNITS 4, $MEASUREMENT 1), so a reader set to inches still opens the
// sheet at its true size; texts are in code page 1251 ($DWGCODEPAGE).
//
// Layers, so that the operator can switch everything but the outlines off
// before cutting:
//   I-1, II-1 … I-2  one closed outline each, named as the piece
//   COMMON           with common cuts, each cut that two pieces share, once,
//                    as an open polyline over the two outlines' edges: a
//                    CAM system that cuts common lines takes these and the
//                    outlines' other edges, one that does not takes the
//                    outlines alone
//   MARKING          the marking lines (none repeats an outline), the type-II
//                    centre lines, the seam allowances' edge lines and the
//                    true cuts under a joint allowance
//   TEXT             every label and leader, and the header with the inputs
//                    and all figures (DxfLabels::kText)
//   ENGRAVE          the same labels and leaders as single-stroke lines, for a
//                    marking tool to burn in (DxfLabels::kStrokes)
//
// Every TEXT names one style, kDxfTextStyle.  Readers choose its font in
// two ways: the stroke-font readers by the style's name, looking for a font
// of that name among their own (kDxfTextStyle is the name of a Cyrillic
// stroke font that they ship), the others by the style's font file, a
// TrueType face with Cyrillic found on every office machine.
#include <optional>
#include <string>
#include <string_view>

#include "common/atomic_file.h"
#include "export/export_input.h"
#include "layout/sheet_plan.h"

namespace otvod4 {

inline constexpr const char* kDxfMarkingLayer = "MARKING";
inline constexpr const char* kDxfCommonLayer = "COMMON";
inline constexpr const char* kDxfTextLayer = "TEXT";
inline constexpr const char* kDxfSheetLayer = "SHEET";
inline constexpr const char* kDxfEngraveLayer = "ENGRAVE";
inline constexpr const char* kDxfTextStyle = "OpenGostTypeA-Regular";
inline constexpr const char* kDxfTextFontFile = "arial.ttf";

// How the labels go into the file.
enum class DxfLabels {
  kText,     // TEXT entities on TEXT
  kStrokes,  // lines on ENGRAVE, no TEXT: for importers that drop text and for marking
  kNone,     // no labels and no leaders: the outlines and marking lines only
};

// Every kind of labels with its word, one row each, the default first
// (common/word_table.h loops them): the one place each is spelt.
struct DxfLabelsRow {
  DxfLabels value;
  std::string_view name;  // the command line's word
};
inline constexpr DxfLabelsRow kDxfLabelsRows[] = {
    {DxfLabels::kText, "text"},
    {DxfLabels::kStrokes, "strokes"},
    {DxfLabels::kNone, "none"},
};

// "text", "strokes", "none"; nothing for any other name.
std::optional<DxfLabels> DxfLabelsFromName(std::string_view name);

// The whole file.
std::string DxfText(const ElbowModel& input, DxfLabels labels = DxfLabels::kText);

// One stock sheet of a sheet plan: a comment (group 999) naming the sheet,
// its size and its thickness, "лист 2 из 3: 1500 x 6000 мм, толщина 3 мм";
// the sheet's outline on the layer SHEET, the origin at its lower-left
// corner and x along its length, every piece's outline on the piece's
// layer, the shared cuts of common-line cutting once on COMMON, the
// marking and the labels as above.
std::string DxfSheetText(const SheetPlan& plan, std::size_t sheet, DxfLabels labels = DxfLabels::kText);

// Writes DxfText atomically.
std::optional<FileWriteError> WriteDxf(const std::string& path, const ElbowModel& input,
                                       DxfLabels labels = DxfLabels::kText);

}  // namespace otvod4
