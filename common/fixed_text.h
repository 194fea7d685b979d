#pragma once
// FixedText: the text of every report value and script coordinate.
//
// The magnitude is first rounded to 18 significant decimal digits (ties to
// even, from its exact binary value).  Then it is rounded once more, half
// away from zero, at `decimals` places after the point but never at more
// than `precision` significant digits: only the one digit after that place
// decides.  A result that is zero carries no sign.  When the rounded value
// has more integer digits than `precision`, the scientific form is written:
// the significant digits without trailing zeros as d[.ddd], "E", and the
// power of ten without a plus sign, padded to at least `decimals` digits.
//
//   value                       precision decimals  text
//   123.456                     9         2         123.46
//   0.125 (exact)               9         2         0.13        half away from zero
//   2.675 (double 2.67499999…)  9         2         2.67        the binary value is below the tie
//   9.996                       9         2         10.00       carry into a new digit
//   12345678.9                  9         2         12345678.90 nine digits, then zeros
//   -0.0004                     9         3         0.000       no sign before zero
//   1e9                         9         2         1E09        ten integer digits: scientific
//   1234567891.5                9         2         1.23456789E09
//   999999999.996               9         2         1E09        rounds up to ten digits
//   123456789012345678.5 (ext)  18        0         123456789012345678   the 18-digit tie goes to even
//   +inf / -inf / nan           any       any       INF / -INF / NAN
//
// With decimals = 0 no separator is written.  `separator` is the decimal
// separator; it never comes from the C library's locale.
//
// Every precision and every count of decimals is taken, none can make the
// text run past its buffer: a precision below 1 counts as 1, decimals below
// 0 count as 0 and above kFixedTextMaxDecimals as that many.  The text is
// then at most 4935 + kFixedTextMaxDecimals bytes long (sign, the integer
// digits of the largest extended value, separator, decimals).
//
//   value                       precision decimals  text
//   1e300                       400       -5        1 and 300 zeros   decimals below 0 count as 0
//   -1234.5                     9         -3        -1235
//   5                           0         2         5.00              precision below 1 counts as 1
//   9.96                        1         2         1E01              one digit: 10 has too many
//   0.5                         9         INT_MAX   0.5 and 4999 zeros
#include <cstdint>
#include <string>

namespace otvod4 {

// Past this place after the point no extended value has a significant digit
// (the smallest one, about 3.6e-4951, has its 18th at place 4968), so the
// cap only ever cuts padding zeros.
inline constexpr int kFixedTextMaxDecimals = 5000;

std::string FixedText(long double value, int precision, int decimals, char separator = '.');

// The same text, appended to `out` (the report and the script build long
// texts from many numbers).
void AppendFixedText(std::string& out, long double value, int precision, int decimals, char separator = '.');

namespace detail {

// A positive finite magnitude as n × 10^(exponent − 18), 10^17 <= n < 10^18:
// its first 18 significant digits, correctly rounded (ties to even) from the
// exact binary value, with `exponent` its count of integer digits.  The
// usual magnitudes take an exact integer path; `general_only` forces the
// general conversion, so that tests can hold the two against each other.
struct Digits18 {
  std::uint64_t n = 0;
  int exponent = 0;
};
Digits18 ToDigits18(long double magnitude, bool general_only = false);

}  // namespace detail

}  // namespace otvod4
