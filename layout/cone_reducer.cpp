/*
 * Turns a cone reducer request into its development. It checks the wall and the diameters, takes
 * the neutral-layer radii and the length or the half-angle, and tables the developed angle of the
 * generators. FromApex places the large end's circle relative to the cone's apex. AngleRate and
 * AngleOver integrate how fast a generator turns about the apex; DevelopAngles accumulates that
 * into ray_angles, and ConeRayAt interpolates the table with one more integral. DeriveConeReducer
 * must set the slope, the offset and the divisions before DevelopAngles, which reads all three.
 */
#include "layout/cone_reducer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "calc/input_rules.h"
#include "calc/neutral_layer.h"
#include "common/figure_text.h"
#include "common/word_table.h"

namespace otvod4 {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kMinWall = 0.1;  // mm, the input rules' least sheet

// Gauss–Legendre, eight points on [−1, 1]: ψ' is smooth and a node step
// (1/256 of a turn) is short, so the sum is exact to rounding.
constexpr std::array<double, 4> kGaussNodes = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                               0.9602898564975363};
constexpr std::array<double, 4> kGaussWeights = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                                 0.1012285362903763};

struct Vector3 {
  double x = 0, y = 0, z = 0;
};

// The large end's neutral circle at φ (0 at the flat side), less the apex.
Vector3 FromApex(const ConeReducer& cone, double phi) {
  const double a = cone.large_radius;
  // By similar triangles, the apex lies k = a/(a − b) times the length above the large end and k
  // times the offset sideways. With the eccentric offset −(a − b), the apex sits over φ = 0, which
  // makes that generator the flat side.
  const double k = a / (a - cone.small_radius);
  return {a * std::sin(phi), -a * std::cos(phi) - cone.offset * k, -cone.length * k};
}

double Norm(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// dψ/dτ: the generator's turn round the apex per unit of τ.
double AngleRate(const ConeReducer& cone, double tau) {
  // τ counts from φ = π, the longest generator and the seam, so τ = π falls on the flat side.
  const double phi = kPi + tau;
  const Vector3 p = FromApex(cone, phi);
  const double a = cone.large_radius;
  const Vector3 dp{a * std::cos(phi), a * std::sin(phi), 0};
  const Vector3 cross{p.y * dp.z - p.z * dp.y, p.z * dp.x - p.x * dp.z, p.x * dp.y - p.y * dp.x};
  const double r = Norm(p);
  // |p × dp| / |p|² is the rate at which p's direction turns, which equals the rate of the angle
  // swept in the flat development.
  return Norm(cross) / (r * r);
}

double AngleOver(const ConeReducer& cone, double from, double to) {
  const double mid = (from + to) / 2;
  const double half = (to - from) / 2;
  double sum = 0;
  for (std::size_t i = 0; i < kGaussNodes.size(); ++i) {
    sum += kGaussWeights[i] *
           (AngleRate(cone, mid - half * kGaussNodes[i]) + AngleRate(cone, mid + half * kGaussNodes[i]));
  }
  return sum * half;
}

std::optional<Refusal> WallRefusal(const ConeRequest& r) {
  // The negated comparisons let NaN fail each test.
  if (!(r.s >= kMinWall) || !std::isfinite(r.s)) {
    return Refusal{"толщина S должна быть не менее " + ShortFigureText(kMinWall) + " мм"};
  }
  if (!std::isfinite(r.d) || !(r.d > 2 * r.s)) {
    return Refusal{"диаметр D должен быть больше 2S = " + ShortFigureText(2 * r.s) + " мм"};
  }
  if (!std::isfinite(r.d2) || !(r.d2 > 2 * r.s)) {
    return Refusal{"диаметр D2 перехода должен быть больше 2S = " + ShortFigureText(2 * r.s) + " мм"};
  }
  return std::nullopt;
}

// The length and the half-angle, one given and the other from it.
std::optional<Refusal> TakeSlope(const ConeRequest& r, ConeReducer& cone) {
  // An eccentric's sloped side rises by twice the radius difference, and its flat side not at all.
  const double rise = (cone.large_radius - cone.small_radius) * (r.eccentric ? 2 : 1);
  if (r.length) {
    if (!(*r.length > 0) || !std::isfinite(*r.length))
      return Refusal{"длина L перехода должна быть больше 0 мм"};
    cone.length = *r.length;
    // For example, radii 100 and 50, concentric, with L = 200 give atan2(50, 200) = 14.04°.
    cone.half_angle = std::atan2(rise, cone.length) * 180 / kPi;
    return std::nullopt;
  }
  const double alpha = r.half_angle.value_or(0);
  if (!(alpha > 0 && alpha < 90)) {
    return Refusal{"полуугол конуса должен быть больше 0° и меньше 90°"};
  }
  cone.half_angle = alpha;
  cone.length = rise / std::tan(alpha * kPi / 180);
  return std::nullopt;
}

// The wall closes at the small end when its width in the end plane reaches
// the small end's outer radius.
std::optional<Refusal> ApexRefusal(const ConeRequest& r, const ConeReducer& cone) {
  // S / cos α is the wall's width measured in the end plane; as α nears 90° it grows without bound
  // and is refused.
  const double across = r.s / std::cos(cone.half_angle * kPi / 180);
  const double small_outer = std::min(cone.outer_in, cone.outer_out) / 2;
  if (std::isfinite(across) && across < small_outer && cone.length > 0) return std::nullopt;
  const std::string what = r.length ? "длина L = " + ShortFigureText(cone.length) + " мм слишком мала"
                                    : "полуугол " + ShortFigureText(cone.half_angle) + "° слишком велик";
  return Refusal{
      what + ": вершина конуса попадает в стенку малого конца (стенка в плоскости торца S/cos α = " +
      FigureText(across) + " мм не меньше радиуса малого торца " + FigureText(small_outer) + " мм)"};
}

void DevelopAngles(ConeReducer& cone) {
  const double step = 2 * kPi / kConeRayNodes;
  // Two turns of nodes, so a seam allowance's strip past τ = 2π can still be looked up.
  cone.ray_angles.assign(2 * kConeRayNodes + 1, 0.0);
  for (int k = 1; k <= 2 * kConeRayNodes; ++k) {
    const auto i = static_cast<std::size_t>(k);
    cone.ray_angles[i] = cone.ray_angles[i - 1] + AngleOver(cone, (k - 1) * step, k * step);
  }
  const double a = cone.large_radius;
  const double shrink = (a - cone.small_radius) / a;
  // τ = 0 is the longest generator, and its apex distance is the radius of the development's large
  // arc.
  cone.developed_large = ConeRayAt(cone, 0).apex_distance;
  cone.developed_small = cone.developed_large * (1 - shrink);
  // The angle swept by the first full turn, in degrees.
  cone.developed_angle = cone.ray_angles[kConeRayNodes] * 180 / kPi;
  for (int k = 0; k <= cone.divisions / 2; ++k) {
    // A generator's length is its apex distance times (a − b)/a; for example, 800 × 50/100 = 400.
    // Only k = 0 … n/2 are kept, because the other half is the mirror image.
    cone.generators.push_back(ConeRayAt(cone, 2 * kPi * k / cone.divisions).apex_distance * shrink);
  }
}

}  // namespace

