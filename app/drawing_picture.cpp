/*
 * Shows one compiled drawing in a widget and works out where it lies in its box. PlacePicture
 * turns the fit switches into the drawing's area; paintEvent maps the drawing's view onto that
 * area and draws every part, then the lettering over it. The lettering is turned into pen strokes
 * once, when the widget is made, by DrawingLettering, which sets each text with the single-stroke
 * face and reflects its y axis into the drawing's.
 */
#include "app/drawing_picture.h"

#include <QList>
#include <QPainter>
#include <QPen>

#include "layout/stroke_font.h"

namespace otvod4::app {
namespace {

// Halves with rounding toward minus infinity, where plain integer division would round toward
// zero: -53 gives -27, not -26. A negative value is spare room when the area is larger than the
// box.
int HalfRoundedDown(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

// Lines and lettering alike: black, round-capped, mitred.
QPen LinePen(qreal width, bool hairline) {
  QPen pen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
  pen.setCosmetic(hairline);
  return pen;
}

// The face sets its texts with y up, the drawings have y down: the one
// turns into the other by a reflection in the x axis.
Point FaceFromDrawing(QPointF p) { return {p.x(), -p.y()}; }
QPointF DrawingFromFace(Point p) { return {p.x, -p.y}; }

// Straight texts are moved back along their baseline by part or all of their width, so that the
// face always sets them from their start.
std::vector<Stroke> TextStrokesOf(const DrawingText& text) {
  const Point at = FaceFromDrawing(text.at);
  if (text.placement == DrawingText::kOnArc)
    return ArcTextStrokes(text.text, at, text.radius, text.middle, text.height);
  // For kUp the baseline runs up the drawing, which is +y in the face, so the start lies `back`
  // below the anchor: a centred text 20 units wide starts 10 below it.
  const double width = StrokeTextWidth(text.text, text.height);
  const double back = text.align == DrawingText::kStart    ? 0
                      : text.align == DrawingText::kMiddle ? width / 2
                                                           : width;
  const bool up = text.placement == DrawingText::kUp;
  return TextStrokes(text.text, up ? Point{at.x, at.y - back} : Point{at.x - back, at.y}, text.height, up);
}

}  // namespace

QRect PlacePicture(QSize natural, QSize box, PictureFit fit) {
  QSize area = natural;
  if (fit.stretch) {
    area = box;
    // A natural size with a zero side skips the ratio and its division by zero; the area then
    // stays the whole box.
    if (fit.proportional && natural.width() > 0 && natural.height() > 0) {
      const double ratio = static_cast<double>(natural.width()) / natural.height();
      if (natural.width() >= natural.height()) {
        area = QSize(box.width(), static_cast<int>(box.width() / ratio));
        if (area.height() > box.height()) area = QSize(static_cast<int>(box.height() * ratio), box.height());
      } else {
        area = QSize(static_cast<int>(box.height() * ratio), box.height());
        if (area.width() > box.width()) area = QSize(box.width(), static_cast<int>(box.width() / ratio));
      }
    }
  }
  // Without centring, or when the area overfills an unstretched box, the origin stays at or moves
  // past the top-left. For example, 1054 x 628 in a box 1001 x 600, centred, starts at -27,-14.
  QPoint origin(0, 0);
  if (fit.center)
    origin =
        QPoint(HalfRoundedDown(box.width() - area.width()), HalfRoundedDown(box.height() - area.height()));
  return QRect(origin, area);
}

std::vector<LetteringStroke> DrawingLettering(const Drawing& drawing) {
  std::vector<LetteringStroke> lettering;
  for (const DrawingText& text : drawing.texts) {
    for (const Stroke& stroke : TextStrokesOf(text)) {
      QPolygonF points;
      points.reserve(static_cast<qsizetype>(stroke.size()));
      for (const Point& p : stroke) points.append(DrawingFromFace(p));
      lettering.push_back({std::move(points), text.width, text.hairline});
    }
  }
  return lettering;
}

// Keeps a reference to `drawing`, so the drawing must outlive the box; the compiled drawings do.
DrawingPicture::DrawingPicture(const Drawing& drawing, PictureFit fit, QWidget* parent)
    : QWidget(parent), drawing_(drawing), fit_(fit), lettering_(DrawingLettering(drawing)) {
  // Clicks pass through to whatever lies under the box, and the box never takes the focus.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

// Recomputed from the current size on each call, so it follows every resize.
QRect DrawingPicture::DrawingArea() const { return PlacePicture(kDrawingNaturalSize, size(), fit_); }

void DrawingPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The drawing's view fills the drawing area, each direction scaled on its
  // own, so a box that is wider than the frame stretches the drawing.
  const QRectF area = DrawingArea();
  const QRectF& view = drawing_.view;
  painter.translate(area.topLeft());
  painter.scale(area.width() / view.width(), area.height() / view.height());
  // Applied in this order, a view point v lands at area.topLeft + (v - view.topLeft) times the
  // scale.
  painter.translate(-view.topLeft());
  for (const DrawingPart& part : drawing_.parts) {
    const int count = static_cast<int>(part.points.size());
    if (part.kind == DrawingPart::kFilled) {
      // Filled parts get no pen, so their width and dash are ignored and only the brush draws
      // them.
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::black);
      painter.drawPolygon(part.points.data(), count);
      continue;
    }
    QPen pen = LinePen(part.width, part.hairline);
    if (!part.dash.empty()) {
      QList<qreal> pattern;  // QPen counts dashes in pen widths
      // A dash of 3 units with a pen 0.5 wide becomes 6 pen widths.
      for (const qreal length : part.dash) pattern.append(length / part.width);
      pen.setDashPattern(pattern);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (part.kind == DrawingPart::kClosed)
      painter.drawPolygon(part.points.data(), count);
    else
      painter.drawPolyline(part.points.data(), count);
  }
  painter.setBrush(Qt::NoBrush);
  // Drawn after all parts, so the texts lie over the lines.
  for (const LetteringStroke& stroke : lettering_) {
    painter.setPen(LinePen(stroke.width, stroke.hairline));
    painter.drawPolyline(stroke.points);
  }
}

}  // namespace otvod4::app
