#pragma once
// The assembled elbow as a solid of its wall, for a 3D model file: one
// closed body per segment, triangulated.
//
// The bend lies in the XY plane with its centre at the origin: the inlet's
// square end is at (Rsr, 0, 0) with the axis running along +Y, and the bend
// turns towards −X.  Every segment is a straight cylinder of the wall
// (outer radius D/2, inner D/2 − S) between its two end planes: a square
// end (past the straight end, if any) or a mitre plane, which holds the
// bend's centre line (the Z axis) and the joint's point on the axis
// polyline.  The axis polyline runs from the inlet's square end along the
// tangents of the arc of radius Rsr: I-1 is Rsr·tan α long (α = Beta /
// (2(N − 1))) plus its straight end, every II segment 2·Rsr·tan α, I-2 as
// I-1.  Each body has its own faces at a joint, so neighbouring bodies
// touch along the mitre ring but share no vertex.
//
// With a root gap g every joint's two faces stand back g/2 each along the
// joint plane's normal, so the bodies stand g apart and the bend keeps its
// axis (layout/root_gap.h).
//
// A reducing elbow (shape.outlet_diameter other than D) and the cone
// reducer are walls of cones instead (layout/kind_solid.h), in the same
// frame and with the same four rings per body.
//
// Every edge of a body is shared by exactly two of its triangles, and the
// triangles wind counter-clockwise seen from outside (outward normals).
#include <array>
#include <string>
#include <vector>

#include "common/elbow_params.h"
#include "layout/elbow_shape.h"

namespace otvod4 {

// Facets round the pipe: the smallest multiple of 4 whose chord departs
// from the outer circle by at most kSolidChordTolerance, from
// kMinSolidFacets to kMaxSolidFacets.
inline constexpr int kMinSolidFacets = 128;
inline constexpr int kMaxSolidFacets = 1024;
inline constexpr double kSolidChordTolerance = 0.1;  // mm

struct SolidBody {
  std::string name;                             // the segment's: "I-1", "II-1" … "I-2"
  std::vector<std::array<double, 3>> vertices;  // mm
  std::vector<std::array<int, 3>> triangles;    // indices into vertices, counter-clockwise from outside
};

// The facet count for an outer diameter `d` mm.
int SolidFacets(double d);

// The triangles of a wall body whose `m` × 4 vertices are its rings: the
// outer start, the outer end, the inner start and the inner end ring, each
// running counter-clockwise seen from ahead (looking back against the
// direction of travel), vertex 0 of each on the inner side of the bend.
void CloseWall(SolidBody& body, int m);

// The N bodies from inlet to outlet.  `params` accepted (Beta in radians,
// D outer, Rsr to the axis), `shape` accepted.  A reducing elbow's bodies
// are its cone's (ReducingSolid); one that cannot be built gives no body.
std::vector<SolidBody> ElbowSolid(const ElbowParams& params, const ElbowShape& shape);

}  // namespace otvod4
