/*
 * Turns the elbow's shape options into words and back, checks them, and derives from them what the
 * layout and the calculation need. Enum values map to and from their command-line names and report
 * texts through the word tables in layout/elbow_shape.h. The Parse functions read dialog and
 * command-line texts with the typed-number rules; ElbowShapeRefusal applies the same ranges to a
 * whole shape, with the same messages. The basis conversions move a typed diameter or radius onto
 * the outer diameter and axis radius, and back. ExecuteOnBases rewrites the typed texts onto those
 * bases before Execute runs, and ElbowSegments gives each piece its name, type and seam angle.
 */
#include "layout/elbow_shape.h"

#include <algorithm>
#include <cmath>

#include "common/extended.h"
#include "common/figure_text.h"
#include "common/number_text.h"
#include "common/typed_number.h"
#include "common/word_table.h"
#include "script/development_script.h"

namespace otvod4 {
namespace {

// One field name serves both straight ends, so a bad inlet or outlet tangent is refused in the
// same words.
constexpr const char* kTangentWhat = "прямой участок";
constexpr const char* kSeamAngleWhat = "угол продольного шва";

// The shape's numbers are typed in a dialog and on a command line by people
// whose keyboards give a decimal comma and whose spreadsheets group the
// thousands: read as common/typed_number.h says ("5,5" is 5.5).
NumberText ShapeNumber(std::string_view text) { return ReadTypedNumber(text).number; }

// Shared by the Parse functions and ElbowShapeRefusal, so a value refused while typing and a shape
// refused as a whole give the same message.
Refusal AllowanceRange(const char* what, double max) {
  return Refusal{std::string(what) + " должен быть от 0 до " + WholeFigureText(max) + " мм"};
}

OrRefusal<double> ParseAllowance(std::string_view text, const char* what, double max) {
  const OrRefusal<double> typed = TypedValue(text, what);
  if (RefusalOf(typed)) return typed;
  const double value = std::get<double>(typed);
  // The test is negated so that NaN fails it as well as an out-of-range value.
  if (!(value >= 0 && value <= max)) return AllowanceRange(what, max);
  return value == 0 ? 0.0 : value;  // "-0" is no allowance, written 0 everywhere
}

// Shared by ParseDivisions and ElbowShapeRefusal so both give the same message, including the auto
// choice.
Refusal DivisionsRange() {
  return Refusal{"число делений должно быть кратным 4 от " + std::to_string(kMinDivisions) + " до " +
                 std::to_string(kMaxDivisions) + " или auto"};
}

Refusal SeamAngleRange() {
  return Refusal{std::string(kSeamAngleWhat) + " должен быть от 0 до " + WholeFigureText(kMaxSeamAngle) +
                 "°"};
}

constexpr const char* kSeamAllowanceWhat = "припуск на продольный шов";
constexpr const char* kJointAllowanceWhat = "припуск на стык";
constexpr const char* kRootGapWhat = "зазор в корне шва";

}  // namespace

const SeamPlacementRow& SeamPlacementRowOf(SeamPlacement seams) { return RowOf(kSeamPlacementRows, seams); }

std::string_view SeamPlacementName(SeamPlacement seams) { return SeamPlacementRowOf(seams).name; }

// Names are read and listed from kNamedSeamPlacementRows; the row lookups above use
// kSeamPlacementRows.
std::optional<SeamPlacement> SeamPlacementFromName(std::string_view name) {
  return ValueOfName(kNamedSeamPlacementRows, name);
}

std::string SeamPlacementNameList() { return NameList(kNamedSeamPlacementRows); }

std::string_view SeamPlacementText(SeamPlacement seams) { return SeamPlacementRowOf(seams).text; }

// For a typed angle the text names the first two pieces' angles. For example, seam angle 30 gives
// "швы: шов на 30°, далее шов на 210°, чередуются"; a single piece gets no "далее" part.
std::string SeamPlacementText(const ElbowShape& shape) {
  if (shape.seams != SeamPlacement::kAngle) return std::string(SeamPlacementText(shape.seams));
  const std::vector<SegmentPlace> segments = ElbowSegments(shape);
  std::string text = "швы: " + SeamAngleText(segments.front().seam_angle);
  if (segments.size() > 1) text += ", далее " + SeamAngleText(segments[1].seam_angle) + ", чередуются";
  return text;
}

std::string_view DiameterBasisName(DiameterBasis basis) { return RowOf(kDiameterBasisRows, basis).name; }

std::optional<DiameterBasis> DiameterBasisFromName(std::string_view name) {
  return ValueOfName(kDiameterBasisRows, name);
}

std::string_view RadiusBasisName(RadiusBasis basis) { return RowOf(kRadiusBasisRows, basis).name; }

std::optional<RadiusBasis> RadiusBasisFromName(std::string_view name) {
  return ValueOfName(kRadiusBasisRows, name);
}

std::string_view MatchMarksName(MatchMarks marks) { return RowOf(kMatchMarksRows, marks).name; }

std::optional<MatchMarks> MatchMarksFromName(std::string_view name) {
  return ValueOfName(kMatchMarksRows, name);
}

std::string_view SeamSideText(bool seam_inside) { return seam_inside ? "шов внутри" : "шов снаружи"; }

// The comparisons are exact because ElbowSegments produces the angles either as typed or as the
// typed angle plus 180, less 360.
std::string SeamAngleText(double degrees) {
  if (degrees == 0) return std::string(SeamSideText(true));
  if (degrees == 180) return std::string(SeamSideText(false));
  const std::string figure = ShortFigureText(degrees);
  if (degrees == 90 || degrees == 270) return "шов сбоку, " + figure + "°";
  return "шов на " + figure + "°";
}

std::string CommonCutNotchesMessage() {
  return "общий рез не сочетается с метками-надрезами: надрезы двух деталей на общем резе смотрят в "
         "разные стороны и одним резом не вырезаются (возьмите риски)";
}

// The checks run in a fixed order and the first failure is returned. Each range test is negated so
// NaN is refused too.
std::optional<Refusal> ElbowShapeRefusal(const ElbowShape& shape) {
  if (shape.segments < kMinSegments || shape.segments > kMaxSegments) {
    return Refusal{"число звеньев должно быть целым от " + std::to_string(kMinSegments) + " до " +
                   std::to_string(kMaxSegments)};
  }
  if (!(shape.seam_allowance >= 0 && shape.seam_allowance <= kMaxSeamAllowance)) {
    return AllowanceRange(kSeamAllowanceWhat, kMaxSeamAllowance);
  }
  if (!(shape.joint_allowance >= 0 && shape.joint_allowance <= kMaxJointAllowance)) {
    return AllowanceRange(kJointAllowanceWhat, kMaxJointAllowance);
  }
  if (!(shape.tangent_in >= 0 && shape.tangent_in <= kMaxTangent) ||
      !(shape.tangent_out >= 0 && shape.tangent_out <= kMaxTangent)) {
    return AllowanceRange(kTangentWhat, kMaxTangent);
  }
  if (shape.divisions != kAutoDivisions &&
      (shape.divisions < kMinDivisions || shape.divisions > kMaxDivisions || shape.divisions % 4 != 0)) {
    return DivisionsRange();
  }
  if (!(shape.seam_angle >= 0 && shape.seam_angle <= kMaxSeamAngle)) return SeamAngleRange();
  if (!(shape.root_gap >= 0 && shape.root_gap <= kMaxRootGap))
    return AllowanceRange(kRootGapWhat, kMaxRootGap);
  // Checked last, so a shape with a value out of range reports that value first.
  if (shape.common_cut && shape.marks == MatchMarks::kNotches) return Refusal{CommonCutNotchesMessage()};
  return std::nullopt;
}

// Auto takes the first count, from kMinDivisions in steps of 4, whose step B/n is no more than
// kAutoStep. The division is done in Extended. When no count below kMaxAutoDivisions reaches that
// step, kMaxAutoDivisions is returned.
int ResolvedDivisions(const ElbowShape& shape, double B) {
  if (shape.divisions != kAutoDivisions) return shape.divisions;
  for (int n = kMinDivisions; n < kMaxAutoDivisions; n += 4)
    if (static_cast<Extended>(B) / n <= kAutoStep) return n;
  return kMaxAutoDivisions;
}

// Returns empty at the default count, since A and h1–h7 in the report already hold for it. The
// noun follows Russian plural rules. For example, 24 ends in 4 and is not 12–14, so it takes
// "деления"; 12 and 16 take "делений".
std::string DivisionsReportText(const ElbowShape& shape, double B) {
  const int n = ResolvedDivisions(shape, B);
  if (n == kDefaultDivisions) return {};
  const int tens = n % 100, units = n % 10;
  const char* word = (tens < 11 || tens > 14) && units >= 2 && units <= 4 ? "деления" : "делений";
  return "Разметка: " + std::to_string(n) + " " + word + ", шаг " +
         FigureText(StoreDouble(static_cast<Extended>(B) / n)) + " мм (A и h1 - h7 выше - для " +
         std::to_string(kDefaultDivisions) + " делений).";
}

// Inner adds the wall on both sides and mean adds one wall thickness. For example, with S = 5,
// inner 200 gives 210 and mean 200 gives 205. StoreDouble can throw FloatOverflowError, which
// ExecuteOnBases catches.
double OuterDiameter(double typed_d, double s, DiameterBasis basis) {
  switch (basis) {
    case DiameterBasis::kInner:
      return StoreDouble(static_cast<Extended>(typed_d) + 2 * static_cast<Extended>(s));
    case DiameterBasis::kMean:
      return StoreDouble(static_cast<Extended>(typed_d) + s);
    case DiameterBasis::kOuter:
      break;
  }
  return typed_d;
}

// A throat radius lies half the outer diameter inside the axis and a heel radius half of it
// outside. For example, throat 100 with D 210 gives an axis radius of 205.
double AxisRadius(double typed_r, double outer_d, RadiusBasis basis) {
  switch (basis) {
    case RadiusBasis::kThroat:
      return StoreDouble(static_cast<Extended>(typed_r) + static_cast<Extended>(outer_d) / 2);
    case RadiusBasis::kHeel:
      return StoreDouble(static_cast<Extended>(typed_r) - static_cast<Extended>(outer_d) / 2);
    case RadiusBasis::kAxis:
      break;
  }
  return typed_r;
}

// The inverse of OuterDiameter, for showing an outer diameter on the typed basis.
double TypedDiameter(double outer_d, double s, DiameterBasis basis) {
  switch (basis) {
    case DiameterBasis::kInner:
      return StoreDouble(static_cast<Extended>(outer_d) - 2 * static_cast<Extended>(s));
    case DiameterBasis::kMean:
      return StoreDouble(static_cast<Extended>(outer_d) - s);
    case DiameterBasis::kOuter:
      break;
  }
  return outer_d;
}

// The inverse of AxisRadius: throat takes away half the outer diameter and heel adds it.
double TypedRadius(double axis_r, double outer_d, RadiusBasis basis) {
  switch (basis) {
    case RadiusBasis::kThroat:
      return StoreDouble(static_cast<Extended>(axis_r) - static_cast<Extended>(outer_d) / 2);
    case RadiusBasis::kHeel:
      return StoreDouble(static_cast<Extended>(axis_r) + static_cast<Extended>(outer_d) / 2);
    case RadiusBasis::kAxis:
      break;
  }
  return axis_r;
}

// Each leg is Rsr × tan(Beta/2), with Beta in radians, plus that end's straight length. For
// example, Rsr 300 and Beta 90° give 300 at each end without tangents.
std::array<double, 2> CentreToEnd(const ElbowParams& params, const ElbowShape& shape) {
  const Extended leg = static_cast<Extended>(params.Rsr) * std::tan(static_cast<Extended>(params.Beta) / 2);
  return {StoreDouble(leg + shape.tangent_in), StoreDouble(leg + shape.tangent_out)};
}

// Empty on the outer basis, so a header built with HeaderOf adds nothing for it.
std::string DiameterBasisText(DiameterBasis basis, std::string_view typed, double outer_d) {
  if (basis == DiameterBasis::kOuter) return {};
  return "D " + std::string(RowOf(kDiameterBasisRows, basis).text) + " " + std::string(typed) + " мм → " +
         std::string(RowOf(kDiameterBasisRows, DiameterBasis::kOuter).text) + " " + ShortFigureText(outer_d) +
         " мм";
}

std::string RadiusBasisText(RadiusBasis basis, std::string_view typed, double axis_r) {
  if (basis == RadiusBasis::kAxis) return {};
  return "R " + std::string(RowOf(kRadiusBasisRows, basis).choice) + " " + std::string(typed) + " мм → " +
         std::string(RowOf(kRadiusBasisRows, RadiusBasis::kAxis).choice) + " " + ShortFigureText(axis_r) +
         " мм";
}

namespace {

// The number a field text holds, or nothing when the input rule will fail
// on it anyway.
std::optional<double> TypedValue(std::string_view text, char separator) {
  const NumberText number = ParseNumberText(text, separator);
  if (number.error != NumberTextError::kNone || number.beyond_double) return std::nullopt;
  return number.value;
}

}  // namespace

// With both default bases the request goes to Execute unchanged. Otherwise the diameter is
// converted first, because the radius conversion needs the outer diameter. A text that cannot be
// read is left as typed, so Execute refuses it with its own message.
ExecuteOutcome ExecuteOnBases(const ExecuteRequest& request, const ElbowShape& shape, ElbowParams& params) {
  if (shape.diameter_basis == DiameterBasis::kOuter && shape.radius_basis == RadiusBasis::kAxis)
    return Execute(request, params, shape.segments);
  ExecuteRequest converted = request;
  const char sep = request.separator;
  const std::optional<double> s = TypedValue(request.s, sep);
  std::optional<double> d = TypedValue(request.d, sep);
  // A converted value beyond the double range is told as a typed one is.
  constexpr const char* kBeyondDouble = "1e400";
  // The inner and mean bases add the wall, so the diameter is converted only when S can be read
  // too.
  if (s && d && shape.diameter_basis != DiameterBasis::kOuter) {
    try {
      d = OuterDiameter(*d, *s, shape.diameter_basis);
      converted.d = ShortestText(*d, sep);
    } catch (const FloatOverflowError&) {
      d.reset();
      converted.d = kBeyondDouble;
    }
  }
  const std::optional<double> r = TypedValue(request.rsr, sep);
  if (d && r && shape.radius_basis != RadiusBasis::kAxis) {
    try {
      converted.rsr = ShortestText(AxisRadius(*r, *d, shape.radius_basis), sep);
    } catch (const FloatOverflowError&) {
      converted.rsr = kBeyondDouble;
    }
  }
  ExecuteOutcome outcome = Execute(converted, params, shape.segments);
  // The converted texts would otherwise name the script, so the name is rebuilt from the texts as
  // typed.
  if (!outcome.script_name.empty())
    outcome.script_name = ScriptFileName(request.d, request.rsr, request.s, request.beta);
  return outcome;
}

OrRefusal<double> ParseTangent(std::string_view text) {
  return ParseAllowance(text, kTangentWhat, kMaxTangent);
}

OrRefusal<int> ParseDivisions(std::string_view text) {
  // "auto" must match exactly and is checked before the number is parsed.
  if (text == "auto") return kAutoDivisions;
  const NumberText number = ShapeNumber(text);
  if (number.error != NumberTextError::kNone || number.beyond_double) {
    return Refusal{"число делений: «" + std::string(text) + "» не число и не auto"};
  }
  const double n = number.value;
  // The floor and fmod tests require a whole multiple of 4. For example, 12.5 and 14 are both
  // refused.
  if (!(n >= kMinDivisions && n <= kMaxDivisions) || n != std::floor(n) || std::fmod(n, 4) != 0)
    return DivisionsRange();
  return static_cast<int>(n);
}

OrRefusal<double> ParseSeamAngle(std::string_view text) {
  const NumberText number = ShapeNumber(text);
  if (number.error != NumberTextError::kNone || number.beyond_double) {
    return Refusal{std::string(kSeamAngleWhat) + ": «" + std::string(text) + "» не число"};
  }
  if (!(number.value >= 0 && number.value <= kMaxSeamAngle)) return SeamAngleRange();
  return number.value;
}

OrRefusal<int> ParseSegmentCount(std::string_view text) {
  const NumberText number = ShapeNumber(text);
  const Refusal range{"число звеньев должно быть целым от " + std::to_string(kMinSegments) + " до " +
                      std::to_string(kMaxSegments)};
  if (number.error != NumberTextError::kNone || number.beyond_double) {
    return Refusal{"число звеньев: «" + std::string(text) + "» не число"};
  }
  const double n = number.value;
  // Requires a whole number, so "4,5" is refused even though it parses.
  if (!(n >= kMinSegments && n <= kMaxSegments) || n != std::floor(n)) return range;
  return static_cast<int>(n);
}

OrRefusal<double> ParseSeamAllowance(std::string_view text) {
  return ParseAllowance(text, kSeamAllowanceWhat, kMaxSeamAllowance);
}

OrRefusal<double> ParseJointAllowance(std::string_view text) {
  return ParseAllowance(text, kJointAllowanceWhat, kMaxJointAllowance);
}

// Place 1 is I-1, the last place is I-2, and the places between are type II, named II-(place − 1).
// Odd places take the first angle of the placement and even places the second. With a typed angle
// of 300, odd places get 300 and even places get 120.
std::vector<SegmentPlace> ElbowSegments(const ElbowShape& shape) {
  std::vector<SegmentPlace> segments;
  const int n = shape.segments;
  for (int place = 1; place <= n; ++place) {
    SegmentPlace s;
    s.place = place;
    s.type_ii = place != 1 && place != n;
    s.name = place == 1 ? "I-1" : place == n ? "I-2" : "II-" + std::to_string(place - 1);
    const bool odd = place % 2 == 1;
    switch (shape.seams) {
      case SeamPlacement::kInner:
        s.seam_angle = 0;
        break;
      case SeamPlacement::kOuter:
        s.seam_angle = 180;
        break;
      case SeamPlacement::kAlternate:
        s.seam_angle = odd ? 0 : 180;
        break;
      case SeamPlacement::kSide:
        s.seam_angle = odd ? 90 : 270;
        break;
      case SeamPlacement::kAngle: {
        // Half a turn further from piece to piece, kept within 0 … 360.
        const double next = shape.seam_angle + 180;
        s.seam_angle = odd ? shape.seam_angle : next >= 360 ? next - 360 : next;
        break;
      }
    }
    // A typed angle of 360 or more on an odd place is brought back by 360.
    if (s.seam_angle >= 360) s.seam_angle -= 360;
    // Only an angle of exactly 0 counts as a seam on the inside.
    s.seam_inside = s.seam_angle == 0;
    segments.push_back(std::move(s));
  }
  return segments;
}

std::string SegmentPlaceText(const SegmentPlace& segment, int segments) {
  return "звено " + std::to_string(segment.place) + " из " + std::to_string(segments);
}

}  // namespace otvod4
