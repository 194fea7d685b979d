#include "common/fixed_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace otvod4 {
namespace {

constexpr int kSignificantDigits = 18;

// The compilers' unsigned 128-bit integer: the exact path holds the 64-bit
// significand times 5^27 (under 2^127) and shifts it.
__extension__ typedef unsigned __int128 UInt128;

constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, 19> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

constexpr auto kPowersOfFive = [] {
  std::array<std::uint64_t, 28> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;  // 5^27 < 2^63
  return powers;
}();

// Exact, from the bits: magnitude = m × 2^k with the 64-bit significand m,
// so N = m × 5^p × 2^(p + k) rounded, p = 18 − exponent.  For 0 <= p <= 27
// (1e-10 <= magnitude < 1e18, which holds for every report value and
// script coordinate) m × 5^p fits 128 bits.
bool FastDigits18(long double magnitude, detail::Digits18& out) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &magnitude, sizeof bytes);
  std::uint64_t m = 0;
  std::uint16_t exponent_field = 0;
  std::memcpy(&m, bytes, 8);
  std::memcpy(&exponent_field, bytes + 8, 2);
  exponent_field &= 0x7FFF;
  if (exponent_field == 0 || (m >> 63) == 0) return false;  // subnormal or unnormal
  const int k = static_cast<int>(exponent_field) - 16383 - 63;

  // 2^(k + 63) <= magnitude < 2^(k + 64), so the exponent is this guess or one more.
  // floor((k + 63) × log10 2) by a fixed-point product; a guess one too
  // low is caught by the second attempt, one too high by the range check.
  int E = (((k + 63) * 78913) >> 18) + 1;
  for (int attempt = 0; attempt < 2; ++attempt, ++E) {
    const int p = kSignificantDigits - E;
    if (p < 0 || p > 27) return false;
    const UInt128 x = static_cast<UInt128>(m) * kPowersOfFive[static_cast<std::size_t>(p)];
    const int shift = -(p + k);
    UInt128 n;
    if (shift <= 0) {
      if (-shift > 60) return false;
      n = x << -shift;
    } else if (shift >= 128) {
      return false;
    } else {
      n = x >> shift;
      const UInt128 rest = x - (n << shift);
      const UInt128 half = static_cast<UInt128>(1) << (shift - 1);
      if (rest > half || (rest == half && (n & 1) != 0)) ++n;
    }
    if (n >= kPowersOfTen[18]) {
      if (attempt == 0) continue;               // one more integer digit than guessed
      if (n != kPowersOfTen[18]) return false;  // the guess was off by more than one
      n = kPowersOfTen[17];                     // rounded up to the next power of ten
      ++E;
    }
    if (n < kPowersOfTen[17]) return false;
    out.n = static_cast<std::uint64_t>(n);
    out.exponent = E;
    return true;
  }
  return false;
}

// Any other magnitude: std::to_chars is exact and ignores the C locale.
detail::Digits18 SlowDigits18(long double magnitude) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                     kSignificantDigits - 1);
  detail::Digits18 out;
  const char* p = buffer;  // "d.ddddddddddddddddde±XXXX"
  const char* end = written.ptr;
  for (; p != end && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') out.n = out.n * 10 + static_cast<std::uint64_t>(*p - '0');
  ++p;  // 'e'
  const bool negative = *p == '-';
  ++p;  // sign
  int power = 0;
  std::from_chars(p, end, power);
  out.exponent = (negative ? -power : power) + 1;
  return out;
}

// Writes the `count` decimal digits of q (leading zeros included), two per division.
void PutDigits(std::uint64_t q, int count, char* digits) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  int i = count;
  while (i >= 2) {
    const auto pair = static_cast<std::size_t>(q % 100) * 2;
    q /= 100;
    digits[--i] = kPairs[pair + 1];
    digits[--i] = kPairs[pair];
  }
  if (i == 1) digits[0] = static_cast<char>('0' + q % 10);
}

// The magnitude as the text shows it: `count` significant digits, the first
// at 10^(exponent − 1); no digits at all when it rounds to zero.
struct TextDigits {
  char digits[kSignificantDigits + 1];
  int count = 0;
  int exponent = 0;
};

