#include "export/tiling.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "common/figure_text.h"
#include "common/number_text.h"
#include "common/typed_number.h"
#include "common/word_table.h"

namespace otvod4 {
namespace {

struct Grid {
  int rows = 0;
  int columns = 0;
};

// How many window steps cover `length` when neighbours share `overlap`.
int StepsToCover(double length, double window, double overlap) {
  if (length <= window) return 1;
  return static_cast<int>(std::ceil((length - overlap) / (window - overlap) - 1e-9));
}

Rect WindowOf(double page_width, double page_height, double margin) {
  return Rect{margin + kRulerBand, margin + kRulerBand, page_width - margin, page_height - margin};
}

PageFrame FrameOf(double width, double height, double margin) {
  PageFrame f;
  f.width = width;
  f.height = height;
  f.margin = margin;
  f.window = WindowOf(width, height, margin);
  const double band_mid = margin + 3;
  f.horizontal_bar = Rect{f.window.x1 - kCheckBarLength, band_mid, f.window.x1, band_mid + 2};
  f.vertical_bar = Rect{margin + 1, f.window.y1 - kCheckBarLength, margin + 3, f.window.y1};
  return f;
}

Grid GridOf(const PatternLayout& layout, const Rect& window, double overlap) {
  const double w = window.x1 - window.x0;
  const double h = window.y1 - window.y0;
  return Grid{StepsToCover(layout.height, h, overlap), StepsToCover(layout.width, w, overlap)};
}

bool Inside(const Point& p, const Rect& r) {
  return p.x >= r.x0 && p.x <= r.x1 && p.y >= r.y0 && p.y <= r.y1;
}

// Whether the tile shows any part of the piece: its outline crosses the
// tile, or the tile lies wholly inside the piece.
bool Shows(const PatternPiece& piece, const Rect& area) {
  if (piece.right < area.x0 || piece.left > area.x1 || piece.top < area.y0 || piece.bottom > area.y1)
    return false;
  const auto& v = piece.outline;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (Inside(v[i], area) || SegmentMeetsBox(v[i], v[(i + 1) % v.size()], area)) return true;
  }
  return InsidePolygon(Point{(area.x0 + area.x1) / 2, (area.y0 + area.y1) / 2}, v);
}

}  // namespace

PaperSize PaperSizeOf(Paper paper) {
  const PaperRow& row = RowOf(kPaperRows, paper);
  return PaperSize{std::string(row.name), std::string(row.text), row.width, row.height};
}

std::optional<Paper> PaperFromName(std::string_view name) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  const std::string wanted = lower(name);
  for (const PaperRow& row : kPaperRows)
    if (lower(row.name) == wanted) return row.value;
  return std::nullopt;
}

namespace {

// The tiles of the grid that show a piece, row by row from the top left.
std::vector<Tile> TilesOf(const PatternLayout& layout, const Grid& g, const Rect& window, double overlap) {
  const double w = window.x1 - window.x0;
  const double h = window.y1 - window.y0;
  std::vector<Tile> tiles;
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
      for (std::size_t i = 0; i < layout.pieces.size(); ++i)
        if (Shows(layout.pieces[i], t.area)) t.pieces.push_back(static_cast<int>(i));
      if (!t.pieces.empty()) tiles.push_back(std::move(t));
    }
  }
  return tiles;
}

}  // namespace

