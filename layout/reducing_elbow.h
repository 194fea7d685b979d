#pragma once
// The reducing (tapered) segmented elbow: N pieces cut from one right
// circular cone frustum and welded into a bend.
//
// The neutral surface of the frustum runs along its axis z from the inlet's
// neutral diameter Dn1 at z = 0 to the outlet's Dn2 at z = H:
//
//   r(z) = r1 + m × z,   m = (r2 − r1) / H,   half-angle α = atan |m|,
//
// its apex on the axis at z = −r1 / m.  N − 1 joint planes cut it; plane k
// (1 … N − 1) crosses the axis at z_k and is tilted from the cross-section
// by θ = Beta / (2(N − 1)), alternately one way and the other (+θ, −θ, +θ
// …), its normal in the plane of the bend.  Every second piece is then
// turned half a turn about the joint plane's normal through the centre of
// the joint's ellipse: the turn maps the ellipse onto itself, so each joint
// is one cut whose two faces are the same ellipse and close exactly, and
// the axis turns by 2θ there, Beta over the whole elbow.
//
// The ellipse's centre is not on the cone's axis (a cone is wider on one
// side of an oblique cut than on the other): it lies in the joint plane,
// r × tan α × tan θ / (1 − tan²α tan²θ) from the axis, so the turn sets the
// next piece's axis off by twice that.  The planes are placed so that every
// piece's axis lies on a tangent of the bend's arc of radius Rsr about the
// bend centre, as the cylindrical elbow's axes do: z_k is chosen so that the
// axis of piece k + 1 touches the arc (the set-off is affine in z_k, so this
// is one linear equation per joint), and the length H so that the outlet's
// centre lies where the last tangent touches the arc, on the radial line at
// Beta.  H starts as the cylindrical elbow's axis length 2(N − 1) Rsr tan θ
// and is corrected by the outlet's miss along its axis until it is below
// 1e-9 mm.  What remains of the deviation is the tangent polygon's own,
// Rsr (1/cos θ − 1) at a joint, plus the set-offs.
//
// The development of each piece is on its cone's neutral surface (see
// reducing_layout.h).  A generator at angle φ round the cone meets plane k at
//
//   z = (z_k − r1 cos φ tan θ_k) / (1 + m cos φ tan θ_k),
//
// and lies ρ = r(z) / sin α from the apex.  A geometry is refused when a cut
// meets the cone at or beyond its apex (the apex inside a piece), or when a
// piece's two cuts meet (a generator of no length).
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/development_geometry.h"
#include "common/elbow_params.h"
#include "common/extended.h"
#include "common/refusal.h"
#include "layout/elbow_shape.h"

namespace otvod4 {

// A point or direction in the plane of the bend: x towards the bend centre
// at the inlet, z along the inlet's axis.
struct BendPoint {
  Extended x = 0, z = 0;
};

// One piece's place on the cone and in the bend.
struct ReducingPiece {
  std::string name;  // "I-1", "II-1" … "I-2", as the elbow's
  int place = 0;     // 1 … N from the inlet
  bool type_ii = false;
  Extended z_from = 0, z_to = 0;  // where its two cuts cross the cone's axis
  // The cuts: plane k − 1 and plane k as tan θ (0 for a square end).
  Extended tan_from = 0, tan_to = 0;
  // +1 when the cone's φ = 0 faces the bend centre in the bend, −1 when
  // φ = π does.
  int inner_sign = 1;
  BendPoint axis_from, axis_to;  // its axis in the bend
  double axis_deviation = 0;     // mm, the axis's largest distance from the arc
};

// The cone, its cuts and the pieces.
struct ReducingElbow {
  double outlet_outer = 0;  // mm, the outer D2
  Extended r1 = 0, r2 = 0;  // neutral radii at the inlet and the outlet
  Extended length = 0;      // H, mm along the axis
  Extended slope = 0;       // m = (r2 − r1) / H
  Extended sin_half_angle = 0;
  double half_angle = 0;      // α, degrees
  double axis_deviation = 0;  // mm, the largest of the pieces'
  std::vector<ReducingPiece> pieces;
  std::vector<BendPoint> joint_centres;  // the joints' ellipse centres in the bend

  Extended Radius(Extended z) const { return r1 + slope * z; }
  // Where the generator at cos φ meets a cut through the axis at z0 tilted by
  // tan θ: its z, the cone's r there.
  Extended CutZ(Extended z0, Extended tan_theta, Extended cos_phi) const {
    return (z0 - r1 * cos_phi * tan_theta) / (1 + slope * cos_phi * tan_theta);
  }
  // Distance from the apex along the generator of the point at z, mm.
  Extended Slant(Extended z) const { return std::fabs(Radius(z)) / sin_half_angle; }
};

// "D на выходе": the field's name in the refusals.
inline constexpr const char* kOutletDiameterWhat = "D на выходе";

// The outlet's diameter as typed, read as common/typed_number.h says, a
// positive number of millimetres ("325", "325,5"); whether it exceeds 2 × S
// is told with the elbow:
//   ParseOutletDiameter("325") → 325
//   ParseOutletDiameter("0")   → "D на выходе должен быть больше 0 мм"
//   ParseOutletDiameter("x")   → "D на выходе: «x» не число"
OrRefusal<double> ParseOutletDiameter(std::string_view text);

// Whether the shape asks for a reducing elbow of accepted `params`: an
// outlet diameter whose outer diameter is not the inlet's D.
bool IsReducing(const ElbowParams& params, const ElbowShape& shape);

// The reducing elbow of accepted `params` (D the inlet, Beta in radians)
// with shape.outlet_diameter typed on the shape's diameter basis, or why
// not: D2 not above 2 × S, straight ends or notches (which it does not
// build), the apex inside a piece, pieces whose cuts cross.
OrRefusal<ReducingElbow> BuildReducingElbow(const ElbowParams& params, const ElbowShape& shape);

}  // namespace otvod4
