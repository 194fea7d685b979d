#pragma once
// The developments of a reducing elbow's pieces (reducing_elbow.h), laid
// out as the cylindrical elbow's are: a PatternLayout that the DXF, SVG and
// PDF writers and the preview draw.
//
// Each piece is developed on its cone's neutral surface.  Rolled out, the
// cone of half-angle α is a ring sector about its apex: the generator at
// angle φ round the cone becomes the radius at ψ = φ × sin α, and a point of
// it at distance ρ from the apex keeps that distance, so the strip of a
// piece becomes a part of a ring sector of angle 360° × sin α, its cuts the
// curves ρ(φ) of its two planes.  Every marking line is a generator, radial
// in the development, its length the piece's from one cut to the other.
// Written about the piece's middle generator (u = π from the seam, at
// z_ref, r_ref = r(z_ref)), a point at u round the strip and z along the axis
// develops to
//
//   ψ = (u − π) × sin α,   q = √(1 + m²),
//   x = r_ref × sin ψ / sin α + sgn(m) × q × (z − z_ref) × sin ψ,
//   y = −q × (z − z_ref) × cos ψ + 2 q r_ref sin²(ψ/2) / m,
//
// which goes over into the cylindrical strip (x = r_ref (u − π), y = −(z −
// z_ref)) as the taper vanishes, without the sector's radius ever being
// formed: the inlet stands up and the strip runs from its seam end on the
// left, as the elbow's does.
//
// The seams stand where the elbow's stand (ElbowSegments), φ' measured round
// the piece from the bend's inner side; the marking lines at the divisions
// φ' = k × 360°/n; the seam allowance continues the strip past its end by
// that arc length at r_ref; the joint allowance moves every mitre cut that
// far outwards along the generators (the square ends get none); match
// ticks stand on the quarter divisions of every mitre cut, left out where
// the generator is too short for two ticks and kMarkLigament between them.
// Curves are flattened into chords until the middle of each chord is
// within kFlatteningTolerance of the curve; the marking lines are vertices.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/elbow_params.h"
#include "common/refusal.h"
#include "layout/elbow_shape.h"
#include "layout/pattern_layout.h"
#include "layout/reducing_elbow.h"

namespace otvod4 {

// One piece's development in figures.
struct ReducingDevelopment {
  std::string name;
  double seam_angle = 0;           // degrees round the piece from the bend's inner side
  double inlet_diameter = 0;       // mm, the outer diameter where its first cut crosses its axis
  double outlet_diameter = 0;      // and where its second does
  double inner_radius = 0;         // mm, the least distance from the apex of its true edges
  double outer_radius = 0;         // the greatest
  double angle = 0;                // degrees, the sector's angle: 360 × sin α
  std::vector<double> generators;  // mm, the marking lines' lengths from the seam end
};

// The marking steps over the wider end's neutral circle: the shape's
// count, or the automatic one for that circle.
int ReducingDivisions(const ReducingElbow& elbow, const ElbowShape& shape);

std::vector<ReducingDevelopment> ReducingDevelopments(const ReducingElbow& elbow, const ElbowParams& params,
                                                      const ElbowShape& shape);

// The pieces, their labels and the header, the drawing's size and the cut
// sizes; or why the drawing is too large (beyond kMaxLayoutExtent).  The
// header's first line is `inputs_text`.
OrRefusal<PatternLayout> ReducingPatternLayout(const ReducingElbow& elbow, const ElbowParams& params,
                                               const ElbowShape& shape, std::string_view inputs_text);

}  // namespace otvod4
