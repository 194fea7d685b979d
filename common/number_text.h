#pragma once
// Text to number, with exactly the grammar of the input fields:
//
//   blanks* [+|-] digits* [SEP digits*] [(E|e) [+|-] digits*] blanks* END
//
// where blanks are spaces only (a tab is refused), the digits before and
// after the separator must together be at least one character ("5.", ".5"
// and even "." are numbers; "", "  ", "-" are not), and the exponent's digits
// are read only while its value is below 500: the digit that brings it to 500
// or more is the last one read, and a digit after it makes the text invalid
// ("1e0499" reads 499, "1e500" reads 500, "1e5000" is invalid).  The exponent
// may have no digits at all ("5e" reads 5).
//
// The value is the double nearest to the decimal value of the text.  A value
// beyond the range of the extended format (about 1.19e4932) makes the text
// invalid; a value that fits the extended format but not a double is a valid
// number that overflows when it is stored.  A tiny magnitude becomes 0 or the
// nearest subnormal, without an error.
#include <cstddef>
#include <string>
#include <string_view>

namespace otvod4 {

enum class NumberTextError {
  kNone,
  kNoDigits,          // neither integer nor fraction digits: empty, blanks only, a sign alone
  kExponentOverrun,   // a digit follows the exponent digit that reached 500
  kUnexpectedChar,    // something other than blanks before the end: second point, comma, tab, letter
  kExtendedOverflow,  // the value lies beyond the extended format's range
};

struct NumberText {
  NumberTextError error = NumberTextError::kNone;
  std::size_t stop = 0;        // offset of the character where reading stopped (text size when none)
  double value = 0;            // the nearest double; 0 when invalid or beyond the double range
  bool beyond_double = false;  // valid, but its magnitude exceeds the largest double
};

NumberText ParseNumberText(std::string_view text, char separator);

// The conversion error's message for a field text: 'TEXT' is not a valid
// floating point value (the text as it stands, blanks included).
std::string NotValidFloatMessage(std::string_view text);

}  // namespace otvod4
