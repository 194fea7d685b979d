/*
 * Places a picture of some natural size in a box and paints renderer_ there. PlacePicture keeps
 * the natural size unless the fit stretches it, filling the box or, when proportional, the largest
 * same-shaped area inside it. Centring shifts it by half the leftover space.
 */
#include "app/svg_picture.h"

#include <QPainter>

namespace otvod4::app {
namespace {

// Halves rounding towards minus infinity, so a picture bigger than the box shifts by the larger
// half: -3 gives -2.
int HalfRoundedDown(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

}  // namespace

QRect PlacePicture(QSize natural, QSize box, PictureFit fit) {
  QSize area = natural;
  if (fit.stretch) {
    area = box;
    if (fit.proportional && natural.width() > 0 && natural.height() > 0) {
      const double ratio = static_cast<double>(natural.width()) / natural.height();
      // Example: 200×100 into 300×100 tries 300×150 first, which is too tall, so the result is
      // 200×100.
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

SvgPicture::SvgPicture(const QString& resource, PictureFit fit, QWidget* parent)
    : QWidget(parent), renderer_(resource), fit_(fit) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

QRect SvgPicture::DrawingArea() const { return PlacePicture(NaturalSize(), size(), fit_); }

void SvgPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  renderer_.render(&painter, DrawingArea());
}

}  // namespace otvod4::app
