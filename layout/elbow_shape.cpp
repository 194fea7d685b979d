#include "layout/elbow_shape.h"

#include <cmath>

#include "common/fixed_text.h"
#include "common/number_text.h"

namespace otvod4 {
namespace {

std::string Millimetres(double value) { return FixedText(value, 9, 0, '.'); }

Refusal AllowanceRange(const char* what, double max) {
  return Refusal{std::string(what) + " должен быть от 0 до " + Millimetres(max) + " мм"};
}

OrRefusal<double> ParseAllowance(std::string_view text, const char* what, double max) {
  const NumberText number = ParseNumberText(text, '.');
  if (number.error != NumberTextError::kNone || number.beyond_double) {
    return Refusal{std::string(what) + ": «" + std::string(text) + "» не число"};
  }
  if (!(number.value >= 0 && number.value <= max)) return AllowanceRange(what, max);
  return number.value == 0 ? 0.0 : number.value;  // "-0" is no allowance, written 0 everywhere
}

constexpr const char* kSeamAllowanceWhat = "припуск на продольный шов";
constexpr const char* kJointAllowanceWhat = "припуск на стык";

}  // namespace

std::string_view SeamPlacementName(SeamPlacement seams) {
  switch (seams) {
    case SeamPlacement::kInner:
      return "inner";
    case SeamPlacement::kOuter:
      return "outer";
    case SeamPlacement::kAlternate:
      break;
  }
  return "alternate";
}

std::optional<SeamPlacement> SeamPlacementFromName(std::string_view name) {
  for (SeamPlacement s : {SeamPlacement::kAlternate, SeamPlacement::kInner, SeamPlacement::kOuter}) {
    if (name == SeamPlacementName(s)) return s;
  }
  return std::nullopt;
}

std::string_view SeamSideText(bool seam_inside) { return seam_inside ? "шов внутри" : "шов снаружи"; }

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
  return std::nullopt;
}

OrRefusal<int> ParseSegmentCount(std::string_view text) {
  const NumberText number = ParseNumberText(text, '.');
  const Refusal range{"число звеньев должно быть целым от " + std::to_string(kMinSegments) + " до " +
                      std::to_string(kMaxSegments)};
  if (number.error != NumberTextError::kNone || number.beyond_double) {
    return Refusal{"число звеньев: «" + std::string(text) + "» не число"};
  }
  const double n = number.value;
  if (!(n >= kMinSegments && n <= kMaxSegments) || n != std::floor(n)) return range;
  return static_cast<int>(n);
}

OrRefusal<double> ParseSeamAllowance(std::string_view text) {
  return ParseAllowance(text, kSeamAllowanceWhat, kMaxSeamAllowance);
}

OrRefusal<double> ParseJointAllowance(std::string_view text) {
  return ParseAllowance(text, kJointAllowanceWhat, kMaxJointAllowance);
}

std::vector<SegmentPlace> ElbowSegments(const ElbowShape& shape) {
  std::vector<SegmentPlace> segments;
  const int n = shape.segments;
  for (int place = 1; place <= n; ++place) {
    SegmentPlace s;
    s.place = place;
    s.type_ii = place != 1 && place != n;
    s.name = place == 1 ? "I-1" : place == n ? "I-2" : "II-" + std::to_string(place - 1);
    switch (shape.seams) {
      case SeamPlacement::kInner:
        s.seam_inside = true;
        break;
      case SeamPlacement::kOuter:
        s.seam_inside = false;
        break;
      case SeamPlacement::kAlternate:
        s.seam_inside = place % 2 == 1;
        break;
    }
    segments.push_back(std::move(s));
  }
  return segments;
}

std::string SegmentPlaceText(const SegmentPlace& segment, int segments) {
  return "звено " + std::to_string(segment.place) + " из " + std::to_string(segments);
}

}  // namespace otvod4
