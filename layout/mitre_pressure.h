#pragma once
// The pressure rules for a mitre bend cut from pipe, by ASME B31.3
// п. 304.2.3: the largest internal pressure the bend may carry, Pm, and
// the warnings when it falls short, when its cuts are too steep for the
// rules, or when its radius is below the code's least.  They are
// warnings like the ГОСТ ones (layout/standards.h), never refusals: the
// layout is made all the same.
//
// Symbols, as the code names them (lengths in mm, stresses in MPa):
//   Sa  allowable stress of the pipe at the design temperature
//   E   quality factor of the pipe's longitudinal weld (1 for seamless)
//   W   weld strength reduction factor, 1 here
//   T   the pipe's wall, the elbow's S;  c  the corrosion allowance
//   D   outside diameter;  r2 = (D − T)/2, the mean radius
//   R1  effective bend radius, the elbow's Rsr (axis radius)
//   θ   angle of a mitre cut, Beta / (2(N − 1)): half the turn at a joint
//
// With t = T − c and K = Sa·E·W·t / r2:
//   (4a)  Pm = K · t / (t + 0.643·tg θ·√(r2·t))   the joint's crotch
//   (4b)  Pm = K · (R1 − r2) / (R1 − 0.5·r2)      the bend's intrados
//   (4c)  as (4a) with 1.25 in place of 0.643      a single steep mitre
// A multiple mitre (N ≥ 3) takes the lesser of (4a) and (4b), which hold
// only up to θ = 22.5° (past it Pm is still given, with a warning; a bend
// of at most 90° in three or more pieces never gets there).  A single mitre (N = 2) has no R1 of its own (two
// pieces meet at one cut, Rsr only spaces the cut from the ends): it takes
// (4a) up to 22.5° and (4c) above.
//
// The least R1, equation (5), for a multiple mitre: R1 = A / tg θ + D/2,
//   A = 25 mm             for t ≤ 13 mm
//   A = 2·t               for 13 < t < 22 mm
//   A = 2·t/3 + 30 mm     for t ≥ 22 mm
//
// Worked example: D 530, S 8, Rsr 800, Beta 90°, N 4 (θ = 15°), Sa 137,
// E 1, c 1: t = 7, r2 = 261, K = 3.674, (4a) 1.791 MPa, (4b) 2.958 MPa, so
// Pm = 1.791 MPa by (4a); least R1 = 25 / tg 15° + 265 = 358.30 mm.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/refusal.h"
#include "layout/standards.h"

namespace otvod4 {

inline constexpr double kMaxDesignPressure = 100;    // MPa
inline constexpr double kMaxAllowableStress = 1000;  // MPa
inline constexpr double kMaxJointEfficiency = 1;
inline constexpr double kMaxCorrosion = 25;              // mm
inline constexpr double kMitreMaxTheta = 22.5;           // degrees, the rules' reach for a multiple mitre
inline constexpr double kMitreCrotchFactor = 0.643;      // (4a)
inline constexpr double kMitreSteepCrotchFactor = 1.25;  // (4c)

inline constexpr std::string_view kAsmeMitrePressureCode = "asme-b31.3-mitre-pressure";
inline constexpr std::string_view kAsmeMitreAngleCode = "asme-b31.3-mitre-angle";
inline constexpr std::string_view kAsmeMitreRadiusCode = "asme-b31.3-mitre-radius";

// The four values the check reads; it is made with all four or not at all.
struct PressureData {
  double design_pressure = 0;   // MPa, P, above 0 and at most kMaxDesignPressure
  double allowable_stress = 0;  // MPa, Sa, above 0 and at most kMaxAllowableStress
  double joint_efficiency = 1;  // E, above 0 and at most 1
  double corrosion = 0;         // mm, c, 0 … kMaxCorrosion, and below the wall

