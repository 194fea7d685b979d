#include "cli/typed_fields.h"

#include "cli/batch_rows.h"
#include "common/extended.h"
#include "common/typed_number.h"

namespace otvod4::cli {

FieldText ReadFieldText(std::string_view typed) {
  TypedNumber number = ReadTypedNumber(typed);
  FieldText field;
  if (number.number.error != NumberTextError::kNone) {
    field.refused = "«" + Echo(typed) + "» не число";
  } else if (number.number.beyond_double) {
    field.refused = "«" + Echo(typed) + "» слишком большое число";
  }
  field.text = std::move(number.text);
  return field;
}

std::string CommandLineOutcomeText(const ExecuteOutcome& outcome) {
  if (outcome.kind == ExecuteOutcome::Kind::kError && outcome.message == kFloatOverflowMessage)
    return "переполнение: с такими размерами результат больше наибольшего числа (около 1.8e308)";
  return OutcomeText(outcome);
}

}  // namespace otvod4::cli
