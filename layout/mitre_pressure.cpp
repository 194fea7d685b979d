/*
 * Reads the four pressure-check inputs and works out the largest allowed pressure of a mitre bend
 * under ASME B31.3 304.2.3. The crotch is checked by equation 4a, or 4c for a steep single mitre;
 * a bend of several mitres also gets the intrados check 4b and the least bend radius of equation
 * 5. ParsePressureTexts turns the optional texts into PressureData on an all-or-none basis.
 * MitreBendPressure checks the data and then the bend, forms the equations, and reports a refusal
 * as a value, or a result with warnings about a low pressure, a steep cut or a short radius.
 */
#include "layout/mitre_pressure.h"

#include <cmath>
#include <utility>

#include "common/extended.h"
#include "common/figure_text.h"
#include "common/fixed_text.h"
#include "common/typed_number.h"

namespace otvod4 {
namespace {

constexpr const char* kDesignPressureWhat = "расчётное давление";
constexpr const char* kAllowableStressWhat = "допускаемое напряжение";
constexpr const char* kJointEfficiencyWhat = "коэффициент качества сварного шва";
constexpr const char* kCorrosionWhat = "прибавка на коррозию";

constexpr const char* kClause = "ASME B31.3 п. 304.2.3";

// Walls after corrosion at which equation (5)'s allowance A changes rule.
constexpr double kThinWall = 13;            // mm, up to here A = 25 mm
constexpr double kThickWall = 22;           // mm, from here A = 2t/3 + 30 mm
constexpr double kThinAllowance = 25;       // mm
constexpr double kThickAllowanceBase = 30;  // mm

// Reads `text` and keeps a value above 0 and at most `max`; `range` is the
// refusal past either end.
OrRefusal<double> ParsePositive(std::string_view text, const char* what, double max,
                                const std::string& range) {
  const OrRefusal<double> typed = TypedValue(text, what);
  if (RefusalOf(typed)) return typed;
  const double value = std::get<double>(typed);
  // The negated test also rejects NaN, which fails every comparison.
  if (!(value > 0 && value <= max)) return Refusal{range};
  return value;
}

std::string DesignPressureRange() {
  return std::string(kDesignPressureWhat) + " должно быть больше 0 и не больше " +
         WholeFigureText(kMaxDesignPressure) + " МПа";
}

std::string AllowableStressRange() {
  return std::string(kAllowableStressWhat) + " должно быть больше 0 и не больше " +
         WholeFigureText(kMaxAllowableStress) + " МПа";
}

std::string JointEfficiencyRange() {
  return std::string(kJointEfficiencyWhat) + " должен быть больше 0 и не больше " +
         WholeFigureText(kMaxJointEfficiency);
}

std::string CorrosionRange() {
  return std::string(kCorrosionWhat) + " должна быть от 0 до " + WholeFigureText(kMaxCorrosion) + " мм";
}

// "a", "a и b", "a, b и c"
std::string JoinedNames(const std::vector<const char*>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " и " : ", ";
    text += names[i];
  }
  return text;
}

// A figure with `separator` and at most `decimals` decimals, trailing zeros
// dropped.
std::string TrimmedText(Extended value, int decimals, char separator) {
  // Zeros are trimmed only when a separator is present, so "100" stays whole while "1,500" becomes
  // "1,5" and "2,000" becomes "2".
  std::string text = FixedText(value, 18, decimals, separator);
  if (text.find(separator) != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == separator) text.pop_back();
  }
  return text;
}

// Two figures compared in a warning, with more decimals while they would
// read alike, so that "1,6 меньше 1,6" never appears.
std::pair<std::string, std::string> DistinctTexts(Extended a, Extended b, int decimals, char separator) {
  std::pair<std::string, std::string> texts;
  // Example: 1.6 and 1.6004 both read "1,6" at 3 decimals and part at 4 as "1,6" and "1,6004". If
  // they still match at 15 decimals, that last pair is returned.
  for (; decimals <= 15; ++decimals) {
    texts = {TrimmedText(a, decimals, separator), TrimmedText(b, decimals, separator)};
    if (texts.first != texts.second) break;
  }
  return texts;
}

constexpr int kPressureDecimals = 3;
constexpr int kLengthDecimals = 2;
constexpr int kAngleDecimals = 4;

