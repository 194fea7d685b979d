#pragma once
// A cone reducer rolled from sheet: the frustum between a pipe of diameter
// D and one of D2, concentric (a right circular cone) or eccentric (an
// oblique cone whose one generator runs straight along both pipes, the flat
// side kept at the bottom for drainage or at the top for a pump's suction).
//
// Both diameters are typed on the elbow's diameter basis and wall S; each
// end's neutral circle (layout: the neutral layer's rule, calc/neutral_layer.h)
// lies in its end plane, square to the pipe's axis, and the two planes are
// the length L apart.  The development is the neutral surface between the
// two neutral circles.  Put the larger end at the origin, radius a, and
// the smaller one at height L, radius b, its centre moved sideways by c
// (0 for the concentric cone, a − b for the eccentric one, so that the two
// circles touch one line parallel to the axis: the flat side).  The
// smaller circle is the larger one scaled by b/a about the apex
//
//   A = (c × a/(a − b), L × a/(a − b)),
//
// so every line from a point of one circle to the point at the same angle
// on the other is a generator through A, and the surface develops exactly:
// a generator keeps its true length, and its angle in the development is
// the angle it sweeps round A, ψ(φ) = ∫ |(P − A) × P'| / |P − A|² dφ.  For
// the concentric cone that is a ring sector with radii R1 = a × slant /
// (a − b) and R2 = b × slant / (a − b), slant = √(L² + (a − b)²), and the
// angle θ = 360° × a / R1.
//
// The half-angle is the angle of the steepest generator to the axis: tan α
// = (a − b)/L for the concentric cone, and for the eccentric one the angle
// of the side opposite the flat one to the flat side, tan α = 2(a − b)/L,
// which is what the pressure codes read for it.  Given the half-angle, L
// follows from it.
//
// Refused, each naming its field and its rule: a wall under 0.1 mm, D or D2
// not above 2S, D2 equal to D (that is the plain pipe, no reducer), a length
// not above zero, a half-angle not strictly between 0° and 90°, and a cone
// so steep that its wall closes at the small end: S / cos α, the wall's
// width in the end plane, not less than the small end's outer radius (the
// inner surface's apex then falls inside the piece).  The eccentric
// reducer's flat side is parallel to the axis by construction and never
// tilts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/refusal.h"
#include "layout/elbow_shape.h"
#include "layout/standards.h"

namespace otvod4 {

inline constexpr double kConeWarningHalfAngle = 30;  // degrees; steeper needs a knuckle or a design check
inline constexpr std::string_view kConeHalfAngleCode = "asme-viii-1-cone-half-angle";
inline constexpr const char* kConePieceName = "конус";

// Which side of the eccentric reducer is flat, the other sloping.
enum class FlatSide { kBottom, kTop };
struct FlatSideRow {
  FlatSide value;
  std::string_view name;    // the command line's, the JSON's word
  std::string_view choice;  // the header's text: "плоская сторона снизу"
};
inline constexpr FlatSideRow kFlatSideRows[] = {
    {FlatSide::kBottom, "bottom", "снизу"},
    {FlatSide::kTop, "top", "сверху"},
};
std::optional<FlatSide> FlatSideFromName(std::string_view name);

struct ConeRequest {
  double d = 0;                      // inlet, typed on shape.diameter_basis, mm
  double d2 = 0;                     // outlet, on the same basis
  double s = 0;                      // wall, mm
  std::optional<double> length;      // mm along the axis between the square ends
  std::optional<double> half_angle;  // degrees, when no length is given
  bool eccentric = false;
  FlatSide flat_side = FlatSide::kBottom;
  // The elbow's shape options that a reducer has: the divisions, the seam
  // and joint allowances, the match marks and the diameter basis.
  ElbowShape shape;
};

// The reducer's figures, all in mm and degrees.
struct ConeReducer {
  ConeRequest request;
  double outer_in = 0, outer_out = 0;         // outer diameters of the inlet and the outlet
  double neutral_in = 0, neutral_out = 0;     // their neutral diameters Dn, Dn2
  double length = 0;                          // L
  double half_angle = 0;                      // α
  double large_radius = 0, small_radius = 0;  // a, b: the neutral radii
  double offset = 0;                          // c: how far the small end's axis stands aside
  int divisions = 0;                          // resolved, over the large end's π × Dn
  // True lengths of the generators at the divisions k = 0 … N/2, from the
  // seam (the longest, opposite the flat side) to the flat side (= L).  All
  // equal on a concentric cone.
  std::vector<double> generators;
  // The development's radii at the large and the small end, and its angle:
  // a concentric cone's R1, R2 and θ; an eccentric one's largest R1 and R2
  // (at the seam) and its θ.
  double developed_large = 0, developed_small = 0;
  double developed_angle = 0;
  std::vector<StandardWarning> warnings;
  // ψ at τ = k × 2π / kConeRayNodes, k = 0 … 2 × kConeRayNodes: what
  // ConeRayAt integrates on from.
  std::vector<double> ray_angles;
};
inline constexpr int kConeRayNodes = 256;

// The reducer, or why not.
OrRefusal<ConeReducer> DeriveConeReducer(const ConeRequest& request);

// The apex's distance along the generator at development angle τ (0 … 2π
// from the seam, π at the flat side) to the large end's neutral circle, and
// the generator's angle in the development, ψ(τ) from 0 at the seam to θ at
// 2π.  τ may run past 2π, where the surface goes on round again.
struct ConeRay {
  double apex_distance = 0;  // to the large end, mm; the small end is b/a of it
  double angle = 0;          // ψ, radians
};
ConeRay ConeRayAt(const ConeReducer& cone, double tau);

// "переход 530 → 325, L = 400 мм, полуугол 14.04°" and the like.
std::string ConeTitle(const ConeReducer& cone);

}  // namespace otvod4
