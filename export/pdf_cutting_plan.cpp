#include "export/pdf_cutting_plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/figure_text.h"
#include "common/fixed_text.h"
#include "export/pdf_drawing.h"
#include "layout/sheet_job.h"
#include "layout/sheet_plates.h"

namespace otvod4 {
namespace {

using namespace pdf;

constexpr double kMinTableFont = 1.6;  // mm, the smallest face a table is set in
constexpr double kTableFont = 2.6;     // mm
constexpr double kColumnPad = 2.5;     // mm between a table's columns
constexpr double kTableGap = 6;        // mm between columns of the table
constexpr double kMinNameSize = 1.2;   // mm, a smaller name is not read
constexpr double kMaxNameSize = 3;     // mm

std::string Position(double value) { return FixedText(value, 9, 1, '.'); }

std::string AngleText(double degrees) {
  const double whole = std::round(degrees);
  return (std::fabs(degrees - whole) < 1e-9 ? WholeFigureText(whole) : ShortFigureText(degrees)) + "°";
}

std::string Join(const std::vector<std::string>& items, const std::string& joint) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) text += (i > 0 ? joint : "") + items[i];
  return text;
}

// "a", "a и b", "a, b и c"
std::string Enumeration(const std::vector<std::string>& items, const std::string& last_joint) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? last_joint : ", ";
    text += items[i];
  }
  return text;
}

std::string SheetLine(const SheetPlan& plan, std::size_t index) {
  const PlannedSheet& s = plan.sheets[index];
  return "Лист " + std::to_string(index + 1) + " из " + std::to_string(plan.sheets.size()) + ": " +
         SheetSizeText(s.size) + " мм, толщина " + ThicknessText(s.thickness) + ", деталей " +
         std::to_string(s.pieces.size()) + ", использовано " + UtilisationText(s.utilisation) +
         ", свободно в конце " + WholeFigureText(s.remnant) + " мм.";
}

std::string PlanLine(const SheetPlan& plan) {
  const SheetOptions& o = plan.options;
  return "Весь раскрой: листов " + std::to_string(plan.sheets.size()) + ", деталей " +
         std::to_string(plan.pieces.size()) + ", использовано " + UtilisationText(plan.utilisation) +
         ", остаток последнего листа " + WholeFigureText(plan.remnant) + " мм, длина реза " +
         WholeFigureText(plan.cut_length) + " мм; зазор " + WholeFigureText(o.gap) + " мм, отступ от края " +
         WholeFigureText(o.margin) + " мм; " + (plan.nested ? "раскрой по контуру." : "раскрой полосой.");
}

// One row of the table, as its cells.
using Row = std::array<std::string, 7>;

Row HeadRow() { return {"№", "отвод", "экз.", "деталь", "x, мм", "y, мм", "поворот"}; }

Row PieceRow(const SheetPlan& plan, const PlacedPiece& p, std::size_t number) {
  const CutPiece& cut = plan.pieces[p.piece];
  return {std::to_string(number),
          plan.elbows[cut.elbow].stem,
          std::to_string(cut.copy),
          cut.name,
          Position(p.x),
          Position(p.y),
          std::to_string(p.rotation) + "°"};
}

// The number columns stand flush right, the texts flush left.
constexpr std::array<bool, 7> kRight = {true, false, true, false, true, true, true};

// Sheet millimetres (y up) on the page: the sheet at `scale` with its top
// left corner at `x`, `y`.
struct SheetView {
  double x = 0, y = 0, scale = 1, height = 0;  // height: the sheet's on the page
  Point At(const Point& p) const { return {x + p.x * scale, y + height - p.y * scale}; }
};

void PieceOutlines(cairo_t* cr, const PlannedSheet& sheet, const SheetView& view) {
  cairo_set_line_width(cr, 0.15);
  for (const PlacedPiece& p : sheet.pieces) {
    const auto& outline = p.shape.outline;
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const Point q = view.At(outline[i]);
      if (i == 0) {
        cairo_move_to(cr, q.x, q.y);
      } else {
        cairo_line_to(cr, q.x, q.y);
      }
    }
    cairo_close_path(cr);
  }
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_stroke(cr);
}

// A piece's name where its own name label stands (or in the middle of its
// box), as large as the room round that point inside the box allows,
// upright or turned along the longer side; its number in the table when
// the name would not be read; nothing when neither would.
void PieceName(cairo_t* cr, const PlacedPiece& p, const std::string& name, std::size_t number,
               const SheetView& view) {
  const PatternPiece& s = p.shape;
  Point centre{(s.left + s.right) / 2, (s.bottom + s.top) / 2};
  for (const TextLabel& label : p.labels) {
    if (label.role != LabelRole::kName) continue;
    centre = {(label.box.x0 + label.box.x1) / 2, (label.box.y0 + label.box.y1) / 2};
    break;
  }
  const double room_w = 2 * std::min(centre.x - s.left, s.right - centre.x) * view.scale;
  const double room_h = 2 * std::min(centre.y - s.bottom, s.top - centre.y) * view.scale;
  const bool upright = room_w >= room_h;
  const double along = upright ? room_w : room_h, across = upright ? room_h : room_w;
  const Point c = view.At(centre);
  for (const std::string& text : {name, std::to_string(number)}) {
    SetFont(cr, 1, true);
    const double size = std::min({kMaxNameSize, 0.9 * along / TextWidth(cr, text), 0.7 * across});
    if (size < kMinNameSize) continue;
    SetFont(cr, size, true);
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    if (!upright) cairo_rotate(cr, -std::numbers::pi / 2);
    TextAt(cr, -TextWidth(cr, text) / 2, size * 0.36, text);
    cairo_restore(cr);
    return;
  }
}