std::string Eq(MitreEquation equation) { return "ур. (" + std::string(MitreEquationName(equation)) + ")"; }

bool AllFinite(const MitreBend& bend, const PressureData& data) {
  for (const double v : {bend.D, bend.S, bend.Rsr, bend.beta_degrees, data.design_pressure,
                         data.allowable_stress, data.joint_efficiency, data.corrosion})
    if (!std::isfinite(v)) return false;
  return true;
}

// The refusals of the bend itself, before any equation is formed.
std::optional<Refusal> BendRefusal(const MitreBend& bend, const PressureData& data, char separator) {
  // Finiteness is checked first, because every later test is a comparison that NaN would pass
  // through its negation.
  if (!AllFinite(bend, data)) return Refusal{"проверка на давление: размеры отвода или данные не числа"};
  if (bend.segments < 2) return Refusal{"проверка на давление: в отводе должно быть не меньше 2 звеньев"};
  if (!(bend.D > 0 && bend.S > 0 && bend.S < bend.D))
    return Refusal{"проверка на давление: толщина стенки должна быть больше 0 и меньше наружного диаметра"};
  // Example: Beta = 90° with N = 4 gives θ = 90 / 6 = 15°.
  const Extended theta = static_cast<Extended>(bend.beta_degrees) / (2 * (bend.segments - 1));
  if (!(theta > 0 && theta < 90))
    return Refusal{
        "проверка на давление: угол реза θ = Beta / (2(N − 1)) должен быть больше 0° и меньше 90°"};
  if (!(data.corrosion < bend.S)) {
    return Refusal{std::string(kCorrosionWhat) + " " +
                   TrimmedText(data.corrosion, kLengthDecimals, separator) + " мм не меньше толщины стенки " +
                   TrimmedText(bend.S, kLengthDecimals, separator) + " мм: стенки для давления не остаётся"};
  }
  // r2 is the mean radius of the pipe: D = 219 and S = 8 give 105.5 mm.
  const Extended r2 = (static_cast<Extended>(bend.D) - bend.S) / 2;
  // A single mitre skips this test because equation 4b is never formed for it; for several mitres,
  // Rsr ≤ r2 leaves 4b's factor (Rsr − r2) at or below 0.
  if (bend.segments > 2 && !(bend.Rsr > r2)) {
    return Refusal{
        "проверка на давление: радиус отвода R1 = " + TrimmedText(bend.Rsr, kLengthDecimals, separator) +
        " мм должен быть больше среднего радиуса трубы r2 = " + TrimmedText(r2, kLengthDecimals, separator) +
        " мм, иначе " + Eq(MitreEquation::k4b) + " не ограничивает давление"};
  }
  return std::nullopt;
}

Extended TanDegrees(Extended degrees) { return std::tan(degrees * kPi / 180); }

// Example: t = 10 gives 25, t = 16 gives 32, and t = 24 gives 16 + 30 = 46 mm.
Extended Allowance(Extended wall) {
  if (wall <= kThinWall) return kThinAllowance;
  if (wall < kThickWall) return 2 * wall;
  return 2 * wall / 3 + kThickAllowanceBase;
}

StandardWarning PressureWarning(const MitrePressure& result, double design_pressure, char separator) {
  const auto [pm, p] = DistinctTexts(result.pm, design_pressure, kPressureDecimals, separator);
  return StandardWarning{std::string(kAsmeMitrePressureCode),
                         std::string(kClause) + ", " + Eq(result.governing) +
                             ": наибольшее допускаемое давление Pm = " + pm + " МПа меньше расчётного " + p +
                             " МПа"};
}

StandardWarning AngleWarning(const MitreBend& bend, Extended theta, char separator) {
  const auto [angle, limit] = DistinctTexts(theta, kMitreMaxTheta, kAngleDecimals, separator);
  // θ ≤ 22.5° is Beta / (N − 1) ≤ 45°, exact in the degrees as typed.
  const int least = SmallestCompliantSegments(bend.beta_degrees, 2 * kMitreMaxTheta);
  return StandardWarning{std::string(kAsmeMitreAngleCode),
                         std::string(kClause) + " (a): угол реза θ = " + angle + "° больше " + limit +
                             "°, ур. (" + std::string(MitreEquationName(MitreEquation::k4a)) + ") и (" +
                             std::string(MitreEquationName(MitreEquation::k4b)) +
                             ") для многосекционного отвода неприменимы, нужно не меньше " +
                             std::to_string(least) + " звеньев"};
}

