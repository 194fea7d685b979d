#include "export/pdf_template.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "calc/report.h"
#include "common/figure_text.h"
#include "export/pdf_cutting_plan.h"
#include "export/pdf_drawing.h"
#include "layout/root_gap.h"
#include "layout/sheet_plan.h"

namespace otvod4 {
namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;

using namespace pdf;

// --- drawing ---------------------------------------------------------------

using CairoPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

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

// A label of the layout at its place, upright on the page; the caller has
// set the layout's transform (y up), so the y axis is mirrored back
// locally.  Names and name blocks are centred in their boxes with the real
// width of the face, which is never wider than the layout's estimate.
void DrawLabel(cairo_t* cr, const TextLabel& label) {
  const bool bold = label.role == LabelRole::kName;
  // The layout gives capital heights; DejaVu Sans's capitals are 0.73 em.
  SetFont(cr, label.height / 0.73, bold);
  cairo_save(cr);
  if (label.vertical) {
    cairo_translate(cr, label.anchor.x, label.anchor.y);
    cairo_scale(cr, 1, -1);
    cairo_rotate(cr, -std::numbers::pi / 2);
    TextAt(cr, 0, 0, label.text);
  } else {
    double x = label.anchor.x;
    if (label.role == LabelRole::kName || label.role == LabelRole::kDetail) {
      x = (label.box.x0 + label.box.x1) / 2 - TextWidth(cr, label.text) / 2;
    }
    cairo_translate(cr, x, label.anchor.y);
    cairo_scale(cr, 1, -1);
    TextAt(cr, 0, 0, label.text);
  }
  cairo_restore(cr);
}

// The chords of `points` (closed: back to the first) that come near
// `area`, as runs of the path: a page shows only these, so that a sheet of
// a large layout carries its own part and not every piece's whole outline.
void PathNear(cairo_t* cr, const std::vector<Point>& points, bool closed, const Box& area) {
  const std::size_t n = points.size();
  const std::size_t chords = closed ? n : (n == 0 ? 0 : n - 1);
  bool drawing = false;
  for (std::size_t i = 0; i < chords; ++i) {
    const Point& a = points[i];
    const Point& b = points[(i + 1) % n];
    if (!SegmentMeetsBox(a, b, area)) {
      drawing = false;
      continue;
    }
    if (!drawing) cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    drawing = true;
  }
}

bool Meets(const Box& a, const Box& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// What of the layout falls on `area` (its own millimetres, y up; the caller
// has set the transform): the pieces `pieces`, the labels and leaders near.
void DrawLayout(cairo_t* cr, const PatternLayout& layout, const std::vector<int>& pieces, const Rect& shown) {
  // A millimetre more than the page shows, so that no line ends short of
  // the window's edge.
  const Box area{shown.x0 - 1, shown.y0 - 1, shown.x1 + 1, shown.y1 + 1};
  cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
  cairo_set_line_width(cr, 0.2);
  for (const int index : pieces) {
    const PatternPiece& piece = layout.pieces[static_cast<std::size_t>(index)];
    for (const MarkingLine& m : piece.marks) {
      if (!m.drawn || !SegmentMeetsBox(m.from, m.to, area)) continue;
      cairo_move_to(cr, m.from.x, m.from.y);
      cairo_line_to(cr, m.to.x, m.to.y);
    }
    for (const auto& guide : piece.guides) PathNear(cr, guide, false, area);
  }
  cairo_stroke(cr);

  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.35);
  for (const int index : pieces)
    PathNear(cr, layout.pieces[static_cast<std::size_t>(index)].outline, true, area);
  cairo_stroke(cr);

  cairo_set_line_width(cr, 0.2);
  for (const Leader& leader : layout.leaders) {
    if (!SegmentMeetsBox(leader.from, leader.to, area)) continue;
    cairo_move_to(cr, leader.from.x, leader.from.y);
    cairo_line_to(cr, leader.to.x, leader.to.y);
  }
  cairo_stroke(cr);

  for (const TextLabel& label : layout.labels) {
    if (!Meets(label.box, area)) continue;
    const double grey = label.role == LabelRole::kHeight ? 0.15 : 0;
    cairo_set_source_rgb(cr, grey, grey, grey);
    DrawLabel(cr, label);
  }
}

void TilePage(cairo_t* cr, const PatternLayout& layout, const Tiling& plan, std::size_t index) {
  const Tile& tile = plan.tiles[index];
  const Rect& w = plan.page.window;
  std::string subtitle = "лист " + std::to_string(static_cast<int>(index) + 2 + plan.plan_pages) + " из " +
                         std::to_string(plan.page_count()) + ";";
  for (int piece : tile.pieces) subtitle += " " + layout.pieces[static_cast<std::size_t>(piece)].name;
  PageHeader(cr, plan, plan.page, tile.label, subtitle);

  TileWindowOpen(cr, plan, tile);
  // Layout millimetres to page millimetres: the tile's area fills the window.
  cairo_save(cr);
  cairo_translate(cr, w.x0 - tile.area.x0, w.y0 + tile.area.y1);
  cairo_scale(cr, 1, -1);
  DrawLayout(cr, layout, tile.pieces, tile.area);
  cairo_restore(cr);
  TileWindowClose(cr, plan, tile);
}

std::string PaperText(const Tiling& plan) {
  if (plan.paper.roll()) return plan.paper.text;
  return std::string(plan.paper.text) + (plan.landscape ? ", альбомная" : ", книжная");
}

// The report's lines, broken at the carriage returns.
double ReportLines(cairo_t* cr, double x, double y, double width, const std::string& report) {
  std::size_t start = 0;
  while (start <= report.size()) {
    std::size_t end = report.find('\r', start);
    if (end == std::string::npos) end = report.size();
    y = Paragraph(cr, x, y, width, 4.3, report.substr(start, end - start));
    start = end + 1;
  }
  return y;
}

// The tiles' labels on the assembly map (layout millimetres, y up, at
// `scale`).  A label is set only as large as its tile's own part (less the
// overlap) allows, so that neighbours' labels never meet, and left out when
// it would not be read.
void TileLabels(cairo_t* cr, const Tiling& plan, double scale) {
  for (const Tile& tile : plan.tiles) {
    const Rect& a = tile.area;
    const double free_w = (a.x1 - a.x0 - plan.overlap) * scale;
    const double free_h = (a.y1 - a.y0 - plan.overlap) * scale;
    SetFont(cr, 1, true);
    const double unit_width = TextWidth(cr, tile.label);
    const double size = std::min({3.2, 0.8 * free_w / unit_width, 0.6 * free_h});
    if (size < 1.2) continue;
    SetFont(cr, size / scale, true);
    cairo_save(cr);
    cairo_translate(cr, (a.x0 + a.x1) / 2, (a.y0 + a.y1) / 2);
    cairo_scale(cr, 1, -1);
    TextAt(cr, -TextWidth(cr, tile.label) / 2, size / scale / 2.5, tile.label);
    cairo_restore(cr);
  }
}

// The assembly map: the pieces and the printed tiles, scaled into the
// rectangle left on the cover.  A tile's label is set only as large as its
// rectangle allows, and left out when it would not be read.
void AssemblyMap(cairo_t* cr, const PatternLayout& layout, const Tiling& plan, const Rect& room) {
  // The pieces' names stand in a column left of the map, level with their
  // pieces, so that they never sit on the sheets' labels.
  constexpr double kNameColumn = 14;
  const double width = room.x1 - room.x0 - kNameColumn;
  const double height = room.y1 - room.y0;
  if (width < 20 || height < 20 || plan.tiles.empty()) return;
  Rect all = plan.tiles.front().area;
  for (const Tile& t : plan.tiles) {
    all.x0 = std::min(all.x0, t.area.x0);
    all.y0 = std::min(all.y0, t.area.y0);
    all.x1 = std::max(all.x1, t.area.x1);
    all.y1 = std::max(all.y1, t.area.y1);
  }
  const double scale = std::min(width / (all.x1 - all.x0), height / (all.y1 - all.y0));

  const double map_x0 = room.x0 + kNameColumn;
  const double name_size = std::min(
      3.5, 0.9 * (layout.pieces.size() > 1 ? (layout.pieces[0].base - layout.pieces[1].base) * scale : 3.5));
  if (name_size >= 1.2) {
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.6);
    SetFont(cr, name_size, true);
    for (const PatternPiece& piece : layout.pieces) {
      const double y = room.y0 + (all.y1 - (piece.top + piece.bottom) / 2) * scale;
      TextAt(cr, room.x0, y + name_size / 2.5, piece.name);
    }
  }

