/*
 * Each rule converts its field's text into the matching ElbowParams member through ConvertInto,
 * then tests it in the extended format and on failure returns a refusal naming the field. The
 * tests for D and Rsr read values that earlier rules have already stored. SaysRange runs at
 * compile time, so the build stops if the angle bounds and their texts drift apart.
 */
#include "calc/input_rules.h"

#include <string_view>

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
  // A text that does not parse is reported before any overflow, and in both cases `target` is left
  // unwritten.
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
  // A refusal carries value 0, not the number that was read.
  return InputOutcome{InputOutcome::Kind::kRefused, message, field, 0};
}

// Whether `text` says "<lead>LO<middle>HI", its figures read as whole
// numbers: the angle's message and rule against the range they spell.
constexpr bool SaysRange(std::string_view text, std::string_view lead, std::string_view middle, int lo,
                         int hi) {
  std::size_t at = text.find(lead);
  if (at == std::string_view::npos) return false;
  at += lead.size();
  // Reads the longest run of digits from `at`, advancing it, and needs at least one digit whose
  // value equals `expected`. For "15 <= Beta <= 90" with an empty lead it reads 15, matches the
  // middle, then reads 90; any text after the second figure is ignored.
  const auto figure = [&](int expected) {
    int value = 0;
    const std::size_t start = at;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
      value = value * 10 + (text[at] - '0');
    return at > start && value == expected;
  };
  if (!figure(lo) || text.substr(at, middle.size()) != middle) return false;
  at += middle.size();
  return figure(hi);
}
static_assert(SaysRange(kAngleMessage, "от ", " до ", kMinBeta, kMaxBeta));
static_assert(SaysRange(kInputRuleTexts[1], "", " <= Beta <= ", kMinBeta, kMaxBeta));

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
  if (p.Beta < kMinBeta || p.Beta > kMaxBeta) return Refused(InputField::kBeta, kAngleMessage);
  // The conversion runs only after the range test, so a refused Beta stays in degrees; an accepted
  // 90 becomes π/2, about 1.5708.
  p.Beta = StoreDouble(static_cast<Extended>(p.Beta) * kPi / 180);
  return outcome;
}

InputOutcome ObrabD(std::string_view text, char separator, ElbowParams& p) {
  InputOutcome outcome;
  if (!ConvertInto(text, separator, InputField::kD, p.D, outcome)) return outcome;
  const Extended S = p.S;
  const Extended D = p.D;
  // With S = 2, D = 4 is refused because 2S >= D, while D = 4.1 passes.
  if (0.2L * S > D || 2 * S >= D) return Refused(InputField::kD, kDiameterMessage);
  return outcome;
}

InputOutcome ObrabRsr(std::string_view text, char separator, ElbowParams& p) {
  InputOutcome outcome;
  if (!ConvertInto(text, separator, InputField::kRsr, p.Rsr, outcome)) return outcome;
  // Equality passes: with D = 100 and S = 2, Rsr must be at least 52.
  if (static_cast<Extended>(p.D) * 0.5L + p.S > p.Rsr) return Refused(InputField::kRsr, kRadiusMessage);
  return outcome;
}

}  // namespace otvod4
