#pragma once
// Lettering drawn with lines, as on a workshop drawing: a single-stroke face
// of the Latin and Cyrillic letters, the digits and the signs the labels
// and the window's drawings use.  Plasma and laser tables burn it in as it
// stands (a line is one pass of the marking tool), the window letters its
// drawings with it when it starts, and it needs no font file anywhere.
//
// A glyph is a list of strokes (open polylines) in units of the capital
// height, y up from the baseline: capitals 1 high, the x-height 0.7, the
// descenders 0.3 below.  Glyphs stand kStrokeSpacing apart; no glyph is
// wider than kTextAdvance (layout/pattern_labels.h) with its spacing, so a
// text never outgrows the box its label was placed by.  The Cyrillic
// lower-case letters that have no Latin twin are the capitals made smaller,
// as on drawings lettered by hand.  A character the face lacks is drawn
// as "?".
#include <string>
#include <string_view>
#include <vector>

#include "layout/plane_geometry.h"

namespace otvod4 {

inline constexpr double kStrokeSpacing = 0.2;  // between neighbouring glyphs, in capital heights

using Stroke = std::vector<Point>;

// Whether the face has a glyph of its own for `code`.
bool StrokeFontHas(char32_t code);

// The characters of `utf8` that the face has no glyph of its own for, in
// the order they come, as UTF-8 ("" when it has them all); a byte that
// starts no valid sequence counts as U+FFFD.
//   "Rср = 800"  ""
//   "Ø530 ✓"     "✓"
std::string StrokeFontMissing(std::string_view utf8);

// The width of `utf8` set with capitals `height` high, from the start of the
// first glyph to the end of the last (no spacing after it).
double StrokeTextWidth(std::string_view utf8, double height);

// The strokes of `utf8` set with capitals `height` high, its baseline
// starting at `anchor` and running along +x, or turned a quarter left
// (`vertical`: running along +y, the glyphs' tops towards −x).  y is up.
std::vector<Stroke> TextStrokes(std::string_view utf8, Point anchor, double height, bool vertical);

// The same with the baseline along any `direction` (a unit vector, y up);
// the glyphs' tops lie a quarter turn counter-clockwise from it.
std::vector<Stroke> TextStrokesAlong(std::string_view utf8, Point anchor, double height, Point direction);

// `utf8` set on a circle about `centre` of `radius` (its baseline), read
// clockwise and centred on the angle `middle_deg` (degrees, counter-
// clockwise from +x): each glyph stands upright on the circle, its middle
// on its own radius, its top away from the centre, and the glyphs keep the
// spacing they have on a straight line, measured along the arc.
std::vector<Stroke> ArcTextStrokes(std::string_view utf8, Point centre, double radius, double middle_deg,
                                   double height);

}  // namespace otvod4
