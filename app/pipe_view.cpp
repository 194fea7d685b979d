/*
 * Paints an elbow cut from pipe. paintEvent draws the band on top, then a row for each pipe that
 * PipesOf builds: either the elbow's single pipe or each stock pipe of the plan, each under its
 * caption. The drawing is in millimetres, scaled by one factor fitted to both the width and the
 * height. Pens are cosmetic, so line widths stay in pixels whatever the scale. Each piece is
 * outlined from the cut plan's geometry, shifted to where the stock plan placed it, and coloured
 * by its piece index.
 */
#include "app/pipe_view.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <string>
#include <vector>

#include "app/pipe_work.h"
#include "common/figure_text.h"
#include "layout/piece_colours.h"

namespace otvod4::app {

namespace {

const QColor kBackground(0xc8, 0xc8, 0xc8);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kPipe(0xf4, 0xf4, 0xf0);
const QColor kOffcut(0xa8, 0xa8, 0xa8);
// One fraction of D serves twice: once as the caption's room above a pipe, once as the gap below
// it.
constexpr double kRowGap = 0.35;  // of D between the pipes drawn
constexpr int kMargin = 12;       // pixels round the drawing

QColor ColourOf(Rgb c) { return QColor(c.r, c.g, c.b); }

// A cosmetic pen's width is in device pixels, so the painter's millimetre scaling does not thicken
// or thin it.
QPen Cosmetic(const QColor& colour, double width) {
  QPen pen(colour, width);
  pen.setCosmetic(true);
  return pen;
}

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// One pipe as drawn: its length, and each piece at its place.
struct DrawnPiece {
  int piece = 0;     // into the cut plan's pieces
  double shift = 0;  // mm, the stock pipe's position less the cut plan's
};
// PaintPipe hatches the stretch from used to length as the offcut.
struct DrawnPipe {
  double length = 0;
  double used = 0;  // mm up to the offcut
  QString caption;
  std::vector<DrawnPiece> pieces;
};

// Without a stock plan there is one pipe of total_length with used equal to length, so nothing is
// hatched, and every piece has shift 0. With a stock plan each placed piece is moved by its stock
// start less its own start. For example, a piece at 150 in the cut plan placed at 1200 gets shift
// 1050.
std::vector<DrawnPipe> PipesOf(const PipeWork& work) {
  const PipeCutPlan& cut = work.pipe.cut;
  std::vector<DrawnPipe> pipes;
  if (!work.stock) {
    DrawnPipe pipe{cut.total_length,
                   cut.total_length,
                   Text("Труба на один отвод: " + FigureText(cut.total_length) + " мм"),
                   {}};
    for (std::size_t i = 0; i < cut.pieces.size(); ++i) pipe.pieces.push_back({static_cast<int>(i), 0});
    pipes.push_back(std::move(pipe));
    return pipes;
  }
  int number = 0;
  for (const StockPipe& stock : work.stock->pipes) {
    DrawnPipe pipe{stock.length,
                   stock.length - stock.offcut,
                   Text("Труба " + std::to_string(++number) + ": " + FigureText(stock.length) +
                        (stock.remnant >= 0 ? " мм (остаток со склада)" : " мм") + ", обрезок " +
                        FigureText(stock.offcut) + " мм"),
                   {}};
    for (const StockPlacedPiece& placed : stock.pieces) {
      const PipeCutPiece& own = cut.pieces[static_cast<std::size_t>(placed.piece)];
      pipe.pieces.push_back({placed.piece, placed.start - own.start});
    }
    pipes.push_back(std::move(pipe));
  }
  return pipes;
}

// The piece's outline seen from the side, mm: x along the pipe, y from the
// throat line (0) to the heel line (D), the mitre faces as straight lines.
QPolygonF PieceOutline(const PipeCutPlan& cut, const DrawnPiece& drawn) {
  const std::size_t i = static_cast<std::size_t>(drawn.piece);
  const PipeCutPiece& piece = cut.pieces[i];
  const double d = cut.outside_diameter;
  // The piece's own start and end are kept wherever no joint borders it: the first piece's start,
  // and the end of a piece with no joint after it.
  double start_throat = piece.start, start_heel = piece.start;
  double end_throat = piece.end, end_heel = piece.end;
  // Piece i begins at joint i−1 and ends at joint i. The kerf straddles each joint's middle line.
  // For example, a heel middle at 300 with kerf_along 3 ends piece i at 298.5 and starts piece i+1
  // at 301.5.
  if (i > 0) {
    const PipeCutJoint& joint = cut.joints[i - 1];
    start_throat = joint.middle.throat + joint.kerf_along / 2;
    start_heel = joint.middle.heel + joint.kerf_along / 2;
  }
  if (i < cut.joints.size()) {
    const PipeCutJoint& joint = cut.joints[i];
    end_throat = joint.middle.throat - joint.kerf_along / 2;
    end_heel = joint.middle.heel - joint.kerf_along / 2;
  }
  const double s = drawn.shift;
  // The points run throat start, throat end, heel end, heel start, so the mitre faces are the
  // slanted sides.
  return QPolygonF({QPointF(start_throat + s, 0), QPointF(end_throat + s, 0), QPointF(end_heel + s, d),
                    QPointF(start_heel + s, d)});
}

// Flips v to −y, because the band's v goes up while the painter's y goes down.
QPolygonF Polyline(const std::vector<Point>& points) {
  QPolygonF line;
  for (const Point& p : points) line << QPointF(p.x, -p.y);
  return line;
}

// The band in band millimetres, v up (drawn with y down: −v).
void PaintBand(QPainter& painter, const PipeBand& band) {
  // The order sets what lies on top. First the paper outline, then the thin reference line and
  // ordinates, then the thicker quarter lines over the full height, then the optional mitre. The
  // cut line is drawn last, the thickest.
  painter.setPen(Cosmetic(Qt::black, 1));
  painter.setBrush(kPaper);
  painter.drawPolygon(Polyline(band.outline));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Cosmetic(ColourOf(kMarkingColour), 1));
  painter.drawLine(QPointF(0, 0), QPointF(band.length, 0));
  for (const BandOrdinate& ordinate : band.ordinates)
    painter.drawLine(QPointF(ordinate.u, 0), QPointF(ordinate.u, -ordinate.height));
  painter.setPen(Cosmetic(ColourOf(kMarkingColour), 2));
  for (const BandQuarter& quarter : band.quarters)
    painter.drawLine(QPointF(quarter.u, 0), QPointF(quarter.u, -band.top));
  if (!band.mitre.empty()) {
    painter.setPen(Cosmetic(ColourOf(PieceColour(0)), 0.8));
    painter.drawPolyline(Polyline(band.mitre));
  }
  painter.setPen(Cosmetic(ColourOf(PieceColour(0)), 2));
  painter.drawPolyline(Polyline(band.cut));
}

// The whole pipe is filled first and the offcut hatched only when length exceeds used. The pieces
// go over it with a translucent fill (alpha 0x50), so the pipe and neighbouring outlines stay
// visible.
void PaintPipe(QPainter& painter, const PipeCutPlan& cut, const DrawnPipe& pipe) {
  const double d = cut.outside_diameter;
  painter.setPen(Cosmetic(Qt::black, 1));
  painter.setBrush(kPipe);
  painter.drawRect(QRectF(0, 0, pipe.length, d));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QBrush(kOffcut, Qt::BDiagPattern));
  if (pipe.length > pipe.used) painter.drawRect(QRectF(pipe.used, 0, pipe.length - pipe.used, d));
  for (const DrawnPiece& drawn : pipe.pieces) {
    QColor fill = ColourOf(PieceColour(static_cast<std::size_t>(drawn.piece)));
    fill.setAlpha(0x50);
    painter.setBrush(fill);
    painter.setPen(Cosmetic(ColourOf(PieceColour(static_cast<std::size_t>(drawn.piece))), 1.5));
    painter.drawPolygon(PieceOutline(cut, drawn));
  }
}

}  // namespace

