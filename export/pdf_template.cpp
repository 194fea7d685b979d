#include "export/pdf_template.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "calc/report.h"
#include "common/fixed_text.h"
#include "export/layout_text.h"

namespace otvod4 {
namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr const char* kFont = "DejaVu Sans";
constexpr double kCrossArm = 4;  // mm, fits a 10 mm overlap strip

struct Grid {
  int rows = 0;
  int columns = 0;
};

// How many window steps cover `length` when neighbours share `overlap`.
int StepsToCover(double length, double window, double overlap) {
  if (length <= window) return 1;
  return static_cast<int>(std::ceil((length - overlap) / (window - overlap) - 1e-9));
}

Rect WindowOf(double page_width, double page_height) {
  return Rect{kPageMargin + kRulerBand, kPageMargin + kRulerBand, page_width - kPageMargin,
              page_height - kPageMargin};
}

Grid GridOf(const PatternLayout& layout, const Rect& window, double overlap) {
  const double w = window.x1 - window.x0;
  const double h = window.y1 - window.y0;
  return Grid{StepsToCover(layout.height, h, overlap), StepsToCover(layout.width, w, overlap)};
}

// --- drawing ---------------------------------------------------------------

using CairoPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void SetFont(cairo_t* cr, double size, bool bold = false) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

void TextAt(cairo_t* cr, double x, double y, const std::string& text) {
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// Writes `text` from (x, y) broken at blanks into lines no wider than
// `width`; returns the baseline below the last line.
double Paragraph(cairo_t* cr, double x, double y, double width, double leading, const std::string& text) {
  std::string line;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t blank = text.find(' ', start);
    if (blank == std::string::npos) blank = text.size();
    const std::string word = text.substr(start, blank - start);
    const std::string candidate = line.empty() ? word : line + " " + word;
    if (!line.empty() && TextWidth(cr, candidate) > width) {
      TextAt(cr, x, y, line);
      y += leading;
      line = word;
    } else {
      line = candidate;
    }
    start = blank + 1;
  }
  if (!line.empty()) {
    TextAt(cr, x, y, line);
    y += leading;
  }
  return y;
}

// The check bars: solid blue, 100 mm, with a tick every 10 mm.
void CheckBars(cairo_t* cr, const TilePlan& plan) {
  const Rect& hb = plan.horizontal_bar;
  const Rect& vb = plan.vertical_bar;
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_rectangle(cr, hb.x0, hb.y0, hb.x1 - hb.x0, hb.y1 - hb.y0);
  cairo_rectangle(cr, vb.x0, vb.y0, vb.x1 - vb.x0, vb.y1 - vb.y0);
  cairo_fill(cr);

  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.2);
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
  TextAt(cr, hb.x0 + (kCheckBarLength - TextWidth(cr, text)) / 2, hb.y1 + 6.5, text);
  cairo_save(cr);
  cairo_translate(cr, vb.x1 + 6.5, vb.y1 - (kCheckBarLength - TextWidth(cr, text)) / 2);
  cairo_rotate(cr, -std::numbers::pi / 2);
  TextAt(cr, 0, 0, text);
  cairo_restore(cr);
}

void PageHeader(cairo_t* cr, const TilePlan& plan, const std::string& label, const std::string& subtitle) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  SetFont(cr, 7, true);
  const double x = plan.window.x0;
  TextAt(cr, x, kPageMargin + 7, label);
  const double after = x + TextWidth(cr, label) + 4;
  SetFont(cr, 3);
  TextAt(cr, after, kPageMargin + 3.5, subtitle);
  TextAt(cr, after, kPageMargin + 7.5, "печать 100 %");
  CheckBars(cr, plan);
}

void OutlinePath(cairo_t* cr, const std::vector<Point>& outline) {
  for (std::size_t i = 0; i < outline.size(); ++i) {
    if (i == 0) {
      cairo_move_to(cr, outline[i].x, outline[i].y);
    } else {
      cairo_line_to(cr, outline[i].x, outline[i].y);
    }
  }
  cairo_close_path(cr);
}

