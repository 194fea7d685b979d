/*
 * Draws, with cairo, the parts every PDF page shares, in millimetres with y running down the page:
 * fonts and text, wrapped paragraphs, the page header with its check bars, and a template tile's
 * window. TileWindowOpen and TileWindowClose are a pair. Open saves the cairo state, clips to the
 * page window and shades the strips shared with printed neighbours. Close draws the alignment
 * crosses, restores the state and outlines the window, so a tile's content is drawn between the
 * two calls.
 */
#include "export/pdf_drawing.h"

#include <numbers>

namespace otvod4::pdf {
namespace {

constexpr double kCrossArm = 4;  // mm, fits a 10 mm overlap strip

// The alignment cross: a circle with two arms, its centre on the point
// that both neighbouring pages show.
void Cross(cairo_t* cr, double x, double y) {
  // Starting a new sub-path keeps the circle from joining the previous cross with a line. Nothing
  // is stroked here: TileWindowClose strokes all the crosses at once.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, kCrossArm * 0.6, 0, 2 * std::numbers::pi);
  cairo_move_to(cr, x - kCrossArm, y);
  cairo_line_to(cr, x + kCrossArm, y);
  cairo_move_to(cr, x, y - kCrossArm);
  cairo_line_to(cr, x, y + kCrossArm);
}

struct Neighbours {
  bool left, right, up, down;
};

Neighbours NeighboursOf(const Tiling& plan, const Tile& tile) {
  // The order matches the fields: left and right are the same row one column off, up and down the
  // same column one row off, each decided by Printed.
  return {Printed(plan, tile.row, tile.column - 1), Printed(plan, tile.row, tile.column + 1),
          Printed(plan, tile.row - 1, tile.column), Printed(plan, tile.row + 1, tile.column)};
}

}  // namespace

void SetFont(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, kPdfFont, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // This is the advance width, not the ink extent, so texts placed end to end or flush right line
  // up by their pen positions.
  return e.x_advance;
}

void TextAt(cairo_t* cr, double x, double y, const std::string& text) {
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

double Paragraph(cairo_t* cr, double x, double y, double width, double leading, const std::string& text) {
  std::string line;
  std::size_t start = 0;
  // Splits at single blanks, and the loop runs while start is at most the size so the last word is
  // taken. Two blanks in a row give an empty word, and a word wider than width still goes on a
  // line of its own. Returns the baseline below the last line, so callers can stack paragraphs.
  while (start <= text.size()) {
    std::size_t blank = text.find(' ', start);
    if (blank == std::string::npos) blank = text.size();
    const std::string word = text.substr(start, blank - start);
    const std::string candidate = line.empty() ? word : line + " " + word;
    // A line is ended only when it already holds a word, so the first word of each line always
    // goes on.
    if (!line.empty() && TextWidth(cr, candidate) > width) {
      TextAt(cr, x, y, line);
      y += leading;
      line = word;
    } else {
      line = candidate;
    }
    start = blank + 1;
  }
  // Empty text draws nothing and returns y unchanged.
  if (!line.empty()) {
    TextAt(cr, x, y, line);
    y += leading;
  }
  return y;
}

void CheckBars(cairo_t* cr, const PageFrame& frame) {
  const Rect& hb = frame.horizontal_bar;
  const Rect& vb = frame.vertical_bar;
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_rectangle(cr, hb.x0, hb.y0, hb.x1 - hb.x0, hb.y1 - hb.y0);
  cairo_rectangle(cr, vb.x0, vb.y0, vb.x1 - vb.x0, vb.y1 - vb.y0);
  cairo_fill(cr);

  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.2);
  // Eleven ticks 10 mm apart cover the 100 mm bars, longer at 0, 50 and 100. Horizontal ticks hang
  // below the top bar; vertical ticks stand right of the side bar, counted up from its lower end.
  for (int i = 0; i <= 10; ++i) {
    const double tick = i % 5 == 0 ? 3 : 1.5;
    cairo_move_to(cr, hb.x0 + 10 * i, hb.y1);
    cairo_rel_line_to(cr, 0, tick);
    cairo_move_to(cr, vb.x1, vb.y1 - 10 * i);
    cairo_rel_line_to(cr, tick, 0);
  }
  cairo_stroke(cr);

  SetFont(cr, 3);
  const std::string text = "контроль: 100 мм";
  // The caption is centred along the bar, 6.5 mm outside it. The vertical copy is turned a quarter
  // so it reads upwards.
  TextAt(cr, hb.x0 + (kCheckBarLength - TextWidth(cr, text)) / 2, hb.y1 + 6.5, text);
  cairo_save(cr);
  cairo_translate(cr, vb.x1 + 6.5, vb.y1 - (kCheckBarLength - TextWidth(cr, text)) / 2);
  cairo_rotate(cr, -std::numbers::pi / 2);
  TextAt(cr, 0, 0, text);
  cairo_restore(cr);
}

void PageHeader(cairo_t* cr, const Tiling& plan, const PageFrame& frame, const std::string& label,
                const std::string& subtitle) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  SetFont(cr, 7, true);
  const double x = frame.window.x0;
  TextAt(cr, x, frame.margin + 7, label);
  const double after = x + TextWidth(cr, label) + 4;
  SetFont(cr, 3);
  TextAt(cr, after, frame.margin + 3.5, subtitle);
  if (plan.calibration.identity()) {
    TextAt(cr, after, frame.margin + 7.5, "печать 100 %");
  } else {
    // The scale gets a line of its own under the page's label, left of the
    // top check bar: beside the label it would run under the bar's ticks.
    TextAt(cr, after, frame.margin + 7.5, "печать 100 %,");
    const std::string scale = "калибровка: масштаб " + CalibrationScaleText(plan.calibration);
    const double room = frame.horizontal_bar.x0 - 2 - x;
    // A scale text wider than the room left of the top bar is shrunk in proportion from the 3 mm
    // face: a text twice the room is set at 1.5 mm.
    if (const double width = TextWidth(cr, scale); width > room) SetFont(cr, 3 * room / width);
    TextAt(cr, x, frame.margin + 11.5, scale);
  }
  CheckBars(cr, frame);
}

}  // namespace otvod4::pdf

