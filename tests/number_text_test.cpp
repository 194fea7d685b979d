#include "common/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace otvod4 {
namespace {

using E = NumberTextError;

struct ValidCase {
  const char* text;
  double value;
};

// Every form a fitter can type or paste that must read as a number.  A
// number is read to its end.
TEST(NumberText, AcceptsTheFieldGrammar) {
  const ValidCase cases[] = {
      {"12", 12}, {" 12 ", 12},         {"+12", 12},  {"1.2E1", 12},   {"1.2e+1", 12}, {"120e-1", 12},
      {"5.", 5},  {".5", 0.5},          {".", 0},     {"+.", 0},       {"5e", 5},      {"5e+", 5},
      {"-5", -5}, {"  -0.25  ", -0.25}, {"0.1", 0.1}, {"000200", 200},
  };
  for (const auto& c : cases) {
    const NumberText n = ParseNumberText(c.text, '.');
    EXPECT_EQ(n.error, E::kNone) << c.text;
    EXPECT_EQ(n.stop, std::strlen(c.text)) << c.text;
    EXPECT_FALSE(n.beyond_double) << c.text;
    EXPECT_EQ(n.value, c.value) << c.text;
  }
}

struct InvalidCase {
  const char* text;
  NumberTextError error;
  std::size_t stop;  // the offset of the character that ends the reading
};

TEST(NumberText, RefusesEverythingElse) {
  const InvalidCase cases[] = {
      {"", E::kNoDigits, 0},
      {"   ", E::kNoDigits, 3},
      {"-", E::kNoDigits, 1},
      {"+ 1", E::kNoDigits, 1},
      {"  -e5", E::kNoDigits, 3},
      {"e5", E::kNoDigits, 0},
      {"\t12", E::kNoDigits, 0},  // a tab is no blank
      {"12\t", E::kUnexpectedChar, 2},
      {"1.2.3", E::kUnexpectedChar, 3},
      {"1,5", E::kUnexpectedChar, 1},
      {"12 3", E::kUnexpectedChar, 3},
      {"12a", E::kUnexpectedChar, 2},
      {"0x10", E::kUnexpectedChar, 1},
      {"5e+-1", E::kUnexpectedChar, 3},
      {"1e5000", E::kExponentOverrun, 5},  // reading stops at 500, a 0 is left
      {"1e49999", E::kExponentOverrun, 6},
      {"1e-5000", E::kExponentOverrun, 6},
      {"1e4999", E::kExtendedOverflow, 6},  // 4999 is read whole: beyond the extended range
      {"1.19e4932", E::kExtendedOverflow, 9},
      {"-2e4932 ", E::kExtendedOverflow, 8},  // the whole text was read
  };
  for (const auto& c : cases) {
    const NumberText n = ParseNumberText(c.text, '.');
    EXPECT_EQ(n.error, c.error) << '"' << c.text << '"';
    EXPECT_EQ(n.stop, c.stop) << '"' << c.text << '"';
    EXPECT_EQ(n.value, 0.0) << '"' << c.text << '"';
  }
}

TEST(NumberText, ExponentIsReadUntilItReaches500) {
  // 0499 stays below 500 all the way; 500 is reached on its last digit.
  EXPECT_EQ(ParseNumberText("1e0499", '.').error, E::kNone);
  EXPECT_TRUE(ParseNumberText("1e0499", '.').beyond_double);
  EXPECT_EQ(ParseNumberText("1e500", '.').error, E::kNone);
  EXPECT_EQ(ParseNumberText("1e-500", '.').value, 0.0);
}

TEST(NumberText, ValuesBeyondTheDoubleRangeAreValidButOverflow) {
  const std::string digits309 = "1" + std::string(308, '0');  // 1e308
  EXPECT_FALSE(ParseNumberText(digits309, '.').beyond_double);
  EXPECT_EQ(ParseNumberText(digits309, '.').value, 1e308);
  const std::string digits310 = "2" + std::string(308, '0');  // 2e308
  EXPECT_EQ(ParseNumberText(digits310, '.').error, E::kNone);
  EXPECT_TRUE(ParseNumberText(digits310, '.').beyond_double);
  EXPECT_TRUE(ParseNumberText("-1.1e4932", '.').beyond_double);
  EXPECT_EQ(ParseNumberText("1.1e4932", '.').error, E::kNone);
}

TEST(NumberText, TinyMagnitudesBecomeZeroOrSubnormal) {
  EXPECT_EQ(ParseNumberText("1e-400", '.').value, 0.0);
  EXPECT_TRUE(std::signbit(ParseNumberText("-1e-400", '.').value));
  EXPECT_EQ(ParseNumberText("4.9406564584124654e-324", '.').value, std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(ParseNumberText("0." + std::string(5000, '0') + "1", '.').value, 0.0);
}

TEST(NumberText, RoundsToTheNearestDouble) {
  // 2^53 + 1 lies halfway between two doubles: ties go to even ...
  EXPECT_EQ(ParseNumberText("9007199254740993", '.').value, 9007199254740992.0);
  // ... unless any later digit, however far out, lifts it above the tie.
  const std::string above = "9007199254740993." + std::string(2000, '0') + "1";
  EXPECT_EQ(ParseNumberText(above, '.').value, 9007199254740994.0);
  EXPECT_EQ(ParseNumberText("2.2250738585072014e-308", '.').value, std::numeric_limits<double>::min());
  EXPECT_EQ(ParseNumberText("1.7976931348623157e308", '.').value, std::numeric_limits<double>::max());
}

TEST(NumberText, SeparatorIsAParameter) {
  EXPECT_EQ(ParseNumberText("1,5", ',').value, 1.5);
  EXPECT_EQ(ParseNumberText("1.5", ',').error, E::kUnexpectedChar);
}

TEST(NumberText, MessageQuotesTheWholeText) {
  EXPECT_EQ(NotValidFloatMessage(""), "'' is not a valid floating point value");
  EXPECT_EQ(NotValidFloatMessage(" 1.2.3 "), "' 1.2.3 ' is not a valid floating point value");
}

}  // namespace
}  // namespace otvod4
