#pragma once
// The R12 dialect every DXF of this program is written in (see
// dxf_writer.h): groups with the code right-aligned in three columns, CR LF
// after every line, coordinates in millimetres with four decimals and a
// point, a header that says millimetres and code page 1251, one line type
// and the one text style kDxfTextStyle.  For the drawings that are not a
// sheet's layout: the unrolled pipe of pipe_dxf.h.
#include <string>
#include <vector>

#include "layout/plane_geometry.h"

namespace otvod4::exporting {

inline constexpr int kDxfDecimals = 4;

class DxfBuilder {
 public:
  void Group(int code, const std::string& value);
  void Group(int code, int value) { Group(code, std::to_string(value)); }
  void Real(int code, double value);
  void Point(int code, double x, double y);
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

struct DxfLayerRow {
  std::string name;
  int colour = 7;
};

// The HEADER section of a drawing whose entities lie within `extent`, its
// limits from (0, 0) to (width, height).
void DxfHeader(DxfBuilder& b, const Box& extent, double width, double height);
// The TABLES section: the line type, `layers` in their order, the style.
void DxfTables(DxfBuilder& b, const std::vector<DxfLayerRow>& layers);
// An open or closed POLYLINE of VERTEX points.
void DxfPolyline(DxfBuilder& b, const std::string& layer, const std::vector<otvod4::Point>& points,
                 bool closed);
void DxfLine(DxfBuilder& b, const std::string& layer, const otvod4::Point& from, const otvod4::Point& to);
// A TEXT left-aligned at `anchor`, UTF-8 `text` written in code page 1251.
void DxfText(DxfBuilder& b, const std::string& layer, const otvod4::Point& anchor, double height,
             const std::string& text);

}  // namespace otvod4::exporting
