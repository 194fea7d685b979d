/*
 * Collects an R12 DXF text in one string: Group writes each code and value pair, Real and Point
 * format numbers through Group, and the free functions write whole sections and entities with
 * those three. A caller writes DxfHeader, then DxfTables, then its own ENTITIES section and EOF,
 * and then calls Take; nothing here checks that order.
 */
#include "export/dxf_builder.h"

#include "export/code_page.h"
#include "export/dxf_writer.h"
#include "export/number_format.h"
#include "layout/pattern_labels.h"

namespace otvod4::exporting {

void DxfBuilder::Group(int code, const std::string& value) {
  const std::string digits = std::to_string(code);
  // Right-aligns the code in three columns: 8 gets two blanks, 70 one, 999 none; a code of four
  // digits or more gets no blank and is not cut.
  out_.append(digits.size() < 3 ? 3 - digits.size() : 0, ' ');
  out_ += digits;
  out_ += "\r\n";
  out_ += value;
  out_ += "\r\n";
}

void DxfBuilder::Real(int code, double value) { Group(code, Coordinate(value, kDxfDecimals)); }

void DxfBuilder::Point(int code, double x, double y) {
  Real(code, x);
  // Y goes under code+10 and Z under code+20, so a point at 10 writes 10/20/30 and one at 11
  // writes 11/21/31; Z is always written as 0.
  Real(code + 10, y);
  Real(code + 20, 0);
}

namespace {

void Variable(DxfBuilder& b, const char* name) { b.Group(9, name); }

}  // namespace

void DxfHeader(DxfBuilder& b, const Box& extent, double width, double height) {
  b.Group(0, "SECTION");
  b.Group(2, "HEADER");
  Variable(b, "$ACADVER");
  b.Group(1, "AC1009");
  Variable(b, "$DWGCODEPAGE");
  b.Group(3, "ANSI_1251");
  Variable(b, "$INSBASE");
  b.Point(10, 0, 0);
  Variable(b, "$EXTMIN");
  b.Point(10, extent.x0, extent.y0);
  Variable(b, "$EXTMAX");
  b.Point(10, extent.x1, extent.y1);
  Variable(b, "$LIMMIN");
  b.Real(10, 0);
  b.Real(20, 0);
  Variable(b, "$LIMMAX");
  b.Real(10, width);
  b.Real(20, height);
  Variable(b, "$LUNITS");  // decimal
  b.Group(70, 2);
  Variable(b, "$LUPREC");
  b.Group(70, kDxfDecimals);
  Variable(b, "$INSUNITS");  // millimetres
  b.Group(70, 4);
  Variable(b, "$MEASUREMENT");  // metric
  b.Group(70, 1);
  b.Group(0, "ENDSEC");
}

void DxfTables(DxfBuilder& b, const std::vector<DxfLayerRow>& layers) {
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
  // The table's count is the number of LAYER rows the loop below writes.
  b.Group(70, static_cast<int>(layers.size()));
  for (const DxfLayerRow& layer : layers) {
    b.Group(0, "LAYER");
    b.Group(2, layer.name);
    b.Group(70, 0);
    b.Group(62, layer.colour);
    b.Group(6, "CONTINUOUS");
  }
  b.Group(0, "ENDTAB");

  b.Group(0, "TABLE");
  b.Group(2, "STYLE");
  b.Group(70, 1);
  b.Group(0, "STYLE");
  b.Group(2, kDxfTextStyle);
  b.Group(70, 0);
  b.Real(40, 0);
  b.Real(41, 1);
  b.Real(50, 0);
  b.Group(71, 0);
  b.Real(42, kHeightTextHeight);
  b.Group(3, kDxfTextFontFile);
  b.Group(4, "");
  b.Group(0, "ENDTAB");

  b.Group(0, "ENDSEC");
}

void DxfPolyline(DxfBuilder& b, const std::string& layer, const std::vector<otvod4::Point>& points,
                 bool closed) {
  b.Group(0, "POLYLINE");
  b.Group(8, layer);
  b.Group(66, 1);
  // The POLYLINE header carries its own point, written here as the origin; the real vertices
  // follow as VERTEX entities up to SEQEND.
  b.Point(10, 0, 0);
  // Flag 1 closes the polyline back to its first vertex, and 0 leaves it open.
  b.Group(70, closed ? 1 : 0);
  for (const otvod4::Point& p : points) {
    b.Group(0, "VERTEX");
    b.Group(8, layer);
    b.Point(10, p.x, p.y);
  }
  b.Group(0, "SEQEND");
  b.Group(8, layer);
}

void DxfLine(DxfBuilder& b, const std::string& layer, const otvod4::Point& from, const otvod4::Point& to) {
  b.Group(0, "LINE");
  b.Group(8, layer);
  b.Point(10, from.x, from.y);
  b.Point(11, to.x, to.y);
}

void DxfText(DxfBuilder& b, const std::string& layer, const otvod4::Point& anchor, double height,
             const std::string& text) {
  b.Group(0, "TEXT");
  b.Group(8, layer);
  b.Point(10, anchor.x, anchor.y);
  b.Real(40, height);
  // The text is converted to code page 1251 to match the header's $DWGCODEPAGE, and a character
  // the code page lacks becomes '?'.
  b.Group(1, ToCodePage1251(text));
  b.Group(7, kDxfTextStyle);
}

}  // namespace otvod4::exporting