// The second rounding, half away from zero: at `decimals` places after the
// point, but at no more than `precision` significant digits.  Only the one
// digit after that place decides.
TextDigits RoundForText(const detail::Digits18& d, int precision, int decimals) {
  TextDigits r;
  r.exponent = d.exponent;
  const int kept = std::min({precision, d.exponent + decimals, kSignificantDigits});
  if (kept < 0) return r;  // the deciding digit lies before the first significant one: zero
  std::uint64_t q = d.n;
  int count = kSignificantDigits;
  if (kept < kSignificantDigits) {
    const std::uint64_t head = d.n / kPowersOfTen[static_cast<std::size_t>(kSignificantDigits - 1 - kept)];
    q = head / 10;
    count = kept;
    if (head % 10 >= 5 && ++q == kPowersOfTen[static_cast<std::size_t>(kept)]) {
      ++count;  // 99.96 -> 100.0: the carry makes one more integer digit
      ++r.exponent;
    }
  }
  if (q == 0) return r;
  PutDigits(q, count, r.digits);
  r.count = count;
  return r;
}

// "0", and the separator with the decimals' zeros: a zero has no sign.
void AppendZero(std::string& text, int decimals, char separator) {
  text += '0';
  if (decimals > 0) {
    text += separator;
    text.append(static_cast<std::size_t>(decimals), '0');
  }
}

// The digits at positions [from, to) of the fixed form, counted from the
// first significant digit; positions outside the kept digits are zeros.
void AppendPositions(std::string& text, const TextDigits& r, int from, int to) {
  if (from < 0) {
    const int first = std::min(to, 0);
    text.append(static_cast<std::size_t>(first - from), '0');
    from = first;
  }
  if (from < r.count && from < to) {
    const int end = std::min(to, r.count);
    text.append(r.digits + from, r.digits + end);
    from = end;
  }
  if (from < to) text.append(static_cast<std::size_t>(to - from), '0');
}

// [-]integer digits ("0" when there are none), the separator and exactly
// `decimals` digits.
void AppendFixed(std::string& text, bool negative, const TextDigits& r, int decimals, char separator) {
  if (negative) text += '-';
  if (r.exponent <= 0) {
    text += '0';
  } else {
    AppendPositions(text, r, 0, r.exponent);
  }
  if (decimals > 0) {
    text += separator;
    AppendPositions(text, r, r.exponent, r.exponent + decimals);
  }
}

// [-]d[.ddd]E[-]power: the significant digits without trailing zeros, the
// power of ten without a plus sign, padded to at least `decimals` digits.
void AppendScientific(std::string& text, bool negative, const TextDigits& r, int decimals, char separator) {
  int count = r.count;
  while (count > 1 && r.digits[count - 1] == '0') --count;
  if (negative) text += '-';
  text += r.digits[0];
  if (count > 1) {
    text += separator;
    text.append(r.digits + 1, r.digits + count);
  }
  text += 'E';
  const int power = r.exponent - 1;
  if (power < 0) text += '-';
  const std::string power_text = std::to_string(std::abs(power));
  if (static_cast<int>(power_text.size()) < decimals)
    text.append(static_cast<std::size_t>(decimals) - power_text.size(), '0');
  text += power_text;
}

}  // namespace

namespace detail {

Digits18 ToDigits18(long double magnitude, bool general_only) {
  Digits18 out;
  if (!general_only && FastDigits18(magnitude, out)) return out;
  return SlowDigits18(magnitude);
}

}  // namespace detail

std::string FixedText(long double value, int precision, int decimals, char separator) {
  std::string text;
  AppendFixedText(text, value, precision, decimals, separator);
  return text;
}

void AppendFixedText(std::string& text, long double value, int precision, int decimals, char separator) {
  precision = std::max(precision, 1);
  decimals = std::clamp(decimals, 0, kFixedTextMaxDecimals);
  if (std::isnan(value)) {
    text += "NAN";
    return;
  }
  if (std::isinf(value)) {
    text += value < 0 ? "-INF" : "INF";
    return;
  }
  if (value == 0) return AppendZero(text, decimals, separator);

  const TextDigits r = RoundForText(detail::ToDigits18(std::fabs(value)), precision, decimals);
  if (r.count == 0) return AppendZero(text, decimals, separator);
  if (r.exponent > precision) return AppendScientific(text, value < 0, r, decimals, separator);
  AppendFixed(text, value < 0, r, decimals, separator);
}

}  // namespace otvod4
