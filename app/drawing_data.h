#pragma once
// The three drawings of the main window as vector data, compiled in
// (app/drawing_data.cpp is written by app/drawings/generate_drawings.py).
// A drawing is a list of parts in the order they are drawn, in the
// drawing's own coordinates; its view is the rectangle of those
// coordinates that fills the drawing area.
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <span>

namespace otvod4::app {

struct DrawingPart {
  enum Kind {
    kOpen,    // a polyline, drawn with a round-capped black pen
    kClosed,  // a polygon's outline
    kFilled,  // a polygon filled black, no outline (arrowheads, dots)
  };
  Kind kind;
  qreal width;                  // the pen's width in the drawing's units
  bool hairline;                // the pen keeps its width on the screen, whatever the scale
  std::span<const qreal> dash;  // dash and gap lengths in the drawing's units; empty: solid
  std::span<const QPointF> points;
};

struct Drawing {
  QRectF view;
  std::span<const DrawingPart> parts;
};

// The landscape frame all three share, 279 x 166 mm at 96 dpi: the size the
// picture boxes scale from.
inline constexpr QSize kDrawingNaturalSize{1054, 628};

extern const Drawing kElbowDrawing;               // the elbow from the side
extern const Drawing kEndDevelopmentsDrawing;     // the two developments of a type-I segment
extern const Drawing kMiddleDevelopmentsDrawing;  // the two developments of a type-II segment

}  // namespace otvod4::app
