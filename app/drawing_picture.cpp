#include "app/drawing_picture.h"

#include <QList>
#include <QPainter>
#include <QPen>

namespace otvod4::app {
namespace {

int HalfRoundedDown(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

}  // namespace

QRect PlacePicture(QSize natural, QSize box, PictureFit fit) {
  QSize area = natural;
  if (fit.stretch) {
    area = box;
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
  QPoint origin(0, 0);
  if (fit.center)
    origin =
        QPoint(HalfRoundedDown(box.width() - area.width()), HalfRoundedDown(box.height() - area.height()));
  return QRect(origin, area);
}

DrawingPicture::DrawingPicture(const Drawing& drawing, PictureFit fit, QWidget* parent)
    : QWidget(parent), drawing_(drawing), fit_(fit) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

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
  painter.translate(-view.topLeft());
  for (const DrawingPart& part : drawing_.parts) {
    const int count = static_cast<int>(part.points.size());
    if (part.kind == DrawingPart::kFilled) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::black);
      painter.drawPolygon(part.points.data(), count);
      continue;
    }
    QPen pen(Qt::black, part.width, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setCosmetic(part.hairline);
    if (!part.dash.empty()) {
      QList<qreal> pattern;  // QPen counts dashes in pen widths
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
}

}  // namespace otvod4::app
