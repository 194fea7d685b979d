// Numbers as a person types them or a Russian spreadsheet writes them: the
// decimal comma and the digit groups, where reading stopped when refused,
// and the text handed on in the fields' grammar.
#include "common/typed_number.h"

#include <gtest/gtest.h>

#include <string>

#include "common/code_page_1251.h"

namespace otvod4 {
namespace {

using E = NumberTextError;

const std::string kNbsp = "\xC2\xA0";        // U+00A0
const std::string kNarrow = "\xE2\x80\xAF";  // U+202F

TEST(TypedNumber, ReadsDecimalCommasAndGroupedThousands) {
  const struct {
    std::string typed, text;
    double value;
  } cases[] = {
      {"0,5", "0.5", 0.5},
      {"0.5", "0.5", 0.5},
      {",5", ".5", 0.5},
      {" 1 020 ", " 1020 ", 1020},
      {"1" + kNbsp + "020,25", "1020.25", 1020.25},
      {"-1" + kNarrow + "000e3", "-1000e3", -1e6},
      {"12 345 678,5", "12345678.5", 12345678.5},
      {"+999 999", "+999999", 999999},
      {"1 000.5", "1000.5", 1000.5},
      {"1020", "1020", 1020},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const TypedNumber n = ReadTypedNumber(c.typed);
    EXPECT_TRUE(n.ok());
    EXPECT_EQ(n.text, c.text);
    EXPECT_EQ(n.number.value, c.value);
    EXPECT_EQ(n.number.stop, c.typed.size());
  }
}

// A group separator only between groups of exactly three integer digits,
// after one to three; one decimal separator.  `stop` counts in the typed
// text, the group separators left out included.
TEST(TypedNumber, RefusesLooseGroupsAndTwoSeparators) {
  const struct {
    std::string typed;
    NumberTextError error;
    std::size_t stop;
  } cases[] = {
      {"1 02", E::kUnexpectedChar, 2},
      {"10 20", E::kUnexpectedChar, 3},
      {"1234 567", E::kUnexpectedChar, 5},
      {"1 0200", E::kUnexpectedChar, 2},
      {"1 020 30", E::kUnexpectedChar, 6},
      {"1" + kNbsp + "02", E::kUnexpectedChar, 1},
      {"1 000,5 00", E::kUnexpectedChar, 8},
      {"1,5,2", E::kUnexpectedChar, 3},
      {"1,5.2", E::kUnexpectedChar, 1},
      {"1.5,2", E::kUnexpectedChar, 3},
      {"1 020" + kNbsp, E::kUnexpectedChar, 5},
      {" 020", E::kNone, 4},  // a leading blank, not a group
      {"", E::kNoDigits, 0},
      {"-", E::kNoDigits, 1},
      {"1\t020", E::kUnexpectedChar, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const TypedNumber n = ReadTypedNumber(c.typed);
    EXPECT_EQ(n.number.error, c.error);
    EXPECT_EQ(n.number.stop, c.stop);
  }
  EXPECT_TRUE(ReadTypedNumber("1e400").number.beyond_double);
  EXPECT_FALSE(ReadTypedNumber("1e400").ok());
}

// The one table both ways: every byte above ASCII that the code page
// assigns comes back from its character, and the Cyrillic alphabet is where
// a Russian spreadsheet writes it.
TEST(CodePage1251, TableReadsAndWritesTheSameBytes) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char32_t c = CodePage1251Char(static_cast<unsigned char>(byte));
    if (byte == 0x98) {
      EXPECT_EQ(c, U'\uFFFD');
      continue;
    }
    EXPECT_EQ(CodePage1251Byte(c), static_cast<char>(byte)) << byte;
  }
  EXPECT_EQ(CodePage1251Byte(U'\u00D7'), std::nullopt);  // ×
  std::string utf8;
  AppendCodePage1251AsUtf8(
      "\xC4\xE8\xE0\xEC\xE5\xF2\xF0 1\xA0"
      "020 \xB9\xA8\xB8\xAB\xBB",
      utf8);
  EXPECT_EQ(utf8, "Диаметр 1" + kNbsp + "020 №Ёё«»");
  EXPECT_TRUE(IsUtf8(utf8));
  EXPECT_FALSE(IsUtf8("\xC4\xE8\xE0"));
  EXPECT_EQ(WellFormedUtf8("a\xC3(\xF0\x9F\x98"), "a\uFFFD(\uFFFD");
  EXPECT_EQ(WellFormedUtf8("\xC0\xAF"), "\uFFFD\uFFFD");
}

}  // namespace
}  // namespace otvod4
