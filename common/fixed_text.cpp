#include "common/fixed_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace otvod4 {
namespace {

constexpr int kSignificantDigits = 18;

// The magnitude as 0.d1d2…d18 × 10^exponent, correctly rounded (ties to
// even) from the exact binary value.  std::to_chars is exact and ignores the
// C locale.
struct DecimalDigits {
  std::string digits;  // exactly kSignificantDigits digits
  int exponent = 0;
};

DecimalDigits ToDecimalDigits(long double magnitude) {
  DecimalDigits out;
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                     std::chars_format::scientific, kSignificantDigits - 1);
  // "d.ddddddddddddddddde±XXXX"
  const char* p = buffer;
  const char* end = written.ptr;
  for (; p != end && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') out.digits += *p;
  ++p;  // 'e'
  const bool negative = *p == '-';
  ++p;  // sign
  int power = 0;
  std::from_chars(p, end, power);
  out.exponent = (negative ? -power : power) + 1;
  return out;
}

// Adds one unit in the last place of `digits`; returns true when the carry
// runs out of the top (999 -> 000).
bool Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  return true;
}

std::string ZeroText(int decimals, char separator) {
  std::string text = "0";
  if (decimals > 0) {
    text += separator;
    text.append(static_cast<std::size_t>(decimals), '0');
  }
  return text;
}

}  // namespace

std::string FixedText(long double value, int precision, int decimals, char separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return ZeroText(decimals, separator);

  DecimalDigits d = ToDecimalDigits(std::fabs(value));

  // Significant digits kept: up to `decimals` places after the point, and
  // never more than `precision`.
  int kept = std::min({precision, d.exponent + decimals, kSignificantDigits});
  if (kept < 0) return ZeroText(decimals, separator);

  std::string digits = d.digits.substr(0, static_cast<std::size_t>(kept));
  if (kept < kSignificantDigits && d.digits[static_cast<std::size_t>(kept)] >= '5') {
    if (Increment(digits)) {
      digits.insert(digits.begin(), '1');
      ++d.exponent;
    }
  }
  if (digits.find_first_not_of('0') == std::string::npos) return ZeroText(decimals, separator);

  std::string text = value < 0 ? "-" : "";

  if (d.exponent > precision) {
    digits.erase(digits.find_last_not_of('0') + 1);
    text += digits[0];
    if (digits.size() > 1) {
      text += separator;
      text.append(digits, 1);
    }
    const int power = d.exponent - 1;
    std::string power_text = std::to_string(std::abs(power));
    if (static_cast<int>(power_text.size()) < decimals)
      power_text.insert(0, static_cast<std::size_t>(decimals) - power_text.size(), '0');
    text += 'E';
    if (power < 0) text += '-';
    text += power_text;
    return text;
  }

  auto digit_at = [&](int position) {  // position 0 is the first significant digit
    return position >= 0 && position < static_cast<int>(digits.size())
               ? digits[static_cast<std::size_t>(position)]
               : '0';
  };
  if (d.exponent <= 0) {
    text += '0';
  } else {
    for (int i = 0; i < d.exponent; ++i) text += digit_at(i);
  }
  if (decimals > 0) {
    text += separator;
    for (int i = 0; i < decimals; ++i) text += digit_at(d.exponent + i);
  }
  return text;
}

}  // namespace otvod4