StandardWarning RadiusWarning(double rsr, Extended min_r1, Extended allowance, char separator) {
  const auto [r1, least] = DistinctTexts(rsr, min_r1, kLengthDecimals, separator);
  return StandardWarning{
      std::string(kAsmeMitreRadiusCode),
      std::string(kClause) + ", ур. (5): радиус отвода R1 = " + r1 + " мм меньше наименьшего " + least +
          " мм (A / tg θ + D/2, A = " + TrimmedText(allowance, kLengthDecimals, separator) + " мм)"};
}

}  // namespace

OrRefusal<double> ParseDesignPressure(std::string_view text) {
  return ParsePositive(text, kDesignPressureWhat, kMaxDesignPressure, DesignPressureRange());
}

OrRefusal<double> ParseAllowableStress(std::string_view text) {
  return ParsePositive(text, kAllowableStressWhat, kMaxAllowableStress, AllowableStressRange());
}

OrRefusal<double> ParseJointEfficiency(std::string_view text) {
  return ParsePositive(text, kJointEfficiencyWhat, kMaxJointEfficiency, JointEfficiencyRange());
}

OrRefusal<double> ParseCorrosion(std::string_view text) {
  const OrRefusal<double> typed = TypedValue(text, kCorrosionWhat);
  if (RefusalOf(typed)) return typed;
  const double value = std::get<double>(typed);
  if (!(value >= 0 && value <= kMaxCorrosion)) return Refusal{CorrosionRange()};
  // Unlike the other three values, corrosion may be 0. A typed "-0" passes the range test, and the
  // value == 0 check turns it into +0.
  return value == 0 ? 0.0 : value;  // "-0" is no allowance, written 0 everywhere
}

OrRefusal<std::optional<PressureData>> ParsePressureTexts(const PressureTexts& texts) {
  struct Field {
    const std::optional<std::string>& text;
    const char* what;
    OrRefusal<double> (*parse)(std::string_view);
    double PressureData::*value;
  };
  // Each row ties a text to its name, its parser and the PressureData member it fills, through a
  // pointer to member, so the missing-value check and the parsing walk the same list in one order.
  const Field fields[] = {
      {texts.design_pressure, kDesignPressureWhat, ParseDesignPressure, &PressureData::design_pressure},
      {texts.allowable_stress, kAllowableStressWhat, ParseAllowableStress, &PressureData::allowable_stress},
      {texts.joint_efficiency, kJointEfficiencyWhat, ParseJointEfficiency, &PressureData::joint_efficiency},
      {texts.corrosion, kCorrosionWhat, ParseCorrosion, &PressureData::corrosion},
  };
  std::vector<const char*> missing;
  for (const Field& field : fields)
    if (!field.text) missing.push_back(field.what);
  // When no field is given, the result is an empty optional and the pressure check is skipped
  // rather than refused.
  if (missing.size() == std::size(fields)) return std::optional<PressureData>{};
  if (!missing.empty()) {
    return Refusal{std::string("для проверки на давление нужны все четыре величины или ни одной: ") +
                   (missing.size() == 1 ? "не задано " : "не заданы ") + JoinedNames(missing)};
  }
  PressureData data;
  for (const Field& field : fields) {
    const OrRefusal<double> value = field.parse(*field.text);
    // The first field that fails to parse ends the call, so only its refusal is reported.
    if (const Refusal* refusal = RefusalOf(value)) return *refusal;
    data.*field.value = std::get<double>(value);
  }
  return std::optional<PressureData>{data};
}

// Repeats the parsers' range tests for PressureData that did not come through them.
std::optional<Refusal> PressureDataRefusal(const PressureData& data) {
  if (!(data.design_pressure > 0 && data.design_pressure <= kMaxDesignPressure))
    return Refusal{DesignPressureRange()};
  if (!(data.allowable_stress > 0 && data.allowable_stress <= kMaxAllowableStress))
    return Refusal{AllowableStressRange()};
  if (!(data.joint_efficiency > 0 && data.joint_efficiency <= kMaxJointEfficiency))
    return Refusal{JointEfficiencyRange()};
  if (!(data.corrosion >= 0 && data.corrosion <= kMaxCorrosion)) return Refusal{CorrosionRange()};
  return std::nullopt;
}

