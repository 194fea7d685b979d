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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/development_geometry.h"
#include "common/refusal.h"

namespace otvod4 {

inline constexpr double kMaxSeamAllowance = 100;  // mm
inline constexpr double kMaxJointAllowance = 50;  // mm

// Where the longitudinal seam of each segment (the ends of its strip) lies
// on the bend: on the inner side (nearest the bend centre, the shortest
// surface line h1) or on the outer side (the longest, h7).  Alternating
// puts segment 1 inside, segment 2 outside and so on, so that the welds of
// neighbouring segments never meet in one point.
enum class SeamPlacement { kAlternate, kInner, kOuter };

struct ElbowShape {
  int segments = kDefaultSegments;
  SeamPlacement seams = SeamPlacement::kAlternate;
  double seam_allowance = 0;   // mm, added at one end of every strip (lapped or locked seam)
  double joint_allowance = 0;  // mm, added along every mitre cut, along the marking lines

  friend bool operator==(const ElbowShape&, const ElbowShape&) = default;
};

// "alternate", "inner", "outer": the command line's and the files' names.
std::string_view SeamPlacementName(SeamPlacement seams);
std::optional<SeamPlacement> SeamPlacementFromName(std::string_view name);

// The user's words for a seam side: "шов внутри", "шов снаружи".
std::string_view SeamSideText(bool seam_inside);

// The segment count, the placement and both allowances checked against
// their ranges; nothing when the shape can be built.
std::optional<Refusal> ElbowShapeRefusal(const ElbowShape& shape);

// Texts typed for the shape, read with the fields' number grammar (blanks
// around; the decimal point, or a decimal comma in its place) and checked
// against their ranges:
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
  bool seam_inside = false;
};

// The N segments from inlet to outlet.  Requires an accepted shape.
std::vector<SegmentPlace> ElbowSegments(const ElbowShape& shape);

// "звено 2 из 5"
std::string SegmentPlaceText(const SegmentPlace& segment, int segments);

}  // namespace otvod4
