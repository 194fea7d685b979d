/*
 * Builds the label texts the drawing writers share, and the place of a piece's name. Every figure
 * goes through FixedText with two decimals and a point.
 */
#include "export/layout_text.h"

#include "common/fixed_text.h"

namespace otvod4::exporting {

namespace {
std::string Figure(double value) { return FixedText(value, 9, 2, '.'); }
}  // namespace

std::string HeightLabel(const PatternPiece& piece, const MarkingLine& mark) {
  return (piece.type_ii ? "2h" : "h") + std::to_string(mark.ordinate) + " = " + Figure(mark.height);
}

std::string StepAndWidthText(const Development& dev) {
  return "A = " + Figure(dev.A) + "  B = " + Figure(dev.B);
}

std::string InputsText(const ExportInput& input) {
  return "D = " + input.d + "  Rsr = " + input.rsr + "  S = " + input.s + "  Beta = " + input.beta;
}

LabelPlace PieceLabelPlace(const PatternPiece& piece) {
  // marks[5] and marks[6] are the sixth and seventh marking lines, so a piece must have at least
  // seven. x is midway between their starts; y is the mean of their four end heights.
  const MarkingLine& a = piece.marks[5];
  const MarkingLine& b = piece.marks[6];
  return LabelPlace{(a.from.x + b.from.x) / 2, (a.from.y + a.to.y + b.from.y + b.to.y) / 4};
}

}  // namespace otvod4::exporting
