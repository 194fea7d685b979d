/*
 * Turns an elbow's layout, or one sheet of a sheet plan, into DXF text through the builder. Both
 * writers build a header, then a layer table from the pieces' names, then one ENTITIES section:
 * outlines, common cuts, marking and last the labels in the form DxfLabels picks. The layer names
 * and the outlines are matched by index, so the two loops must keep the same order.
 */
#include "export/dxf_writer.h"

#include <algorithm>

#include "common/word_table.h"
#include "export/code_page.h"
#include "export/dxf_builder.h"
#include "export/number_format.h"
#include "layout/sheet_job.h"
#include "layout/stroke_font.h"

namespace otvod4 {
namespace {

// DXF colour indices for the outlines, repeated when there are more pieces.
constexpr int kPieceColours[] = {1, 3, 4, 5, 6, 30, 150, 210, 40, 90, 170, 230};
constexpr int kMarkingColour = 8;
constexpr int kTextColour = 7;
constexpr int kSheetColour = 2;
constexpr int kEngraveColour = 2;
constexpr int kCommonColour = 11;

using exporting::DxfBuilder;
using DxfLayer = exporting::DxfLayerRow;

// Layer 0, the sheet's outline if there is one, the pieces' layers in their
// colours, the common cuts if there are any, the marking and the labels'
// layer.
std::vector<DxfLayer> FileLayers(bool sheet, const std::vector<std::string>& pieces, DxfLabels labels,
                                 bool common = false) {
  // The colour table's length, so the modulo below cycles through it: with 12 colours the 13th
  // piece (index 12) gets colour 1 again.
  constexpr std::size_t kColours = sizeof kPieceColours / sizeof kPieceColours[0];
  std::vector<DxfLayer> layers{{"0", 7}};
  if (sheet) layers.push_back({kDxfSheetLayer, kSheetColour});
  for (std::size_t i = 0; i < pieces.size(); ++i) layers.push_back({pieces[i], kPieceColours[i % kColours]});
  if (common) layers.push_back({kDxfCommonLayer, kCommonColour});
  layers.push_back({kDxfMarkingLayer, kMarkingColour});
  // kNone adds neither TEXT nor ENGRAVE, so a file without labels declares no label layer.
  if (labels == DxfLabels::kText) layers.push_back({kDxfTextLayer, kTextColour});
  if (labels == DxfLabels::kStrokes) layers.push_back({kDxfEngraveLayer, kEngraveColour});
  return layers;
}

void Polyline(DxfBuilder& b, const std::string& layer, const std::vector<Point>& points, bool closed) {
  exporting::DxfPolyline(b, layer, points, closed);
}

void Line(DxfBuilder& b, const char* layer, const Point& from, const Point& to) {
  exporting::DxfLine(b, layer, from, to);
}

void Marking(DxfBuilder& b, const PatternPiece& piece) {
  for (const MarkingLine& m : piece.marks)
    if (m.drawn) Line(b, kDxfMarkingLayer, m.from, m.to);
  for (const auto& guide : piece.guides) {
    // A two-point guide becomes a LINE, and a guide of any other size becomes an open polyline.
    if (guide.size() == 2) {
      Line(b, kDxfMarkingLayer, guide[0], guide[1]);
    } else {
      Polyline(b, kDxfMarkingLayer, guide, false);
    }
  }
}

void Text(DxfBuilder& b, const TextLabel& label) {
  b.Group(0, "TEXT");
  b.Group(8, kDxfTextLayer);
  b.Point(10, label.anchor.x, label.anchor.y);
  b.Real(40, label.height);
  b.Group(1, exporting::ToCodePage1251(label.text));
  b.Group(7, kDxfTextStyle);
  // A vertical label gets rotation 90 in group 50; a horizontal one leaves the group out, which a
  // reader takes as 0.
  if (label.vertical) b.Real(50, 90);
}

void Engraved(DxfBuilder& b, const TextLabel& label) {
  // TextStrokes turns the label into single strokes at its anchor, height and direction; a
  // two-point stroke becomes a LINE on ENGRAVE, and any other an open polyline.
  for (const Stroke& stroke : TextStrokes(label.text, label.anchor, label.height, label.vertical)) {
    if (stroke.size() == 2) {
      Line(b, kDxfEngraveLayer, stroke[0], stroke[1]);
    } else {
      Polyline(b, kDxfEngraveLayer, stroke, false);
    }
  }
}

// The sheet file's first line, a comment every reader skips: a file goes
// to the cutting table alone, so it says which sheet it is and of what
// metal, "лист 2 из 3: 1500 x 6000 мм, толщина 3 мм" (the code page has no
// "×").
std::string SheetComment(const SheetPlan& plan, std::size_t index) {
  const PlannedSheet& sheet = plan.sheets[index];
  std::string size = SheetSizeText(sheet.size);
  // Only the first "×" is replaced by "x", before the conversion, because code page 1251 lacks it
  // and the converter would turn it into '?'.
  if (const auto at = size.find("×"); at != std::string::npos)
    size.replace(at, std::string_view("×").size(), "x");
  return exporting::ToCodePage1251("лист " + std::to_string(index + 1) + " из " +
                                   std::to_string(plan.sheets.size()) + ": " + size + " мм, толщина " +
                                   ThicknessText(sheet.thickness));
}

}  // namespace

std::string DxfSheetText(const SheetPlan& plan, std::size_t index, DxfLabels labels) {
  const PlannedSheet& sheet = plan.sheets[index];
  const double length = sheet.size.length, width = sheet.size.width;
  DxfBuilder b;
  b.Group(999, SheetComment(plan, index));
  // The extent and the limits are both the whole sheet rectangle, with the origin at its
  // lower-left corner.
  exporting::DxfHeader(b, Box{0, 0, length, width}, length, width);

  std::vector<std::string> layers;
  // A layer in the file's code page, as a layout's piece names are ("конус а").
  std::vector<std::string> piece_layers;
  // piece_layers holds one entry per placed piece, in order, so the outline loop below can index
  // it by the piece's position.
  for (const PlacedPiece& p : sheet.pieces)
    piece_layers.push_back(exporting::ToCodePage1251(plan.pieces[p.piece].layer));
  for (const std::string& layer : piece_layers) {
    // Several placed pieces can share a layer; the table lists each distinct name once, in order
    // of first appearance.
    if (std::find(layers.begin(), layers.end(), layer) == layers.end()) layers.push_back(layer);
  }
  // The COMMON layer is declared only when the sheet has common lines.
  exporting::DxfTables(b, FileLayers(true, layers, labels, !sheet.common_lines.empty()));
  b.Group(0, "SECTION");
  b.Group(2, "ENTITIES");
  // The sheet outline is a closed rectangle: for length 6000 and width 1500 it runs (0,0),
  // (6000,0), (6000,1500), (0,1500).
  Polyline(b, kDxfSheetLayer, {{0, 0}, {length, 0}, {length, width}, {0, width}}, true);
  for (std::size_t i = 0; i < sheet.pieces.size(); ++i)
    Polyline(b, piece_layers[i], sheet.pieces[i].shape.outline, true);
  for (const CommonLine& line : sheet.common_lines) Polyline(b, kDxfCommonLayer, line.points, false);
  for (const PlacedPiece& p : sheet.pieces) Marking(b, p.shape);
  for (const PlacedPiece& p : sheet.pieces) {
    for (const TextLabel& label : p.labels) {
      if (labels == DxfLabels::kText) Text(b, label);
      if (labels == DxfLabels::kStrokes) Engraved(b, label);
    }
  }
  b.Group(0, "ENDSEC");
  b.Group(0, "EOF");
  return b.Take();
}

std::optional<DxfLabels> DxfLabelsFromName(std::string_view name) {
  return ValueOfName(kDxfLabelsRows, name);
}

std::string DxfText(const ElbowModel& input, DxfLabels labels) {
  const PatternLayout& layout = input.layout;
  DxfBuilder b;
  exporting::DxfHeader(b, layout.extent, layout.width, layout.height);
  std::vector<std::string> pieces;
  // A piece's layer is its name, in the file's code page as its texts are
  // (a reducer's «конус»).
  for (const PatternPiece& piece : layout.pieces) pieces.push_back(exporting::ToCodePage1251(piece.name));
  exporting::DxfTables(b, FileLayers(false, pieces, labels, !layout.common_lines.empty()));
  b.Group(0, "SECTION");
  b.Group(2, "ENTITIES");
  // pieces[i] is the converted name of layout.pieces[i], so each outline lands on its own piece's
  // layer.
  for (std::size_t i = 0; i < layout.pieces.size(); ++i)
    Polyline(b, pieces[i], layout.pieces[i].outline, true);
  for (const CommonLine& line : layout.common_lines) Polyline(b, kDxfCommonLayer, line.points, false);
  for (const PatternPiece& piece : layout.pieces) Marking(b, piece);
  // Leaders follow the labels: LINEs on TEXT with kText, LINEs on ENGRAVE with kStrokes, and none
  // at all with kNone.
  if (labels == DxfLabels::kText) {
    for (const TextLabel& label : layout.labels) Text(b, label);
    for (const Leader& leader : layout.leaders) Line(b, kDxfTextLayer, leader.from, leader.to);
  } else if (labels == DxfLabels::kStrokes) {
    for (const TextLabel& label : layout.labels) Engraved(b, label);
    for (const Leader& leader : layout.leaders) Line(b, kDxfEngraveLayer, leader.from, leader.to);
  }
  b.Group(0, "ENDSEC");
  b.Group(0, "EOF");
  return b.Take();
}

std::optional<FileWriteError> WriteDxf(const std::string& path, const ElbowModel& input, DxfLabels labels) {
  // DxfText has no failure path, so any error returned here comes from the atomic write.
  return WriteFileAtomically(path, DxfText(input, labels));
}

}  // namespace otvod4