std::optional<FlatSide> FlatSideFromName(std::string_view name) { return ValueOfName(kFlatSideRows, name); }

OrRefusal<ConeReducer> DeriveConeReducer(const ConeRequest& request) {
  if (auto refused = WallRefusal(request)) return *refused;
  if (auto refused = ElbowShapeRefusal(request.shape)) return *refused;
  ConeReducer cone;
  cone.request = request;
  const DiameterBasis basis = request.shape.diameter_basis;
  cone.outer_in = OuterDiameter(request.d, request.s, basis);
  cone.outer_out = OuterDiameter(request.d2, request.s, basis);
  // Equal outer diameters leave no slope. The radii are checked again below, after the neutral
  // layer.
  if (cone.outer_in == cone.outer_out) return Refusal{"D2 равен D: это не переход"};
  ElbowParams wall;
  wall.S = request.s;
  cone.neutral_in = NeutralDiameter(cone.outer_in, wall);
  cone.neutral_out = NeutralDiameter(cone.outer_out, wall);
  // Either end may be the larger one: large and small are picked by size, not by which of D and D2
  // they came from.
  cone.large_radius = std::max(cone.neutral_in, cone.neutral_out) / 2;
  cone.small_radius = std::min(cone.neutral_in, cone.neutral_out) / 2;
  if (!(cone.small_radius > 0) || !(cone.large_radius > cone.small_radius)) {
    return Refusal{"D2 равен D по нейтральному слою: это не переход"};
  }
  if (auto refused = TakeSlope(request, cone)) return *refused;
  if (auto refused = ApexRefusal(request, cone)) return *refused;
  // Set before DevelopAngles, whose FromApex reads it; ApexRefusal above does not use it.
  cone.offset = request.eccentric ? -(cone.large_radius - cone.small_radius) : 0;
  cone.divisions = ResolvedDivisions(request.shape, kPi * 2 * cone.large_radius);
  DevelopAngles(cone);
  if (cone.half_angle > kConeWarningHalfAngle) {
    cone.warnings.push_back(
        {std::string(kConeHalfAngleCode),
         "полуугол конуса " + ShortFigureText(cone.half_angle) + "° больше " +
             WholeFigureText(kConeWarningHalfAngle) +
             "°: переход без тороидальной отбортовки требует особого расчета на прочность (ASME VIII-1, "
             "UG-32(g) и 1-5(g))"});
  }
  return cone;
}

ConeRay ConeRayAt(const ConeReducer& cone, double tau) {
  const double step = 2 * kPi / kConeRayNodes;
  const int last = 2 * kConeRayNodes;
  int k = static_cast<int>(std::floor(tau / step));
  k = std::clamp(k, 0, last - 1);
  ConeRay ray;
  ray.apex_distance = Norm(FromApex(cone, kPi + tau));
  // The table value at the node below τ plus the integral over the rest. A τ outside the two turns
  // uses the first or the last segment with a longer integral.
  ray.angle = cone.ray_angles[static_cast<std::size_t>(k)] + AngleOver(cone, k * step, tau);
  return ray;
}

std::string ConeTitle(const ConeReducer& cone) {
  const ConeRequest& r = cone.request;
  std::string title = std::string(r.eccentric ? "переход эксцентрический " : "переход концентрический ") +
                      ShortFigureText(r.d) + " → " + ShortFigureText(r.d2) +
                      ", L = " + FigureText(cone.length) + " мм, полуугол " + FigureText(cone.half_angle) +
                      "°";
  if (r.eccentric) title += ", плоская сторона " + std::string(RowOf(kFlatSideRows, r.flat_side).choice);
  return title;
}

}  // namespace otvod4
