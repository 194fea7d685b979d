#pragma once
// The root gap of an elbow welded from sheet.
//
// The gap g is the opening between the two faces of every joint, measured
// square to the joint plane as a welder's gauge measures it.  Each face
// moves back g/2 along the joint plane's normal, so the welded elbow keeps
// its bend angle, its axis and its centre-to-end lengths.  The joint plane
// leans α = Beta / (2(N − 1)) from square, so every surface line of a face
// loses
//
//   e = g / (2·cos α)
//
// and the heights of the development on the neutral layer become
//
//   h(φ) = (Rsr − cos φ × Dn/2) × tan α − g / (2·cos α).
//
// A type I piece has one mitre face and loses e once, a type II piece two
// and loses it twice; the straight ends, the width B and the divisions do
// not change.  Without a gap (g = 0) e is exactly 0 and every figure is the
// development's own.
//
// The seven lines of the report stay the development without the gap (the
// elbow as the classic window gives it); the gap is stated on the lines the
// shaped elbow adds after them, with the heights it marks.
#include <optional>
#include <string>
#include <string_view>

#include "calc/development_geometry.h"
#include "common/elbow_params.h"
#include "common/refusal.h"
#include "layout/elbow_shape.h"

namespace otvod4 {

// e = g / (2·cos α) for an elbow of `segments`: how far the gap moves each
// face back along every surface line, mm, in the extended format; 0 for no
// gap.  `params` accepted (Beta in radians).
long double RootGapSetback(const ElbowParams& params, int segments, double root_gap);

// The first piece, in the elbow's order, that a face length of `line` on
// its shortest surface line leaves no metal: a type II piece has two faces
// on that line, a type I piece one face and its straight end.
std::optional<std::string> PieceWithoutMetal(const ElbowShape& shape, long double line);

// "зазор в корне шва 6 мм не оставляет металла у внутренней стороны звена
// II-1: уменьшите зазор или увеличьте радиус отвода", for the sheet and the
// pipe alike.
Refusal RootGapNoMetalRefusal(double root_gap, std::string_view piece);

// Why the shape's gap leaves a piece of the elbow no metal on its shortest
// surface line (the inner side of the bend: h1 less e once or twice, plus a
// straight end), naming the first such piece from the inlet; nothing with
// no gap or where every piece keeps metal.  `params` accepted, `results`
// for shape.segments, the shape accepted by ElbowShapeRefusal.
//   "зазор в корне шва 6 мм не оставляет металла у внутренней стороны звена
//    II-1: уменьшите зазор или увеличьте радиус отвода"
std::optional<Refusal> RootGapRefusal(const ElbowParams& params, const Results& results,
                                      const ElbowShape& shape);

// The gap on a layout's header and the PDF cover, as the allowances are
// written there: "зазор в корне шва 2.00 мм"; empty with no gap.
std::string RootGapText(const ElbowShape& shape);

// The line the report adds after its seven for a gap: the gap and the
// heights h1 … h(N/2 + 1) it marks at the layout's divisions, two decimals
// as the report writes its lengths, with `separator` for the point:
//   "Зазор в корне шва: 2 мм; высоты с зазором: h1 = 31.54; h2 = 33.27; …;
//    h7 = 96.04 (h1 - h7 выше - без зазора)."
// Empty with no gap.
std::string RootGapReportText(const ElbowParams& params, const Results& results, const ElbowShape& shape,
                              char separator);

}  // namespace otvod4
