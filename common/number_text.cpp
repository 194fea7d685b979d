#include "common/number_text.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace otvod4 {
namespace {

// 767 significant digits decide the rounding of any decimal to a double;
// beyond them one sticky digit records whether anything nonzero follows.
constexpr std::size_t kKeptDigits = 800;

// The exponent's digits are read while its value stays below this.
constexpr int kExponentLimit = 500;

// 10^4933 exceeds the largest extended value (about 1.19e4932), so a
// decimal exponent of 4934 or more is beyond the extended range for sure and
// 4933 needs a look at the digits.  Below -4960 the value is zero even in
// the extended format.
constexpr std::int64_t kExtendedTopExponent = 4933;
constexpr std::int64_t kZeroExponent = -4960;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

NumberText Invalid(NumberTextError error, std::size_t stop) {
  NumberText result;
  result.error = error;
  result.stop = stop;
  return result;
}

// Where reading stands in the text.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  std::size_t at() const { return at_; }
  bool AtEnd() const { return at_ == text_.size(); }
  bool Is(char c) const { return at_ < text_.size() && text_[at_] == c; }
  bool AtDigit() const { return at_ < text_.size() && IsDigit(text_[at_]); }
  char Take() { return text_[at_++]; }
  // Takes the character if it is `c`.
  bool Skip(char c) {
    if (!Is(c)) return false;
    ++at_;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// Blanks are spaces only: a tab is something else.
void SkipBlanks(Cursor& in) {
  while (in.Skip(' ')) {
  }
}

// An optional sign; true when it is the minus.
bool ReadSign(Cursor& in) {
  if (in.Skip('-')) return true;
  in.Skip('+');
  return false;
}

// The digits before and after the separator as 0.<significant> × 10^point_exponent.
struct Mantissa {
  std::string significant;  // without leading zeros, at most kKeptDigits
  bool sticky = false;      // a nonzero digit beyond the kept ones
  std::int64_t point_exponent = 0;
  std::size_t chars = 0;  // digits and separator read: none means no number

  void TakeDigit(char c, bool fraction) {
    ++chars;
    if (significant.empty() && c == '0') {
      if (fraction) --point_exponent;  // a leading zero after the point
      return;
    }
    if (!fraction) ++point_exponent;
    if (significant.size() < kKeptDigits) {
      significant += c;
    } else if (c != '0') {
      sticky = true;
    }
  }
};

Mantissa ReadMantissa(Cursor& in, char separator) {
  Mantissa m;
  while (in.AtDigit()) m.TakeDigit(in.Take(), false);
  if (in.Skip(separator)) {
    ++m.chars;  // a lone separator is a number: it reads as 0
    while (in.AtDigit()) m.TakeDigit(in.Take(), true);
  }
  return m;
}

// An optional exponent, its digits read while its value stays below 500.
// False when a digit is left over after the one that reached 500.
bool ReadExponent(Cursor& in, std::int64_t& exponent) {
  exponent = 0;
  if (!in.Skip('E') && !in.Skip('e')) return true;
  const bool negative = ReadSign(in);
  while (in.AtDigit() && exponent < kExponentLimit) exponent = exponent * 10 + (in.Take() - '0');
  if (in.AtDigit()) return false;
  if (negative) exponent = -exponent;
  return true;
}

// The nearest double to ±0.<significant> × 10^decimal_exponent, or the
// overflow verdicts of the extended and the double range.
NumberText Convert(const Mantissa& m, std::int64_t exponent, bool negative, std::size_t size) {
  NumberText result;
  result.stop = size;
  const double zero = negative ? -0.0 : 0.0;
  const std::int64_t decimal_exponent = m.point_exponent + exponent;
  if (m.significant.empty() || decimal_exponent < kZeroExponent) {
    result.value = zero;
    return result;
  }
  if (decimal_exponent > kExtendedTopExponent) return Invalid(NumberTextError::kExtendedOverflow, size);

  std::string canonical = "0.";
  canonical += m.significant;
  if (m.sticky) canonical += '1';
  canonical += 'e';
  canonical += std::to_string(decimal_exponent);
  const char* first = canonical.data();
  const char* last = first + canonical.size();

  if (decimal_exponent == kExtendedTopExponent) {
    long double extended = 0;
    if (std::from_chars(first, last, extended).ec == std::errc::result_out_of_range)
      return Invalid(NumberTextError::kExtendedOverflow, size);
  }

  double value = 0;
  if (std::from_chars(first, last, value).ec == std::errc::result_out_of_range) {
    if (decimal_exponent > 0) {
      result.beyond_double = true;
    } else {
      result.value = zero;  // underflow: the nearest double is zero
    }
    return result;
  }
  result.value = negative ? -value : value;
  return result;
}

}  // namespace

// The grammar's stages in their order; each failure names where it stopped.
NumberText ParseNumberText(std::string_view text, char separator) {
  Cursor in(text);
  SkipBlanks(in);
  const bool negative = ReadSign(in);
  const Mantissa mantissa = ReadMantissa(in, separator);
  if (mantissa.chars == 0) return Invalid(NumberTextError::kNoDigits, in.at());
  std::int64_t exponent = 0;
  if (!ReadExponent(in, exponent)) return Invalid(NumberTextError::kExponentOverrun, in.at());
  SkipBlanks(in);
  if (!in.AtEnd()) return Invalid(NumberTextError::kUnexpectedChar, in.at());
  return Convert(mantissa, exponent, negative, text.size());
}

std::string NotValidFloatMessage(std::string_view text) {
  std::string message = "'";
  message += text;
  message += "' is not a valid floating point value";
  return message;
}

}  // namespace otvod4
