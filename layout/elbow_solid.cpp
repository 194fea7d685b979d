#include "layout/elbow_solid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "layout/kind_solid.h"

namespace otvod4 {
namespace {

using Vec = std::array<double, 3>;

Vec Add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec Scaled(const Vec& a, double k) { return {a[0] * k, a[1] * k, a[2] * k}; }
double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The unit tangent of the arc at angle `theta` from the inlet's square end:
// the direction of travel along the bend.
Vec Tangent(double theta) { return {-std::sin(theta), std::cos(theta), 0}; }

// A plane by a point on it and its normal.
struct Plane {
  Vec point;
  Vec normal;
};

// One segment's straight axis and its two end planes.
struct Piece {
  Vec start;      // where the axis meets the start plane
  Vec direction;  // unit, from inlet to outlet
  Plane start_plane;
  Plane end_plane;
};

// The point where the line through `p` along `d` meets `plane`.  The end
// planes are never parallel to a segment's axis: a mitre plane is tilted
// from the square by α ≤ 45°.
Vec OnPlane(const Vec& p, const Vec& d, const Plane& plane) {
  const Vec to_plane = Add(plane.point, Scaled(p, -1));
  return Add(p, Scaled(d, Dot(plane.normal, to_plane) / Dot(plane.normal, d)));
}

std::vector<Piece> Pieces(const ElbowParams& params, const ElbowShape& shape) {
  const int n = shape.segments;
  const double alpha = params.Beta / (2.0 * (n - 1));
  const double r = params.Rsr;
  // Each face of a joint stands back half the root gap from the joint plane.
  const double gap_half = shape.root_gap / 2;
  std::vector<Piece> pieces;
  // The axis point of each joint lies on the tangent of the arc at the
  // middle of the segment before it.
  Vec point = {r, -shape.tangent_in, 0};
  for (int place = 1; place <= n; ++place) {
    const double mid = place == 1 ? 0 : place == n ? params.Beta : (2.0 * place - 2) * alpha;
    const double start_angle = place == 1 ? 0 : (2.0 * place - 3) * alpha;
    const double end_angle = place == n ? params.Beta : (2.0 * place - 1) * alpha;
    Piece piece;
    piece.direction = Tangent(mid);
    piece.start = point;
    piece.start_plane = {point, Tangent(start_angle)};
    if (place > 1) piece.start_plane.point = Add(point, Scaled(piece.start_plane.normal, gap_half));
    double length = 2 * r * std::tan(alpha);
    if (place == 1) length = r * std::tan(alpha) + shape.tangent_in;
    if (place == n) length = r * std::tan(alpha) + shape.tangent_out;
    point = Add(point, Scaled(piece.direction, length));
    piece.end_plane = {point, Tangent(end_angle)};
    if (place < n) piece.end_plane.point = Add(point, Scaled(piece.end_plane.normal, -gap_half));
    pieces.push_back(piece);
  }
  return pieces;
}

// Vertex k of ring `ring` (0 outer start, 1 outer end, 2 inner start,
// 3 inner end) among `m` facets.
int Index(int ring, int k, int m) { return ring * m + (k % m); }

void AddQuad(SolidBody& body, int a, int b, int c, int d) {
  body.triangles.push_back({a, b, c});
  body.triangles.push_back({a, c, d});
}

SolidBody Body(const Piece& piece, double outer_r, double inner_r, int m) {
  SolidBody body;
  // Round the axis: `across` in the bend plane, Z across it; with the
  // direction they make a right-handed frame (across × z = direction).
  const Vec across = {-piece.direction[1], piece.direction[0], 0};
  const Vec z = {0, 0, 1};
  const std::array<double, 2> radii = {outer_r, inner_r};
  body.vertices.resize(static_cast<std::size_t>(4 * m));
  for (std::size_t surface = 0; surface < radii.size(); ++surface) {
    const int ring = 2 * static_cast<int>(surface);
    for (int k = 0; k < m; ++k) {
      const double phi = 2 * std::numbers::pi * k / m;
      const Vec offset =
          Add(Scaled(across, radii[surface] * std::cos(phi)), Scaled(z, radii[surface] * std::sin(phi)));
      const Vec line = Add(piece.start, offset);
      body.vertices[static_cast<std::size_t>(Index(ring, k, m))] =
          OnPlane(line, piece.direction, piece.start_plane);
      body.vertices[static_cast<std::size_t>(Index(ring + 1, k, m))] =
          OnPlane(line, piece.direction, piece.end_plane);
    }
  }
  CloseWall(body, m);
  return body;
}

}  // namespace

void CloseWall(SolidBody& body, int m) {
  // φ turns counter-clockwise seen from ahead, looking back against the
  // direction of travel, so the quads below wind outwards.
  for (int k = 0; k < m; ++k) {
    AddQuad(body, Index(0, k, m), Index(0, k + 1, m), Index(1, k + 1, m), Index(1, k, m));  // outer
    AddQuad(body, Index(2, k, m), Index(3, k, m), Index(3, k + 1, m), Index(2, k + 1, m));  // inner
    AddQuad(body, Index(0, k, m), Index(2, k, m), Index(2, k + 1, m), Index(0, k + 1, m));  // start face
    AddQuad(body, Index(1, k, m), Index(1, k + 1, m), Index(3, k + 1, m), Index(3, k, m));  // end face
  }
}

int SolidFacets(double d) {
  const double r = d / 2;
  // The chord of a facet departs from the circle by r(1 − cos(π/m)).
  const double ratio = 1 - kSolidChordTolerance / r;
  if (!(ratio > -1 && ratio < 1)) return kMinSolidFacets;
  const double exact = std::numbers::pi / std::acos(ratio);
  if (!(exact < kMaxSolidFacets)) return kMaxSolidFacets;
  const int m = 4 * static_cast<int>(std::ceil(exact / 4));
  return std::clamp(m, kMinSolidFacets, kMaxSolidFacets);
}

std::vector<SolidBody> ElbowSolid(const ElbowParams& params, const ElbowShape& shape) {
  if (IsReducing(params, shape)) {
    const OrRefusal<ReducingElbow> reducing = BuildReducingElbow(params, shape);
    if (RefusalOf(reducing)) return {};
    OrRefusal<std::vector<SolidBody>> solid = ReducingSolid(std::get<ReducingElbow>(reducing), params);
    if (RefusalOf(solid)) return {};
    return std::move(std::get<std::vector<SolidBody>>(solid));
  }
  const std::vector<Piece> pieces = Pieces(params, shape);
  const std::vector<SegmentPlace> places = ElbowSegments(shape);
  const int m = SolidFacets(params.D);
  std::vector<SolidBody> bodies;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    SolidBody body = Body(pieces[i], params.D / 2, params.D / 2 - params.S, m);
    body.name = places[i].name;
    bodies.push_back(std::move(body));
  }
  return bodies;
}

}  // namespace otvod4
