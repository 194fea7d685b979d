#pragma once
// An elbow cut from straight pipe: the marking on the pipe's outside
// surface, the lengths of every piece, and the plan of the cuts along one
// pipe.
//
// The pipe.  D is the outside diameter, S the wall, r = D/2 the outside
// and ri = D/2 − S the inside radius.  Every joint is one plane cut, the
// mitre plane, leaning α = Beta / (2(N − 1)) from square.  Round the pipe
// the angle φ counts from the throat (the side nearest the bend centre,
// φ = 0) over the side (90°) to the heel (180°).  A surface line at φ on a
// circle of radius ρ runs from the piece's square plane (its square end for
// a type I piece without its straight end, its middle for a type II) to
// the mitre plane over
//
//   h(φ) = (Rsr − ρ·cos φ)·tan α − g / (2·cos α)
//
// with ρ = r on the outside (the heights a fitter marks from a square line
// round the pipe) and ρ = ri on the inside (where the cut comes out).
//
// The root gap g.  Each face of a joint moves back g/2 along the joint
// plane's normal, so the faces stand g apart square to the joint (as a
// welder's gauge measures it) and the welded elbow keeps its bend angle,
// axis and centre-to-end length.  The plane leans α from square, so every
// surface line of a face, the axis among them, loses (g/2)/cos α: a type I
// piece loses it once, a type II twice, one elbow (N − 1)·g/cos α along
// the axis.  The cutback (the square line through the cut where it crosses
// the sides, to the cut at the heel and at the throat) is r·tan α and does
// not change with the gap.
//
// Cutting all pieces from one pipe.  Neighbouring pieces share a cut when
// every other piece is turned half a turn about its axis: the pieces come
// off the pipe in the elbow's order I-1, II-1 … I-2, those at even places
// turned 180°.  Positions run along the pipe from the square end of I-1
// (the outer end of its straight end); the four lines drawn along the pipe
// are named after I-1: the throat line (φ = 0 of I-1), the sides (90°,
// 270°) and the heel line (180°).  A kerf k, the torch's width square to
// the cut, takes k / cos α along every line.  The pipe one elbow needs is
//
//   2(N − 1)·Rsr·tan α + (N − 1)·k / cos α − (N − 1)·g / cos α + t_in + t_out
//
// (t the straight ends; the square cuts at the pipe's ends belong to the
// stock plan, not to the elbow).
//
// Thick walls.  The torch keeps the cut in the mitre plane when it lies in
// that plane square to the cut line; its angle from the surface normal is
// then asin(sin α · cos φ), positive where the cut comes out inside
// farther from the square line than it goes in (the throat half).  Along
// the surface line, in the section through the pipe's axis at φ, the cut
// leans λ(φ) = atan(cos φ · tan α) from the radius, which is what the
// inside heights show: h_inside − h_outside = S·tan λ.
//
// Bevels.  A V-groove of bevel angle β (each face's, the groove opens 2β)
// with a land L at the root: in the section through the axis at each
// division, each face follows the mitre plane over the inner L of the wall
// (ri … ri + L, measured along the radius) and then leans β further back,
// so the outside cut line moves back from the mitre line by
//
//   (S − L)·(tan(λ + β) − tan λ)
//
// along the surface line.  At the heel and throat that section is square
// to the joint and β is the groove's own angle.
//
// Every length is formed in the extended format and stored rounded once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/development_geometry.h"
#include "common/elbow_params.h"
#include "common/refusal.h"
#include "layout/elbow_shape.h"

