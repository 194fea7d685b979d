#include "layout/reducing_elbow.h"

#include <algorithm>
#include <cmath>

#include "calc/neutral_layer.h"
#include "common/figure_text.h"
#include "common/typed_number.h"

namespace otvod4 {
namespace {

// The outlet's miss along its axis at which the cone's length is taken as
// found, mm, and the most corrections tried for it.
constexpr Extended kOutletMissTolerance = 1e-9L;
constexpr int kMaxLengthCorrections = 100;
// Generators sampled round the cone when a piece's two cuts are checked
// for meeting.
constexpr int kCrossingSamples = 64;

// A rigid motion of the bend's plane: p → L p + t.
struct Motion {
  Extended xx = 1, xz = 0, zx = 0, zz = 1;
  BendPoint t;

  BendPoint Turn(const BendPoint& v) const { return {xx * v.x + xz * v.z, zx * v.x + zz * v.z}; }
  BendPoint Of(const BendPoint& p) const {
    const BendPoint v = Turn(p);
    return {v.x + t.x, v.z + t.z};
  }
  // This motion after `m`: p → this(m(p)).
  Motion After(const Motion& m) const {
    Motion r;
    r.xx = xx * m.xx + xz * m.zx;
    r.xz = xx * m.xz + xz * m.zz;
    r.zx = zx * m.xx + zz * m.zx;
    r.zz = zx * m.xz + zz * m.zz;
    r.t = Of(m.t);
    return r;
  }
};

// The half turn about the line through `c` along the unit normal (sin, cos):
// in the plane of the bend, the mirror in that line.
Motion HalfTurn(const BendPoint& c, Extended sin_t, Extended cos_t) {
  Motion m;
  m.xx = 2 * sin_t * sin_t - 1;
  m.xz = 2 * sin_t * cos_t;
  m.zx = m.xz;
  m.zz = 2 * cos_t * cos_t - 1;
  const BendPoint mc = m.Turn(c);
  m.t = {c.x - mc.x, c.z - mc.z};
  return m;
}

Extended Cross(const BendPoint& u, const BendPoint& v) { return u.z * v.x - u.x * v.z; }

struct Joint {
  Extended tan_theta = 0, sin_theta = 0, cos_theta = 0;
};

// The centre of the ellipse plane `j` through the axis at z0 cuts: halfway
// between the generators at φ = 0 and φ = π.
BendPoint EllipseCentre(const ReducingElbow& e, const Joint& j, Extended z0) {
  const Extended z_near = e.CutZ(z0, j.tan_theta, 1), z_far = e.CutZ(z0, j.tan_theta, -1);
  return {(e.Radius(z_near) - e.Radius(z_far)) / 2, (z_near + z_far) / 2};
}

// The turn that sets the next piece on plane `j` through the axis at z0.
Motion TurnAt(const ReducingElbow& e, const Joint& j, Extended z0) {
  return HalfTurn(EllipseCentre(e, j, z0), j.sin_theta, j.cos_theta);
}

struct Bend {
  Extended rsr = 0;
  BendPoint centre;  // (Rsr, 0)
};

// How far the axis of the piece past plane `j` through z0 passes outside
// the arc: its distance from the bend centre less Rsr.
Extended NextAxisMiss(const ReducingElbow& e, const Bend& b, const Motion& placed, const Joint& j,
                      Extended z0) {
  const Motion next = placed.After(TurnAt(e, j, z0));
  const BendPoint p = next.Of({0, z0});
  const BendPoint d = next.Turn({0, 1});
  return Cross(d, {b.centre.x - p.x, b.centre.z - p.z}) - b.rsr;
}

Joint JointOf(int k, Extended theta) {
  const Extended signed_theta = k % 2 == 1 ? theta : -theta;
  return {std::tan(signed_theta), std::sin(signed_theta), std::cos(signed_theta)};
}

// The largest distance from the arc of the segment ab: at an end, or at
// the foot of the perpendicular from the centre when it falls inside.
Extended SegmentDeviation(const Bend& b, const BendPoint& a, const BendPoint& c) {
  auto off = [&](const BendPoint& p) {
    return std::fabs(std::hypot(p.x - b.centre.x, p.z - b.centre.z) - b.rsr);
  };
  Extended worst = std::max(off(a), off(c));
  const BendPoint d{c.x - a.x, c.z - a.z};
  const Extended len2 = d.x * d.x + d.z * d.z;
  if (len2 > 0) {
    const Extended s = ((b.centre.x - a.x) * d.x + (b.centre.z - a.z) * d.z) / len2;
    if (s > 0 && s < 1) worst = std::max(worst, off({a.x + s * d.x, a.z + s * d.z}));
  }
  return worst;
}

// Places the planes for the cone's length e.length: each next piece's
// axis on a tangent of the arc.  Returns the outlet's miss along its axis
// from the arc's end.
Extended PlacePlanes(ReducingElbow& e, const Bend& b, int n, Extended theta, Extended beta) {
  e.slope = (e.r2 - e.r1) / e.length;
  e.pieces.assign(static_cast<std::size_t>(n), ReducingPiece{});
  e.joint_centres.clear();
  Motion placed;
  Extended z_prev = 0;
  for (int k = 1; k < n; ++k) {
    const Joint j = JointOf(k, theta);
    const Extended za = z_prev + b.rsr * std::tan(theta), zb = za + 1;
    const Extended fa = NextAxisMiss(e, b, placed, j, za), fb = NextAxisMiss(e, b, placed, j, zb);
    const Extended z = fb != fa ? za - fa / (fb - fa) : za;
    ReducingPiece& p = e.pieces[static_cast<std::size_t>(k - 1)];
    p.z_from = z_prev;
    p.z_to = z;
    p.tan_to = j.tan_theta;
    p.axis_from = placed.Of({0, z_prev});
    p.axis_to = placed.Of({0, z});
    const BendPoint across = placed.Turn({1, 0});
    p.inner_sign =
        across.x * (b.centre.x - p.axis_to.x) + across.z * (b.centre.z - p.axis_to.z) >= 0 ? 1 : -1;
    e.joint_centres.push_back(placed.Of(EllipseCentre(e, j, z)));
    placed = placed.After(TurnAt(e, j, z));
    e.pieces[static_cast<std::size_t>(k)].tan_from = j.tan_theta;
    z_prev = z;
  }
  ReducingPiece& last = e.pieces.back();
  last.z_from = z_prev;
  last.z_to = e.length;
  last.axis_from = placed.Of({0, z_prev});
  last.axis_to = placed.Of({0, e.length});
  const BendPoint across = placed.Turn({1, 0});
  last.inner_sign =
      across.x * (b.centre.x - last.axis_to.x) + across.z * (b.centre.z - last.axis_to.z) >= 0 ? 1 : -1;
  const BendPoint arc_end{b.rsr - b.rsr * std::cos(beta), b.rsr * std::sin(beta)};
  const BendPoint d = placed.Turn({0, 1});
  return (last.axis_to.x - arc_end.x) * d.x + (last.axis_to.z - arc_end.z) * d.z;
}

std::string Figure(Extended v) { return FigureText(static_cast<double>(v)); }

// "D на выходе: переход от D к D на выходе слишком крутой для этого Rsr и
// числа звеньев — …; увеличьте Rsr или число звеньев"
Refusal TooSteep(const std::string& why) {
  return Refusal{std::string(kOutletDiameterWhat) + ": переход от D к " + kOutletDiameterWhat +
                 " слишком крутой для этого Rsr и числа звеньев — " + why +
                 "; увеличьте Rsr или число звеньев"};
}

// Every cut meets the cone on this side of its apex, and no piece's two
// cuts meet: the cut's z is monotonic in cos φ, so its extremes are at φ =
// 0 and π, and the piece's length along a generator is sampled round it.
std::optional<Refusal> PieceRefusal(const ReducingElbow& e, const ReducingPiece& p) {
  for (const Extended c : {Extended{1}, Extended{-1}}) {
    for (const auto& [z0, tan_t] : {std::pair{p.z_from, p.tan_from}, std::pair{p.z_to, p.tan_to}}) {
      const Extended denominator = 1 + e.slope * c * tan_t;
      if (!(denominator > 0) || !(e.Radius(e.CutZ(z0, tan_t, c)) > 0)) {
        return TooSteep("вершина конуса попадает внутрь звена " + p.name);
      }
    }
  }
  for (int i = 0; i <= kCrossingSamples; ++i) {
    const Extended c = std::cos(kPi * i / kCrossingSamples);
    if (!(e.CutZ(p.z_to, p.tan_to, c) > e.CutZ(p.z_from, p.tan_from, c))) {
      return TooSteep("срезы звена " + p.name + " пересекаются");
    }
  }
  return std::nullopt;
}

std::optional<Refusal> InputRefusal(const ElbowParams& params, const ElbowShape& shape, double outer2) {
  if (!std::isfinite(outer2) || !(outer2 > 2 * static_cast<Extended>(params.S))) {
    return Refusal{std::string(kOutletDiameterWhat) +
                   " должен быть больше 2S = " + Figure(2 * static_cast<Extended>(params.S)) + " мм"};
  }
  if (shape.tangent_in > 0 || shape.tangent_out > 0) {
    return Refusal{std::string(kOutletDiameterWhat) + ": прямые участки у отвода с переходом не строятся"};
  }
  if (shape.marks == MatchMarks::kNotches) {
    return Refusal{std::string(kOutletDiameterWhat) +
                   ": надрезы у отвода с переходом не строятся, выберите риски"};
  }
  // The cone's developments are its own: neither a gap nor a shared cut
  // is laid out on them.
  if (shape.root_gap > 0) {
    return Refusal{std::string(kOutletDiameterWhat) + ": зазор в корне шва у отвода с переходом не строится"};
  }
  if (shape.common_cut) {
    return Refusal{std::string(kOutletDiameterWhat) + ": общий рез у отвода с переходом не строится"};
  }
  return std::nullopt;
}

}  // namespace

OrRefusal<double> ParseOutletDiameter(std::string_view text) {
  const OrRefusal<double> typed = TypedValue(text, kOutletDiameterWhat);
  if (RefusalOf(typed)) return typed;
  const double value = std::get<double>(typed);
  if (!(value > 0) || !std::isfinite(value)) {
    return Refusal{std::string(kOutletDiameterWhat) + " должен быть больше 0 мм"};
  }
  return value;
}

bool IsReducing(const ElbowParams& params, const ElbowShape& shape) {
  return shape.outlet_diameter != 0 &&
         OuterDiameter(shape.outlet_diameter, params.S, shape.diameter_basis) != params.D;
}

OrRefusal<ReducingElbow> BuildReducingElbow(const ElbowParams& params, const ElbowShape& shape) {
  ReducingElbow e;
  e.outlet_outer = OuterDiameter(shape.outlet_diameter, params.S, shape.diameter_basis);
  if (auto refused = InputRefusal(params, shape, e.outlet_outer)) return *refused;
  const int n = shape.segments;
  const Extended beta = params.Beta;
  const Extended theta = beta / (2 * (n - 1));
  e.r1 = static_cast<Extended>(NeutralDiameter(params.D, params)) / 2;
  e.r2 = static_cast<Extended>(NeutralDiameter(e.outlet_outer, params)) / 2;
  const Bend b{params.Rsr, {params.Rsr, 0}};
  e.length = 2 * (n - 1) * b.rsr * std::tan(theta);
  for (int i = 0; i < kMaxLengthCorrections; ++i) {
    const Extended miss = PlacePlanes(e, b, n, theta, beta);
    if (!std::isfinite(miss)) break;
    if (std::fabs(miss) < kOutletMissTolerance) break;
    e.length -= miss;
    if (!(e.length > 0)) break;
  }
  if (!(e.length > 0) || !std::isfinite(e.length)) {
    return TooSteep("звенья не укладываются на дугу Rsr");
  }
  e.slope = (e.r2 - e.r1) / e.length;
  e.sin_half_angle = std::fabs(e.slope) / std::sqrt(1 + e.slope * e.slope);
  e.half_angle = static_cast<double>(std::atan(std::fabs(e.slope)) * 180 / kPi);
  const std::vector<SegmentPlace> places = ElbowSegments(shape);
  for (std::size_t i = 0; i < e.pieces.size(); ++i) {
    ReducingPiece& p = e.pieces[i];
    p.name = places[i].name;
    p.place = places[i].place;
    p.type_ii = places[i].type_ii;
    if (!(p.z_to > p.z_from)) return TooSteep("звенья не укладываются на дугу Rsr");
    if (auto refused = PieceRefusal(e, p)) return *refused;
    p.axis_deviation = static_cast<double>(SegmentDeviation(b, p.axis_from, p.axis_to));
    e.axis_deviation = std::max(e.axis_deviation, p.axis_deviation);
  }
  return e;
}

}  // namespace otvod4
