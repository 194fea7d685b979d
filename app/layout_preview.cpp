#include "app/layout_preview.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "layout/piece_colours.h"

namespace otvod4::app {
namespace {

constexpr double kFitMargin = 8;         // pixels around the fitted sheet
constexpr double kMinTextPixels = 4;     // smaller text is a smear: greyed out
constexpr double kMinNamePixels = 11;    // pieces' names stay readable
constexpr double kWheelStep = 1.0015;    // per eighth of a degree of wheel turn
constexpr double kKeyStep = 1.25;        // Ctrl+plus / Ctrl+minus
constexpr double kMinZoomOfFitted = 16;  // zooming out stops at a sixteenth of the fit

QColor ColourOf(Rgb c) { return QColor(c.r, c.g, c.b); }

const QColor kBackground(0xc8, 0xc8, 0xc8);
const QColor kGreekedText(0, 0, 0, 0x30);

QPolygonF Polygon(const std::vector<Point>& points) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const Point& p : points) polygon << QPointF(p.x, p.y);
  return polygon;
}

QPen Cosmetic(const QColor& colour, double width) {
  QPen pen(colour, width);
  pen.setCosmetic(true);
  return pen;
}

}  // namespace

LayoutPreview::LayoutPreview(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Preview"));
  setMinimumSize(200, 150);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::OpenHandCursor);
}

void LayoutPreview::SetLayout(const PatternLayout* layout) {
  layout_ = layout;
  if (fitted_) FitToView();
  update();
}

double LayoutPreview::FittedScale() const {
  if (!layout_ || layout_->width <= 0 || layout_->height <= 0) return 1;
  const double w = std::max(1.0, width() - 2 * kFitMargin);
  const double h = std::max(1.0, height() - 2 * kFitMargin);
  return std::min(w / layout_->width, h / layout_->height);
}

void LayoutPreview::FitToView() {
  fitted_ = true;
  scale_ = FittedScale();
  if (layout_) {
    origin_ = QPointF((width() - layout_->width * scale_) / 2, (height() + layout_->height * scale_) / 2);
  }
  update();
}

void LayoutPreview::ZoomBy(double factor, QPointF about) {
  if (!layout_) return;
  const double fitted = FittedScale();
  const double scale =
      std::clamp(scale_ * factor, fitted / kMinZoomOfFitted, std::max(fitted, kMaxPixelsPerMm));
  if (scale == scale_) return;
  const Point fixed = ToLayout(about);
  scale_ = scale;
  origin_ = QPointF(about.x() - fixed.x * scale_, about.y() + fixed.y * scale_);
  fitted_ = false;
  update();
}

void LayoutPreview::ZoomIn() { ZoomBy(kKeyStep, rect().center()); }
void LayoutPreview::ZoomOut() { ZoomBy(1 / kKeyStep, rect().center()); }

QPointF LayoutPreview::ToWidget(Point p) const {
  return QPointF(origin_.x() + p.x * scale_, origin_.y() - p.y * scale_);
}

Point LayoutPreview::ToLayout(QPointF p) const {
  return Point{(p.x() - origin_.x()) / scale_, (origin_.y() - p.y()) / scale_};
}

void PaintMarking(QPainter& painter, const PatternPiece& piece) {
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Cosmetic(ColourOf(kMarkingColour), 1));
  for (const MarkingLine& m : piece.marks)
    if (m.drawn) painter.drawLine(QPointF(m.from.x, m.from.y), QPointF(m.to.x, m.to.y));
  for (const auto& guide : piece.guides) painter.drawPolyline(Polygon(guide));
}

void PaintOutline(QPainter& painter, const PatternPiece& piece, std::size_t colour) {
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Cosmetic(ColourOf(PieceColour(colour)), 1.5));
  painter.drawPolygon(Polygon(piece.outline));
}

void PaintPieces(QPainter& painter, const std::vector<PatternPiece>& pieces) {
  for (const PatternPiece& piece : pieces) PaintMarking(painter, piece);
  for (std::size_t i = 0; i < pieces.size(); ++i) PaintOutline(painter, pieces[i], i);
}

