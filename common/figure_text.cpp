/*
 * Spells figures for display, either through FixedText with a fixed precision and a point or
 * through std::to_chars for the shortest text that reads back; a to_chars failure gives an empty
 * string.
 */
#include "common/figure_text.h"

#include <algorithm>
#include <charconv>

#include "common/fixed_text.h"

namespace otvod4 {

std::string FigureText(double value) { return FixedText(value, 9, 2, '.'); }

std::string WholeFigureText(double value) { return FixedText(value, 9, 0, '.'); }

std::string SquareMetresText(double area) { return FixedText(area / 1000000, 9, 3, '.'); }

std::string KilogramsText(double weight) { return FixedText(weight, 9, 3, '.'); }

std::string ShortFigureText(double value) {
  // FixedText gives two decimals, then trailing zeros and a bare point are stripped: 22.50 becomes
  // 22.5, 45.00 becomes 45.
  std::string text = FixedText(value, 12, 2, '.');
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::string ShortestText(double value, char separator) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text = ec == std::errc() ? std::string(buffer, end) : std::string();
  // Only the point changes, so an exponent form such as 1.5e+20 becomes 1,5e+20 with a comma.
  std::replace(text.begin(), text.end(), '.', separator);
  return text;
}

std::string PlainShortestText(double value) {
  char buffer[400];  // the longest fixed text of a double
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace otvod4