namespace otvod4::pdf {

void TileWindowOpen(cairo_t* cr, const Tiling& plan, const Tile& tile) {
  const Rect& w = plan.page.window;
  const double o = plan.overlap;
  // This save is undone by TileWindowClose's restore, so the clip holds for everything drawn
  // between the two calls.
  cairo_save(cr);
  cairo_rectangle(cr, w.x0, w.y0, w.x1 - w.x0, w.y1 - w.y0);
  cairo_clip(cr);

  // The strips this page shares with its neighbours.
  const Neighbours n = NeighboursOf(plan, tile);
  cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
  if (n.left) cairo_rectangle(cr, w.x0, w.y0, o, w.y1 - w.y0);
  if (n.right) cairo_rectangle(cr, w.x1 - o, w.y0, o, w.y1 - w.y0);
  if (n.up) cairo_rectangle(cr, w.x0, w.y0, w.x1 - w.x0, o);
  if (n.down) cairo_rectangle(cr, w.x0, w.y1 - o, w.x1 - w.x0, o);
  // All shaded strips are filled in one go, so a corner where two strips meet gets the same grey
  // once.
  cairo_fill(cr);
}

void TileWindowClose(cairo_t* cr, const Tiling& plan, const Tile& tile) {
  const Rect& w = plan.page.window;
  const double o = plan.overlap;
  const Neighbours n = NeighboursOf(plan, tile);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.2);
  // Crosses sit in the middle of the strips, o/2 in from the window's edges: 5 mm in with a 10 mm
  // overlap.
  const double xs[2] = {w.x0 + o / 2, w.x1 - o / 2};
  const double ys[2] = {w.y0 + o / 2, w.y1 - o / 2};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      const bool horizontal_neighbour = i == 0 ? n.left : n.right;
      const bool vertical_neighbour = j == 0 ? n.up : n.down;
      // A corner gets a cross when either side next to it has a neighbour. A page with only a
      // right neighbour gets crosses at its two right corners.
      if (horizontal_neighbour || vertical_neighbour) Cross(cr, xs[i], ys[j]);
    }
  }
  cairo_stroke(cr);
  // Restoring ends the clip before the window's outline is stroked, so the outline's full line
  // width shows rather than its inner half.
  cairo_restore(cr);

  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  cairo_set_line_width(cr, 0.15);
  cairo_rectangle(cr, w.x0, w.y0, w.x1 - w.x0, w.y1 - w.y0);
  cairo_stroke(cr);
}

}  // namespace otvod4::pdf
