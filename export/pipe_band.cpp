/*
 * Builds the wrap-around band from a pipe cut plan and places it for tiling. PipeBandOf samples
 * the cut line (and, with a bevel, the mitre line) over the band's whole length, finely enough to
 * keep each chord close to the curve. It then sizes the paper from the line's highest and lowest
 * points and the estimated number of text lines below them. BandLayout maps band coordinates into
 * a one-piece layout through PlaceBand and BandToLayout, lying along x or turned down a roll.
 * TilePipeBand tiles that layout and gives it the cover of a one-page layout.
 */
#include "export/pipe_band.h"

#include <algorithm>
#include <cmath>

#include "common/extended.h"
#include "common/figure_text.h"
#include "layout/pattern_labels.h"

namespace otvod4 {
namespace {

// Of the printed line, what a chord may stray from the curve: far below
// what a marker's line shows.
constexpr double kPrintChord = 0.05;  // mm
constexpr int kMaxChordsPerDivision = 200;
// The strip's lines are broken to the band's length less this.
constexpr double kTextInset = 10;  // mm
// DejaVu Sans's letters average a little over half an em.
constexpr double kLetterWidth = 0.62;

// Chords per division so that each stays within kPrintChord of a cosine of amplitude |cutback|: a
// chord over Δφ strays at most a·Δφ²/8, so Δφ ≤ √(8·0.05/a). For a = 50 mm and 12 divisions, the
// step is about 0.089 rad and a division 0.524 rad, so 6 chords. A zero cutback is a flat line and
// needs one.
int ChordsPerDivision(const PipeCutPlan& plan) {
  const double a = std::abs(plan.cutback);
  const double division = 2 * std::numbers::pi / plan.division_count;
  if (a <= 0) return 1;
  const double step = std::sqrt(8 * kPrintChord / a);
  return std::clamp(static_cast<int>(std::ceil(division / step)), 1, kMaxChordsPerDivision);
}

// The line over the band's whole length, a vertex at each division.
std::vector<Point> BandLine(const PipeCutPlan& plan, double length, bool bevelled) {
  const Extended c = plan.circumference;
  // A whole number of chords per division makes every multiple of that count fall on a division,
  // which is how the line gets a vertex at each one.
  const Extended per_turn = static_cast<Extended>(plan.division_count) * ChordsPerDivision(plan);
  std::vector<Point> points;
  // Steps on past the circumference into the overlap and stops at the first u at or beyond length,
  // which is clamped to length. With c = 314.16 mm, 72 chords a turn and length 344.16 mm, j = 79
  // gives 344.7 mm, so the last vertex sits at 344.16 and the line has 80 points.
  for (long j = 0;; ++j) {
    const Extended u = c * j / per_turn;
    const bool last = u >= length;
    const Extended at = last ? Extended{length} : u;
    points.push_back({StoreDouble(at), PipeCutHeightAt(plan, StoreDouble(2 * kPi * at / c), bevelled)});
    if (last) break;
  }
  return points;
}

// Letters × 0.62 × 3 mm over the width, rounded up, never below 1: 200 letters are about 372 mm,
// two lines on a 304 mm width.
std::size_t EstimatedLines(const std::string& text, double width) {
  const double estimate = kLetterWidth * kBandTextSize * static_cast<double>(TextLength(text));
  return static_cast<std::size_t>(std::max(1.0, std::ceil(estimate / width)));
}

std::string CutsText(const PipeCutPlan& plan) {
  std::string text = "Резы по этой ленте:";
  const int joints = static_cast<int>(plan.joints.size());
  for (std::size_t i = 0; i < plan.joints.size(); ++i)
    text += (i ? "; " : " ") + PipeCutJointText(plan.joints[i], joints);
  return text + ".";
}

// Print order: size, cuts, wrapping, kerf, then a line each only for a root gap, a bevel or a
// thick wall, and the heights' note last. The kerf along the pipe is the first joint's, or the
// plain kerf when there are no joints.
std::vector<std::string> BandTexts(const PipeCutPlan& plan) {
  const PipeCutOptions& o = plan.options;
  std::vector<std::string> texts{
      "Лента реза трубы D " + ShortFigureText(plan.outside_diameter) + " × S " + ShortFigureText(plan.wall) +
          " мм: длина окружности " + FigureText(plan.circumference) + " мм и нахлёст " +
          WholeFigureText(kBandOverlap) + " мм, масштаб 1:1.",
      CutsText(plan),
      "Вырежьте ленту по линии реза, оберните по наружной поверхности трубы, нижнюю линию совместите с "
      "линией, размеченной вокруг трубы под прямым углом к оси (средней у звена II, у звена I — его "
      "торцом), 0° — с внутренней стороной звена; нахлёст заклейте поверх начала ленты.",
      "Ширина реза " + ShortFigureText(o.kerf) + " мм (" +
          FigureText(plan.joints.empty() ? o.kerf : plan.joints[0].kerf_along) +
          " мм вдоль трубы): линия — торец звена, ширину реза оставляйте за линией, в сторону соседнего "
          "звена.",
  };
  if (o.root_gap > 0)
    texts.push_back("Зазор в корне шва " + ShortFigureText(o.root_gap) + " мм учтён в высотах.");
  if (o.bevel > 0) {
    texts.push_back("Скос кромки " + ShortFigureText(o.bevel) + "°, притупление " + ShortFigureText(o.land) +
                    " мм: толстая линия — наружная линия реза со скосом, тонкая — плоскость стыка.");
  }
  if (plan.thick_wall)
    texts.push_back(
        "Стенка толще 5 % диаметра: лента построена по наружной поверхности и оборачивается снаружи трубы.");
  texts.push_back("Высоты — от нижней линии до линии реза, мм; деления через " + FigureText(plan.step) +
                  " мм по окружности.");
  return texts;
}

}  // namespace

PipeBand PipeBandOf(const PipeCutPlan& plan) {
  PipeBand band;
  band.circumference = plan.circumference;
  band.length = plan.circumference + kBandOverlap;
  const bool bevelled = plan.options.bevel > 0;
  band.cut = BandLine(plan, band.length, bevelled);
  if (bevelled) band.mitre = BandLine(plan, band.length, false);
  // Both start at 0, so lowest never lies above the reference line and top is at least
  // kBandHeadroom; without a bevel, mitre is empty and adds nothing.
  double highest = 0, lowest = 0;
  for (const auto* line : {&band.cut, &band.mitre}) {
    for (const Point& p : *line) {
      highest = std::max(highest, p.y);
      lowest = std::min(lowest, p.y);
    }
  }
  band.lowest = lowest;
  band.top = highest + kBandHeadroom;
  band.outline = {{0, 0}, {band.length, 0}};  // the lower edge's v is set below
  // Walking the cut backwards runs the outline lower left, lower right, then right to left along
  // the raised cut, closing it counter-clockwise with y up.
  for (auto p = band.cut.rbegin(); p != band.cut.rend(); ++p)
    band.outline.push_back({p->x, p->y + kBandHeadroom});
  for (int i = 0; i < plan.division_count; ++i) {
    const PipeCutDivision& d = plan.divisions[static_cast<std::size_t>(i)];
    band.ordinates.push_back({i, d.position, bevelled ? d.bevelled_height : d.height});
  }
  static const char* const kNames[] = {"внутренняя сторона 0°", "бок 90°", "наружная сторона 180°",
                                       "бок 270°", "внутренняя сторона 360°"};
  for (int q = 0; q <= 4; ++q) band.quarters.push_back({plan.circumference * q / 4, kNames[q]});
  band.texts = BandTexts(plan);
  std::size_t lines = 0;
  for (const std::string& text : band.texts)
    lines += EstimatedLines(text, std::max(band.circumference - kTextInset, 20.0));
  // Stacks downward from the lowest cut point: heights, quarter names, text lines, then 2 mm more.
  // With lowest −5 mm and 8 lines: −5 − 13 − 6 − 36 − 2 = −62 mm.
  band.bottom = lowest - kBandLabelRoom - kBandQuarterRoom - static_cast<double>(lines) * kBandLeading - 2;
  band.outline[0].y = band.outline[1].y = band.bottom;
  return band;
}

// The band is laid at the layout margin whatever its size; only the orientation varies.
BandPlacement PlaceBand(const PipeBand& band, bool along_roll) {
  (void)band;
  return BandPlacement{along_roll, kLayoutMargin, kLayoutMargin};
}

Point BandToLayout(const PipeBand& band, const BandPlacement& place, Point uv) {
  // Down the roll, v runs along x and u runs down from the top, u = 0 at y0 + length; along x it
  // is only a shift by the margin and −bottom.
  if (place.along_roll) return {place.x0 + uv.y - band.bottom, place.y0 + band.length - uv.x};
  return {place.x0 + uv.x, place.y0 + uv.y - band.bottom};
}

PatternLayout BandLayout(const PipeBand& band, bool along_roll) {
  const BandPlacement place = PlaceBand(band, along_roll);
  const Point a = BandToLayout(band, place, {0, band.bottom});
  const Point b = BandToLayout(band, place, {band.length, band.top});
  PatternPiece piece;
  piece.name = "лента";
  piece.left = std::min(a.x, b.x), piece.right = std::max(a.x, b.x);
  piece.bottom = std::min(a.y, b.y), piece.top = std::max(a.y, b.y);
  for (const Point& p : band.outline) piece.outline.push_back(BandToLayout(band, place, p));
  // Counter-clockwise, as a layout's outlines are: turning the band down
  // the roll is a rotation and keeps it so.
  PatternLayout layout;
  layout.extent = Box{piece.left, piece.bottom, piece.right, piece.top};
  layout.width = piece.right + kLayoutMargin;
  layout.height = piece.top + kLayoutMargin;
  layout.pieces.push_back(std::move(piece));
  return layout;
}

namespace {

// The cover of `paper` upright: the frame a sheet template's cover has
// when its layout fits one page.
PageFrame UprightCover(const PaperSize& paper, double unprintable, double overlap, Calibration calibration) {
  // A 1 × 1 mm layout fits one page, so its tiling's cover is the paper's upright cover.
  PatternLayout small;
  small.width = small.height = 1;
  return TileLayout(small, paper, unprintable, overlap, calibration).cover;
}

}  // namespace

Tiling TilePipeBand(const PipeBand& band, Paper paper, double overlap, Calibration calibration) {
  return TilePipeBand(band, PaperSizeOf(paper), 0, overlap, calibration);
}

Tiling TilePipeBand(const PipeBand& band, const PaperSize& paper, double unprintable, double overlap,
                    Calibration calibration) {
  Tiling tiling = TileLayout(BandLayout(band, paper.roll()), paper, unprintable, overlap, calibration);
  // The tiles stay the band's; only the cover is replaced.
  tiling.cover = UprightCover(paper, unprintable, overlap, calibration);
  return tiling;
}

}  // namespace otvod4
