#pragma once
// The true-scale cutting layout on screen, drawn from the very PatternLayout
// the DXF, SVG and PDF writers take: the sheet, every piece's outline, the
// marking lines that are drawn, the guides (centre lines, seam edges, true
// cuts), the labels and their leaders.  The widget decides nothing about the
// pattern; it only maps millimetres (y up) to pixels (y down).
//
// The view: fitted to the widget when a layout is first shown and by
// FitToView; the wheel zooms about the cursor, ZoomBy about any point;
// dragging with the left button pans.  While the view is fitted it stays
// fitted through resizes and new layouts; once the user zooms or pans, a new
// layout keeps the scale and the place.
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <QWidget>

#include <cstddef>
#include <vector>

#include "layout/pattern_labels.h"
#include "layout/pattern_layout.h"

namespace otvod4::app {

// The drawing the layout's preview and the sheets' view share.  The pieces'
// marking, guides and outlines (the i-th in PieceColour(i)), in millimetres
// under the painter's transform, pens one pixel wide at every scale.
void PaintPieces(QPainter& painter, const std::vector<PatternPiece>& pieces);
// The same for one piece: its marking and guides, then its outline in
// PieceColour(colour).  Every piece's marking goes first, the outlines over it.
void PaintMarking(QPainter& painter, const PatternPiece& piece);
void PaintOutline(QPainter& painter, const PatternPiece& piece, std::size_t colour);
// The labels in widget pixels: `to_widget` maps millimetres (y up) onto the
// widget, `scale` pixels a millimetre; those outside `view` are skipped.
// Text too small to read is a grey bar, but pieces' names stay readable.
// With a `sheet` (widget pixels), a text that would run past its edge is
// drawn smaller, down to the smallest readable size, then shortened with an
// ellipsis; a name over the middle of its piece is moved along to stay on it.
void PaintLabels(QPainter& painter, const std::vector<TextLabel>& labels, const QTransform& to_widget,
                 double scale, const QRectF& view, const QRectF& sheet = QRectF());

class LayoutPreview : public QWidget {
  Q_OBJECT

 public:
  explicit LayoutPreview(QWidget* parent = nullptr);

  // The layout to draw, or nothing (an empty, grey view).  The layout must
  // outlive its use here; the owner sets another or nullptr before it goes.
  void SetLayout(const PatternLayout* layout);
  const PatternLayout* Layout() const { return layout_; }

  void FitToView();
  // Multiplies the scale by `factor`, keeping the layout point under the
  // widget point `about` where it is.  The scale stays within a sixteenth
  // of the fitted scale and kMaxPixelsPerMm.
  void ZoomBy(double factor, QPointF about);
  void ZoomIn();  // about the middle of the view
  void ZoomOut();

  // Pixels per millimetre, and where a layout point lands in the widget.
  double Scale() const { return scale_; }
  bool Fitted() const { return fitted_; }
  QPointF ToWidget(Point p) const;
  Point ToLayout(QPointF p) const;

  // Draws the view as paintEvent does, into any paint device of the
  // widget's size (the benchmark renders into an image).
  void Render(QPainter& painter) const;

  static constexpr double kMaxPixelsPerMm = 64;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  double FittedScale() const;

  const PatternLayout* layout_ = nullptr;
  double scale_ = 1;    // pixels per mm
  QPointF origin_;      // widget point of the layout's (0, 0)
  bool fitted_ = true;  // follow the widget's size and new layouts
  bool dragging_ = false;
  QPointF drag_from_;
};

}  // namespace otvod4::app
