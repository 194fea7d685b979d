/*
 * Renders an elbow's wrap-around templates into an in-memory PDF with cairo: a cover with the cut
 * plan's tables and printing instructions, then the stock plan's table when there is one, then the
 * band tiled over pages at 1:1. Everything is drawn in millimetres: Render scales the context by
 * points a millimetre times the tiling's calibration on each axis, and each tile page flips into
 * the band's own y-up coordinates before drawing. The page numbers in headers follow the order
 * DrawPages emits: the cover is 1, stock pages come next from 2, and tiles come after them. After
 * each page, progress is reported and a cancel is checked.
 */
#include "export/pipe_template_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "common/figure_text.h"
#include "export/pdf_drawing.h"

namespace otvod4 {
namespace {

using namespace pdf;
using CairoPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// 72 points an inch over 25.4 mm an inch, about 2.835 points a millimetre.
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kRow = 4.6;        // mm, a table's row
constexpr double kTableFont = 2.9;  // mm
// Ordinates nearer than this to each other get no height label: the
// labels would overlap (the cover's cut plan and the JSON give them all).
constexpr double kLabelledStep = 3.4;  // mm

// --- the band --------------------------------------------------------------

void Polyline(cairo_t* cr, const std::vector<Point>& points) {
  // The first point starts a new subpath and the rest join it; an empty list adds nothing.
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i == 0) {
      cairo_move_to(cr, points[i].x, points[i].y);
    } else {
      cairo_line_to(cr, points[i].x, points[i].y);
    }
  }
}

// Text on the band (its coordinates y up) set upright, left-aligned at
// (u, v); `up` turns it a quarter left, to read along +v.
void BandText(cairo_t* cr, double u, double v, const std::string& text, bool up = false) {
  cairo_save(cr);
  cairo_translate(cr, u, v);
  // Band coordinates have y up, but cairo sets text with y down, so the local flip keeps the
  // glyphs upright; save and restore undo the transform before the next text.
  cairo_scale(cr, 1, -1);
  if (up) cairo_rotate(cr, -std::numbers::pi / 2);
  TextAt(cr, 0, 0, text);
  cairo_restore(cr);
}

