#pragma once
// The four input rules, run in the order ObrabS, ObrabBeta, ObrabD, ObrabRsr
// (the rule for D reads S, the rule for Rsr reads D and S).  Each converts
// its field's text, stores the value into ElbowParams and checks it:
//
//   rule       refused when                     message
//   ObrabS     S < 0.1                          kThicknessMessage
//   ObrabBeta  Beta < 15 or Beta > 90 (deg)     kAngleMessage
//   ObrabD     0.2 × S > D, or 2 × S >= D       kDiameterMessage
//   ObrabRsr   D × 0.5 + S > Rsr                kRadiusMessage
//
// Bounds are inclusive on the accepted side and compared in the extended
// format, so S = 0.1 passes (the double 0.1 lies above the extended 0.1).
// A pipe needs an outer diameter above twice its wall, hence the second
// condition for D.  An accepted Beta is turned into radians.
//
// A text that is not a number, or whose value does not fit a double, is an
// error: the value keeps what it held.  A refused value is stored (Beta
// still in degrees).
#include <string>
#include <string_view>

#include "common/elbow_params.h"

namespace otvod4 {

enum class InputField { kD, kRsr, kS, kBeta };

// The bend angle's range, degrees, both ends accepted.  The message and the
// rule's text below keep their wording byte for byte; the build checks that
// they spell this range.
inline constexpr int kMinBeta = 15;
inline constexpr int kMaxBeta = 90;

inline constexpr const char* kThicknessMessage = "Толщина материала\rдолжна быть не менее 0.1 мм!";
inline constexpr const char* kAngleMessage = "Необходимо изменить угол,\rвеличина угла от 15 до 90 градусов!";
inline constexpr const char* kDiameterMessage = "Необходимо увеличить\rдиаметр отвода!";
inline constexpr const char* kRadiusMessage = "Необходимо увеличить\rсредний радиус отвода!";

// Each rule as the documents state it, in the order the rules run: what
// the rule accepts (the refusal condition above, turned round).  The
// manual pages carry these lines exactly, and a test keeps them so.
inline constexpr const char* kInputRuleTexts[] = {
    "S >= 0.1",
    "15 <= Beta <= 90",
    "D > 2*S",
    "Rsr >= D/2 + S",
};

struct InputOutcome {
  enum class Kind {
    kAccepted,
    kRefused,  // `message` goes into the plain message box, then the focus to `field`
    kError,    // `message` is the error's text, shown in the error box (see ErrorBoxText)
  };
  Kind kind = Kind::kAccepted;
  std::string message;
  InputField field = InputField::kD;
  double value = 0;  // the number read from the text, before any conversion (Beta in degrees)

  bool accepted() const { return kind == Kind::kAccepted; }
};

InputOutcome ObrabS(std::string_view text, char separator, ElbowParams& params);
InputOutcome ObrabBeta(std::string_view text, char separator, ElbowParams& params);
InputOutcome ObrabD(std::string_view text, char separator, ElbowParams& params);
InputOutcome ObrabRsr(std::string_view text, char separator, ElbowParams& params);

}  // namespace otvod4
