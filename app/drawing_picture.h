#pragma once
// A picture box that shows one of the window's vector drawings, placed in
// its box by three switches:
//   stretch       scale the drawing to the box (off: its natural size);
//   proportional  keep the drawing's width-to-height ratio;
//   center        centre the drawing's area in the box (off: top-left).
// The background is left transparent, so whatever lies under the box shows
// between the lines.
#include <QPolygonF>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

#include "app/drawing_data.h"

namespace otvod4::app {

struct PictureFit {
  bool stretch = true;
  bool proportional = false;
  bool center = false;
};

// The area the drawing takes in a box of `box` size, relative to the box's
// top-left corner.  With proportional on, a drawing wider than high takes
// the box width and its height follows (truncated to whole pixels); if that
// is too high, the box height decides and the width follows.  A drawing
// higher than wide is fitted by its height first.  Centring moves the area
// by half the spare room, rounded down.
//
//   natural 1054 x 628 in a box 501 x 361, proportional and centred: 0,31 501 x 298
//   natural 1054 x 628 in a box 353 x 209, proportional:              0,0  350 x 209
QRect PlacePicture(QSize natural, QSize box, PictureFit fit);

// One stroke of a drawing's lettering, in the drawing's coordinates, with
// the pen of its text.
struct LetteringStroke {
  QPolygonF points;
  qreal width;
  bool hairline;
};

// The texts of `drawing` set with the single-stroke face: a straight text
// starts, centres or ends at its anchor as its alignment says; a text on an
// arc is centred on its middle angle.  A character the face lacks comes
// out as its "?".
std::vector<LetteringStroke> DrawingLettering(const Drawing& drawing);

class DrawingPicture : public QWidget {
 public:
  DrawingPicture(const Drawing& drawing, PictureFit fit, QWidget* parent);

  // Where the drawing lies, in this box's coordinates.
  QRect DrawingArea() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Drawing& drawing_;
  PictureFit fit_;
  std::vector<LetteringStroke> lettering_;  // set once, when the box is made
};

}  // namespace otvod4::app