// The background is not auto-filled because paintEvent fills the whole rect itself.
PipeView::PipeView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PipeView"));
  setMinimumSize(200, 160);
  setAutoFillBackground(false);
}

// Only the pointer is kept, so the work must stay valid until the next SetWork call or until the
// view is destroyed.
void PipeView::SetWork(const PipeWork* work) {
  work_ = work;
  update();
}

void PipeView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackground);
  if (!work_) return;
  painter.setRenderHint(QPainter::Antialiasing);
  const PipeCutPlan& cut = work_->pipe.cut;
  const PipeBand& band = work_->band;
  const std::vector<DrawnPipe> pipes = PipesOf(*work_);
  const double d = cut.outside_diameter;
  // The width to fit is the longer of the band and the longest pipe.
  double widest = band.length;
  for (const DrawnPipe& pipe : pipes) widest = std::max(widest, pipe.length);
  const double band_height = band.top - band.bottom;
  const double text_mm = d * kRowGap;  // each pipe's caption above it
  // Each pipe takes D, plus its caption, plus the gap below. For example, with D = 100, a band 300
  // high and two pipes: 300 + 2 × (100 + 35 + 35) = 640 mm.
  const double tall = band_height + static_cast<double>(pipes.size()) * (d + text_mm + d * kRowGap);
  const double scale = std::min((width() - 2 * kMargin) / widest, (height() - 2 * kMargin) / tall);
  // Returns when the widget is no larger than its margins (scale zero or negative), or when the
  // division gives NaN.
  if (!(scale > 0)) return;
  const QFontMetricsF metrics(font());
  painter.translate(kMargin, kMargin);
  painter.save();
  painter.scale(scale, scale);
  // The band's top edge is v = top, drawn at y = −top. Translating by top brings it to the
  // drawing's top margin.
  painter.translate(0, band.top);
  PaintBand(painter, band);
  painter.restore();
  // From here y is in pixels. Captions are drawn unscaled, so the text keeps the font's size.
  double y = band_height * scale;
  for (const DrawnPipe& pipe : pipes) {
    // The caption row is the scaled caption room, but never less than a text line plus 2 pixels.
    y += std::max(text_mm * scale, metrics.height() + 2);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(0, y - metrics.descent() - 1), pipe.caption);
    painter.save();
    painter.translate(0, y);
    painter.scale(scale, scale);
    PaintPipe(painter, cut, pipe);
    painter.restore();
    y += (d + d * kRowGap) * scale;
  }
}

}  // namespace otvod4::app
