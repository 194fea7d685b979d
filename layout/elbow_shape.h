#pragma once
// The shape of a segmented elbow beyond its four dimensions: how many
// segments it is welded from, where their longitudinal seams lie, and the
// allowances for lapped or flanged seams.
//
// An elbow of N segments (2 … 12) has two end half-segments of type I, each
// turning the axis by Beta / (2(N − 1)), and N − 2 middle segments of type
// II, each turning it by Beta / (N − 1), twice as far.  N = 2 is a single
// mitre; N = 4 is the classic four-segment elbow of the window.
//
// Segments are numbered from the inlet to the outlet and named by their
// place: I-1, II-1 … II-(N−2), I-2.
#include <array>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/development_geometry.h"
#include "calc/execute.h"
#include "common/elbow_params.h"
#include "common/refusal.h"

namespace otvod4 {

inline constexpr double kMaxSeamAllowance = 100;  // mm
inline constexpr double kMaxJointAllowance = 50;  // mm
inline constexpr double kMaxRootGap = 6;          // mm, the opening of a joint's root

inline constexpr double kMaxTangent = 10000;  // mm, a straight end
inline constexpr double kMaxSeamAngle = 360;  // degrees, a full turn from the inner side
inline constexpr int kMinDivisions = 12;
inline constexpr int kMaxDivisions = 96;  // of a count typed or chosen
// Of a count the automatic rule picks: a pipe of 6 m around still gets a
// step of at most kAutoStep.
inline constexpr int kMaxAutoDivisions = 400;
inline constexpr int kDefaultDivisions = 12;
inline constexpr int kAutoDivisions = 0;        // the smallest count whose step is at most kAutoStep
inline constexpr double kAutoStep = 50;         // mm
inline constexpr double kMatchMarkLength = 5;   // mm, a tick along the marking line from the mitre edge
inline constexpr double kMatchMarkHalfBar = 2;  // mm, half the bar across the tick's inner end
inline constexpr double kNotchDepth = 2;        // mm, a V-notch into the cut
inline constexpr double kNotchHalfWidth = 2;    // mm, half the notch's opening along the edge

// Where the longitudinal seam of each segment (the ends of its strip) lies
// on the bend, as the angle around the pipe from the inner side (0°,
// nearest the bend centre, the shortest surface line h1) over the side
// (90°) to the outer side (180°, the longest).  Alternating puts segment 1
// inside, segment 2 outside and so on, so that the welds of neighbouring
// segments never meet in one point; side seams alternate between 90° and
// 270° the same way, and a seam angle puts segment 1 at that angle and
// every next one half a turn further.
enum class SeamPlacement { kAlternate, kInner, kOuter, kSide, kAngle };

// What the typed diameter is: the outside one, the inside one (outside
// = D + 2S) or the mid-wall one (outside = D + S).
enum class DiameterBasis { kOuter, kInner, kMean };
// What the typed bend radius runs to: the pipe's axis, its inner side (the
// throat: axis = R + D/2) or its outer side (the heel: axis = R − D/2), D
// the outer diameter.
enum class RadiusBasis { kAxis, kThroat, kHeel };

// Marks on every mitre edge at the quarter points of the circumference
// (throat, both sides, heel), for lining a segment up with its neighbour:
// ticks on the marking layer, or V-notches cut into the outline.
enum class MatchMarks { kNone, kTicks, kNotches };

struct ElbowShape {
  int segments = kDefaultSegments;
  SeamPlacement seams = SeamPlacement::kAlternate;
  double seam_allowance = 0;          // mm, added at one end of every strip (lapped or locked seam)
  double joint_allowance = 0;         // mm, added along every mitre cut, along the marking lines
  double seam_angle = 0;              // degrees, 0 … 360, with SeamPlacement::kAngle
  double tangent_in = 0;              // mm, the straight end of I-1 past its square end
  double tangent_out = 0;             // mm, the straight end of I-2
  int divisions = kDefaultDivisions;  // marking steps over the width B, or kAutoDivisions
  MatchMarks marks = MatchMarks::kNone;
  // Neighbouring pieces stacked on their shared mitre curve, one cut for
  // two edges (layout/common_cut.h).
  bool common_cut = false;
  DiameterBasis diameter_basis = DiameterBasis::kOuter;
  RadiusBasis radius_basis = RadiusBasis::kAxis;
  // mm, 0 … kMaxRootGap: the opening between the two faces of every joint,
  // square to the joint plane (layout/root_gap.h).
  double root_gap = 0;
  // mm, the outlet's diameter on the same basis as D: a reducing elbow
  // (layout/reducing_elbow.h); 0, or D itself, the plain elbow.
  double outlet_diameter = 0;

