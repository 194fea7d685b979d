#pragma once
// The cutting layout as SVG for viewing and for vinyl and laser software:
// width and height in millimetres equal to the layout's sheet, viewBox in
// the same numbers, so one user unit is one millimetre.  SVG's y axis runs
// down, so the layout is mirrored once: y_svg = sheet height − y.
//
// Groups, in drawing order: one <path> per piece (id "I-1" … "II-2",
// closed with Z, no fill), "marking" with the marking lines, "text" with
// the names, heights and inputs.  UTF-8, numbers with a point.
#include <optional>
#include <string>

#include "common/atomic_file.h"
#include "export/export_input.h"

namespace otvod4 {

// The whole document.  Requires ExportRefusal(input) to be empty; otherwise
// the text is empty.
std::string SvgText(const ExportInput& input);

// Writes SvgText atomically; a refused input is an error naming the reason.
std::optional<FileWriteError> WriteSvg(const std::string& path, const ExportInput& input);

}  // namespace otvod4