// Draws in layering order, back to front: the grey overlap, the outline, the quarter lines, the
// ordinates, the reference line, the dashed mitre, and the cut line on top.
void BandLines(cairo_t* cr, const PipeBand& band) {
  // The overlap past π·D, to be taped over the band's start.
  cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
  cairo_save(cr);
  Polyline(cr, band.outline);
  cairo_close_path(cr);
  // The fill is clipped to the band's outline, so the grey strip from π·D to the band's end keeps
  // the outline's shape; the restore drops the clip before the outline is stroked.
  cairo_clip(cr);
  cairo_rectangle(cr, band.circumference, band.bottom, band.length - band.circumference,
                  band.top - band.bottom);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
  cairo_set_line_width(cr, 0.25);
  Polyline(cr, band.outline);
  cairo_close_path(cr);
  cairo_stroke(cr);
  // The quarter lines across the band.
  const double quarter_foot = band.lowest - kBandLabelRoom - kBandQuarterRoom;
  cairo_set_source_rgb(cr, 0.1, 0.2, 0.7);
  cairo_set_line_width(cr, 0.3);
  for (const BandQuarter& q : band.quarters) {
    cairo_move_to(cr, q.u, quarter_foot);
    cairo_line_to(cr, q.u, band.top);
  }
  cairo_stroke(cr);
  // The ordinates from the reference line to the cut.
  cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
  cairo_set_line_width(cr, 0.2);
  for (const BandOrdinate& o : band.ordinates) {
    // Each ordinate runs from the reference line, y = 0, up to its height.
    cairo_move_to(cr, o.u, 0);
    cairo_line_to(cr, o.u, o.height);
  }
  cairo_stroke(cr);
  // The reference line, and the cut line over it.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.5);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, band.length, 0);
  cairo_stroke(cr);
  // The dashed line appears only when the band has a mitre line; the dash is then cleared, so the
  // cut line is drawn solid.
  if (!band.mitre.empty()) {
    const double dash[] = {2, 1.2};
    cairo_set_line_width(cr, 0.2);
    cairo_set_dash(cr, dash, 2, 0);
    Polyline(cr, band.mitre);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  cairo_set_line_width(cr, 0.6);
  Polyline(cr, band.cut);
  cairo_stroke(cr);
}

void BandTexts(cairo_t* cr, const PipeBand& band) {
  // The gap between the first two ordinates stands for the whole band; with fewer than two, the
  // band's length is used, so a lone ordinate is labelled. A 3.0 mm step, below 3.4, gets no
  // labels.
  const double step = band.ordinates.size() > 1 ? band.ordinates[1].u - band.ordinates[0].u : band.length;
  cairo_set_source_rgb(cr, 0, 0, 0);
  if (step >= kLabelledStep) {
    SetFont(cr, kBandLabelSize / 0.73);
    for (const BandOrdinate& o : band.ordinates) {
      const std::string text = FigureText(o.height);
      // Each label is turned to read upward beside its ordinate; starting it its own width below,
      // it ends 1 mm under the band's lowest point.
      BandText(cr, o.u + 0.6 + kBandLabelSize, band.lowest - 1 - TextWidth(cr, text), text, true);
    }
  }
  SetFont(cr, 2.5, true);
  cairo_set_source_rgb(cr, 0.1, 0.2, 0.7);
  for (const BandQuarter& q : band.quarters)
    BandText(cr, q.u + 1, band.lowest - kBandLabelRoom - kBandQuarterRoom + 1.5, q.name);
  SetFont(cr, 3, true);
  BandText(cr, band.circumference + 2, band.top - 6, "нахлёст");
  cairo_set_source_rgb(cr, 0, 0, 0);
  // The strip's lines, broken to the band's length (y down locally).
  cairo_save(cr);
  // The texts start 5 mm along and one leading below the quarter names; the flip makes Paragraph's
  // growing y run down, away from the band.
  cairo_translate(cr, 5, band.lowest - kBandLabelRoom - kBandQuarterRoom - kBandLeading);
  cairo_scale(cr, 1, -1);
  double y = 0;
  // Lines wrap at the circumference less 10 mm, but never narrower than 20 mm.
  const double width = std::max(band.circumference - 10, 20.0);
  for (std::size_t i = 0; i < band.texts.size(); ++i) {
    SetFont(cr, kBandTextSize, i == 0);
    // Paragraph returns the y after what it set, so each text follows the one before; only the
    // first is bold.
    y = Paragraph(cr, 0, y, width, kBandLeading, band.texts[i]);
  }
  cairo_restore(cr);
}

// Layout millimetres (y up) to the band's own.
void ToBand(cairo_t* cr, const PipeBand& band, bool along_roll) {
  // Every tile page calls this with the same band and paper, so all tiles place the band alike; on
  // a roll the band is turned a quarter to run along it.
  const BandPlacement place = PlaceBand(band, along_roll);
  const Point origin = BandToLayout(band, place, {0, 0});
  cairo_translate(cr, origin.x, origin.y);
  if (along_roll) cairo_rotate(cr, -std::numbers::pi / 2);
}

void TilePage(cairo_t* cr, const PipeTemplateSource& source, const Tiling& plan, std::size_t index) {
  const Tile& tile = plan.tiles[index];
  const Rect& w = plan.page.window;
  // Tile pages come after the cover and the stock pages: tile 0 is sheet 2 + plan_pages.
  PageHeader(cr, plan, plan.page, tile.label,
             "лист " + std::to_string(static_cast<int>(index) + 2 + plan.plan_pages) + " из " +
                 std::to_string(plan.page_count()) + "; лента реза");
  TileWindowOpen(cr, plan, tile);
  cairo_save(cr);
  // Maps the tile's area in layout millimetres onto the page window: layout x0 goes to the
  // window's left, layout y1 to its top, and the flip makes layout y grow upward.
  cairo_translate(cr, w.x0 - tile.area.x0, w.y0 + tile.area.y1);
  cairo_scale(cr, 1, -1);
  ToBand(cr, *source.band, plan.paper.roll());
  BandLines(cr, *source.band);
  BandTexts(cr, *source.band);
  cairo_restore(cr);
  TileWindowClose(cr, plan, tile);
}

// --- the cover -------------------------------------------------------------

struct Table {
  std::vector<double> columns;  // mm from the left edge, one a column
};

double TableRow(cairo_t* cr, const Table& table, double x, double y, const std::vector<std::string>& cells,
                bool bold = false) {
  SetFont(cr, kTableFont, bold);
  // Cells beyond the table's columns are dropped; each row moves y down by one row height and
  // returns it.
  for (std::size_t i = 0; i < cells.size() && i < table.columns.size(); ++i)
    TextAt(cr, x + table.columns[i], y, cells[i]);
  return y + kRow;
}

std::string PieceTypeText(const PipeCutPiece& piece) {
  // A turned type II piece reads "II, поворот 180°".
  return std::string(piece.type_ii ? "II" : "I") + (piece.turned ? ", поворот 180°" : "");
}

double PieceTable(cairo_t* cr, const PipeCutPlan& plan, double x, double y) {
  const Table t{{0, 12, 40, 62, 82, 102, 122, 144}};
  y = TableRow(cr, t, x, y,
               {"Звено", "Тип", "По наружной", "По оси", "По внутр.", "Прямой уч.", "Линия разм.",
                "На трубе, от … до"},
               true);
  for (const PipeCutPiece& p : plan.pieces) {
    y = TableRow(cr, t, x, y,
                 {p.name, PieceTypeText(p), FigureText(p.heel), FigureText(p.centre), FigureText(p.throat),
                  FigureText(p.straight_end), FigureText(PieceSquareLine(p, &p == &plan.pieces.back())),
                  FigureText(p.start) + " … " + FigureText(p.end)});
  }
  return y;
}

double JointTable(cairo_t* cr, const PipeCutPlan& plan, double x, double y) {
  const Table t{{0, 12, 44, 72, 100, 128}};
  y = TableRow(cr, t, x, y, {"Рез", "Между", "Внутр. линия", "Боковые", "Наружная", "Ширина вдоль"}, true);
  for (const PipeCutJoint& j : plan.joints) {
    y = TableRow(cr, t, x, y,
                 {std::to_string(j.number), j.before + " и " + j.after, FigureText(j.middle.throat),
                  FigureText(j.middle.side), FigureText(j.middle.heel), FigureText(j.kerf_along)});
  }
  return y;
}

std::string OptionsText(const PipeCutPlan& plan) {
  const PipeCutOptions& o = plan.options;
  std::string text = "Ширина реза " + ShortFigureText(o.kerf) + " мм (вдоль трубы " +
                     FigureText(plan.joints.empty() ? o.kerf : plan.joints[0].kerf_along) +
                     " мм на рез); зазор в корне шва " + ShortFigureText(o.root_gap) + " мм";
  if (o.bevel > 0) {
    text += "; скос кромки " + ShortFigureText(o.bevel) + "°, притупление " + ShortFigureText(o.land) +
            " мм: на ленте наружная линия реза со скосом";
  } else {
    text += "; без скоса кромок";
  }
  return text + ".";
}

std::string LengthText(const PipeCutPlan& plan) {
  return "Труба на один отвод: " + FigureText(plan.total_length) + " мм (на резы " +
         FigureText(plan.kerf_removed) + " мм, зазоры в корне шва " + (plan.gap_removed > 0 ? "−" : "") +
         FigureText(plan.gap_removed) + " мм, прямые участки " + FigureText(plan.straight_in) + " и " +
         FigureText(plan.straight_out) +
         " мм). Обрезка (от линии разметки у боков до реза у наружной и внутренней стороны): " +
         FigureText(plan.cutback) + " мм.";
}

// Each paragraph sets its own font first and returns the y below it, so the parts stack down the
// cover; the returned y includes 2 mm below the joint table.
double Description(cairo_t* cr, const PipeTemplateSource& source, const Rect& w, double y) {
  const PipeCutPlan& plan = *source.plan;
  const double width = w.x1 - w.x0;
  SetFont(cr, 5, true);
  y = Paragraph(cr, w.x0, y, width, 6.5,
                "Шаблоны реза трубы для отвода из " + std::to_string(plan.pieces.size()) + " звеньев");
  SetFont(cr, 3.4);
  y = Paragraph(cr, w.x0, y, width, 4.8,
                "Исходные данные: " + source.inputs + ". Труба: наружный D = " +
                    ShortFigureText(plan.outside_diameter) + " мм, стенка S = " + ShortFigureText(plan.wall) +
                    " мм, длина окружности π·D = " + FigureText(plan.circumference) +
                    " мм; резы наклонены на " + FigureText(plan.alpha) + "°; " +
                    std::to_string(plan.division_count) + " делений по " + FigureText(plan.step) + " мм.");
  y = Paragraph(cr, w.x0, y, width, 4.8, OptionsText(plan));
  // The thick-wall note is bold; the regular font is restored for the text that follows.
  if (plan.thick_wall) {
    SetFont(cr, 3.4, true);
    y = Paragraph(cr, w.x0, y, width, 4.8,
                  "Стенка толще 5 % диаметра: шаблон построен по наружной поверхности трубы и оборачивается "
                  "снаружи.");
    SetFont(cr, 3.4);
  }
  y += 2;
  SetFont(cr, 3.6, true);
  y = Paragraph(
      cr, w.x0, y, width, 5,
      "Звенья в порядке резки: длины по наружной поверхности; линия разметки вокруг трубы, от которой "
      "оборачивается лента, и место звена — от начала трубы по оси, мм:");
  y = PieceTable(cr, plan, w.x0, y);
  y += 2;
  SetFont(cr, 3.4);
  y = Paragraph(cr, w.x0, y, width, 4.8, LengthText(plan));
  y += 2;
  SetFont(cr, 3.6, true);
  y = Paragraph(cr, w.x0, y, width, 5,
                "Резы вдоль трубы (середина ширины реза от начала трубы, мм, по линиям вдоль трубы; линии "
                "названы по звену I-1):");
  return JointTable(cr, plan, w.x0, y) + 2;
}

double Instructions(cairo_t* cr, const Tiling& plan, const Rect& w, double y) {
  const double width = w.x1 - w.x0;
  SetFont(cr, 4, true);
  y = Paragraph(cr, w.x0, y, width, 5.5,
                "Печатайте в масштабе 100 % (\"Фактический размер\", без подгонки по размеру страницы).");
  SetFont(cr, 3.4);
  y = Paragraph(cr, w.x0, y, width, 4.8,
                "Перед разметкой измерьте синие контрольные отрезки на каждом листе: по горизонтали и по "
                "вертикали они должны быть ровно 100 мм. Лента: длина окружности трубы и " +
                    WholeFigureText(kBandOverlap) +
                    " мм нахлёста; все резы отвода размечаются по одной ленте, от линии, размеченной вокруг "
                    "трубы под прямым углом к оси, 0° ленты — к внутренней стороне звена (у повёрнутого "
                    "звена — к наружной линии трубы).");
  // Roll paper is printed without an orientation; only sheets say landscape or portrait.
  const std::string paper =
      plan.paper.roll() ? plan.paper.text : plan.paper.text + (plan.landscape ? ", альбомная" : ", книжная");
  const std::string pages = PageCountText(static_cast<int>(plan.tiles.size()));
  // One tile gets a one-sheet note; several get the page count and the overlap to glue along.
  return Paragraph(cr, w.x0, y, width, 4.8,
                   plan.tiles.size() == 1 ? "Бумага " + paper + ": лента на одном листе."
                                          : "Бумага " + paper + ": лента на " + pages +
                                                ", листы перекрываются на " + WholeFigureText(plan.overlap) +
                                                " мм (серые полосы): совместите кресты и склейте.");
}

void CoverPage(cairo_t* cr, const PipeTemplateSource& source, const Tiling& plan) {
  PageHeader(cr, plan, plan.cover, "Резы", "лист 1 из " + std::to_string(plan.page_count()));
  const Rect& w = plan.cover.window;
  // The description starts 7 mm below the window's top, and the instructions follow 2 mm below it.
  const double y = Description(cr, source, w, w.y0 + 7);
  Instructions(cr, plan, w, y + 2);
}

// --- the stock pipes -------------------------------------------------------

struct StockRow {
  std::vector<std::string> cells;
  bool pipe = false;
};

std::string PipeLengthText(const PipeStockView& view, const StockPipe& pipe) {
  std::string text = FigureText(pipe.length);
  // Remnants are shown counted from 1, so remnant 0 reads "(остаток 1)"; a negative remnant means
  // full stock and adds nothing.
  if (pipe.remnant >= 0) text += " (остаток " + std::to_string(pipe.remnant + 1) + ")";
  (void)view;
  return text;
}

// A row a pipe, then a row a run of one elbow's copy on it.
std::vector<StockRow> StockRows(const PipeStockView& view) {
  std::vector<StockRow> rows;
  for (std::size_t p = 0; p < view.plan->pipes.size(); ++p) {
    const StockPipe& pipe = view.plan->pipes[p];
    rows.push_back({{std::to_string(p + 1), PipeLengthText(view, pipe),
                     "резов: " + std::to_string(pipe.cuts.size()), "", "остаток " + FigureText(pipe.offcut)},
                    true});
    // Groups consecutive pieces of one elbow copy into a run: pieces of elbow 0 copy 1, 0/1, then
    // 0/2, give two rows, the first naming its first and last pieces.
    for (std::size_t i = 0; i < pipe.pieces.size();) {
      std::size_t j = i;
      while (j + 1 < pipe.pieces.size() && pipe.pieces[j + 1].elbow == pipe.pieces[i].elbow &&
             pipe.pieces[j + 1].copy == pipe.pieces[i].copy)
        ++j;
      const StockPlacedPiece &a = pipe.pieces[i], &b = pipe.pieces[j];
      const StockElbow& elbow = view.job->elbows[static_cast<std::size_t>(a.elbow)];
      const std::string& first = elbow.pieces[static_cast<std::size_t>(a.piece)].name;
      const std::string& last = elbow.pieces[static_cast<std::size_t>(b.piece)].name;
      rows.push_back(
          {{"", "", StockElbowName(*view.job, a.elbow, a.copy), i == j ? first : first + " … " + last,
            FigureText(a.start) + " … " + FigureText(b.start + b.length)},
           false});
      i = j + 1;
    }
  }
  return rows;
}

int RowsPerPage(const Tiling& plan) {
  // 20 mm of the cover's window go to the heading and the table header; a 257 mm window leaves 237
  // mm, 51 rows of 4.6 mm, and never fewer than one.
  const double room = plan.cover.window.y1 - plan.cover.window.y0 - 20;
  return std::max(1, static_cast<int>(room / kRow));
}

void StockPage(cairo_t* cr, const PipeTemplateSource& source, const Tiling& plan, int page,
               const std::vector<StockRow>& rows) {
  // Stock pages follow the cover, so page 0 is sheet 2.
  const int first_page = 2;
  PageHeader(cr, plan, plan.cover, "Трубы " + std::to_string(page + 1),
             "лист " + std::to_string(first_page + page) + " из " + std::to_string(plan.page_count()));
  const Rect& w = plan.cover.window;
  const StockPlan& stock = *source.stock->plan;
  SetFont(cr, 3.4, true);
  double y = Paragraph(cr, w.x0, w.y0 + 7, w.x1 - w.x0, 5,
                       "Раскрой труб: " + std::to_string(stock.pipes.size()) + " шт. (не меньше " +
                           std::to_string(stock.lower_bound) + "), длина " + FigureText(stock.stock_length) +
                           " мм, детали " + FigureText(stock.pieces_length) + " мм, остатки " +
                           FigureText(stock.offcut) + " мм.");
  const Table t{{0, 14, 50, 110, 140}};
  y = TableRow(cr, t, w.x0, y, {"Труба", "Длина, мм", "Отвод", "Звенья", "На трубе, мм"}, true);
  const int per_page = RowsPerPage(plan);
  // Page p shows rows p·per_page up to, not including, (p + 1)·per_page, with the same per-page
  // count PipeStockPages used to count the pages.
  const std::size_t from = static_cast<std::size_t>(page) * static_cast<std::size_t>(per_page);
  for (std::size_t i = from; i < rows.size() && i < from + static_cast<std::size_t>(per_page); ++i)
    y = TableRow(cr, t, w.x0, y, rows[i].cells, rows[i].pipe);
}

// --- the file --------------------------------------------------------------

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  // Cairo's stream callback: each chunk is appended to the string passed as the closure, and
  // success is always reported.
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

bool Cancelled(const PdfExtras& extras) {
  // A relaxed load is enough for a flag that is only polled between pages.
  return extras.cancel != nullptr && extras.cancel->load(std::memory_order_relaxed);
}

// Draws every page; false when a cancel stopped it.
bool DrawPages(cairo_t* cr, cairo_surface_t* surface, const PipeTemplateSource& source, const Tiling& plan,
               const PdfExtras& extras) {
  const int pages = plan.page_count();
  // Shows the finished page, reports it as page n of the total, and tells the caller whether to go
  // on.
  auto page_done = [&](int page) {
    cairo_show_page(cr);
    if (extras.progress) extras.progress(page, pages);
    return !Cancelled(extras);
  };
  CoverPage(cr, source, plan);
  if (!page_done(1)) return false;
  // The rows are built once and shared by all the stock pages.
  const std::vector<StockRow> rows = source.stock ? StockRows(*source.stock) : std::vector<StockRow>{};
  for (int i = 0; i < plan.plan_pages; ++i) {
    StockPage(cr, source, plan, i, rows);
    if (!page_done(i + 2)) return false;
  }
  const double x_points = kPointsPerMm * plan.calibration.scale_x();
  const double y_points = kPointsPerMm * plan.calibration.scale_y();
  // The surface was created at the cover's size; from here on, pages take the tile page's size,
  // scaled by the same calibration.
  cairo_pdf_surface_set_size(surface, plan.page.width * x_points, plan.page.height * y_points);
  for (std::size_t i = 0; i < plan.tiles.size(); ++i) {
    TilePage(cr, source, plan, i);
    if (!page_done(static_cast<int>(i) + 2 + plan.plan_pages)) return false;
  }
  return true;
}

OrRefusal<std::string> Render(const PipeTemplateSource& source, const Tiling& plan, const PdfExtras& extras) {
  std::string bytes;
  const double x_points = kPointsPerMm * plan.calibration.scale_x();
  const double y_points = kPointsPerMm * plan.calibration.scale_y();
  // The PDF streams into `bytes` through AppendToString, its first pages at the cover's size in
  // points, each axis scaled by its own calibration.
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      AppendToString, &bytes, plan.cover.width * x_points, plan.cover.height * y_points);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, source.title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "otvod4");
  bool drawn = true, finished = true;
  {
    // The context lives in its own scope, so its status is read and it is destroyed before the
    // surface is finished.
    CairoPtr cr(cairo_create(surface), &cairo_destroy);
    cairo_scale(cr.get(), x_points, y_points);
    cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
    finished = DrawPages(cr.get(), surface, source, plan, extras);
    drawn = cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
  }
  // Finishing flushes the last output into `bytes`, and the surface's status then catches errors
  // that show up only at that point.
  cairo_surface_finish(surface);
  drawn = drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  // A cancel is reported before a drawing error, and the partial bytes are dropped either way.
  if (!finished) return PdfCancelled();
  if (!drawn) return Refusal{"cairo не смог построить PDF"};
  return bytes;
}

}  // namespace

