/*
 * Reads a typed field through ReadTypedNumber and returns its text unless it is no number or too
 * large for a double; words command-line outcomes, overflow in Russian.
 */
#include "cli/typed_fields.h"

#include "cli/batch_rows.h"
#include "common/extended.h"
#include "common/typed_number.h"

namespace otvod4::cli {

OrRefusal<std::string> ReadFieldText(std::string_view typed) {
  TypedNumber number = ReadTypedNumber(typed);
  if (number.number.error != NumberTextError::kNone) return Refusal{"«" + Echo(typed) + "» не число"};
  // Reached only by text that parsed as a number.
  if (number.number.beyond_double) return Refusal{"«" + Echo(typed) + "» слишком большое число"};
  return std::move(number.text);
}

std::string CommandLineOutcomeText(const ExecuteOutcome& outcome) {
  if (outcome.kind == ExecuteOutcome::Kind::kError && outcome.message == kFloatOverflowMessage)
    return "переполнение: с такими размерами результат больше наибольшего числа (около 1.8e308)";
  return OutcomeText(outcome);
}

}  // namespace otvod4::cli