  friend bool operator==(const ElbowShape&, const ElbowShape&) = default;
};

// Every seam placement with its words, one row each, in the order the
// layouts dialog offers them: the one place a placement is spelt.
struct SeamPlacementRow {
  SeamPlacement value;
  std::string_view name;    // the command line's, the JSON's and the file names' word
  std::string_view choice;  // the layouts dialog's item
  std::string_view text;    // the sheet's header and the PDF cover
};
inline constexpr SeamPlacementRow kSeamPlacementRows[] = {
    {SeamPlacement::kAlternate, "alternate", "чередовать", "швы чередуются"},
    {SeamPlacement::kInner, "inner", "все внутри", "все швы внутри"},
    {SeamPlacement::kOuter, "outer", "все снаружи", "все швы снаружи"},
    {SeamPlacement::kSide, "side", "сбоку, чередовать", "швы сбоку, чередуются"},
    {SeamPlacement::kAngle, "angle", "под углом", "швы под углом"},
};
const SeamPlacementRow& SeamPlacementRowOf(SeamPlacement seams);
// The placements chosen by their names: all but the seam angle, the last
// row, which is chosen by its value.
static_assert(std::end(kSeamPlacementRows)[-1].value == SeamPlacement::kAngle);
inline constexpr std::span<const SeamPlacementRow> kNamedSeamPlacementRows =
    std::span(kSeamPlacementRows).first(std::size(kSeamPlacementRows) - 1);

// "alternate", "inner", "outer", "side" ("angle" for a seam angle): the
// command line's and the files' names.  A seam angle is not chosen by
// name but by its own value, so "angle" reads as no placement.
std::string_view SeamPlacementName(SeamPlacement seams);
std::optional<SeamPlacement> SeamPlacementFromName(std::string_view name);
// The names SeamPlacementFromName takes, for a refusal: "alternate, inner,
// outer или side".
std::string SeamPlacementNameList();
// "швы чередуются", "все швы внутри", "все швы снаружи"
std::string_view SeamPlacementText(SeamPlacement seams);
// The same for a whole shape: "швы сбоку, чередуются", "швы: шов на 45°,
// далее шов на 225°, чередуются".
std::string SeamPlacementText(const ElbowShape& shape);
// Every basis and kind of mark with its words, one row each, the default
// first and in the order the layouts dialog offers them (common/word_table.h
// loops them): the one place each is spelt.
struct DiameterBasisRow {
  DiameterBasis value;
  std::string_view name;    // the command line's, the JSON's and the file names' word
  std::string_view choice;  // the layouts dialog's item
  std::string_view text;  // the bases' line: "D внутренний 514 мм → наружный 530 мм"
};
inline constexpr DiameterBasisRow kDiameterBasisRows[] = {
    {DiameterBasis::kOuter, "outer", "наружный", "наружный"},
    {DiameterBasis::kInner, "inner", "внутренний", "внутренний"},
    {DiameterBasis::kMean, "mean", "средний по стенке", "средний"},
};
struct RadiusBasisRow {
  RadiusBasis value;
  std::string_view name;    // as above
  std::string_view choice;  // the layouts dialog's item, and the bases' line: "R по оси 765 мм"
};
inline constexpr RadiusBasisRow kRadiusBasisRows[] = {
    {RadiusBasis::kAxis, "axis", "по оси"},
    {RadiusBasis::kThroat, "throat", "по внутренней стороне"},
    {RadiusBasis::kHeel, "heel", "по наружной стороне"},
};
struct MatchMarksRow {
  MatchMarks value;
  std::string_view name;  // as above
  std::string_view choice;  // the layouts dialog's item, and the sheet's header: "метки стыковки: риски"
};
inline constexpr MatchMarksRow kMatchMarksRows[] = {
    {MatchMarks::kNone, "none", "нет"},
    {MatchMarks::kTicks, "ticks", "риски"},
    {MatchMarks::kNotches, "notches", "надрезы"},
};

// "outer", "inner", "mean"; "axis", "throat", "heel"; "none", "ticks", "notches".
std::string_view DiameterBasisName(DiameterBasis basis);
std::optional<DiameterBasis> DiameterBasisFromName(std::string_view name);
std::string_view RadiusBasisName(RadiusBasis basis);
std::optional<RadiusBasis> RadiusBasisFromName(std::string_view name);
std::string_view MatchMarksName(MatchMarks marks);
std::optional<MatchMarks> MatchMarksFromName(std::string_view name);

// The user's words for a seam side: "шов внутри", "шов снаружи".
std::string_view SeamSideText(bool seam_inside);
// The same for any seam angle (degrees): "шов внутри" (0°), "шов снаружи"
// (180°), "шов сбоку, 90°" (90° and 270°), "шов на 45°" otherwise.
std::string SeamAngleText(double degrees);

// The segment count, the placement, the allowances, the straight ends, the
// divisions and the root gap checked against their ranges, and common
// cuts, which take no V-notches; nothing when the shape can be built.  What
// a gap leaves of an elbow's pieces is the elbow's question
// (RootGapRefusal, layout/root_gap.h).
std::optional<Refusal> ElbowShapeRefusal(const ElbowShape& shape);
// "общий рез не сочетается с надрезами …": the two pieces of a common cut
// would have their V-notches on the two sides of one cut.
std::string CommonCutNotchesMessage();

// The marking steps over a development of width `B` mm: the shape's count,
// or for kAutoDivisions the smallest multiple of 4 from 12 to 400 whose step
// B/N is at most kAutoStep (400 when none is): B = 600 gives 12, 600.01
// gives 16, D = 2020 (B ≈ 6315) gives 128.
int ResolvedDivisions(const ElbowShape& shape, double B);

// The line a text report adds after its seven lines when the layout is
// marked with other than 12 divisions, whose step A and heights h1 … h7
// the report gives: "Разметка: 64 деления, шаг 49.58 мм (A и h1 - h7 выше -
// для 12 делений)."; empty with 12 divisions.
std::string DivisionsReportText(const ElbowShape& shape, double B);

// The outer diameter and the axis radius the input rules read, from the
// values typed on the shape's bases (S the wall):
//   inner 514, S 8 → outer 530;  throat 500 with outer D 530 → axis 765.
// Formed in the extended format and rounded once.
double OuterDiameter(double typed_d, double s, DiameterBasis basis);
double AxisRadius(double typed_r, double outer_d, RadiusBasis basis);

// The other way: the values typed on the shape's bases, back from the outer
// diameter and the axis radius the input rules read (outer 530, S 8 → inner
// 514; axis 765 with outer D 530 → throat 500), formed in the extended format
// and rounded once, as the report states what was typed.
double TypedDiameter(double outer_d, double s, DiameterBasis basis);
double TypedRadius(double axis_r, double outer_d, RadiusBasis basis);

// From the intersection of the inlet and outlet axes to each end face along
// its axis: Rsr × tan(Beta/2) plus that end's straight length, {inlet,
// outlet}, mm.  `params` accepted (Beta in radians).
std::array<double, 2> CentreToEnd(const ElbowParams& params, const ElbowShape& shape);

// The execute command on field texts typed on the shape's bases: the D and
// Rsr texts are turned into the outer diameter and the axis radius (written
// as the shortest text that reads back as that double) before the input
// rules read them, so that the rules, their refusals and the neutral layer
// run on the outer diameter exactly as for texts typed on it.  The script's
// name keeps the texts as typed.  On the default bases it is Execute.
ExecuteOutcome ExecuteOnBases(const ExecuteRequest& request, const ElbowShape& shape, ElbowParams& params);

// "D внутренний 514 мм → наружный 530 мм", "R по внутренней стороне 500 мм →
// по оси 765 мм"; empty on the default basis.  `typed` as the user wrote it.
std::string DiameterBasisText(DiameterBasis basis, std::string_view typed, double outer_d);
std::string RadiusBasisText(RadiusBasis basis, std::string_view typed, double axis_r);

// Texts typed for the new shape options, read like the allowances:
//   ParseTangent("200")        → 200          (0 … 10 000 mm)
//   ParseDivisions("24")       → 24           (a multiple of 4 from 12 to 96; auto goes to 400)
//   ParseDivisions("auto")     → kAutoDivisions
//   ParseSeamAngle("45")       → 45           (0 … 360 degrees)
OrRefusal<double> ParseTangent(std::string_view text);
OrRefusal<int> ParseDivisions(std::string_view text);
OrRefusal<double> ParseSeamAngle(std::string_view text);

// Texts typed for the shape, read as common/typed_number.h says (blanks
// around; the decimal point, or a decimal comma in its place; thousands
// grouped by a space) and checked against their ranges:
//   ParseSegmentCount("5")          → 5
//   ParseSegmentCount("13")         → "число звеньев должно быть целым от 2 до 12"
//   ParseSeamAllowance("7.5")       → 7.5
//   ParseSeamAllowance("5,5")       → 5.5
//   ParseJointAllowance("-1")       → "припуск на стык должен быть от 0 до 50 мм"
//   ParseSeamAllowance("x")         → "припуск на продольный шов: «x» не число"
OrRefusal<int> ParseSegmentCount(std::string_view text);
OrRefusal<double> ParseSeamAllowance(std::string_view text);
OrRefusal<double> ParseJointAllowance(std::string_view text);

// One segment of the elbow, by its place from the inlet.
struct SegmentPlace {
  std::string name;  // "I-1", "II-1" … "II-(N−2)", "I-2"
  int place = 0;     // 1 … N
  bool type_ii = false;
  bool seam_inside = false;  // the seam at 0°
  double seam_angle = 0;     // degrees from the inner side, 0 … 360
};

// The N segments from inlet to outlet.  Requires an accepted shape.
std::vector<SegmentPlace> ElbowSegments(const ElbowShape& shape);

// "звено 2 из 5"
std::string SegmentPlaceText(const SegmentPlace& segment, int segments);

}  // namespace otvod4