// The layout in its own millimetres, y up; the caller has set the transform.
void DrawLayout(cairo_t* cr, const ExportInput& input, const PatternLayout& layout) {
  cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
  cairo_set_line_width(cr, 0.2);
  for (const PatternPiece& piece : layout.pieces) {
    for (const MarkingLine& m : piece.marks) {
      cairo_move_to(cr, m.from.x, m.from.y);
      cairo_line_to(cr, m.to.x, m.to.y);
    }
  }
  cairo_stroke(cr);

  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.35);
  for (const PatternPiece& piece : layout.pieces) OutlinePath(cr, piece.outline);
  cairo_stroke(cr);

  // Text stands upright on the page: the y axis is mirrored back locally.
  for (const PatternPiece& piece : layout.pieces) {
    SetFont(cr, 3);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
    for (const MarkingLine& m : piece.marks) {
      const bool last = m.number == kMarkingLineCount;
      const double x = last ? m.from.x - 1 : m.from.x + 1 + 2.3;
      cairo_save(cr);
      cairo_translate(cr, x, std::min(m.from.y, m.to.y) + 2);
      cairo_scale(cr, 1, -1);
      cairo_rotate(cr, -std::numbers::pi / 2);
      TextAt(cr, 0, 0, exporting::HeightLabel(piece, m));
      cairo_restore(cr);
    }
    // The name once more in every other step, so that each tile says which
    // piece it shows.
    SetFont(cr, 3.5);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    for (std::size_t k = 0; k + 1 < piece.marks.size(); ++k) {
      if (k == 5) continue;  // the main label stands there
      const MarkingLine& a = piece.marks[k];
      const MarkingLine& b = piece.marks[k + 1];
      cairo_save(cr);
      cairo_translate(cr, (a.from.x + b.from.x) / 2, (a.from.y + a.to.y + b.from.y + b.to.y) / 4);
      cairo_scale(cr, 1, -1);
      TextAt(cr, -TextWidth(cr, piece.name) / 2, 1.2, piece.name);
      cairo_restore(cr);
    }
    const exporting::LabelPlace place = exporting::PieceLabelPlace(piece);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_save(cr);
    cairo_translate(cr, place.x, place.y);
    cairo_scale(cr, 1, -1);
    SetFont(cr, 7, true);
    TextAt(cr, -TextWidth(cr, piece.name) / 2, -1, piece.name);
    SetFont(cr, 3);
    const std::string sub = exporting::StepAndWidthText(input.results.dev);
    TextAt(cr, -TextWidth(cr, sub) / 2, 4, sub);
    cairo_restore(cr);
  }
}

// The alignment cross: a circle with two arms, its centre on the point
// that both neighbouring pages show.
void Cross(cairo_t* cr, double x, double y) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, kCrossArm * 0.6, 0, 2 * std::numbers::pi);
  cairo_move_to(cr, x - kCrossArm, y);
  cairo_line_to(cr, x + kCrossArm, y);
  cairo_move_to(cr, x, y - kCrossArm);
  cairo_line_to(cr, x, y + kCrossArm);
}

void TilePage(cairo_t* cr, const ExportInput& input, const PatternLayout& layout, const TilePlan& plan,
              std::size_t index) {
  const Tile& tile = plan.tiles[index];
  const Rect& w = plan.window;
  const double o = plan.overlap;
  const std::string subtitle =
      "лист " + std::to_string(index + 2) + " из " + std::to_string(plan.page_count());
  PageHeader(cr, plan, tile.label, subtitle);

  cairo_save(cr);
  cairo_rectangle(cr, w.x0, w.y0, w.x1 - w.x0, w.y1 - w.y0);
  cairo_clip(cr);

  // The strips this page shares with its neighbours.
  const bool left = tile.column > 1, right = tile.column < plan.columns;
  const bool up = tile.row > 1, down = tile.row < plan.rows;
  cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
  if (left) cairo_rectangle(cr, w.x0, w.y0, o, w.y1 - w.y0);
  if (right) cairo_rectangle(cr, w.x1 - o, w.y0, o, w.y1 - w.y0);
  if (up) cairo_rectangle(cr, w.x0, w.y0, w.x1 - w.x0, o);
  if (down) cairo_rectangle(cr, w.x0, w.y1 - o, w.x1 - w.x0, o);
  cairo_fill(cr);

  // Layout millimetres to page millimetres: the tile's area fills the window.
  cairo_save(cr);
  cairo_translate(cr, w.x0 - tile.area.x0, w.y0 + tile.area.y1);
  cairo_scale(cr, 1, -1);
  DrawLayout(cr, input, layout);
  cairo_restore(cr);

  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.2);
  const double xs[2] = {w.x0 + o / 2, w.x1 - o / 2};
  const double ys[2] = {w.y0 + o / 2, w.y1 - o / 2};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      const bool horizontal_neighbour = i == 0 ? left : right;
      const bool vertical_neighbour = j == 0 ? up : down;
      if (horizontal_neighbour || vertical_neighbour) Cross(cr, xs[i], ys[j]);
    }
  }
  cairo_stroke(cr);
  cairo_restore(cr);

  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  cairo_set_line_width(cr, 0.15);
  cairo_rectangle(cr, w.x0, w.y0, w.x1 - w.x0, w.y1 - w.y0);
  cairo_stroke(cr);
}

std::string PaperText(const TilePlan& plan) {
  return std::string(plan.paper.name) + (plan.landscape ? ", альбомная" : ", книжная");
}

