/*
 * Builds a cone reducer's file stem from the typed field texts and its request, and the PDF
 * cover's lines from the layout's header labels followed by the reducer's warnings.
 */
#include "export/cone_files.h"

#include "export/export_input.h"

namespace otvod4 {

std::string ConeFileStem(const ConeStemTexts& texts, const ConeRequest& request) {
  // After D2 comes "a" with a half-angle or "x" with a length, as in "530x3-cone325a20" against
  // "530x3-cone325x400".
  std::string stem = FileNameText(texts.d) + "x" + FileNameText(texts.s) + "-cone" + FileNameText(texts.d2) +
                     (texts.half_angle ? "a" : "x") + FileNameText(texts.slope);
  if (request.eccentric) stem += "-ecc";
  // "-top" only follows "-ecc".
  if (request.eccentric && request.flat_side == FlatSide::kTop) stem += "-top";
  return stem + ShapeStemParts(request.shape);
}

std::vector<std::string> ConeCoverLines(const ConeReducer& cone, const PatternLayout& layout) {
  std::vector<std::string> lines;
  for (const TextLabel& label : layout.labels)
    if (label.role == LabelRole::kHeader) lines.push_back(label.text);
  for (const StandardWarning& warning : cone.warnings) lines.push_back("Внимание: " + warning.text + ".");
  return lines;
}

}  // namespace otvod4
