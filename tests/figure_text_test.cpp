/*
 * Checks the figure formatters against fixed tables: each row pairs a formatter or separator with
 * a value and the exact text expected, covering rounding ties, negative zero, large magnitudes and
 * the shortest round-trip text.
 */
#include "common/figure_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace otvod4 {
namespace {

TEST(FigureText, WritesEachFigureWithAPointAndItsDecimals) {
  // Each row holds a formatter, an input and the exact expected text.
  const struct {
    std::string (*format)(double);
    double value;
    const char* text;
  } rows[] = {
      {FigureText, 530.5, "530.50"},
      {FigureText, 2.675, "2.67"},  // the double lies below the tie
      {FigureText, 0.125, "0.13"},  // an exact tie goes away from zero
      {FigureText, -0.001, "0.00"},
      {FigureText, 1e9, "1E09"},
      {WholeFigureText, 1499.6, "1500"},
      {WholeFigureText, 10000, "10000"},
      {WholeFigureText, 0.4, "0"},
      {SquareMetresText, 1234567, "1.235"},
      {SquareMetresText, 499, "0.000"},
      {SquareMetresText, 500, "0.001"},
      {KilogramsText, 12.3456, "12.346"},
      {KilogramsText, 0, "0.000"},
      {ShortFigureText, 22.5, "22.5"},
      {ShortFigureText, 45.004, "45"},
      {ShortFigureText, 514.25, "514.25"},
      {ShortFigureText, 98.6, "98.6"},
      {ShortFigureText, 100, "100"},
      {ShortFigureText, 1e11, "100000000000"},  // twelve digits before the point
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(row.format(row.value), row.text);
  }
}

TEST(FigureText, ShortestTextReadsBackWithTheGivenSeparator) {
  // Each row holds a value, the decimal separator and the expected shortest round-trip text.
  const struct {
    double value;
    char separator;
    const char* text;
  } rows[] = {
      {0.1, '.', "0.1"},    {22.5, ',', "22,5"},
      {45, '.', "45"},      {-7.25, ',', "-7,25"},
      {1e21, '.', "1e+21"}, {std::numeric_limits<double>::max(), '.', "1.7976931348623157e+308"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ShortestText(row.value, row.separator), row.text);
  }
}

}  // namespace
}  // namespace otvod4
