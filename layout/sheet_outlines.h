#pragma once
// The pieces of a reducing elbow or a cone reducer on stock sheets: their
// developments as the layout draws them (JobElbow::outlines), whole or as
// plates.
//
// Every marking line of such a piece is a generator of its cone, radial
// about the development's apex A.  A piece that fits the sheet in neither
// direction (or is wider than `max_plate`) is cut on its own marking lines
// into the fewest plates that fit: k plates as equal as the lines allow,
// plate j beginning ⌊j × n / k⌋ steps past the strip's seam end (n the
// steps between the seam's ends, the marking lines inside the strip plus
// one).  A plate is the part of the outline between its two generators,
// told by the angle round A (the development is a ring sector narrower
// than a full turn, so that angle is continuous over it); each plate but
// the last goes on past its end generator by the seam allowance, square to
// that generator, its curved edges going on as they started, and the true
// end stays on the marking layer, as the strip has at its own end.  A
// plate keeps the marking lines inside it (its two end lines are cuts and
// not drawn), the guides and match ticks over its width and the notches
// in its cut, and carries its name and "часть j из k".  It is turned so
// that its middle generator stands upright, apex above, for the narrowest
// box across the sheet.
//
// Plates are named after the piece with a letter as a cylindrical strip's
// are ("конус а", "II-1а"; "II-1a" in layers).  A piece that not even one
// step wide goes on the sheet is refused, naming the piece and what the
// sheet lacks.
#include <cstddef>
#include <vector>

#include "common/refusal.h"
#include "layout/pattern_layout.h"
#include "layout/sheet_plan.h"

namespace otvod4 {

// The pieces of `layout` (a reducing elbow's or a cone's) as `elbow`'s
// outlines, each with the labels that stand inside it, its marks over
// `divisions` steps round the pipe.
void TakeOutlines(JobElbow& elbow, const PatternLayout& layout, int divisions);

// One copy of `elbow`'s outline pieces (elbow `ei` of the job), in the
// order of its layout, each moved to its box's origin with its area, cut
// length and layer; or why the sheet cannot take one.  `several`: the
// layer names the elbow.
OrRefusal<std::vector<CutPiece>> OutlinePieces(const JobElbow& elbow, std::size_t ei, bool several,
                                               const SheetOptions& options);

// The plates piece `k` of `elbow` is cut into: 1 when it goes whole.
OrRefusal<std::size_t> OutlinePlateCount(const JobElbow& elbow, std::size_t k, const SheetOptions& options);

}  // namespace otvod4