std::string_view MitreEquationName(MitreEquation equation) {
  switch (equation) {
    case MitreEquation::k4b:
      return "4b";
    case MitreEquation::k4c:
      return "4c";
    case MitreEquation::k4a:
      break;
  }
  // k4a falls through to here, as would any value outside the switch.
  return "4a";
}

double MitreRadiusAllowance(double wall) { return static_cast<double>(Allowance(wall)); }

OrRefusal<MitrePressure> MitreBendPressure(const MitreBend& bend, const PressureData& data, char separator) {
  if (std::optional<Refusal> refusal = PressureDataRefusal(data)) return *refusal;
  if (std::optional<Refusal> refusal = BendRefusal(bend, data, separator)) return *refusal;

  MitrePressure result;
  // Two segments means one mitre joint: θ = Beta / 2 and only the crotch equation applies.
  result.single_mitre = bend.segments == 2;
  const Extended theta = static_cast<Extended>(bend.beta_degrees) / (2 * (bend.segments - 1));
  const Extended tan_theta = TanDegrees(theta);
  // The equations use the wall left after corrosion; BendRefusal has already made sure it is above
  // 0.
  const Extended t = static_cast<Extended>(bend.S) - data.corrosion;
  const Extended r2 = (static_cast<Extended>(bend.D) - bend.S) / 2;
  const Extended hoop =
      static_cast<Extended>(data.allowable_stress) * data.joint_efficiency * t / r2;  // W = 1

  const bool steep_single = result.single_mitre && theta > kMitreMaxTheta;
  result.crotch_equation = steep_single ? MitreEquation::k4c : MitreEquation::k4a;
  const Extended factor = steep_single ? kMitreSteepCrotchFactor : kMitreCrotchFactor;
  // In 4c the steep factor replaces the usual one in the same form, Pm = hoop × t / (t + factor ×
  // tan θ × √(r2 × t)).
  const Extended crotch = hoop * t / (t + factor * tan_theta * std::sqrt(r2 * t));
  Extended pm = crotch;
  result.governing = result.crotch_equation;
  Extended min_r1 = 0;
  if (!result.single_mitre) {
    const Extended intrados = hoop * (bend.Rsr - r2) / (bend.Rsr - r2 / 2);
    result.pm_intrados = static_cast<double>(intrados);
    // The lower of the crotch and intrados pressures governs, and the crotch wins a tie.
    if (intrados < crotch) {
      pm = intrados;
      result.governing = MitreEquation::k4b;
    }
    // Example: D = 219, S = 8 and corrosion 1 give t = 7 and A = 25; with θ = 15° this is 25 /
    // 0.268 + 109.5 ≈ 202.8 mm.
    min_r1 = Allowance(t) / tan_theta + static_cast<Extended>(bend.D) / 2;
    result.min_r1 = static_cast<double>(min_r1);
  }
  result.theta_degrees = static_cast<double>(theta);
  result.pm_crotch = static_cast<double>(crotch);
  result.pm = static_cast<double>(pm);
  // Extreme inputs can still overflow or degenerate after the checks, so a non-finite Pm or radius
  // is refused instead of being reported.
  if (!std::isfinite(result.pm) || (result.min_r1 && !std::isfinite(*result.min_r1)))
    return Refusal{"проверка на давление: давление по размерам отвода не вычисляется"};

  // Warnings do not stop the result: a pressure below design, a cut steeper than the limit on
  // several mitres, and a radius below min_r1 are added in that order.
  if (result.pm < data.design_pressure)
    result.warnings.push_back(PressureWarning(result, data.design_pressure, separator));
  if (!result.single_mitre && theta > kMitreMaxTheta)
    result.warnings.push_back(AngleWarning(bend, theta, separator));
  if (result.min_r1 && bend.Rsr < *result.min_r1)
    result.warnings.push_back(RadiusWarning(bend.Rsr, *result.min_r1, Allowance(t), separator));
  return result;
}

}  // namespace otvod4