int PipeStockPages(const PipeTemplateSource& source, const Tiling& tiles) {
  // Without a stock plan there are no stock pages; otherwise the rows divided by rows a page,
  // rounded up, and at least one: 120 rows at 51 a page give 3.
  if (source.stock == nullptr || source.stock->plan == nullptr) return 0;
  const std::size_t rows = StockRows(*source.stock).size();
  const auto per_page = static_cast<std::size_t>(RowsPerPage(tiles));
  return static_cast<int>(std::max<std::size_t>(1, (rows + per_page - 1) / per_page));
}

OrRefusal<std::string> PipeTemplatesPdfBytes(const PipeTemplateSource& source, const Tiling& tiles,
                                             const PdfExtras& extras) {
  // The stock pages are added to the tiling before it is checked, so page_count and the sheet
  // numbers include them; a refused tiling, or a cancel before drawing, returns without rendering.
  const Tiling plan = WithPlanPages(tiles, static_cast<std::size_t>(PipeStockPages(source, tiles)));
  if (auto refused = TilingRefusal(plan)) return *std::move(refused);
  if (Cancelled(extras)) return PdfCancelled();
  return Render(source, plan, extras);
}

std::optional<FileWriteError> WritePipeTemplatesPdf(const std::string& path, const PipeTemplateSource& source,
                                                    const Tiling& tiles, const PdfExtras& extras) {
  const OrRefusal<std::string> bytes = PipeTemplatesPdfBytes(source, tiles, extras);
  // A refusal, including a cancel, becomes a write error for `path`, and no file is written.
  if (const Refusal* refused = RefusalOf(bytes)) return FileWriteError{path, refused->message};
  return WriteFileAtomically(path, std::get<std::string>(bytes));
}

}  // namespace otvod4