  cairo_save(cr);
  cairo_translate(cr, map_x0 - all.x0 * scale, room.y0 + all.y1 * scale);
  cairo_scale(cr, scale, -scale);  // layout millimetres, y up
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.3 / scale);
  for (const PatternPiece& piece : layout.pieces) OutlinePath(cr, piece.outline);
  cairo_stroke(cr);

  cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
  cairo_set_line_width(cr, 0.25 / scale);
  for (const Tile& tile : plan.tiles) {
    const Rect& a = tile.area;
    cairo_rectangle(cr, a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0);
  }
  cairo_stroke(cr);
  TileLabels(cr, plan, scale);
  cairo_restore(cr);
}

std::string AreaAndWeightsText(const AreaAndWeights& a) {
  return SquareMetresText(a.area) + " кв. м, " + KilogramsText(a.weights.steel) + " / " +
         KilogramsText(a.weights.aluminium) + " / " + KilogramsText(a.weights.copper) + " кг";
}

// The true size of every cut piece and of the whole elbow: the cut along
// the outline, allowances included, beside the development without them.
double CutSizes(cairo_t* cr, double x, double y, double width, const ElbowCuts& cuts) {
  y = Paragraph(cr, x, y, width, 3.9,
                "Детали по контуру реза, с припусками, и развертки без припусков: площадь; вес стальной / "
                "алюминиевый / медный:");
  auto line = [&](const std::string& name, const PieceCut& piece_or_elbow) {
    return Paragraph(cr, x, y, width, 3.9,
                     name + ": с припусками " + AreaAndWeightsText(piece_or_elbow.cut) + "; без припусков " +
                         AreaAndWeightsText(piece_or_elbow.development) + ".");
  };
  for (const PieceCut& piece : cuts.pieces) y = line(piece.name, piece);
  PieceCut elbow;
  elbow.development = cuts.development;
  elbow.cut = cuts.cut;
  return line("Отвод", elbow);
}

