#include "layout/pipe_cut.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/extended.h"
#include "common/figure_text.h"
#include "common/number_text.h"
#include "common/typed_number.h"
#include "layout/root_gap.h"

namespace otvod4 {
namespace {

// The options are typed in a dialog and on a command line by people whose
// keyboards give a decimal comma: read as common/typed_number.h says.
OrRefusal<double> ParseRanged(std::string_view text, const char* what, double max, const Refusal& range) {
  const OrRefusal<double> typed = TypedValue(text, what);
  if (RefusalOf(typed)) return typed;
  const double value = std::get<double>(typed);
  if (!(value >= 0 && value <= max)) return range;
  return value == 0 ? 0.0 : value;  // "-0" is none, written 0 everywhere
}

constexpr const char* kKerfWhat = "ширина реза";
constexpr const char* kGapWhat = "зазор в корне шва";
constexpr const char* kBevelWhat = "угол скоса кромки";
constexpr const char* kLandWhat = "притупление кромки";

Refusal KerfRange() {
  return Refusal{std::string(kKerfWhat) + " должна быть от 0 до " + WholeFigureText(kMaxPipeKerf) + " мм"};
}
Refusal GapRange() {
  return Refusal{std::string(kGapWhat) + " должен быть от 0 до " + WholeFigureText(kMaxRootGap) + " мм"};
}
Refusal BevelRange() {
  return Refusal{std::string(kBevelWhat) + " должен быть от 0 до " + WholeFigureText(kMaxBevel) + "°"};
}
Refusal LandRange(double wall) {
  return Refusal{std::string(kLandWhat) + " должно быть от 0 до " + ShortFigureText(wall) +
                 " мм (толщина стенки)"};
}

bool InRange(double value, double max) { return value >= 0 && value <= max; }

constexpr Extended kDegree = kPi / 180;

// cos φ at division i of n (n a multiple of 4), exact at the quarter
// points: the argument is brought into the first quadrant, where the
// extended cosine and sine need no long range reduction.
Extended DivisionCosine(int i, int n) {
  const int quarter = n / 4;
  const int k = i % n;
  const Extended theta = 2 * kPi * static_cast<Extended>(k % quarter) / n;
  switch (k / quarter) {
    case 0:
      return std::cos(theta);
    case 1:
      return k % quarter == 0 ? Extended{0} : -std::sin(theta);
    case 2:
      return -std::cos(theta);
    default:
      return k % quarter == 0 ? Extended{0} : std::sin(theta);
  }
}

// How far a bevel moves the outside cut line back from the mitre line, along
// the surface line at cos φ: over the wall above the land the face leans β
// further than the cut's own lean λ = atan(cos φ·tan α).
Extended BevelSetback(Extended bevelled_wall, Extended bevel, Extended cos_phi, Extended tan_alpha) {
  if (bevelled_wall <= 0) return 0;
  const Extended lean = std::atan(cos_phi * tan_alpha);
  return bevelled_wall * (std::tan(lean + bevel) - std::tan(lean));
}

// The elbow's numbers in the extended format.
struct Mitre {
  Extended rsr = 0;
  Extended r = 0;   // outside radius
  Extended ri = 0;  // inside radius
  Extended wall = 0;
  Extended alpha = 0;          // radians
  Extended t = 0;              // tan α
  Extended gap_along = 0;      // g / (2 cos α)
  Extended bevel = 0;          // radians
  Extended bevelled_wall = 0;  // S − L, the part of the wall the bevel takes

