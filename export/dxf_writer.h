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
//   MARKING          the marking lines (none repeats an outline), the type-II
//                    centre lines, the seam allowances' edge lines and the
//                    true cuts under a joint allowance
//   TEXT             every label and leader, and the header with the inputs
//                    and all figures
#include <optional>
#include <string>

#include "common/atomic_file.h"
#include "export/export_input.h"
#include "layout/sheet_plan.h"

namespace otvod4 {

inline constexpr const char* kDxfMarkingLayer = "MARKING";
inline constexpr const char* kDxfTextLayer = "TEXT";
inline constexpr const char* kDxfSheetLayer = "SHEET";

// The whole file.
std::string DxfText(const ExportInput& input);

// One stock sheet of a sheet plan: the sheet's outline on the layer SHEET,
// the origin at its lower-left corner and x along its length, every piece's
// outline on the piece's layer, the marking and the labels as above.
std::string DxfSheetText(const SheetPlan& plan, std::size_t sheet);

// Writes DxfText atomically.
std::optional<FileWriteError> WriteDxf(const std::string& path, const ExportInput& input);

}  // namespace otvod4
