#include "export/pdf_cutting_plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/fixed_text.h"
#include "export/pdf_drawing.h"

namespace otvod4 {
namespace {

using namespace pdf;

constexpr double kMinTableFont = 1.6;  // mm, the smallest face a table is set in
constexpr double kTableFont = 2.6;     // mm
constexpr double kColumnPad = 2.5;     // mm between a table's columns
constexpr double kTableGap = 6;        // mm between columns of the table
constexpr double kMinNameSize = 1.2;   // mm, a smaller name is not read
constexpr double kMaxNameSize = 3;     // mm

std::string Mm(double value) { return FixedText(value, 9, 0, '.'); }
std::string Position(double value) { return FixedText(value, 9, 1, '.'); }

std::string AngleText(double degrees) {
  const double whole = std::round(degrees);
  return (std::fabs(degrees - whole) < 1e-9 ? FixedText(whole, 9, 0, '.') : FixedText(degrees, 9, 1, '.')) +
         "°";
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
         SheetSizeText(s.size) + " мм, деталей " + std::to_string(s.pieces.size()) + ", использовано " +
         UtilisationText(s.utilisation) + ", свободно в конце " + Mm(s.remnant) + " мм.";
}

std::string PlanLine(const SheetPlan& plan) {
  const SheetOptions& o = plan.options;
  return "Весь раскрой: листов " + std::to_string(plan.sheets.size()) + ", деталей " +
         std::to_string(plan.pieces.size()) + ", использовано " + UtilisationText(plan.utilisation) +
         ", остаток последнего листа " + Mm(plan.remnant) + " мм, длина реза " + Mm(plan.cut_length) +
         " мм; зазор " + Mm(o.gap) + " мм, отступ от края " + Mm(o.margin) + " мм; " +
         (plan.nested ? "раскрой по контуру." : "раскрой полосой.");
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

// The sheet at `scale` with its top left corner at (x, y) on the page: its
// edge, the pieces' outlines, and each piece's name, or its number in the
// table when the name does not fit the piece.
void DrawSheet(cairo_t* cr, const SheetPlan& plan, const PlannedSheet& sheet, double x, double y,
               double scale) {
  const double w = sheet.size.length * scale, h = sheet.size.width * scale;
  cairo_set_source_rgb(cr, 0.96, 0.96, 0.96);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.3);
  cairo_rectangle(cr, x, y, w, h);
  cairo_stroke(cr);

  // Sheet millimetres (y up) to the page.
  auto at = [&](const Point& p) { return Point{x + p.x * scale, y + h - p.y * scale}; };
  cairo_set_line_width(cr, 0.15);
  for (const PlacedPiece& p : sheet.pieces) {
    const auto& outline = p.shape.outline;
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const Point q = at(outline[i]);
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

  cairo_set_source_rgb(cr, 0.1, 0.1, 0.6);
  for (std::size_t i = 0; i < sheet.pieces.size(); ++i) {
    const PlacedPiece& p = sheet.pieces[i];
    const CutPiece& cut = plan.pieces[p.piece];
    // The name stands where the piece's own name label is, or in the
    // middle of its box.
    Point centre{(p.shape.left + p.shape.right) / 2, (p.shape.bottom + p.shape.top) / 2};
    double room_w = (p.shape.right - p.shape.left) * scale, room_h = (p.shape.top - p.shape.bottom) * scale;
    for (const TextLabel& label : p.labels) {
      if (label.role != LabelRole::kName) continue;
      centre = {(label.box.x0 + label.box.x1) / 2, (label.box.y0 + label.box.y1) / 2};
      break;
    }
    // Room round the centre inside the box: twice the distance to its nearer edges.
    room_w = std::min(room_w, 2 * std::min(centre.x - p.shape.left, p.shape.right - centre.x) * scale);
    room_h = std::min(room_h, 2 * std::min(centre.y - p.shape.bottom, p.shape.top - centre.y) * scale);
    const Point c = at(centre);
    for (const std::string& text : {cut.name, std::to_string(i + 1)}) {
      SetFont(cr, 1, true);
      const double unit = TextWidth(cr, text);
      const bool upright = room_w >= room_h;
      const double along = upright ? room_w : room_h, across = upright ? room_h : room_w;
      const double size = std::min({kMaxNameSize, 0.9 * along / unit, 0.7 * across});
      if (size < kMinNameSize) continue;
      SetFont(cr, size, true);
      cairo_save(cr);
      cairo_translate(cr, c.x, c.y);
      if (!upright) cairo_rotate(cr, -std::numbers::pi / 2);
      TextAt(cr, -TextWidth(cr, text) / 2, size * 0.36, text);
      cairo_restore(cr);
      break;
    }
  }

  // The sheet's sizes along its edges and its origin.
  cairo_set_source_rgb(cr, 0, 0, 0);
  SetFont(cr, 2.5);
  const std::string length = Mm(sheet.size.length) + " мм", width = Mm(sheet.size.width) + " мм";
  TextAt(cr, x + (w - TextWidth(cr, length)) / 2, y + h + 3.2, length);
  TextAt(cr, x, y + h + 3.2, "0");
  cairo_save(cr);
  cairo_translate(cr, x - 1.2, y + (h + TextWidth(cr, width)) / 2);
  cairo_rotate(cr, -std::numbers::pi / 2);
  TextAt(cr, 0, 0, width);
  cairo_restore(cr);
}

// The table of the sheet's pieces from `y` down to `bottom`, between x0 and
// x1: in as many columns as the width takes, in a smaller face when they
// are still too few; returns nothing.
void PiecesTable(cairo_t* cr, const SheetPlan& plan, const PlannedSheet& sheet, double x0, double x1,
                 double y, double bottom) {
  std::vector<Row> rows;
  for (std::size_t i = 0; i < sheet.pieces.size(); ++i)
    rows.push_back(PieceRow(plan, sheet.pieces[i], i + 1));
  const Row head = HeadRow();
  for (double font = kTableFont; font >= kMinTableFont - 1e-9; font -= 0.2) {
    const double leading = font * 1.45;
    SetFont(cr, font);
    std::array<double, 7> widths{};
    for (std::size_t c = 0; c < widths.size(); ++c) {
      widths[c] = TextWidth(cr, head[c]);
      for (const Row& r : rows) widths[c] = std::max(widths[c], TextWidth(cr, r[c]));
    }
    double table_w = 0;
    for (double cw : widths) table_w += cw + kColumnPad;
    const int columns = std::max(1, static_cast<int>((x1 - x0 + kTableGap) / (table_w + kTableGap)));
    const int fit = static_cast<int>((bottom - y) / leading) - 1;  // rows under the head
    const bool last_try = font - 0.2 < kMinTableFont - 1e-9;
    if (fit <= 0 ||
        (static_cast<std::size_t>(fit) * static_cast<std::size_t>(columns) < rows.size() && !last_try))
      continue;
    // The rows that do not fit even so are counted in a closing line.
    const std::size_t room = static_cast<std::size_t>(std::max(fit, 1)) * static_cast<std::size_t>(columns);
    std::size_t shown = std::min(rows.size(), room);
    if (shown < rows.size() && shown > 0) --shown;
    const std::size_t per_column =
        (shown + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns);
    for (int column = 0; column < columns; ++column) {
      const std::size_t first = static_cast<std::size_t>(column) * per_column;
      if (first >= shown && column > 0) break;
      const double left = x0 + column * (table_w + kTableGap);
      double row_y = y + font;
      auto draw = [&](const Row& r, bool bold) {
        SetFont(cr, font, bold);
        double cx = left;
        for (std::size_t c = 0; c < r.size(); ++c) {
          const double tx = kRight[c] ? cx + widths[c] - TextWidth(cr, r[c]) : cx;
          TextAt(cr, tx, row_y, r[c]);
          cx += widths[c] + kColumnPad;
        }
        row_y += leading;
      };
      draw(head, true);
      cairo_set_line_width(cr, 0.15);
      cairo_move_to(cr, left, row_y - leading + font * 0.45);
      cairo_line_to(cr, left + table_w - kColumnPad, row_y - leading + font * 0.45);
      cairo_stroke(cr);
      for (std::size_t i = first; i < std::min(shown, first + per_column); ++i) draw(rows[i], false);
      if (column == columns - 1 || first + per_column >= shown) {
        if (shown < rows.size()) {
          SetFont(cr, font, true);
          TextAt(cr, left, row_y,
                 "и еще " + std::to_string(rows.size() - shown) + " деталей: они есть в JSON и в DXF листа");
        }
      }
    }
    return;
  }
}

}  // namespace

void CuttingPlanPage(cairo_t* cr, const SheetPlan& plan, std::size_t index, const TilePlan& tiles, int page,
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
  const double left = w.x0 + 4;
  const double scale = std::min((w.x1 - left) / sheet.size.length, (w.y1 - y) / 2 / sheet.size.width);
  DrawSheet(cr, plan, sheet, left, y, scale);
  y += sheet.size.width * scale + 9;
  PiecesTable(cr, plan, sheet, w.x0, w.x1, y, w.y1);
}

std::string PlatesAssemblyText(const SheetPlan& plan, std::size_t elbow) {
  if (elbow >= plan.elbows.size()) return {};
  const std::vector<SegmentPlace> segments = ElbowSegments(plan.elbows[elbow].shape);
  std::vector<std::string> parts;
  const auto& pieces = plan.pieces;
  for (std::size_t i = 0; i < pieces.size();) {
    const CutPiece& first = pieces[i];
    std::size_t end = i + 1;
    while (end < pieces.size() && pieces[end].elbow == first.elbow && pieces[end].copy == first.copy &&
           pieces[end].piece.place == first.piece.place && pieces[end].straight_end == first.straight_end &&
           first.plate > 0)
      ++end;
    const bool ours = first.elbow == elbow && first.copy == 1;
    if (ours && (first.plates > 1 || first.straight_end)) {
      const std::string& segment = segments[static_cast<std::size_t>(first.piece.place - 1)].name;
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
      parts.push_back(text);
    }
    i = end;
  }
  return Join(parts, "; ");
}

}  // namespace otvod4