namespace {

// How far a text may run on the sheet from `start`, in pixels: to the
// sheet's right edge, or up to its top for a text turned a quarter left.
// No limit without a sheet.
double RoomOnSheet(const QRectF& sheet, QPointF start, bool vertical) {
  if (!sheet.isValid()) return std::numeric_limits<double>::infinity();
  return vertical ? start.y() - sheet.top() : sheet.right() - start.x();
}

// `text` within `room` pixels: the font made smaller while it stays
// readable (kMinTextPixels), then the text shortened with an ellipsis.
QString FitInto(QFont& font, const QString& text, double room) {
  const QFontMetricsF metrics(font);
  // Most texts are far shorter than their room: no need to lay them out.
  if (static_cast<double>(text.size()) * metrics.maxWidth() <= room) return text;
  const double advance = metrics.horizontalAdvance(text);
  if (advance <= room) return text;
  const double fitted = std::floor(font.pixelSize() * room / advance);
  font.setPixelSize(static_cast<int>(std::max(kMinTextPixels, fitted)));
  return QFontMetricsF(font).elidedText(text, Qt::ElideRight, std::max(0.0, room));
}

// One label's text in widget pixels, `font` at its wanted size.
void PaintLabel(QPainter& painter, const TextLabel& label, QFont font, const QRectF& box, bool centred,
                const QTransform& to_widget, const QRectF& sheet) {
  QString text = QString::fromUtf8(label.text.data(), static_cast<qsizetype>(label.text.size()));
  if (centred) {
    // Over the middle of its box, moved along to stay on the sheet.
    if (sheet.isValid()) text = FitInto(font, text, sheet.width());
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    double left = box.center().x() - metrics.horizontalAdvance(text) / 2.0;
    if (sheet.isValid())
      left = std::clamp(left, sheet.left(),
                        std::max(sheet.left(), sheet.right() - metrics.horizontalAdvance(text)));
    painter.drawText(QPointF(left, box.center().y() + metrics.capHeight() / 2.0), text);
    return;
  }
  const QPointF anchor = to_widget.map(QPointF(label.anchor.x, label.anchor.y));
  text = FitInto(font, text, RoomOnSheet(sheet, anchor, label.vertical));
  if (painter.font() != font) painter.setFont(font);
  if (label.vertical) {
    // A quarter turn left: read from below, the tops of the glyphs to −x.
    painter.save();
    painter.translate(anchor);
    painter.rotate(-90);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
  } else {
    painter.drawText(anchor, text);
  }
}

}  // namespace

void PaintLabels(QPainter& painter, const std::vector<TextLabel>& labels, const QTransform& to_widget,
                 double scale, const QRectF& view, const QRectF& sheet) {
  // The writers give the font size as the label's height, in millimetres.
  // Text too small to read is shown as a grey bar over its box, except the
  // pieces' names, which are kept readable over the middle of their box so
  // that the pieces can be told apart at any zoom.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  auto map = [&to_widget](Point p) { return to_widget.map(QPointF(p.x, p.y)); };
  painter.setPen(Qt::black);
  for (const TextLabel& label : labels) {
    const QRectF box =
        QRectF(map(Point{label.box.x0, label.box.y0}), map(Point{label.box.x1, label.box.y1})).normalized();
    if (!box.intersects(view)) continue;
    const bool name = label.role == LabelRole::kName || label.role == LabelRole::kOutside;
    const double pixels = label.height * scale;
    if (pixels < kMinTextPixels && !name) {
      painter.fillRect(box, kGreekedText);
      continue;
    }
    font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(std::max(pixels, name ? kMinNamePixels : 0.0)))));
    font.setBold(label.role == LabelRole::kName);
    PaintLabel(painter, label, font, box, pixels < kMinNamePixels && name, to_widget, sheet);
  }
}

void LayoutPreview::Render(QPainter& painter) const {
  painter.fillRect(QRectF(0, 0, width(), height()), kBackground);
  if (!layout_) return;
  const PatternLayout& layout = *layout_;
  painter.setRenderHint(QPainter::Antialiasing, true);

  // Millimetres, y up, onto pixels, y down; pens are cosmetic, so line
  // widths stay in pixels at every zoom.
  const QTransform to_widget(scale_, 0, 0, -scale_, origin_.x(), origin_.y());
  painter.save();
  painter.setTransform(to_widget);
  painter.fillRect(QRectF(0, 0, layout.width, layout.height), Qt::white);
  PaintPieces(painter, layout.pieces);
  painter.setPen(Cosmetic(Qt::black, 1));
  for (const Leader& leader : layout.leaders)
    painter.drawLine(QPointF(leader.from.x, leader.from.y), QPointF(leader.to.x, leader.to.y));
  painter.restore();

  const QRectF sheet =
      QRectF(ToWidget(Point{0, layout.height}), ToWidget(Point{layout.width, 0})).normalized();
  PaintLabels(painter, layout.labels, to_widget, scale_, QRectF(0, 0, width(), height()), sheet);
}

void LayoutPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Render(painter);
}

void LayoutPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fitted_) FitToView();
}

void LayoutPreview::wheelEvent(QWheelEvent* event) {
  const int turn = event->angleDelta().y();
  if (turn == 0) return QWidget::wheelEvent(event);
  ZoomBy(std::pow(kWheelStep, turn), event->position());
  event->accept();
}

void LayoutPreview::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !layout_) return QWidget::mousePressEvent(event);
  dragging_ = true;
  drag_from_ = event->position();
  setCursor(Qt::ClosedHandCursor);
  event->accept();
}

void LayoutPreview::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QWidget::mouseMoveEvent(event);
  const QPointF moved = event->position() - drag_from_;
  if (moved.isNull()) return;
  origin_ += moved;
  drag_from_ = event->position();
  fitted_ = false;
  update();
  event->accept();
}

void LayoutPreview::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return QWidget::mouseReleaseEvent(event);
  dragging_ = false;
  setCursor(Qt::OpenHandCursor);
  event->accept();
}

}  // namespace otvod4::app
