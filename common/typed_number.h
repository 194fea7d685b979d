#pragma once
// A number as a person types it on the command line, or as a Russian
// spreadsheet writes it into a batch file: the fields' grammar
// (common/number_text.h) with two freedoms more.
//
//   blanks* [+|-] integer [(.|,) digits*] [(E|e) [+|-] digits*] blanks* END
//   integer = digits*  |  d{1,3} (GROUP d{3})+
//
// - The decimal separator is the point or the comma, whichever the text
//   holds; a text with both is no number ("1,5" and "1.5" read 1.5,
//   "1,5.2" is refused).
// - GROUP, the digit-group separator a spreadsheet writes between
//   thousands, is one space, no-break space (U+00A0) or narrow no-break
//   space (U+202F).  It stands only in the integer part, after one to three
//   digits and then between groups of exactly three: "1 020" reads 1020,
//   "12 345 678,5" reads 12345678.5, but "1 02", "10 20", "1234 567",
//   "1 0200" and "1,020 5" are no numbers.
//
// Worked examples (typed → fields' grammar text, value):
//   "0,5"            → "0.5"        0.5
//   " 1 020 "        → " 1020 "     1020    (U+0020 between the groups)
//   "1\u00A0020,25"  → "1020.25"    1020.25
//   "-1\u202F000e3"  → "-1000e3"    -1e6
//   "1 02"           → refused (kUnexpectedChar at the offset of the 0 after the space)
//   "1,5,2"          → refused (kUnexpectedChar at the second comma)
//   ""               → refused (kNoDigits)
#include <string>
#include <string_view>

#include "common/number_text.h"
#include "common/refusal.h"

namespace otvod4 {

struct TypedNumber {
  // As ParseNumberText reads `text`, with `stop` counted in the typed text.
  NumberText number;
  // The typed text in the fields' grammar with the point: groups joined,
  // the decimal comma made the point, every other byte as typed.
  std::string text;

  bool ok() const { return number.error == NumberTextError::kNone && !number.beyond_double; }
};

TypedNumber ReadTypedNumber(std::string_view typed);

// The value of a length or figure typed for `what`, or the refusal
// "WHAT: «TEXT» не число"; the caller checks its range.
//   TypedValue("5,5", "припуск на стык") → 5.5
//   TypedValue("x", "ширина реза")       → "ширина реза: «x» не число"
OrRefusal<double> TypedValue(std::string_view text, std::string_view what);

}  // namespace otvod4