  Mitre(const ElbowParams& params, int segments, const PipeCutOptions& options) {
    rsr = params.Rsr;
    r = static_cast<Extended>(params.D) / 2;
    wall = params.S;
    ri = r - wall;
    alpha = static_cast<Extended>(params.Beta) / (2 * (segments - 1));
    t = HalfTurnTangent(params, segments);
    gap_along = static_cast<Extended>(options.root_gap) / (2 * std::cos(alpha));
    bevel = options.bevel * kDegree;
    bevelled_wall = options.bevel > 0 ? wall - options.land : Extended{0};
  }
  // A face's height on a circle of radius rho at cos φ.
  Extended Height(Extended rho, Extended cos_phi) const { return (rsr - rho * cos_phi) * t - gap_along; }
  Extended Lean(Extended cos_phi) const { return std::atan(cos_phi * t); }
  Extended Setback(Extended cos_phi) const { return BevelSetback(bevelled_wall, bevel, cos_phi, t); }
};

// The outside line is shortest at the throat without a bevel, and at one
// of the divisions (the throat among them) with one.  A gap that alone
// leaves no metal is told as the gap's fault, else the bevel's.
std::optional<Refusal> NoMetalRefusal(const Mitre& m, const ElbowShape& shape, const PipeCutOptions& options,
                                      int n) {
  if (const std::optional<std::string> piece = PieceWithoutMetal(shape, m.Height(m.r, 1))) {
    return RootGapNoMetalRefusal(options.root_gap, *piece);
  }
  Extended shortest = INFINITY;
  for (int i = 0; i < n; ++i) {
    const Extended c = DivisionCosine(i, n);
    shortest = std::min(shortest, m.Height(m.r, c) - m.Setback(c));
  }
  if (const std::optional<std::string> piece = PieceWithoutMetal(shape, shortest)) {
    return Refusal{"скос кромки " + ShortFigureText(options.bevel) + "° с притуплением " +
                   ShortFigureText(options.land) + " мм снимает всю наружную сторону звена " + *piece +
                   " у внутренней стороны отвода: уменьшите скос или увеличьте притупление"};
  }
  return std::nullopt;
}

}  // namespace

std::optional<Refusal> PipeKerfRefusal(double kerf) {
  if (InRange(kerf, kMaxPipeKerf)) return std::nullopt;
  return KerfRange();
}

OrRefusal<double> ParsePipeKerf(std::string_view text) {
  return ParseRanged(text, kKerfWhat, kMaxPipeKerf, KerfRange());
}

OrRefusal<double> ParseRootGap(std::string_view text) {
  return ParseRanged(text, kGapWhat, kMaxRootGap, GapRange());
}

OrRefusal<double> ParseBevel(std::string_view text) {
  return ParseRanged(text, kBevelWhat, kMaxBevel, BevelRange());
}

OrRefusal<double> ParseLand(std::string_view text, double wall) {
  return ParseRanged(text, kLandWhat, wall, LandRange(wall));
}

std::optional<Refusal> PipeCutRefusal(const ElbowParams& params, const ElbowShape& shape,
                                      const PipeCutOptions& options) {
  if (std::optional<Refusal> refused = ElbowShapeRefusal(shape)) return refused;
  if (auto refused = PipeKerfRefusal(options.kerf)) return refused;
  if (!InRange(options.root_gap, kMaxRootGap)) return GapRange();
  if (!InRange(options.bevel, kMaxBevel)) return BevelRange();
  if (!InRange(options.land, params.S)) return LandRange(params.S);
  const Mitre m(params, shape.segments, options);
  // At the throat the cut already leans α back from the radius; a bevel
  // leaning as far again as makes a right angle never comes out on the
  // outside surface.
  if (options.bevel > 0 && options.land < params.S && m.bevel + m.Lean(1) >= kPi / 2 - 1e-9L) {
    const double most = StoreDouble(90 - m.alpha / kDegree);
    return Refusal{std::string(kBevelWhat) + " " + ShortFigureText(options.bevel) +
                   "° не выходит на наружную поверхность у внутренней стороны отвода: рез там наклонён на " +
                   ShortFigureText(StoreDouble(m.alpha / kDegree)) + "°, скос должен быть меньше " +
                   ShortFigureText(most) + "°"};
  }
  return NoMetalRefusal(m, shape, options, PipeDivisions(shape, params.D));
}

int PipeDivisions(const ElbowShape& shape, double outside_diameter) {
  if (shape.divisions != kAutoDivisions) return shape.divisions;
  const Extended around = kPi * static_cast<Extended>(outside_diameter);
  for (int n = kMinDivisions; n < kMaxPipeAutoDivisions; n += 4)
    if (around / n <= kAutoStep) return n;
  return kMaxPipeAutoDivisions;
}

double PipeCutJoint::MiddleAt(double phi) const {
  return StoreDouble(static_cast<Extended>(middle.side) - amplitude * std::cos(static_cast<Extended>(phi)));
}

std::string PipeCutJointText(const PipeCutJoint& joint, int joints) {
  return "рез " + std::to_string(joint.number) + " из " + std::to_string(joints) + ", между " + joint.before +
         " и " + joint.after;
}

namespace {

std::vector<PipeCutDivision> Divisions(const Mitre& m, int n) {
  std::vector<PipeCutDivision> rows;
  const Extended sin_alpha = std::sin(m.alpha);
  for (int i = 0; i <= n; ++i) {
    const Extended c = DivisionCosine(i, n);
    PipeCutDivision d;
    d.index = i;
    d.phi = StoreDouble(static_cast<Extended>(360) * i / n);
    d.position = StoreDouble(2 * kPi * m.r * i / n);
    const Extended height = m.Height(m.r, c);
    const Extended setback = m.Setback(c);
    d.height = StoreDouble(height);
    d.inside_height = StoreDouble(m.Height(m.ri, c));
    d.torch_angle = StoreDouble(std::asin(sin_alpha * c) / kDegree);
    d.lean = StoreDouble(m.Lean(c) / kDegree);
    d.bevel_setback = StoreDouble(setback);
    d.bevelled_height = StoreDouble(height - setback);
    rows.push_back(d);
  }
  return rows;
}

// The pieces and the cuts between them in the order they come off the
// pipe.  Along the axis a piece runs (1 or 2)·Rsr·tan α, less the root gap
// at each of its faces, plus its straight end; a kerf k / cos α follows
// every piece but the last.
void PlacePieces(const Mitre& m, const ElbowShape& shape, const PipeCutOptions& options, PipeCutPlan& plan) {
  const Extended kerf_along = static_cast<Extended>(options.kerf) / std::cos(m.alpha);
  const int n = shape.segments;
  Extended at = 0;
  for (const SegmentPlace& segment : ElbowSegments(shape)) {
    const bool first = segment.place == 1, last = segment.place == n;
    const Extended straight = first ? shape.tangent_in : last ? shape.tangent_out : 0;
    const int halves = TypeIDevelopments(segment.type_ii);
    auto outside = [&](Extended cos_phi) { return halves * m.Height(m.r, cos_phi) + straight; };
    PipeCutPiece piece;
    piece.name = segment.name;
    piece.place = segment.place;
    piece.type_ii = segment.type_ii;
    piece.turned = segment.place % 2 == 0;
    piece.heel = StoreDouble(outside(-1));
    piece.centre = StoreDouble(outside(0));
    piece.throat = StoreDouble(outside(1));
    piece.straight_end = StoreDouble(straight);
    piece.start = StoreDouble(at);
    at += outside(0);
    piece.end = StoreDouble(at);
    plan.pieces.push_back(piece);
    if (last) break;
    // The face of this piece at its own throat is its shortest line: on
    // the pipe's throat line when it lies as cut, on the heel line when
    // turned.
    const Extended amplitude = (piece.turned ? -1 : 1) * m.r * m.t;
    const Extended middle = at + kerf_along / 2;
    PipeCutJoint joint;
    joint.number = segment.place;
    joint.before = segment.name;
    joint.middle = {StoreDouble(middle - amplitude), StoreDouble(middle), StoreDouble(middle + amplitude),
                    StoreDouble(middle)};
    joint.kerf_along = StoreDouble(kerf_along);
    joint.amplitude = StoreDouble(amplitude);
    plan.joints.push_back(joint);
    at += kerf_along;
  }
  for (std::size_t k = 0; k < plan.joints.size(); ++k) plan.joints[k].after = plan.pieces[k + 1].name;
  plan.total_length = StoreDouble(at);
  plan.kerf_removed = StoreDouble((n - 1) * kerf_along);
  plan.gap_removed = StoreDouble((n - 1) * 2 * m.gap_along);
}

}  // namespace

double PipeCutHeightAt(const PipeCutPlan& plan, double phi, bool bevelled) {
  const Extended cos_phi = std::cos(static_cast<Extended>(phi));
  const auto side = static_cast<std::size_t>(plan.division_count / 4);
  const Extended mitre = static_cast<Extended>(plan.divisions[side].height) - plan.cutback * cos_phi;
  if (!bevelled || plan.options.bevel <= 0) return StoreDouble(mitre);
  const Extended t = static_cast<Extended>(plan.cutback) / (static_cast<Extended>(plan.outside_diameter) / 2);
  const Extended wall = static_cast<Extended>(plan.wall) - plan.options.land;
  return StoreDouble(mitre - BevelSetback(wall, plan.options.bevel * kDegree, cos_phi, t));
}

OrRefusal<PipeCutPlan> BuildPipeCut(const ElbowParams& params, const ElbowShape& shape,
                                    const PipeCutOptions& options) {
  if (std::optional<Refusal> refused = PipeCutRefusal(params, shape, options)) return *refused;
  const Mitre m(params, shape.segments, options);
  PipeCutPlan plan;
  plan.options = options;
  plan.outside_diameter = params.D;
  plan.inside_diameter = StoreDouble(2 * m.ri);
  plan.wall = params.S;
  plan.circumference = StoreDouble(2 * kPi * m.r);
  plan.alpha = StoreDouble(m.alpha / kDegree);
  plan.division_count = PipeDivisions(shape, params.D);
  plan.step = StoreDouble(2 * kPi * m.r / plan.division_count);
  plan.divisions = Divisions(m, plan.division_count);
  plan.cutback = StoreDouble(m.r * m.t);
  plan.gap_along = StoreDouble(m.gap_along);
  plan.straight_in = shape.tangent_in;
  plan.straight_out = shape.tangent_out;
  PlacePieces(m, shape, options, plan);
  plan.thick_wall = static_cast<Extended>(params.S) > kThickWallShare * static_cast<Extended>(params.D);
  plan.outside_template_note = plan.thick_wall && options.bevel == 0;
  return plan;
}

}  // namespace otvod4
