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

}  // namespace

NumberText ParseNumberText(std::string_view text, char separator) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  // The mantissa as 0.<significant> × 10^point_exponent.
  std::string significant;
  bool sticky = false;
  std::int64_t point_exponent = 0;
  std::size_t mantissa_chars = 0;

  auto take_digit = [&](char c, bool fraction) {
    ++mantissa_chars;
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
  };

  while (i < n && IsDigit(text[i])) take_digit(text[i++], false);
  if (i < n && text[i] == separator) {
    ++mantissa_chars;  // a lone separator is a number: it reads as 0
    ++i;
    while (i < n && IsDigit(text[i])) take_digit(text[i++], true);
  }
  if (mantissa_chars == 0) return Invalid(NumberTextError::kNoDigits, i);

  std::int64_t exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    while (i < n && IsDigit(text[i])) {
      exponent = exponent * 10 + (text[i++] - '0');
      if (exponent >= kExponentLimit) break;
    }
    if (i < n && IsDigit(text[i])) return Invalid(NumberTextError::kExponentOverrun, i);
    if (exponent_negative) exponent = -exponent;
  }

  while (i < n && text[i] == ' ') ++i;
  if (i < n) return Invalid(NumberTextError::kUnexpectedChar, i);

  NumberText result;
  result.stop = n;
  const double zero = negative ? -0.0 : 0.0;
  const std::int64_t decimal_exponent = point_exponent + exponent;
  if (significant.empty() || decimal_exponent < kZeroExponent) {
    result.value = zero;
    return result;
  }
  if (decimal_exponent > kExtendedTopExponent) return Invalid(NumberTextError::kExtendedOverflow, n);

  std::string canonical = "0.";
  canonical += significant;
  if (sticky) canonical += '1';
  canonical += 'e';
  canonical += std::to_string(decimal_exponent);
  const char* first = canonical.data();
  const char* last = first + canonical.size();

  if (decimal_exponent == kExtendedTopExponent) {
    long double extended = 0;
    if (std::from_chars(first, last, extended).ec == std::errc::result_out_of_range)
      return Invalid(NumberTextError::kExtendedOverflow, n);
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

std::string NotValidFloatMessage(std::string_view text) {
  std::string message = "'";
  message += text;
  message += "' is not a valid floating point value";
  return message;
}

}  // namespace otvod4