void CoverPage(cairo_t* cr, const ExportInput& input, const PatternLayout& layout, const TilePlan& plan) {
  PageHeader(cr, plan, "Сборка", "лист 1 из " + std::to_string(plan.page_count()));
  const Rect& w = plan.window;
  const double width = w.x1 - w.x0;
  double y = w.y0 + 7;

  cairo_set_source_rgb(cr, 0, 0, 0);
  SetFont(cr, 5, true);
  y = Paragraph(cr, w.x0, y, width, 6.5, "Шаблон развертки отвода из четырёх сегментов");
  SetFont(cr, 3.5);
  y = Paragraph(cr, w.x0, y, width, 5,
                "Исходные данные: D = " + input.d + " мм, Rsr = " + input.rsr + " мм, S = " + input.s +
                    " мм, угол Beta = " + input.beta + "°.");
  y += 1.5;
  SetFont(cr, 3.2);
  const std::string report = BuildReport(input.results, '.');
  std::size_t start = 0;
  while (start <= report.size()) {
    std::size_t end = report.find('\r', start);
    if (end == std::string::npos) end = report.size();
    y = Paragraph(cr, w.x0, y, width, 4.3, report.substr(start, end - start));
    start = end + 1;
  }
  y += 2;

  SetFont(cr, 4, true);
  y = Paragraph(cr, w.x0, y, width, 5.5,
                "Печатайте в масштабе 100 % (\"Фактический размер\", без подгонки по размеру страницы).");
  SetFont(cr, 3.5);
  y = Paragraph(
      cr, w.x0, y, width, 5,
      "Перед разметкой измерьте синие контрольные отрезки на каждом листе: по горизонтали и по "
      "вертикали они должны быть ровно 100 мм. Если нет, печать масштабирована: проверьте настройки "
      "принтера и напечатайте снова.");
  y = Paragraph(
      cr, w.x0, y, width, 5,
      "Листы перекрываются на " + FixedText(plan.overlap, 9, 0, '.') +
          " мм (серые полосы). Совместите кресты соседних листов, обрежьте лишнее и склейте по карте. "
          "Бумага " +
          PaperText(plan) + ": " + std::to_string(plan.tiles.size()) + " листов шаблона, " +
          std::to_string(plan.rows) + " ряд(ов) по " + std::to_string(plan.columns) + ".");
  y = Paragraph(cr, w.x0, y, width, 5,
                "Линии разметки и высоты у них: от прямой кромки (у II: от нижней кромки) до кривой, в мм.");
  y += 3;

  // The assembly map: the layout and its tiles, scaled into what is left.
  const double map_top = y;
  const double map_height = w.y1 - map_top - 2;
  if (map_height < 20) return;
  const double total_width = plan.columns * (w.x1 - w.x0) - (plan.columns - 1) * plan.overlap;
  const double total_height = plan.rows * (w.y1 - w.y0) - (plan.rows - 1) * plan.overlap;
  const double scale = std::min(width / total_width, map_height / total_height);
  const double top_y = plan.tiles.front().area.y1;  // layout y of the map's top edge

  cairo_save(cr);
  cairo_translate(cr, w.x0, map_top);
  cairo_scale(cr, scale, scale);
  cairo_save(cr);
  cairo_translate(cr, 0, top_y);
  cairo_scale(cr, 1, -1);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.3 / scale);
  for (const PatternPiece& piece : layout.pieces) OutlinePath(cr, piece.outline);
  cairo_stroke(cr);
  cairo_restore(cr);

  cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
  cairo_set_line_width(cr, 0.25 / scale);
  SetFont(cr, 3.2 / scale, true);
  for (const Tile& tile : plan.tiles) {
    const double x0 = tile.area.x0, y0 = top_y - tile.area.y1;
    const double tw = tile.area.x1 - tile.area.x0, th = tile.area.y1 - tile.area.y0;
    cairo_rectangle(cr, x0, y0, tw, th);
    cairo_stroke(cr);
    TextAt(cr, x0 + (tw - TextWidth(cr, tile.label)) / 2, y0 + th / 2, tile.label);
  }
  cairo_restore(cr);
}

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PaperSize PaperSizeOf(Paper paper) {
  switch (paper) {
    case Paper::kA3:
      return PaperSize{"A3", 297, 420};
    case Paper::kLetter:
      return PaperSize{"Letter", 215.9, 279.4};
    case Paper::kA4:
      break;
  }
  return PaperSize{"A4", 210, 297};
}

