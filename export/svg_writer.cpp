/*
 * Builds SVG documents as strings, either for a whole pattern layout or for one stock sheet of a
 * sheet plan, and writes the elbow's layout atomically. SvgText and SvgSheetText emit the same
 * order: the XML header and title, one outlined path per piece coloured by its index, a "marking"
 * group of drawn marking lines and guides, then LabelGroup's labels. Every coordinate passes
 * through one SvgBuilder, which holds the flip height. Every number goes through Coordinate with
 * three decimals.
 */
#include "export/svg_writer.h"

#include "export/number_format.h"
#include "layout/piece_colours.h"
#include "layout/sheet_job.h"
#include "layout/stroke_font.h"

namespace otvod4 {
namespace {

using exporting::Coordinate;

constexpr int kDecimals = 3;

// Three decimals of a millimetre is 1 µm.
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

// Maps layout millimetres with y up to SVG user units with y down. x is unchanged and y becomes
// height − y. Example: with a height of 1000, y = 250 becomes 750.
class SvgBuilder {
 public:
  explicit SvgBuilder(double sheet_height) : height_(sheet_height) {}

  std::string X(double x) const { return N(x); }
  std::string Y(double y) const { return N(height_ - y); }
  // Gives "M x,y L x,y … Z". An empty point list gives an empty string, or " Z" when closed.
  std::string Path(const std::vector<Point>& points, bool closed) const {
    std::string d;
    for (std::size_t k = 0; k < points.size(); ++k) {
      d += k == 0 ? "M" : " L";
      d += X(points[k].x) + "," + Y(points[k].y);
    }
    return closed ? d + " Z" : d;
  }
  std::string Line(const Point& a, const Point& b) const {
    return "<line x1=\"" + X(a.x) + "\" y1=\"" + Y(a.y) + "\" x2=\"" + X(b.x) + "\" y2=\"" + Y(b.y) +
           "\"/>\n";
  }

 private:
  double height_;
};

// Name labels are bold. A vertical label is placed by translating to its anchor and rotating by
// −90; in SVG's y-down space that makes it read upward. A horizontal label takes x and y directly.
std::string TextElement(const SvgBuilder& b, const TextLabel& label) {
  std::string weight = label.role == LabelRole::kName ? " font-weight=\"bold\"" : "";
  std::string s = "<text font-size=\"" + N(label.height) + "\"" + weight;
  if (label.vertical) {
    s += " transform=\"translate(" + b.X(label.anchor.x) + "," + b.Y(label.anchor.y) + ") rotate(-90)\">";
  } else {
    s += " x=\"" + b.X(label.anchor.x) + "\" y=\"" + b.Y(label.anchor.y) + "\">";
  }
  return s + Escaped(label.text) + "</text>\n";
}

constexpr const char* kEngraveHex = "#c0c000";  // yellow, as the DXF's ENGRAVE layer

// The labels and leaders as the option asks: texts in the group "text",
// single-stroke lines in the group "engrave", or nothing.
std::string LabelGroup(const SvgBuilder& b, const std::vector<const TextLabel*>& labels,
                       const std::vector<Leader>& leaders, DxfLabels kind) {
  // Any kind other than kText or kStrokes adds nothing, so the document then has no label group.
  std::string s;
  if (kind == DxfLabels::kText) {
    // xml:space="preserve" keeps runs of spaces in the labels. Leaders get their own black-stroked
    // subgroup, and only when there are any.
    s += "<g id=\"text\" font-family=\"DejaVu Sans, sans-serif\" fill=\"#000000\" xml:space=\"preserve\">\n";
    for (const TextLabel* label : labels) s += TextElement(b, *label);
    if (!leaders.empty()) {
      s += "<g stroke=\"#000000\" stroke-width=\"0.2\">\n";
      for (const Leader& leader : leaders) s += b.Line(leader.from, leader.to);
      s += "</g>\n";
    }
    s += "</g>\n";
  } else if (kind == DxfLabels::kStrokes) {
    s +=
        std::string("<g id=\"engrave\" stroke=\"") + kEngraveHex + "\" stroke-width=\"0.2\" fill=\"none\">\n";
    // TextStrokes turns each label into polylines in layout coordinates. Path then flips them like
    // the outlines, as open paths.
    for (const TextLabel* label : labels) {
      for (const Stroke& stroke : TextStrokes(label->text, label->anchor, label->height, label->vertical))
        s += "<path d=\"" + b.Path(stroke, false) + "\"/>\n";
    }
    for (const Leader& leader : leaders) s += b.Line(leader.from, leader.to);
    s += "</g>\n";
  }
  return s;
}

}  // namespace

std::string SvgText(const ElbowModel& input, DxfLabels kind) {
  // The title is the typed elbow, from the model's four numbers.
  return SvgText(input.layout, InputsText(input.d, input.rsr, input.s, input.beta), kind);
}

std::string SvgText(const PatternLayout& layout, std::string_view title, DxfLabels kind) {
  // The layout's height is the line about which y is flipped.
  const SvgBuilder b(layout.height);

  std::string s;
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + N(layout.width) +
       "mm\" height=\"" + N(layout.height) + "mm\" viewBox=\"0 0 " + N(layout.width) + " " +
       N(layout.height) + "\">\n";
  s += "<title>" + Escaped(std::string(title)) + "</title>\n";

  for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
    const PatternPiece& piece = layout.pieces[i];
    // The colour follows the piece's position in the layout, and the id is the piece's name as it
    // stands.
    s += "<path id=\"" + piece.name + "\" fill=\"none\" stroke=\"" + HexColour(PieceColour(i)) +
         "\" stroke-width=\"0.3\" d=\"" + b.Path(piece.outline, true) + "\"/>\n";
  }