std::string AssemblyOrder(const PatternLayout& layout) {
  std::string text = "Сборка от входа к выходу: ";
  for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
    const PatternPiece& p = layout.pieces[i];
    text += (i ? " → " : "") + p.name + " (" + SeamAngleText(p.seam_angle) + ")";
  }
  return text + ".";
}

// What the typed D and R mean when they are not the outer diameter and
// the axis radius, and the installer's centre-to-end lengths.
std::string BasesAndEndsText(const ElbowModel& input) {
  const ElbowShape& shape = input.layout.shape;
  std::string text;
  for (const std::string& basis : {DiameterBasisText(shape.diameter_basis, input.d, input.params.D),
                                   RadiusBasisText(shape.radius_basis, input.rsr, input.params.Rsr)}) {
    if (!basis.empty()) text += basis + "; ";
  }
  const std::array<double, 2> ends = CentreToEnd(input.params, shape);
  return text + (text.empty() ? "От" : "от") + " центра отвода до торца: вход " + FigureText(ends[0]) +
         " мм, выход " + FigureText(ends[1]) + " мм.";
}

// The root gap after the allowances, when the joints have one.
std::string GapClause(const ElbowShape& shape) {
  const std::string gap = RootGapText(shape);
  return gap.empty() ? gap : "; " + gap;
}

// The report's seven lines and, with a root gap, the heights it marks.
std::string ReportWithGap(const ElbowModel& input) {
  std::string report = BuildReport(input.results, '.');
  if (const std::string gap = RootGapReportText(input.params, input.results, input.shape(), '.');
      !gap.empty())
    report += '\r' + gap;
  return report;
}

