#include "common/fixed_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace otvod4 {
namespace {

struct Case {
  long double value;
  int precision;
  int decimals;
  const char* text;
};

TEST(FixedText, WritesTheReportAndScriptForms) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const Case cases[] = {
      {123.456L, 9, 2, "123.46"},
      {0.125L, 9, 2, "0.13"},  // an exact tie goes away from zero
      {-0.125L, 9, 2, "-0.13"},
      {2.675, 9, 2, "2.67"},    // the double 2.675 lies below the tie
      {0.005, 9, 2, "0.01"},    // rounding at the first significant digit
      {9.996L, 9, 2, "10.00"},  // carry into a new digit
      {999.99996L, 10, 4, "1000.0000"},
      {12345678.9L, 9, 2, "12345678.90"},  // nine digits, then zeros
      {0, 9, 2, "0.00"},
      {-0.0L, 9, 3, "0.000"},
      {-0.0004L, 9, 3, "0.000"},  // no sign before a zero
      {-0.0005L, 9, 3, "-0.001"},
      {313.37390308, 10, 4, "313.3739"},
      {-313.37390308, 10, 4, "-313.3739"},
      {0.0000123L, 10, 4, "0.0000"},
      {1e9L, 9, 2, "1E09"},   // ten integer digits: scientific
      {1e9L, 9, 3, "1E009"},  // the power is padded to the decimals
      {1234567891.5L, 9, 2, "1.23456789E09"},
      {999999999.996L, 9, 2, "1E09"},        // rounds up into ten digits
      {999999999.4L, 9, 2, "999999999.00"},  // nine digits leave no room for decimals
      {-8.5e15L, 9, 3, "-8.5E015"},
      {1e300L, 9, 2, "1E300"},
      {1.5e4000L, 9, 3, "1.5E4000"},
      {inf, 9, 2, "INF"},
      {-inf, 9, 2, "-INF"},
      {std::numeric_limits<long double>::quiet_NaN(), 9, 2, "NAN"},
      // The first rounding, to 18 digits, happens before the second: this
      // extended value is 0.124999999999999999994… and reads 0.125.
      {0.12499999999999999999L, 9, 2, "0.13"},
      // A tie at the 18th digit goes to even.
      {123456789012345678.5L, 18, 0, "123456789012345678"},
      {123456789012345677.5L, 18, 0, "123456789012345678"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FixedText(c.value, c.precision, c.decimals), c.text)
        << static_cast<double>(c.value) << " precision " << c.precision << " decimals " << c.decimals;
  }
}

struct ContractCase {
  const char* name;
  long double value;
  int precision;
  int decimals;
  std::string text;
};

// FixedText(1e300L, 400, -5) wrote past the end of its heap buffer: the
// room was counted with the negative decimals, the digits were not.  Every
// precision and every count of decimals is now taken and clamped.
TEST(FixedTextFaults, NegativeDecimalsOverrunTheBuffer) {
  const std::string zeros300(300, '0');
  const ContractCase cases[] = {
      {"the fuzzer's find", 1e300L, 400, -5, "1" + zeros300},
      {"lowest decimals", 1e300L, 400, INT_MIN, "1" + zeros300},
      {"decimals after integer digits past the kept ones", 1e300L, 400, 2, "1" + zeros300 + ".00"},
      {"negative decimals round to a whole", -1234.5L, 9, -3, "-1235"},
      {"negative decimals with a small value", 0.4L, 9, -1, "0"},
      {"negative decimals in the scientific form", 1e12L, 9, -2, "1E12"},
      {"precision zero counts as one", 5, 0, 2, "5.00"},
      {"lowest precision", 5, INT_MIN, 2, "5.00"},
      {"one digit carries into the scientific form", 9.96L, 1, 2, "1E01"},
      {"highest precision", 1e9L, INT_MAX, 2, "1000000000.00"},
      {"highest decimals", 0.5L, 9, INT_MAX, "0.5" + std::string(4999, '0')},
      {"highest decimals, scientific", 1e9L, 9, INT_MAX, "1E" + std::string(4990, '0') + "0000000009"},
      {"largest extended, every integer digit", std::numeric_limits<long double>::max(), INT_MAX, 1,
       "118973149535723177" + std::string(4932 - 17, '0') + ".0"},
      {"smallest extended at the last place", std::numeric_limits<long double>::denorm_min(), 18,
       kFixedTextMaxDecimals, "0." + std::string(4950, '0') + "364519953188247460" + std::string(32, '0')},
      {"zero with negative decimals", 0, 9, -7, "0"},
      {"zero with the highest decimals", -0.0L, 9, INT_MAX, "0." + std::string(5000, '0')},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedText(c.value, c.precision, c.decimals), c.text) << c.name;
}

TEST(FixedText, UsesTheGivenSeparator) {
  EXPECT_EQ(FixedText(123.456L, 9, 2, ','), "123,46");
  EXPECT_EQ(FixedText(1234567891.5L, 9, 2, ','), "1,23456789E09");
  EXPECT_EQ(FixedText(0, 9, 3, ','), "0,000");
}

}  // namespace
}  // namespace otvod4

namespace otvod4 {
namespace {

// The integer path for everyday magnitudes must agree digit for digit with
// the general conversion, ties and powers of ten included.
TEST(FixedText, FastDigitsAgreeWithTheGeneralConversion) {
  std::mt19937_64 random(20261215);
  std::uniform_int_distribution<int> binary_exponent(-40, 62);
  auto check = [](long double v) {
    const detail::Digits18 fast = detail::ToDigits18(v);
    const detail::Digits18 general = detail::ToDigits18(v, true);
    ASSERT_EQ(fast.n, general.n) << static_cast<double>(v);
    ASSERT_EQ(fast.exponent, general.exponent) << static_cast<double>(v);
  };
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = random() | (1ULL << 63);
    check(std::ldexp(static_cast<long double>(bits), binary_exponent(random) - 63));
  }
  for (int e = -10; e < 18; ++e) {
    const long double p = std::pow(10.0L, e);
    check(p);
    check(std::nextafter(p, 0.0L));
    check(std::nextafter(p, 1e30L));
  }
  check(123456789012345678.5L);  // exact ties at the 18th digit
  check(123456789012345677.5L);
  check(0.125L);
  check(313.37390308L);
}

}  // namespace
}  // namespace otvod4