// The sheet: its ground and edge, the pieces' outlines and names, its
// sizes along its edges and its origin.
void DrawSheet(cairo_t* cr, const SheetPlan& plan, const PlannedSheet& sheet, const SheetView& view) {
  const double w = sheet.size.length * view.scale, h = view.height;
  cairo_set_source_rgb(cr, 0.96, 0.96, 0.96);
  cairo_rectangle(cr, view.x, view.y, w, h);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.3);
  cairo_rectangle(cr, view.x, view.y, w, h);
  cairo_stroke(cr);
  PieceOutlines(cr, sheet, view);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.6);
  for (std::size_t i = 0; i < sheet.pieces.size(); ++i)
    PieceName(cr, sheet.pieces[i], plan.pieces[sheet.pieces[i].piece].name, i + 1, view);

  cairo_set_source_rgb(cr, 0, 0, 0);
  SetFont(cr, 2.5);
  const std::string length = WholeFigureText(sheet.size.length) + " мм",
                    width = WholeFigureText(sheet.size.width) + " мм";
  TextAt(cr, view.x + (w - TextWidth(cr, length)) / 2, view.y + h + 3.2, length);
  TextAt(cr, view.x, view.y + h + 3.2, "0");
  cairo_save(cr);
  cairo_translate(cr, view.x - 1.2, view.y + (h + TextWidth(cr, width)) / 2);
  cairo_rotate(cr, -std::numbers::pi / 2);
  TextAt(cr, 0, 0, width);
  cairo_restore(cr);
}

// How a table of `rows` is set in a box: its face, its cells' widths, its
// columns and how many rows it shows.
struct TableSetting {
  double font = kTableFont;
  double leading = kTableFont * 1.45;
  std::array<double, 7> widths{};
  double width = 0;  // of one column of the table
  std::size_t columns = 1, per_column = 0, shown = 0;
};

// The largest face, from kTableFont down to kMinTableFont, at which every
// row fits in as many columns as the width takes; at the smallest, the
// rows that fit, one line kept for the count of the rest.
TableSetting SetTable(cairo_t* cr, const std::vector<Row>& rows, double box_w, double box_h) {
  TableSetting t;
  const Row head = HeadRow();
  for (t.font = kTableFont;; t.font -= 0.2) {
    t.leading = t.font * 1.45;
    SetFont(cr, t.font);
    t.width = 0;
    for (std::size_t c = 0; c < t.widths.size(); ++c) {
      t.widths[c] = TextWidth(cr, head[c]);
      for (const Row& r : rows) t.widths[c] = std::max(t.widths[c], TextWidth(cr, r[c]));
      t.width += t.widths[c] + kColumnPad;
    }
    t.columns =
        static_cast<std::size_t>(std::max(1.0, std::floor((box_w + kTableGap) / (t.width + kTableGap))));
    const double lines = std::max(1.0, std::floor(box_h / t.leading) - 1);  // under the head
    const std::size_t room = static_cast<std::size_t>(lines) * t.columns;
    if (room >= rows.size() || t.font - 0.2 < kMinTableFont - 1e-9) {
      t.shown = room >= rows.size() ? rows.size() : room - 1;
      t.per_column = (t.shown + t.columns - 1) / t.columns;
      return t;
    }
  }
}

void TableRow(cairo_t* cr, const TableSetting& t, const Row& r, bool bold, double x, double y) {
  SetFont(cr, t.font, bold);
  for (std::size_t c = 0; c < r.size(); ++c) {
    TextAt(cr, kRight[c] ? x + t.widths[c] - TextWidth(cr, r[c]) : x, y, r[c]);
    x += t.widths[c] + kColumnPad;
  }
}

