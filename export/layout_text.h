#pragma once
// Texts and label places shared by the DXF, SVG and PDF writers.
#include <string>

#include "calc/pattern_outline.h"
#include "export/export_input.h"

namespace otvod4::exporting {

// The figure a marking line carries, with the report's two decimals:
// "h3 = 48.21" on a type-I piece, "2h3 = 96.42" on a type-II piece.
std::string HeightLabel(const PatternPiece& piece, const MarkingLine& mark);

// "A = 52.27  B = 627.25"
std::string StepAndWidthText(const Development& dev);

// "D = 200  Rsr = 300  S = 0.5  Beta = 60": the field texts as typed.
std::string InputsText(const ExportInput& input);

// Where a piece's name goes: the middle of the step between marking lines 6
// and 7, half-way up the piece.
struct LabelPlace {
  double x = 0;
  double y = 0;
};
LabelPlace PieceLabelPlace(const PatternPiece& piece);

}  // namespace otvod4::exporting