namespace {

// The plan on `sheet` with a border of `margin` template millimetres.
Tiling PlanOn(const PatternLayout& layout, const PaperSize& sheet, double margin, double overlap,
              Calibration calibration) {
  Tiling plan;
  plan.paper = sheet;
  plan.overlap = overlap;
  plan.calibration = calibration;
  // The page in the template's millimetres, upright and turned: what fills
  // the paper once scaled across (x) and down (y) the page as laid out.
  const double sx = calibration.scale_x(), sy = calibration.scale_y();
  if (!(overlap >= 0 && overlap <= kMaxTileOverlap)) return plan;  // refused by TilingRefusal

  Grid g;
  if (sheet.roll()) {
    // As long as the layout (with the page's margins and band), or tiled
    // in rows of the longest page.
    const double frame = 2 * margin + kRulerBand;
    const double length = std::min(kMaxRollLength, std::max(layout.height + frame, kCheckBarLength + frame));
    plan.page = FrameOf(sheet.width / sx, length, margin);
    g = GridOf(layout, plan.page.window, overlap);
    plan.cover = FrameOf(sheet.width / sx, std::round(sheet.width * std::sqrt(2.0)) / sy, margin);
  } else {
    const Rect portrait = WindowOf(sheet.width / sx, sheet.height / sy, margin);
    const Rect landscape = WindowOf(sheet.height / sx, sheet.width / sy, margin);
    const Grid p = GridOf(layout, portrait, overlap);
    const Grid l = GridOf(layout, landscape, overlap);
    plan.landscape = l.rows * l.columns < p.rows * p.columns;
    plan.page = plan.landscape ? FrameOf(sheet.height / sx, sheet.width / sy, margin)
                               : FrameOf(sheet.width / sx, sheet.height / sy, margin);
    g = plan.landscape ? l : p;
    plan.cover = plan.page;
  }
  plan.rows = g.rows;
  plan.columns = g.columns;

  // A grid far beyond the page limit is refused before anyone draws it;
  // its tiles are not worth sorting out.
  if (static_cast<long long>(g.rows) * g.columns > kMaxGridTiles) {
    plan.complete = false;
  } else {
    plan.tiles = TilesOf(layout, g, plan.page.window, overlap);
  }

  return plan;
}

}  // namespace

Tiling TileLayout(const PatternLayout& layout, Paper paper, double overlap, Calibration calibration) {
  return PlanOn(layout, PaperSizeOf(paper), kPageMargin, overlap, calibration);
}

Tiling TileLayout(const PatternLayout& layout, const PaperSize& paper, double unprintable, double overlap,
                  Calibration calibration) {
  // The border is drawn in the template's millimetres and printed at the
  // calibration's scale: a printer that shrinks the page must still find
  // its unprintable margin blank.
  const double shrink = std::min({1.0, calibration.scale_x(), calibration.scale_y()});
  const double margin = std::max(kPageMargin, unprintable / shrink);
  return PlanOn(layout, paper, margin, overlap, calibration);
}

bool Printed(const Tiling& plan, int row, int column) {
  return std::any_of(plan.tiles.begin(), plan.tiles.end(),
                     [&](const Tile& t) { return t.row == row && t.column == column; });
}

std::optional<Refusal> TilingRefusal(const Tiling& plan) {
  if (!(plan.overlap >= 0 && plan.overlap <= kMaxTileOverlap)) {
    return Refusal{"перекрытие листов должно быть от 0 до " + WholeFigureText(kMaxTileOverlap) + " мм"};
  }
  if (plan.complete && plan.page_count() <= kMaxPdfPages) return std::nullopt;
  const std::string over =
      "шаблон занял бы больше " + std::to_string(kMaxPdfPages) + " листов " + plan.paper.text;
  // The cutting plan's pages, one a stock sheet, do not shrink with the
  // paper: when the template alone would fit, they are what to mend.
  const bool template_fits = plan.complete && 1 + static_cast<long long>(plan.tiles.size()) <= kMaxPdfPages;
  if (plan.plan_pages > 0 && template_fits) {
    const std::string sheets = plan.plan_pages > kMaxPdfPages ? "больше " + std::to_string(kMaxPdfPages)
                                                              : std::to_string(plan.plan_pages);
    return Refusal{over + ": страниц раскроя на листах — " + sheets +
                   " (по одной на лист); разделите задание на части или запишите PDF без раскроя на листах"};
  }
  // The table's last row is the widest roll.
  if (plan.paper.name == std::end(kPaperRows)[-1].name) {
    return Refusal{over + ": это самая большая бумага; режьте по DXF или SVG"};
  }
  return Refusal{over + ": выберите бумагу больше"};
}

std::optional<Refusal> PdfRefusal(const PatternLayout& layout, Paper paper, double overlap) {
  return TilingRefusal(TileLayout(layout, paper, overlap));
}