  s += "<g id=\"marking\" stroke=\"" + HexColour(kMarkingColour) + "\" stroke-width=\"0.2\" fill=\"none\">\n";
  for (const PatternPiece& piece : layout.pieces) {
    // Only the marking lines flagged drawn are written. Guides are written as open paths.
    for (const MarkingLine& m : piece.marks)
      if (m.drawn) s += b.Line(m.from, m.to);
    for (const auto& guide : piece.guides) s += "<path d=\"" + b.Path(guide, false) + "\"/>\n";
  }
  s += "</g>\n";

  // LabelGroup takes pointers, so the labels are gathered without copying them; the sheet version
  // collects them across its pieces the same way.
  std::vector<const TextLabel*> labels;
  for (const TextLabel& label : layout.labels) labels.push_back(&label);
  s += LabelGroup(b, labels, layout.leaders, kind);
  s += "</svg>\n";
  return s;
}

std::string SvgSheetText(const SheetPlan& plan, std::size_t index, DxfLabels kind) {
  // `index` must be one of the plan's sheets, because it is used unchecked. The sheet's length
  // runs along x and its width along y, so the width is the flip height.
  const PlannedSheet& sheet = plan.sheets[index];
  const double length = sheet.size.length, width = sheet.size.width;
  const SvgBuilder b(width);
  std::string s;
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + N(length) + "mm\" height=\"" +
       N(width) + "mm\" viewBox=\"0 0 " + N(length) + " " + N(width) + "\">\n";
  s += "<title>" +
       Escaped("лист " + std::to_string(index + 1) + " из " + std::to_string(plan.sheets.size()) + ", " +
               SheetSizeText(sheet.size) + " мм, толщина " + ThicknessText(sheet.thickness) + ", " +
               UtilisationText(sheet.utilisation)) +
       "</title>\n";
  s += "<path id=\"SHEET\" fill=\"none\" stroke=\"#c0a000\" stroke-width=\"0.5\" d=\"" +
       b.Path({{0, 0}, {length, 0}, {length, width}, {0, width}}, true) + "\"/>\n";
  for (std::size_t i = 0; i < sheet.pieces.size(); ++i) {
    const PlacedPiece& p = sheet.pieces[i];
    const CutPiece& cut = plan.pieces[p.piece];
    // The id joins the piece's layer with its 1-based position on this sheet: the third piece
    // placed, of layer "I", gets "I-3". The class is the bare layer, shared by every piece of that
    // layer, and the colour also follows the position on the sheet.
    s += "<path id=\"" + Escaped(cut.layer) + "-" + std::to_string(i + 1) + "\" class=\"" +
         Escaped(cut.layer) + "\" fill=\"none\" stroke=\"" + HexColour(PieceColour(i)) +
         "\" stroke-width=\"0.3\" d=\"" + b.Path(p.shape.outline, true) + "\"/>\n";
  }
  s += "<g id=\"marking\" stroke=\"" + HexColour(kMarkingColour) + "\" stroke-width=\"0.2\" fill=\"none\">\n";
  for (const PlacedPiece& p : sheet.pieces) {
    for (const MarkingLine& m : p.shape.marks)
      if (m.drawn) s += b.Line(m.from, m.to);
    for (const auto& guide : p.shape.guides) s += "<path d=\"" + b.Path(guide, false) + "\"/>\n";
  }
  s += "</g>\n";
  std::vector<const TextLabel*> labels;
  for (const PlacedPiece& p : sheet.pieces)
    for (const TextLabel& label : p.labels) labels.push_back(&label);
  // A sheet has no leaders, so only its pieces' labels are drawn.
  s += LabelGroup(b, labels, {}, kind);
  s += "</svg>\n";
  return s;
}

std::optional<FileWriteError> WriteSvg(const std::string& path, const ElbowModel& input) {
  // The labels are drawn as text, the default kind.
  return WriteFileAtomically(path, SvgText(input));
}

}  // namespace otvod4
