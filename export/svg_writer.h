#pragma once
// The cutting layout as SVG for viewing and for vinyl and laser software:
// width and height in millimetres equal to the layout's sheet, viewBox in
// the same numbers, so one user unit is one millimetre.  SVG's y axis runs
// down, so the layout is mirrored once: y_svg = sheet height − y.
//
// Groups, in drawing order: one <path> per piece (id "I-1", "II-1" … "I-2",
// closed with Z, no fill), "marking" with the marking lines and guides,
// "text" with every label, leader and the header.  The same pieces, names
// and labels as the DXF.  UTF-8, numbers with a point.
#include <optional>
#include <string>
#include <string_view>

#include "common/atomic_file.h"
#include "export/dxf_writer.h"
#include "export/export_input.h"
#include "layout/sheet_plan.h"

namespace otvod4 {

// The whole document.  The labels and leaders follow `labels` as the DXF's
// do: the group "text", or single-stroke lines in the group "engrave"
// (no text), or neither.
std::string SvgText(const ElbowModel& input, DxfLabels labels = DxfLabels::kText);
// The same for any layout (a reducer's), `title` as the document's title.
std::string SvgText(const PatternLayout& layout, std::string_view title, DxfLabels labels = DxfLabels::kText);

// One stock sheet of a sheet plan, its size in millimetres, the sheet's
// outline as the path "SHEET", then every piece (class: its layer name).
std::string SvgSheetText(const SheetPlan& plan, std::size_t sheet, DxfLabels labels = DxfLabels::kText);

// Writes SvgText atomically.
std::optional<FileWriteError> WriteSvg(const std::string& path, const ElbowModel& input);

}  // namespace otvod4
