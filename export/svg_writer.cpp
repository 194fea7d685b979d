#include "export/svg_writer.h"

#include "export/layout_text.h"
#include "export/number_format.h"

namespace otvod4 {
namespace {

using exporting::Coordinate;

constexpr int kDecimals = 3;
constexpr const char* kPieceColours[4] = {"#c00000", "#007000", "#007070", "#0000c0"};

std::string N(double v) { return Coordinate(v, kDecimals); }

// Text of the file format: only the three characters XML reserves in text.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string SvgText(const ExportInput& input) {
  if (!ExportRefusal(input).empty()) return {};
  const PatternLayout layout = BuildPatternLayout(input.params, input.results.dev);
  const double H = layout.height;
  auto y = [H](double v) { return N(H - v); };

  std::string s;
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + N(layout.width) +
       "mm\" height=\"" + N(layout.height) + "mm\" viewBox=\"0 0 " + N(layout.width) + " " +
       N(layout.height) + "\">\n";
  s += "<title>" + Escaped(exporting::InputsText(input)) + "</title>\n";

  for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
    const PatternPiece& piece = layout.pieces[i];
    s += "<path id=\"" + piece.name + "\" fill=\"none\" stroke=\"" + kPieceColours[i] +
         "\" stroke-width=\"0.3\" d=\"";
    for (std::size_t k = 0; k < piece.outline.size(); ++k) {
      s += k == 0 ? "M" : " L";
      s += N(piece.outline[k].x) + "," + y(piece.outline[k].y);
    }
    s += " Z\"/>\n";
  }

  s += "<g id=\"marking\" stroke=\"#808080\" stroke-width=\"0.2\">\n";
  for (const PatternPiece& piece : layout.pieces) {
    for (const MarkingLine& m : piece.marks) {
      s += "<line x1=\"" + N(m.from.x) + "\" y1=\"" + y(m.from.y) + "\" x2=\"" + N(m.to.x) + "\" y2=\"" +
           y(m.to.y) + "\"/>\n";
    }
  }
  s += "</g>\n";

  s += "<g id=\"text\" font-family=\"DejaVu Sans, sans-serif\" fill=\"#000000\">\n";
  for (const PatternPiece& piece : layout.pieces) {
    for (const MarkingLine& m : piece.marks) {
      // Read from below, beside the line: right of it, left of the last one.
      const bool last = m.number == kMarkingLineCount;
      const double tx = last ? m.from.x - 1 : m.from.x + 1 + 2.5;
      const double ty = std::min(m.from.y, m.to.y) + 2;
      s += "<text font-size=\"2.5\" transform=\"translate(" + N(tx) + "," + y(ty) + ") rotate(-90)\">" +
           Escaped(exporting::HeightLabel(piece, m)) + "</text>\n";
    }
    const exporting::LabelPlace place = exporting::PieceLabelPlace(piece);
    s += "<text font-size=\"5\" text-anchor=\"middle\" x=\"" + N(place.x) + "\" y=\"" + y(place.y + 1) +
         "\">" + piece.name + "</text>\n";
    s += "<text font-size=\"2.5\" text-anchor=\"middle\" x=\"" + N(place.x) + "\" y=\"" + y(place.y - 3) +
         "\">" + Escaped(exporting::StepAndWidthText(input.results.dev)) + "</text>\n";
  }
  s += "<text font-size=\"3.5\" x=\"" + N(kLayoutMargin) + "\" y=\"" + y(layout.height - kLayoutMargin + 3) +
       "\">" + Escaped(exporting::InputsText(input)) + "</text>\n";
  s += "</g>\n</svg>\n";
  return s;
}

std::optional<FileWriteError> WriteSvg(const std::string& path, const ExportInput& input) {
  if (auto refused = RefusalAsWriteError(path, input)) return refused;
  return WriteFileAtomically(path, SvgText(input));
}

}  // namespace otvod4