  friend bool operator==(const PressureData&, const PressureData&) = default;
};

// The four texts as typed; nullopt for a value not given (an option left
// out, a dialog field left empty).
struct PressureTexts {
  std::optional<std::string> design_pressure;
  std::optional<std::string> allowable_stress;
  std::optional<std::string> joint_efficiency;
  std::optional<std::string> corrosion;
};

// Each text read as common/typed_number.h says (a decimal comma is taken)
// and checked against its range:
//   ParseDesignPressure("1,6")      → 1.6
//   ParseDesignPressure("0")        → "расчётное давление должно быть больше 0 и не больше 100 МПа"
//   ParseAllowableStress("x")       → "допускаемое напряжение: «x» не число"
//   ParseJointEfficiency("1.1")     → "коэффициент качества сварного шва должен быть больше 0 и не больше 1"
//   ParseCorrosion("-0")            → 0
//   ParseCorrosion("26")            → "прибавка на коррозию должна быть от 0 до 25 мм"
OrRefusal<double> ParseDesignPressure(std::string_view text);
OrRefusal<double> ParseAllowableStress(std::string_view text);
OrRefusal<double> ParseJointEfficiency(std::string_view text);
OrRefusal<double> ParseCorrosion(std::string_view text);

// All four texts or none: nullopt when none is given (no check), the
// data when all four read, and otherwise the first refusal, the missing
// ones named first:
//   "для проверки на давление нужны все четыре величины или ни одной: не
//    заданы допускаемое напряжение и прибавка на коррозию"
OrRefusal<std::optional<PressureData>> ParsePressureTexts(const PressureTexts& texts);

// The same ranges for data made in the program; nothing when they hold.
std::optional<Refusal> PressureDataRefusal(const PressureData& data);

// The bend as the rules see it.
struct MitreBend {
  double D = 0;             // mm, outside diameter
  double S = 0;             // mm, the wall T
  double Rsr = 0;           // mm, axis radius R1
  double beta_degrees = 0;  // the bend's turn
  int segments = 0;         // N, the two half-pieces counted
};

enum class MitreEquation { k4a, k4b, k4c };

// "4a", "4b", "4c": the JSON's and the texts' names.
std::string_view MitreEquationName(MitreEquation equation);

// A of equation (5), mm, for the wall left after corrosion, t = T − c (mm):
//   13 → 25,  13.5 → 27,  22 → 44.667,  30 → 50.
double MitreRadiusAllowance(double wall);

struct MitrePressure {
  bool single_mitre = false;  // N = 2
  double theta_degrees = 0;   // θ
  double pm = 0;              // MPa, the pressure the bend may carry
  MitreEquation governing = MitreEquation::k4a;
  double pm_crotch = 0;  // MPa, by (4a), or (4c) for a single mitre over 22.5°
  MitreEquation crotch_equation = MitreEquation::k4a;
  std::optional<double> pm_intrados;  // MPa, by (4b), a multiple mitre only
  std::optional<double> min_r1;       // mm, equation (5), a multiple mitre only
  // In this order, those that apply: Pm below P, θ over 22.5° for a
  // multiple mitre, R1 below the least.
  std::vector<StandardWarning> warnings;
};

// The rules applied to an elbow and the data.  The numbers in the texts
// are written with `separator` before their decimals, as for the sector
// angle's warnings:
//   "ASME B31.3 п. 304.2.3, ур. (4b): наибольшее допускаемое давление
//    Pm = 2,459 МПа меньше расчётного 2,5 МПа"
//   "ASME B31.3 п. 304.2.3 (a): угол реза θ = 30° больше 22,5°, ур. (4a) и
//    (4b) для многосекционного отвода неприменимы, нужно не меньше 4 звеньев"
//   "ASME B31.3 п. 304.2.3, ур. (5): радиус отвода R1 = 400 мм меньше
//    наименьшего 614,53 мм (A / tg θ + D/2, A = 25 мм)"
// Refused, naming the value: data out of its ranges, a corrosion allowance
// that leaves no wall (T ≤ c), a bend that does not turn (θ = 0) or turns
// a cut to 90° or more, a wall not below the diameter, fewer than two
// pieces, a multiple mitre whose R1 is not beyond r2 (where (4b) is no
// bound), and anything not finite.
OrRefusal<MitrePressure> MitreBendPressure(const MitreBend& bend, const PressureData& data,
                                           char separator = ',');

}  // namespace otvod4
