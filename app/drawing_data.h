#pragma once
// The three drawings of the main window as vector data, compiled in
// (app/drawing_data.cpp is written by app/drawings/generate_drawings.py).
// A drawing is a list of parts in the order they are drawn and a list of
// texts drawn over them, in the drawing's own coordinates (y down); its
// view is the rectangle of those coordinates that fills the drawing area.
// The texts carry no glyphs: the window letters them with the layouts'
// single-stroke face (layout/stroke_font.h), see DrawingLettering.
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <span>
#include <string_view>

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

struct DrawingText {
  enum Placement {
    kAlong,  // level, on a baseline through `at`
    kUp,     // turned a quarter left, read from below: the baseline runs up through `at`
    kOnArc,  // on a circle about `at` of `radius`, read clockwise, centred on the angle `middle`
  };
  enum Align { kStart, kMiddle, kEnd };  // where `at` lies on a straight baseline
  std::string_view text;                 // UTF-8
  Placement placement;
  Align align;
  QPointF at;
  qreal height;   // of a capital, in the drawing's units
  qreal radius;   // kOnArc: of the baseline
  qreal middle;   // kOnArc: degrees, counter-clockwise from +x as the drawing is seen
  qreal width;    // of the pen
  bool hairline;  // the pen keeps its width on the screen, whatever the scale
};

struct Drawing {
  QRectF view;
  std::span<const DrawingPart> parts;
  std::span<const DrawingText> texts;
};

// The landscape frame all three share, 279 x 166 mm at 96 dpi: the size the
// picture boxes scale from.
inline constexpr QSize kDrawingNaturalSize{1054, 628};

extern const Drawing kElbowDrawing;               // the elbow from the side
extern const Drawing kEndDevelopmentsDrawing;     // the two developments of a type-I segment
extern const Drawing kMiddleDevelopmentsDrawing;  // the two developments of a type-II segment

}  // namespace otvod4::app
