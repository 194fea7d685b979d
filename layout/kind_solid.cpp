#include "layout/kind_solid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>

#include "common/figure_text.h"

namespace otvod4 {
namespace {

using Vec = std::array<double, 3>;

Vec Add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec Scaled(const Vec& a, double k) { return {a[0] * k, a[1] * k, a[2] * k}; }

// The bend's plane in 3D: x towards the bend centre at the inlet is −X
// from the inlet's end at (Rsr, 0, 0), z along the inlet's axis is +Y.
Vec InSpace(const BendPoint& p, double rsr) {
  return {rsr - static_cast<double>(p.x), static_cast<double>(p.z), 0};
}

// One surface of the wall: R(z) = r0 + slope × z.
struct Surface {
  Extended r0 = 0, slope = 0;
};

// w = S / cos α for a cone whose steepest generator rises `tan_alpha`.
double WallWidth(double s, double tan_alpha) { return s * std::sqrt(1 + tan_alpha * tan_alpha); }

Refusal WallClosesRefusal(double width, double small_outer) {
  return Refusal{"тело не строится: стенка в плоскости торца S/cos α = " + FigureText(width) +
                 " мм не меньше радиуса малого торца " + FigureText(small_outer) + " мм"};
}

// The ring of `surface` where a piece meets the cut through its axis at z0
// tilted by tan θ, at m angles ψ round the axis from `inner`, the inner
// side of the bend, towards +Z.
void CutRing(SolidBody& body, const ReducingPiece& p, const Surface& surface, Extended z0, Extended tan_theta,
             double rsr, int m) {
  const Vec from = InSpace(p.axis_from, rsr);
  const Vec to = InSpace(p.axis_to, rsr);
  const Vec axis = Add(to, Scaled(from, -1));
  const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1]);
  const Vec d = Scaled(axis, 1 / length);
  // The perpendicular towards the bend centre, with Z and d right-handed:
  // inner × Z = d.
  const Vec inner = {-d[1], d[0], 0};
  for (int k = 0; k < m; ++k) {
    const double psi = 2 * std::numbers::pi * k / m;
    const Extended cos_phi = p.inner_sign * std::cos(psi);
    const Extended z = (z0 - surface.r0 * cos_phi * tan_theta) / (1 + surface.slope * cos_phi * tan_theta);
    const double radius = static_cast<double>(surface.r0 + surface.slope * z);
    const Vec round = Add(Scaled(inner, radius * std::cos(psi)), Vec{0, 0, radius * std::sin(psi)});
    body.vertices.push_back(Add(Add(from, Scaled(d, static_cast<double>(z - p.z_from))), round));
  }
}

// The rings of one end circle of radius `radius` about `centre` in the
// plane square to +Y, from −X (ψ = 0) towards +Z.
void CircleRing(SolidBody& body, const Vec& centre, double radius, int m) {
  for (int k = 0; k < m; ++k) {
    const double psi = 2 * std::numbers::pi * k / m;
    body.vertices.push_back(Add(centre, Vec{-radius * std::cos(psi), 0, radius * std::sin(psi)}));
  }
}

}  // namespace

OrRefusal<std::vector<SolidBody>> ReducingSolid(const ReducingElbow& elbow, const ElbowParams& params) {
  const Extended outer_in = static_cast<Extended>(params.D) / 2;
  const Extended outer_out = static_cast<Extended>(elbow.outlet_outer) / 2;
  const Extended slope = (outer_out - outer_in) / elbow.length;
  const double width = WallWidth(params.S, static_cast<double>(slope));
  const double small_outer = static_cast<double>(std::min(outer_in, outer_out));
  if (!(width < small_outer)) return WallClosesRefusal(width, small_outer);
  const Surface outer{outer_in, slope};
  const Surface inner{outer_in - width, slope};
  const int m = SolidFacets(std::max(params.D, elbow.outlet_outer));
  std::vector<SolidBody> bodies;
  for (const ReducingPiece& p : elbow.pieces) {
    SolidBody body;
    body.name = p.name;
    body.vertices.reserve(static_cast<std::size_t>(4 * m));
    for (const Surface& surface : {outer, inner}) {
      CutRing(body, p, surface, p.z_from, p.tan_from, params.Rsr, m);
      CutRing(body, p, surface, p.z_to, p.tan_to, params.Rsr, m);
    }
    CloseWall(body, m);
    bodies.push_back(std::move(body));
  }
  return bodies;
}

OrRefusal<std::vector<SolidBody>> ConeSolid(const ConeReducer& cone) {
  const double r_in = cone.outer_in / 2, r_out = cone.outer_out / 2;
  const double large = std::max(r_in, r_out), small = std::min(r_in, r_out);
  const bool eccentric = cone.request.eccentric;
  const double width = WallWidth(cone.request.s, (large - small) * (eccentric ? 2 : 1) / cone.length);
  if (!(width < small)) return WallClosesRefusal(width, small);
  // Each end's centre off the axis: the eccentric reducer's outer circles
  // both touch the flat side's line.
  const double side = cone.request.flat_side == FlatSide::kTop ? 1 : -1;
  auto centre = [&](double radius, double y) { return Vec{0, y, eccentric ? side * (large - radius) : 0}; };
  const int m = SolidFacets(2 * large);
  SolidBody body;
  body.name = kConePieceName;
  body.vertices.reserve(static_cast<std::size_t>(4 * m));
  CircleRing(body, centre(r_in, 0), r_in, m);
  CircleRing(body, centre(r_out, cone.length), r_out, m);
  CircleRing(body, centre(r_in, 0), r_in - width, m);
  CircleRing(body, centre(r_out, cone.length), r_out - width, m);
  CloseWall(body, m);
  return std::vector<SolidBody>{std::move(body)};
}

}  // namespace otvod4
