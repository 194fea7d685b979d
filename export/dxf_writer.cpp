#include "export/dxf_writer.h"

#include <algorithm>

#include "common/fixed_text.h"
#include "export/layout_text.h"
#include "export/number_format.h"

namespace otvod4 {
namespace {

using exporting::Coordinate;

constexpr int kDecimals = 4;
// DXF colour indices: red, green, cyan, blue for the outlines.
constexpr int kPieceColours[4] = {1, 3, 4, 5};
constexpr int kMarkingColour = 8;
constexpr int kTextColour = 7;
constexpr double kNameHeight = 5;
constexpr double kSmallHeight = 2.5;
constexpr double kInputsHeight = 3.5;

class DxfBuilder {
 public:
  // One group: the code right-aligned in three columns, as CAD programs write it.
  void Group(int code, const std::string& value) {
    const std::string digits = std::to_string(code);
    out_.append(digits.size() < 3 ? 3 - digits.size() : 0, ' ');
    out_ += digits;
    out_ += "\r\n";
    out_ += value;
    out_ += "\r\n";
  }
  void Group(int code, int value) { Group(code, std::to_string(value)); }
  void Real(int code, double value) { Group(code, Coordinate(value, kDecimals)); }
  void Point(int code, double x, double y) {
    Real(code, x);
    Real(code + 10, y);
    Real(code + 20, 0);
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

void Layer(DxfBuilder& b, const std::string& name, int colour) {
  b.Group(0, "LAYER");
  b.Group(2, name);
  b.Group(70, 0);
  b.Group(62, colour);
  b.Group(6, "CONTINUOUS");
}

// Text whose alignment point is its middle (horizontal centre, vertical middle).
void CentredText(DxfBuilder& b, double x, double y, double height, const std::string& text) {
  b.Group(0, "TEXT");
  b.Group(8, kDxfTextLayer);
  b.Point(10, x, y);
  b.Real(40, height);
  b.Group(1, text);
  b.Group(72, 1);
  b.Point(11, x, y);
  b.Group(73, 2);
}

void LeftText(DxfBuilder& b, double x, double y, double height, double rotation, const std::string& text) {
  b.Group(0, "TEXT");
  b.Group(8, kDxfTextLayer);
  b.Point(10, x, y);
  b.Real(40, height);
  b.Group(1, text);
  if (rotation != 0) b.Real(50, rotation);
}

void Header(DxfBuilder& b, const PatternLayout& layout) {
  b.Group(0, "SECTION");
  b.Group(2, "HEADER");
  b.Group(9, "$ACADVER");
  b.Group(1, "AC1009");
  b.Group(9, "$INSBASE");
  b.Point(10, 0, 0);
  b.Group(9, "$EXTMIN");
  b.Point(10, 0, 0);
  b.Group(9, "$EXTMAX");
  b.Point(10, layout.width, layout.height);
  b.Group(9, "$LIMMIN");
  b.Real(10, 0);
  b.Real(20, 0);
  b.Group(9, "$LIMMAX");
  b.Real(10, layout.width);
  b.Real(20, layout.height);
  b.Group(9, "$LUNITS");  // decimal
  b.Group(70, 2);
  b.Group(9, "$LUPREC");
  b.Group(70, kDecimals);
  b.Group(0, "ENDSEC");
}

void Tables(DxfBuilder& b, const PatternLayout& layout) {
  b.Group(0, "SECTION");
  b.Group(2, "TABLES");

  b.Group(0, "TABLE");
  b.Group(2, "LTYPE");
  b.Group(70, 1);
  b.Group(0, "LTYPE");
  b.Group(2, "CONTINUOUS");
  b.Group(70, 0);
  b.Group(3, "Solid line");
  b.Group(72, 65);
  b.Group(73, 0);
  b.Real(40, 0);
  b.Group(0, "ENDTAB");

  b.Group(0, "TABLE");
  b.Group(2, "LAYER");
  b.Group(70, 7);
  Layer(b, "0", 7);
  for (std::size_t i = 0; i < layout.pieces.size(); ++i) Layer(b, layout.pieces[i].name, kPieceColours[i]);
  Layer(b, kDxfMarkingLayer, kMarkingColour);
  Layer(b, kDxfTextLayer, kTextColour);
  b.Group(0, "ENDTAB");

  b.Group(0, "TABLE");
  b.Group(2, "STYLE");
  b.Group(70, 1);
  b.Group(0, "STYLE");
  b.Group(2, "STANDARD");
  b.Group(70, 0);
  b.Real(40, 0);
  b.Real(41, 1);
  b.Real(50, 0);
  b.Group(71, 0);
  b.Real(42, kSmallHeight);
  b.Group(3, "txt");
  b.Group(4, "");
  b.Group(0, "ENDTAB");

  b.Group(0, "ENDSEC");
}

void Outline(DxfBuilder& b, const PatternPiece& piece) {
  b.Group(0, "POLYLINE");
  b.Group(8, piece.name);
  b.Group(66, 1);
  b.Point(10, 0, 0);
  b.Group(70, 1);  // closed
  for (const Point& p : piece.outline) {
    b.Group(0, "VERTEX");
    b.Group(8, piece.name);
    b.Point(10, p.x, p.y);
  }
  b.Group(0, "SEQEND");
  b.Group(8, piece.name);
}

void Marks(DxfBuilder& b, const PatternPiece& piece) {
  for (const MarkingLine& m : piece.marks) {
    b.Group(0, "LINE");
    b.Group(8, kDxfMarkingLayer);
    b.Point(10, m.from.x, m.from.y);
    b.Point(11, m.to.x, m.to.y);
  }
}

void Texts(DxfBuilder& b, const PatternPiece& piece, const ExportInput& input) {
  for (const MarkingLine& m : piece.marks) {
    // Read from below, beside the line: right of it, left of the last one.
    const bool last = m.number == kMarkingLineCount;
    const double x = last ? m.from.x - 1 : m.from.x + 1 + kSmallHeight;
    LeftText(b, x, std::min(m.from.y, m.to.y) + 2, kSmallHeight, 90, exporting::HeightLabel(piece, m));
  }
  const exporting::LabelPlace place = exporting::PieceLabelPlace(piece);
  CentredText(b, place.x, place.y + kNameHeight * 0.6, kNameHeight, piece.name);
  CentredText(b, place.x, place.y - kSmallHeight, kSmallHeight,
              exporting::StepAndWidthText(input.results.dev));
}

}  // namespace

std::string DxfText(const ExportInput& input) {
  if (!ExportRefusal(input).empty()) return {};
  const PatternLayout layout = BuildPatternLayout(input.params, input.results.dev);
  DxfBuilder b;
  Header(b, layout);
  Tables(b, layout);
  b.Group(0, "SECTION");
  b.Group(2, "ENTITIES");
  for (const PatternPiece& piece : layout.pieces) Outline(b, piece);
  for (const PatternPiece& piece : layout.pieces) Marks(b, piece);
  for (const PatternPiece& piece : layout.pieces) Texts(b, piece, input);
  LeftText(b, kLayoutMargin, layout.height - kLayoutMargin + 3, kInputsHeight, 0,
           exporting::InputsText(input));
  b.Group(0, "ENDSEC");
  b.Group(0, "EOF");
  return b.Take();
}

std::optional<FileWriteError> WriteDxf(const std::string& path, const ExportInput& input) {
  if (auto refused = RefusalAsWriteError(path, input)) return refused;
  return WriteFileAtomically(path, DxfText(input));
}

}  // namespace otvod4
