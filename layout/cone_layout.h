#pragma once
// The cutting layout of a cone reducer (layout/cone_reducer.h): its one
// piece «конус» with the header over it, as the layout the DXF, SVG and PDF
// writers draw (layout/pattern_layout.h).
//
// The development stands with the apex above it and the flat side (the
// eccentric's shortest generator, τ = π) straight down the middle; the seam
// is the longest generator, cut at both straight ends of the development.
// Every marking line is a generator: radial from the apex, from the small
// end's true edge to the large end's, its length the generator's true
// length.  N divisions of the large end's circumference (the elbow's rule,
// ResolvedDivisions over π × Dn) give N + 1 lines, the two at the ends on
// the cut and not drawn again.
//
// Allowances, as on an elbow's strip: the seam allowance goes on past the
// seam's end τ = 2π by that width, square to the last generator, the end
// curves going on as they started, and the true end is drawn on the
// marking layer; the joint allowance moves both end curves outwards along
// the generators (the large end's away from the apex, the small end's
// towards it), the true cuts drawn on the marking layer.
//
// Match marks stand at the quarter divisions between the seam's ends (the
// seam itself marks the fourth), on both end curves, where the generator
// leaves kMarkLigament of metal between them: ticks on the marking layer,
// or V-notches in the cut.  The end curves are flattened into chords no
// farther than kFlatteningTolerance from the curve, every marking line's
// end a vertex.
//
// Refused: a seam allowance whose strip would reach round onto the
// development's other end, a joint allowance that would take the small
// end's cut through the apex, a drawing beyond kMaxLayoutExtent.
#include "common/refusal.h"
#include "layout/cone_reducer.h"
#include "layout/pattern_layout.h"

namespace otvod4 {

OrRefusal<PatternLayout> BuildConeLayout(const ConeReducer& cone);

}  // namespace otvod4