// The elbow on the cover: its inputs and shape, the standards' warnings,
// the report, the cut sizes and the order of assembly.  Returns the y below.
double ElbowDescription(cairo_t* cr, const ElbowModel& input, const SheetPlan* sheets, const Rect& w,
                        double y) {
  const PatternLayout& layout = input.layout;
  const double width = w.x1 - w.x0;
  cairo_set_source_rgb(cr, 0, 0, 0);
  SetFont(cr, 5, true);
  y = Paragraph(cr, w.x0, y, width, 6.5,
                "Шаблон развертки отвода из " + std::to_string(layout.shape.segments) + " звеньев");
  SetFont(cr, 3.5);
  y = Paragraph(cr, w.x0, y, width, 5,
                "Исходные данные: D = " + input.d + " мм, Rsr = " + input.rsr + " мм, S = " + input.s +
                    " мм, угол Beta = " + input.beta + "°; " + SeamPlacementText(layout.shape) +
                    "; припуск на продольный шов " + FigureText(layout.shape.seam_allowance) +
                    " мм, на стык " + FigureText(layout.shape.joint_allowance) + " мм" +
                    GapClause(layout.shape) + ".");
  y = Paragraph(cr, w.x0, y, width, 5, BasesAndEndsText(input));
  if (!input.warnings.empty()) {
    SetFont(cr, 3.5, true);
    for (const StandardWarning& warning : input.warnings)
      y = Paragraph(cr, w.x0, y, width, 5, "Внимание: " + warning.text + ".");
  }
  y += 1.5;
  SetFont(cr, 3.2);
  y = ReportLines(cr, w.x0, y, width, ReportWithGap(input));
  y += 1.5;
  SetFont(cr, 2.9);
  y = CutSizes(cr, w.x0, y, width, layout.cuts);
  y += 2;
  SetFont(cr, 3.5, true);
  y = Paragraph(cr, w.x0, y, width, 5, AssemblyOrder(layout));
  SetFont(cr, 3.5);
  // The template's elbow is the plan's first.
  if (const std::string plates = sheets ? PlatesAssemblyText(*sheets, 0) : std::string(); !plates.empty())
    y = Paragraph(cr, w.x0, y, width, 5, "Звенья из нескольких частей: " + plates + ".");
  y = Paragraph(cr, w.x0, y, width, 5,
                "Соседние звенья стыкуются по одинаковым кривым; продольные швы свариваются на стороне, "
                "указанной на детали.");
  y += 2;

  return y;
}

// How to print, check, trim and read the template.  Returns the y below.
double PrintingInstructions(cairo_t* cr, const PatternLayout& layout, const Tiling& plan, const Rect& w,
                            double y) {
  const double width = w.x1 - w.x0;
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
      "Листы перекрываются на " + WholeFigureText(plan.overlap) +
          " мм (серые полосы). Совместите кресты соседних листов, обрежьте лишнее и склейте по карте. "
          "Бумага " +
          PaperText(plan) + ": " + PageCountText(static_cast<int>(plan.tiles.size())) + " шаблона" +
          (plan.plan_pages > 0 ? ", " + PageCountText(plan.plan_pages) + " плана раскроя" : std::string()) +
          " и этот лист.");
  y = Paragraph(cr, w.x0, y, width, 5,
                "Высоты h у линий разметки: у звеньев I от прямой кромки до кривой, у звеньев II (±h) от "
                "средней линии вверх и вниз, в мм.");
  if (layout.omitted_labels > 0) {
    y = Paragraph(cr, w.x0, y, width, 5,
                  "Детали малы для всех подписей: " + std::to_string(layout.omitted_labels) +
                      " подписей высот не поставлено; все высоты даны выше и в заголовке раскроя.");
  }
  return y;
}

// A fitting's own description: its title, then a paragraph a line.
double FittingDescription(cairo_t* cr, const std::vector<std::string>& lines, const Rect& w, double y) {
  const double width = w.x1 - w.x0;
  cairo_set_source_rgb(cr, 0, 0, 0);
  SetFont(cr, 5, true);
  y = Paragraph(cr, w.x0, y, width, 6.5, lines.front());
  SetFont(cr, 3.5);
  for (std::size_t i = 1; i < lines.size(); ++i) y = Paragraph(cr, w.x0, y, width, 5, lines[i]);
  return y + 2;
}