namespace {

// A check bar is measured with a rule to tenths, at best hundredths.
constexpr std::size_t kMeasuredDecimals = 2;

// The separators of the pair, as the sheet size takes them.
constexpr std::string_view kPairSeparators[] = {"x", "X", "х", "Х", "×"};

// The decimals of the shortest text that reads back as the value: "98.6"
// has one whatever exponent or trailing zeros it was typed with.
std::size_t Decimals(double value) {
  char buffer[64];
  const std::string_view text(
      buffer, static_cast<std::size_t>(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer));
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return 0;
  const std::size_t end = std::min(text.find('e'), text.size());
  return end - point - 1;
}

Refusal NotANumber(std::string_view text) {
  return Refusal{"калибровка: «" + std::string(text) + "» не число"};
}

// The pair of an earlier version, "99,101" or "98.6,100.4": two lengths with
// the point, split at the one comma; nothing when the text is not that.
std::optional<std::array<std::string_view, 2>> CommaPair(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos)
    return std::nullopt;
  const std::array<std::string_view, 2> parts = {text.substr(0, comma), text.substr(comma + 1)};
  for (const std::string_view part : parts) {
    const NumberText number = ParseNumberText(part, '.');
    if (number.error != NumberTextError::kNone || number.beyond_double) return std::nullopt;
  }
  return parts;
}

}  // namespace

OrRefusal<double> ParseCalibrationLength(std::string_view text) {
  const TypedNumber typed = ReadTypedNumber(text);
  if (!typed.ok()) return NotANumber(text);
  if (Decimals(typed.number.value) > kMeasuredDecimals) {
    return Refusal{"калибровка: «" + std::string(text) +
                   "»: в измеренной длине не больше двух знаков после запятой"};
  }
  const double value = typed.number.value;
  if (!(value >= kMinCalibration && value <= kMaxCalibration)) {
    return Refusal{"калибровка: измеренная длина должна быть от " + WholeFigureText(kMinCalibration) +
                   " до " + WholeFigureText(kMaxCalibration) + " мм"};
  }
  return value;
}

OrRefusal<Calibration> ParseCalibration(std::string_view text) {
  std::size_t cut = std::string_view::npos, skip = 0;
  for (const std::string_view sep : kPairSeparators) {
    if (const std::size_t at = text.find(sep); at != std::string_view::npos && at < cut) {
      cut = at;
      skip = sep.size();
    }
  }
  if (cut == std::string_view::npos) {
    const OrRefusal<double> one = ParseCalibrationLength(text);
    if (RefusalOf(one)) {
      if (const auto pair = CommaPair(text)) {
        return Refusal{"калибровка: «" + std::string(text) +
                       "»: две длины пишутся через x: " + std::string((*pair)[0]) + "x" +
                       std::string((*pair)[1]) + " (запятая в длине отделяет десятые и сотые)"};
      }
      return *RefusalOf(one);
    }
    return Calibration{std::get<double>(one), std::get<double>(one)};
  }
  const std::string_view parts[] = {text.substr(0, cut), text.substr(cut + skip)};
  double values[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const OrRefusal<double> length = ParseCalibrationLength(parts[i]);
    if (const Refusal* refused = RefusalOf(length)) return *refused;
    values[i] = std::get<double>(length);
  }
  return Calibration{values[0], values[1]};
}

OrRefusal<Calibration> ParseKeptCalibration(std::string_view text) {
  if (const auto pair = CommaPair(text)) {
    const std::string both = std::string((*pair)[0]) + "x" + std::string((*pair)[1]);
    return ParseCalibration(both);
  }
  return ParseCalibration(text);
}

std::string KeptCalibrationText(const Calibration& calibration) {
  return ShortFigureText(calibration.x) + "x" + ShortFigureText(calibration.y);
}

std::string CalibrationScaleText(const Calibration& calibration) {
  return FigureText(100 * calibration.scale_x()) + " % × " + FigureText(100 * calibration.scale_y()) + " %";
}

std::string PageCountText(int count) {
  const int tens = count % 100;
  const int units = count % 10;
  const char* word = "листов";
  if (tens < 11 || tens > 14) {
    if (units == 1) {
      word = "лист";
    } else if (units >= 2 && units <= 4) {
      word = "листа";
    }
  }
  return std::to_string(count) + " " + word;
}

}  // namespace otvod4