TilePlan PlanTiles(const PatternLayout& layout, Paper paper, double overlap) {
  TilePlan plan;
  plan.paper = PaperSizeOf(paper);
  plan.overlap = overlap;

  const Rect portrait = WindowOf(plan.paper.width, plan.paper.height);
  const Rect landscape = WindowOf(plan.paper.height, plan.paper.width);
  const Grid p = GridOf(layout, portrait, overlap);
  const Grid l = GridOf(layout, landscape, overlap);
  plan.landscape = l.rows * l.columns < p.rows * p.columns;
  plan.page_width = plan.landscape ? plan.paper.height : plan.paper.width;
  plan.page_height = plan.landscape ? plan.paper.width : plan.paper.height;
  plan.window = plan.landscape ? landscape : portrait;
  const Grid g = plan.landscape ? l : p;
  plan.rows = g.rows;
  plan.columns = g.columns;

  const double w = plan.window.x1 - plan.window.x0;
  const double h = plan.window.y1 - plan.window.y0;
  for (int r = 0; r < g.rows; ++r) {
    for (int c = 0; c < g.columns; ++c) {
      Tile t;
      t.row = r + 1;
      t.column = c + 1;
      t.label = "R" + std::to_string(t.row) + "-C" + std::to_string(t.column);
      t.area.x0 = c * (w - overlap);
      t.area.x1 = t.area.x0 + w;
      t.area.y1 = layout.height - r * (h - overlap);
      t.area.y0 = t.area.y1 - h;
      plan.tiles.push_back(t);
    }
  }

  // The bars end flush with the window's far edges, inside the band.
  const double band_mid = kPageMargin + 3;
  plan.horizontal_bar = Rect{plan.window.x1 - kCheckBarLength, band_mid, plan.window.x1, band_mid + 2};
  plan.vertical_bar =
      Rect{kPageMargin + 1, plan.window.y1 - kCheckBarLength, kPageMargin + 3, plan.window.y1};
  return plan;
}

namespace {

// What one PDF needs, built once: the layout, its tiles, or why not.
struct PdfJob {
  std::string refusal;
  PatternLayout layout;
  TilePlan plan;
};

PdfJob PreparePdf(const ExportInput& input, Paper paper, double overlap) {
  PdfJob job;
  job.refusal = ExportRefusal(input);
  if (!job.refusal.empty()) return job;
  if (!(overlap >= 0 && overlap <= kMaxTileOverlap)) {
    job.refusal = "перекрытие листов должно быть от 0 до " + FixedText(kMaxTileOverlap, 9, 0, '.') + " мм";
    return job;
  }
  job.layout = BuildPatternLayout(input.params, input.results.dev);
  job.plan = PlanTiles(job.layout, paper, overlap);
  if (job.plan.page_count() > kMaxPdfPages) {
    job.refusal = "шаблон занял бы " + std::to_string(job.plan.page_count()) + " листов " +
                  job.plan.paper.name + " (не больше " + std::to_string(kMaxPdfPages) + ")";
  }
  return job;
}

std::string RenderPdf(const ExportInput& input, const PdfJob& job) {
  const PatternLayout& layout = job.layout;
  const TilePlan& plan = job.plan;
  std::string bytes;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      AppendToString, &bytes, plan.page_width * kPointsPerMm, plan.page_height * kPointsPerMm);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                 ExportFileName(input.d, input.rsr, input.s, input.beta, "").c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "otvod4");
  {
    CairoPtr cr(cairo_create(surface), &cairo_destroy);
    cairo_scale(cr.get(), kPointsPerMm, kPointsPerMm);
    cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
    CoverPage(cr.get(), input, layout, plan);
    cairo_show_page(cr.get());
    for (std::size_t i = 0; i < plan.tiles.size(); ++i) {
      TilePage(cr.get(), input, layout, plan, i);
      cairo_show_page(cr.get());
    }
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) bytes.clear();
  }
  cairo_surface_finish(surface);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) bytes.clear();
  cairo_surface_destroy(surface);
  return bytes;
}

}  // namespace

std::string PdfRefusal(const ExportInput& input, Paper paper, double overlap) {
  return PreparePdf(input, paper, overlap).refusal;
}

std::string PdfBytes(const ExportInput& input, Paper paper, double overlap) {
  const PdfJob job = PreparePdf(input, paper, overlap);
  return job.refusal.empty() ? RenderPdf(input, job) : std::string();
}

std::optional<FileWriteError> WritePdf(const std::string& path, const ExportInput& input, Paper paper,
                                       double overlap) {
  PdfJob job = PreparePdf(input, paper, overlap);
  if (!job.refusal.empty()) return FileWriteError{path, std::move(job.refusal)};
  const std::string bytes = RenderPdf(input, job);
  if (bytes.empty()) return FileWriteError{path, "cairo не смог построить PDF"};
  return WriteFileAtomically(path, bytes);
}

}  // namespace otvod4