namespace otvod4 {

inline constexpr double kMaxPipeKerf = 10;       // mm
inline constexpr double kMaxBevel = 45;          // degrees, one face's bevel
inline constexpr double kThickWallShare = 0.05;  // of D: above it a wall is thick
// Of a count `auto` picks on a pipe: a pipe of 60 m around still gets a
// step of at most kAutoStep.
inline constexpr int kMaxPipeAutoDivisions = 4000;

// The shop's choices for a pipe cut.
struct PipeCutOptions {
  double kerf = 0;      // mm, 0 … kMaxPipeKerf, square to the cut
  double root_gap = 0;  // mm, 0 … kMaxRootGap, square to the joint plane
  double bevel = 0;     // degrees, 0 … kMaxBevel; 0 is a square (unbevelled) face
  double land = 0;      // mm, 0 … S, the root face a bevel leaves

  friend bool operator==(const PipeCutOptions&, const PipeCutOptions&) = default;
};

// Texts typed for the options, read like the shape's allowances:
//   ParsePipeKerf("3")     → 3
//   ParsePipeKerf("11")    → "ширина реза должна быть от 0 до 10 мм"
//   ParseRootGap("2,5")    → 2.5
//   ParseRootGap("7")      → "зазор в корне шва должен быть от 0 до 6 мм"
//   ParseBevel("37.5")     → 37.5
//   ParseBevel("50")       → "угол скоса кромки должен быть от 0 до 45°"
//   ParseLand("1.5", 8)    → 1.5
//   ParseLand("9", 8)      → "притупление кромки должно быть от 0 до 8 мм (толщина стенки)"
//   ParsePipeKerf("x")     → "ширина реза: «x» не число"
OrRefusal<double> ParsePipeKerf(std::string_view text);
OrRefusal<double> ParseRootGap(std::string_view text);
OrRefusal<double> ParseBevel(std::string_view text);
OrRefusal<double> ParseLand(std::string_view text, double wall);

// Why a kerf is out of its range 0 … kMaxPipeKerf, or nothing: the one rule
// of the cut plan along a pipe and of the stock plan.
std::optional<Refusal> PipeKerfRefusal(double kerf);

// The options checked against their ranges (the land against the wall S of
// `params`), and the elbow against what they leave of it: a bevel that
// would lean past the outside surface at the throat (β + α ≥ 90°), and a
// root gap or bevel that leaves a piece no metal on its shortest line.
// `params` accepted (Beta in radians); the shape is checked first, as
// ElbowShapeRefusal does.
std::optional<Refusal> PipeCutRefusal(const ElbowParams& params, const ElbowShape& shape,
                                      const PipeCutOptions& options);

// The marking steps round the pipe's outside (π·D): the shape's count, or
// for kAutoDivisions the fewest multiple of 4 from 12 whose step is at most
// kAutoStep (kMaxPipeAutoDivisions when none is): D = 190.98 gives 12,
// D = 200 gives 16, D = 1020 gives 68.
int PipeDivisions(const ElbowShape& shape, double outside_diameter);

// One division round the pipe, for the face of a piece seen from its own
// throat.
struct PipeCutDivision {
  int index = 0;               // 0 … n; n is the throat again, closing the band
  double phi = 0;              // degrees from the throat, 360·index/n
  double position = 0;         // mm round the outside from the throat line, 0 … π·D
  double height = 0;           // mm, outside: square line to the mitre cut, root gap taken off
  double inside_height = 0;    // mm, the same on the inside surface (radius D/2 − S)
  double torch_angle = 0;      // degrees from the surface normal, square to the cut line
  double lean = 0;             // degrees, λ: the cut's lean from the radius along the surface line
  double bevel_setback = 0;    // mm along the surface line, the outside cut line behind the mitre
  double bevelled_height = 0;  // mm, height − bevel_setback: where the outside cut runs
};

// One piece on the pipe.
struct PipeCutPiece {
  std::string name;  // "I-1", "II-1" … "I-2"
  int place = 0;     // 1 … N, also the order it comes off the pipe
  bool type_ii = false;
  bool turned = false;  // turned half a turn about its axis after cutting, its throat to its neighbours'
  // Outside lengths between its ends (the mitre cuts, root gap taken off;
  // a type I piece counting its straight end), mm: along its heel, its
  // axis (centre) and its throat.
  double heel = 0;
  double centre = 0;
  double throat = 0;
  double straight_end = 0;  // mm, of a type I piece; 0 for a type II
  // Where its axis starts and ends along the pipe, mm from the pipe's start.
  double start = 0;
  double end = 0;
};

// Positions along the pipe, mm from its start, on the four lines drawn
// along it (named after I-1).
struct PipeCutLines {
  double throat = 0;    // φ = 0
  double side = 0;      // φ = 90°
  double heel = 0;      // φ = 180°
  double side_far = 0;  // φ = 270°, equal to `side`: the cut is a plane
};

// One mitre cut, between two neighbouring pieces.
struct PipeCutJoint {
  int number = 0;      // 1 … N − 1, in cutting order
  std::string before;  // the piece on the pipe's start side
  std::string after;
  // The kerf's middle, where the torch runs, at the four lines; the face of
  // `before` lies kerf_along / 2 towards the start, the face of `after` as
  // far towards the end.
  PipeCutLines middle;
  double kerf_along = 0;  // mm, k / cos α: the kerf along every line
  // The middle line at angle φ round the pipe from the throat line:
  // middle.side − amplitude·cos φ (amplitude ±r·tan α, signed: positive
  // where the cut is nearer the start at the throat line).
  double amplitude = 0;

