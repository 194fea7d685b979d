#pragma once
// The figures of the layouts' texts, the PDF template and the layouts
// dialog: one spelling of a length, an area and a weight wherever they are
// shown.  Each is FixedText with nine significant digits and a point,
// whatever the locale; past nine integer digits the scientific form.
//
//   function              value             text
//   FigureText            530.5             530.50      two decimals: mm, heights, percent
//   FigureText            2.675             2.67        the double lies below the tie
//   WholeFigureText       1499.6            1500        whole millimetres
//   SquareMetresText      1234567 (mm²)     1.235       square metres, three decimals
//   KilogramsText         12.3456           12.346      three decimals
//   ShortFigureText       22.50             22.5        two decimals at most, no trailing zeros
//   ShortFigureText       45.004            45          (twelve significant digits)
//   ShortestText          0.1               0.1         the shortest text that reads back
//   ShortestText(…, ',')  22.5              22,5        the same with a decimal comma
//   PlainShortestText     0.0001            0.0001      the shortest that reads back, never with an exponent
#include <string>

namespace otvod4 {

std::string FigureText(double value);
std::string WholeFigureText(double value);
// `area` in square millimetres, written in square metres.
std::string SquareMetresText(double area);
std::string KilogramsText(double weight);
// Two decimals at most, without trailing zeros: "45", "22.5", "514.25".
std::string ShortFigureText(double value);
// The shortest decimal text that reads back as `value` (std::to_chars),
// with `separator` for the point: the names of the layouts' files, the
// converted field texts.
std::string ShortestText(double value, char separator = '.');
// The same without an exponent, for a length a person typed: "0.001",
// "1500.25", "6000".
std::string PlainShortestText(double value);

}  // namespace otvod4