// The table of the sheet's pieces from `y` down to `bottom`, between x0 and
// x1, set as SetTable says, the head over every column.
void PiecesTable(cairo_t* cr, const SheetPlan& plan, const PlannedSheet& sheet, double x0, double x1,
                 double y, double bottom) {
  std::vector<Row> rows;
  for (std::size_t i = 0; i < sheet.pieces.size(); ++i)
    rows.push_back(PieceRow(plan, sheet.pieces[i], i + 1));
  const TableSetting t = SetTable(cr, rows, x1 - x0, bottom - y);
  double row_y = y;
  for (std::size_t first = 0, column = 0; first < std::max<std::size_t>(t.shown, 1); first += t.per_column) {
    const double left = x0 + static_cast<double>(column++) * (t.width + kTableGap);
    row_y = y + t.font;
    TableRow(cr, t, HeadRow(), true, left, row_y);
    cairo_set_line_width(cr, 0.15);
    cairo_move_to(cr, left, row_y + t.font * 0.45);
    cairo_line_to(cr, left + t.width - kColumnPad, row_y + t.font * 0.45);
    cairo_stroke(cr);
    for (std::size_t i = first; i < std::min(t.shown, first + t.per_column); ++i) {
      row_y += t.leading;
      TableRow(cr, t, rows[i], false, left, row_y);
    }
    if (t.per_column == 0) break;
  }
  if (t.shown < rows.size()) {
    SetFont(cr, t.font, true);
    TextAt(cr, x0 + static_cast<double>(t.columns - 1) * (t.width + kTableGap), row_y + t.leading,
           "и еще " + std::to_string(rows.size() - t.shown) + " деталей: они есть в JSON и в DXF листа");
  }
}

// The end of the pieces from `i` that are the plates of one piece.
std::size_t GroupEnd(const std::vector<CutPiece>& pieces, std::size_t i) {
  const CutPiece& first = pieces[i];
  std::size_t end = i + 1;
  if (first.plate == 0) return end;
  while (end < pieces.size() && pieces[end].elbow == first.elbow && pieces[end].copy == first.copy &&
         pieces[end].piece.place == first.piece.place && pieces[end].straight_end == first.straight_end)
    ++end;
  return end;
}

// The pieces [i, end) of segment `segment` in the assembly order: a
// straight end cut apart, and the plates with their seams.
std::string GroupText(const std::vector<CutPiece>& pieces, std::size_t i, std::size_t end,
                      const std::string& segment) {
  const CutPiece& first = pieces[i];
  const std::string whole = first.straight_end ? StraightEndName(segment, 0, false) : segment;
  std::string text;
  if (first.straight_end) text = "прямой участок " + segment + " отдельной деталью " + whole;
  if (first.plates > 1) {
    std::vector<std::string> names, angles;
    for (std::size_t k = i; k < end; ++k) {
      names.push_back(pieces[k].name);
      angles.push_back(AngleText(PlateSeamAngle(pieces[k])));
    }
    text += (text.empty() ? "" : ": ") + whole + " = " + Join(names, " + ") + ", продольные швы на " +
            Enumeration(angles, " и ");
  }
  return text;
}

}  // namespace

void CuttingPlanPage(cairo_t* cr, const SheetPlan& plan, std::size_t index, const Tiling& tiles, int page,
                     int pages) {
  const PlannedSheet& sheet = plan.sheets[index];
  const PageFrame& frame = tiles.cover;
  PageHeader(cr, tiles, frame, "Раскрой " + std::to_string(index + 1),
             "лист " + std::to_string(page) + " из " + std::to_string(pages) + ", не в масштабе");
  const Rect& w = frame.window;
  const double width = w.x1 - w.x0;
  cairo_set_source_rgb(cr, 0, 0, 0);
  double y = w.y0 + 7;
  SetFont(cr, 4.5, true);
  y = Paragraph(cr, w.x0, y, width, 6, SheetLine(plan, index));
  SetFont(cr, 3.2);
  y = Paragraph(cr, w.x0, y, width, 4.5, PlanLine(plan));
  y += 2;

  // The sheet across the window, at most half its height, with room for
  // its width's figure at the left and its length's below.
  SheetView view;
  view.x = w.x0 + 4;
  view.y = y;
  view.scale = std::min((w.x1 - view.x) / sheet.size.length, (w.y1 - y) / 2 / sheet.size.width);
  view.height = sheet.size.width * view.scale;
  DrawSheet(cr, plan, sheet, view);
  y += view.height + 9;
  PiecesTable(cr, plan, sheet, w.x0, w.x1, y, w.y1);
}

namespace {

// The whole piece a plate is of: a reducing elbow's or a cone's as its
// layout names it, a cylindrical elbow's segment.
std::string SegmentName(const JobElbow& e, const std::vector<SegmentPlace>& segments, const CutPiece& cut) {
  const auto place = static_cast<std::size_t>(cut.piece.place - 1);
  if (!e.outlines.empty()) return place < e.outlines.size() ? e.outlines[place].name : cut.name;
  return segments[place].name;
}

}  // namespace

std::string PlatesAssemblyText(const SheetPlan& plan, std::size_t elbow) {
  if (elbow >= plan.elbows.size()) return {};
  const std::vector<SegmentPlace> segments = ElbowSegments(plan.elbows[elbow].shape);
  std::vector<std::string> parts;
  const auto& pieces = plan.pieces;
  for (std::size_t i = 0; i < pieces.size();) {
    const std::size_t end = GroupEnd(pieces, i);
    const CutPiece& first = pieces[i];
    if (first.elbow == elbow && first.copy == 1 && (first.plates > 1 || first.straight_end))
      parts.push_back(GroupText(pieces, i, end, SegmentName(plan.elbows[elbow], segments, first)));
    i = end;
  }
  return Join(parts, "; ");
}

}  // namespace otvod4
