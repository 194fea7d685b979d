#pragma once
// What a cone reducer's files carry besides its drawing: their stem, the
// PDF cover's lines and the SVG's title, one rule for every front end that
// writes them, so that the window's files are the command line's.
//
//   D x S -cone D2 x L [-ecc[-top]] [the shape's parts]   "530x3-cone325x400-ecc"
//   with a half-angle: -cone D2 a DEG                     "530x3-cone325a20"
//
// The field texts stand as typed (blanks dropped, a 0 before a leading
// point, as ExportFileName has them); the shape's parts are ShapeStemParts
// of the reducer's own options (the divisions, allowances, marks and the
// diameter basis), the elbow's options at their defaults.
#include <string>
#include <string_view>
#include <vector>

#include "layout/cone_reducer.h"
#include "layout/pattern_layout.h"

namespace otvod4 {

struct ConeStemTexts {
  std::string_view d, s, d2;
  std::string_view slope;  // the length L, or the half-angle when `half_angle`
  bool half_angle = false;
};
std::string ConeFileStem(const ConeStemTexts& texts, const ConeRequest& request);

// The cover: the layout's header lines, then each warning as
// "Внимание: TEXT.".
std::vector<std::string> ConeCoverLines(const ConeReducer& cone, const PatternLayout& layout);

}  // namespace otvod4
