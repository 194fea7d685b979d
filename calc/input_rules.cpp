#include "calc/input_rules.h"

#include "common/extended.h"
#include "common/number_text.h"

namespace otvod4 {
namespace {

// Converts and stores one field; returns false with `outcome` set to the
// error when the text is no number or the value does not fit a double.
bool ConvertInto(std::string_view text, char separator, InputField field, double& target,
                 InputOutcome& outcome) {
  const NumberText number = ParseNumberText(text, separator);
  outcome.field = field;
  if (number.error != NumberTextError::kNone) {
    outcome.kind = InputOutcome::Kind::kError;
    outcome.message = NotValidFloatMessage(text);
    return false;
  }
  if (number.beyond_double) {
    outcome.kind = InputOutcome::Kind::kError;
    outcome.message = kFloatOverflowMessage;
    return false;
  }
  target = number.value;
  outcome.value = number.value;
  return true;
}

InputOutcome Refused(InputField field, const char* message) {
  return InputOutcome{InputOutcome::Kind::kRefused, message, field, 0};
}

}  // namespace

InputOutcome ObrabS(std::string_view text, char separator, ElbowParams& p) {
  InputOutcome outcome;
  if (!ConvertInto(text, separator, InputField::kS, p.S, outcome)) return outcome;
  if (static_cast<Extended>(p.S) < 0.1L) return Refused(InputField::kS, kThicknessMessage);
  return outcome;
}

InputOutcome ObrabBeta(std::string_view text, char separator, ElbowParams& p) {
  InputOutcome outcome;
  if (!ConvertInto(text, separator, InputField::kBeta, p.Beta, outcome)) return outcome;
  if (p.Beta < 15 || p.Beta > 90) return Refused(InputField::kBeta, kAngleMessage);
  p.Beta = StoreDouble(static_cast<Extended>(p.Beta) * kPi / 180);
  return outcome;
}

InputOutcome ObrabD(std::string_view text, char separator, ElbowParams& p) {
  InputOutcome outcome;
  if (!ConvertInto(text, separator, InputField::kD, p.D, outcome)) return outcome;
  const Extended S = p.S;
  const Extended D = p.D;
  if (0.2L * S > D || 2 * S >= D) return Refused(InputField::kD, kDiameterMessage);
  return outcome;
}

InputOutcome ObrabRsr(std::string_view text, char separator, ElbowParams& p) {
  InputOutcome outcome;
  if (!ConvertInto(text, separator, InputField::kRsr, p.Rsr, outcome)) return outcome;
  if (static_cast<Extended>(p.D) * 0.5L + p.S > p.Rsr) return Refused(InputField::kRsr, kRadiusMessage);
  return outcome;
}

}  // namespace otvod4