  // The middle line at φ (radians from the throat line), mm from the start.
  double MiddleAt(double phi) const;
};

// The cut's name and place for a template or a table: "рез 2 из 4, между
// II-1 и II-2" (`joints` the elbow's count of cuts, N − 1).
std::string PipeCutJointText(const PipeCutJoint& joint, int joints);

// Everything the pipe's marking and cut plan need, formed once: the JSON,
// the wrap templates and the cutter's DXF read it.
struct PipeCutPlan {
  PipeCutOptions options;
  double outside_diameter = 0;  // mm, D
  double inside_diameter = 0;   // mm, D − 2S
  double wall = 0;              // mm, S
  double circumference = 0;     // mm, π·D, the band's length without its overlap
  double alpha = 0;             // degrees, the mitre plane's lean from square
  int division_count = 0;       // n
  double step = 0;              // mm, π·D / n
  // Every piece's face, seen from its own throat, 0 … n: all faces of an
  // elbow of equal segments are one curve.
  std::vector<PipeCutDivision> divisions;
  double cutback = 0;    // mm, r·tan α, from the square line at the sides to the cut at heel and throat
  double gap_along = 0;  // mm, g / (2 cos α): what the root gap takes off each face on every line
  std::vector<PipeCutPiece> pieces;  // in cutting order
  std::vector<PipeCutJoint> joints;  // in cutting order
  double straight_in = 0;            // mm, of I-1 at the pipe's start
  double straight_out = 0;           // mm, of I-2 at the pipe's end
  double kerf_removed = 0;           // mm along the axis, (N − 1)·k / cos α
  double gap_removed = 0;            // mm along the axis, (N − 1)·g / cos α
  double total_length = 0;           // mm, the pipe one elbow needs
  bool thick_wall = false;           // S > 5 % of D
  // A thick wall without a bevel: the template is the outside one and is
  // wrapped round the outside of the pipe.
  bool outside_template_note = false;
};

// The plan of one elbow cut from pipe: `params` accepted (Beta in radians,
// D the outside diameter, S the wall), `shape` its segments, straight ends
// and divisions.  Refuses as PipeCutRefusal does.
OrRefusal<PipeCutPlan> BuildPipeCut(const ElbowParams& params, const ElbowShape& shape,
                                    const PipeCutOptions& options);

// The face's outside line at any angle `phi` (radians from its throat), as
// the divisions give it at theirs: the mitre line (`height`), or with
// `bevelled` and a bevel the bevelled outside line (`bevelled_height`).
// For drawing the line between the divisions.
double PipeCutHeightAt(const PipeCutPlan& plan, double phi, bool bevelled);

}  // namespace otvod4