void CoverPage(cairo_t* cr, const ElbowModel& input, const Tiling& plan, const PdfExtras& extras) {
  PageHeader(cr, plan, plan.cover, "Сборка", "лист 1 из " + std::to_string(plan.page_count()));
  const Rect& w = plan.cover.window;
  double y = extras.cover.empty() ? ElbowDescription(cr, input, extras.sheets, w, w.y0 + 7)
                                  : FittingDescription(cr, extras.cover, w, w.y0 + 7);
  y = PrintingInstructions(cr, input.layout, plan, w, y);
  y += 3;
  AssemblyMap(cr, input.layout, plan, Rect{w.x0, y, w.x1, w.y1 - 2});
}

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

bool Cancelled(const PdfExtras& extras) {
  return extras.cancel != nullptr && extras.cancel->load(std::memory_order_relaxed);
}

OrRefusal<std::string> RenderPdf(const ElbowModel& input, const Tiling& plan, const PdfExtras& extras) {
  std::string bytes;
  bool drawn = true;
  bool cancelled = false;
  const int pages = plan.page_count();
  auto page_done = [&](int page) {
    if (extras.progress) extras.progress(page, pages);
    cancelled = Cancelled(extras);
    return !cancelled;
  };
  // The template's millimetres on the paper, larger or smaller by the calibration.
  const double x_points = kPointsPerMm * plan.calibration.scale_x();
  const double y_points = kPointsPerMm * plan.calibration.scale_y();
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      AppendToString, &bytes, plan.cover.width * x_points, plan.cover.height * y_points);
  const std::string title = extras.cover.empty() ? ExportFileName(input.d, input.rsr, input.s, input.beta, "")
                                                 : extras.cover.front();
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "otvod4");
  {
    CairoPtr cr(cairo_create(surface), &cairo_destroy);
    cairo_scale(cr.get(), x_points, y_points);
    cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
    CoverPage(cr.get(), input, plan, extras);
    cairo_show_page(cr.get());
    bool going = page_done(1);
    // The cutting plan on the cover's frame, a page a sheet.
    for (int i = 0; going && i < plan.plan_pages; ++i) {
      CuttingPlanPage(cr.get(), *extras.sheets, static_cast<std::size_t>(i), plan, i + 2, pages);
      cairo_show_page(cr.get());
      going = page_done(i + 2);
    }
    if (going) {
      cairo_pdf_surface_set_size(surface, plan.page.width * x_points, plan.page.height * y_points);
      for (std::size_t i = 0; i < plan.tiles.size(); ++i) {
        TilePage(cr.get(), input.layout, plan, i);
        cairo_show_page(cr.get());
        if (!page_done(static_cast<int>(i) + 2 + plan.plan_pages)) break;
      }
    }
    drawn = cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
  }
  cairo_surface_finish(surface);
  drawn = drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (cancelled) return PdfCancelled();
  if (!drawn) return Refusal{"cairo не смог построить PDF"};
  return bytes;
}

}  // namespace

OrRefusal<std::string> PdfBytes(const ElbowModel& input, const Tiling& tiles, const PdfExtras& extras) {
  // The pages the PDF has are those it draws: the cutting plan's with it.
  const Tiling plan = WithPlanPages(tiles, extras.sheets ? extras.sheets->sheets.size() : 0);
  if (auto refused = TilingRefusal(plan)) return *std::move(refused);
  if (Cancelled(extras)) return PdfCancelled();
  return RenderPdf(input, plan, extras);
}

OrRefusal<std::string> PdfBytes(const ElbowModel& input, Paper paper, double overlap) {
  return PdfBytes(input, TileLayout(input.layout, paper, overlap));
}

std::optional<FileWriteError> WritePdf(const std::string& path, const ElbowModel& input, const Tiling& plan,
                                       const PdfExtras& extras) {
  const OrRefusal<std::string> bytes = PdfBytes(input, plan, extras);
  if (const Refusal* refused = RefusalOf(bytes)) return FileWriteError{path, refused->message};
  return WriteFileAtomically(path, std::get<std::string>(bytes));
}

std::optional<FileWriteError> WritePdf(const std::string& path, const ElbowModel& input, Paper paper,
                                       double overlap) {
  return WritePdf(path, input, TileLayout(input.layout, paper, overlap));
}

}  // namespace otvod4
