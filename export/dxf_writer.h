#pragma once
// The cutting layout as DXF R12 (AC1009), the oldest version that cutting
// programs for plasma and laser tables all read.  Written by hand: every
// curve is a closed POLYLINE of VERTEX points (never a SPLINE, which many of
// those programs cannot import), coordinates in millimetres with four
// decimals and a point, CR LF after every line.  ASCII only, so no code
// page question arises.
//
// Layers, so that the operator can switch everything but the outlines off
// before cutting:
//   I-1, I-2, II-1, II-2  one closed outline each
//   MARKING               the 13 marking lines of every piece (LINE)
//   TEXT                  piece names with A and B, the height beside every
//                         marking line ("h3 = 48.21", "2h3 = 96.42"), the inputs
#include <optional>
#include <string>

#include "common/atomic_file.h"
#include "export/export_input.h"

namespace otvod4 {

inline constexpr const char* kDxfMarkingLayer = "MARKING";
inline constexpr const char* kDxfTextLayer = "TEXT";

// The whole file.  Requires ExportRefusal(input) to be empty; otherwise the
// text is empty.
std::string DxfText(const ExportInput& input);

// Writes DxfText atomically; a refused input is an error naming the reason.
std::optional<FileWriteError> WriteDxf(const std::string& path, const ExportInput& input);

}  // namespace otvod4
