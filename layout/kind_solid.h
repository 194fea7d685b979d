#pragma once
// The solids of the conical kinds, in the frame and with the four rings of
// layout/elbow_solid.h.
//
// The wall of a cone: its outer surface is the cone through the outer
// circles as typed (D at the inlet, D2 at the outlet), so the ends mate
// with their pipes; the inner surface stands the sheet's thickness S in
// from it, square to the surface, which in a cross-section square to the
// axis is the width
//
//   w = S / cos α,   tan α = the outer cone's steepest slope,
//
// the width the reducer's own refusal reads (layout/cone_reducer.h).  The
// outer and the inner circle of a cross-section are concentric, so the
// eccentric reducer's flat side stays parallel to the axis inside as well.
//
// Reducing elbow: the outer cone R(z) = D/2 + (D2 − D)/2 × z/H on the axis
// of the elbow's frustum (layout/reducing_elbow.h), cut by the same joint
// planes and placed in the bend as its pieces are; a point of either
// surface at angle ψ round a piece's axis (0 on the inner side of the bend,
// 90° at +Z) meets a cut where the cone's generator at cos φ = ±cos ψ (its
// own φ = 0 facing the bend centre or away) does.
//
// Cone reducer: the inlet's end (D) centred at the origin square to +Y, the
// outlet's (D2) at y = L; on the eccentric reducer the small end's centre
// is moved along Z so that both outer circles touch one line parallel to
// the axis: at the bottom (−Z) or at the top (+Z), as the flat side asks.
// One body, named «конус».
//
// Refused, when the wall would close at the small end: w not below the
// small end's outer radius.
#include <vector>

#include "common/elbow_params.h"
#include "common/refusal.h"
#include "layout/cone_reducer.h"
#include "layout/elbow_solid.h"
#include "layout/reducing_elbow.h"

namespace otvod4 {

// The N bodies of a reducing elbow built of accepted `params` (S the wall).
OrRefusal<std::vector<SolidBody>> ReducingSolid(const ReducingElbow& elbow, const ElbowParams& params);

// The reducer's one body.
OrRefusal<std::vector<SolidBody>> ConeSolid(const ConeReducer& cone);

}  // namespace otvod4
