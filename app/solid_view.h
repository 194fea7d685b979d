#pragma once
// The assembled elbow in 3D, from the very solid the STL and OBJ files are
// written from (ElbowSolid): every segment flat-shaded in its piece's
// colour (PieceColour, as the preview draws it) with its name, the
// longitudinal seams and the joints as lines on the outer surface, the
// match marks (when asked for) as dots at the joints' quarter points, the
// straight ends set off from the bend by a ring, the wall's thickness
// seen at the open ends.  Painted with a depth buffer into an image, so it
// needs no graphics driver.
//
// The solid is made only when the view is first painted (the tab shown),
// and again after every SetElbow, when it is painted next.  Dragging with
// the left button turns the elbow; the wheel zooms, but only while the
// view has the keyboard focus (a click or Tab gives it), so that a wheel
// turned over it otherwise scrolls on.  ResetView goes back to the
// starting camera.
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

#include "common/elbow_params.h"
#include "layout/elbow_shape.h"
#include "layout/elbow_solid.h"

namespace otvod4::app {

// How the elbow is looked at: turned by `yaw` degrees about the bend's
// axis (Z), then tilted by `pitch` degrees towards the viewer, drawn
// `zoom` times the size at which the whole elbow fits the view.
struct SolidCamera {
  double yaw = -35;
  double pitch = -55;
  double zoom = 1;
  bool operator==(const SolidCamera&) const = default;
};

class SolidView : public QWidget {
  Q_OBJECT

 public:
  explicit SolidView(QWidget* parent = nullptr);

  // The elbow to show (`params` accepted: outer D, Rsr to the axis, Beta in
  // radians; `shape` accepted), or nothing with the refusal to show in its
  // place (empty when the fields themselves are refused).
  void SetElbow(const ElbowParams& params, const ElbowShape& shape);
  void SetRefusal(const QString& refusal);

  const SolidCamera& Camera() const { return camera_; }
  void SetCamera(const SolidCamera& camera);
  void ResetView() { SetCamera(SolidCamera{}); }
  // Whether the solid of the elbow now set has been made.
  bool Built() const { return solid_made_; }
  const QString& Refusal() const { return refusal_; }

  // The picture at `size` pixels as the view paints it (the tests' and the
  // guide's screenshots).
  QImage Render(QSize size);

  static constexpr double kMinZoom = 0.25;
  static constexpr double kMaxZoom = 20;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void MakeSolid();

  std::optional<ElbowParams> params_;
  ElbowShape shape_;
  QString refusal_;
  bool solid_made_ = false;
  std::vector<SolidBody> bodies_;
  std::vector<std::vector<std::array<double, 3>>> lines_;  // polylines on the surface
  std::vector<std::vector<std::array<double, 3>>> ends_;   // the straight ends' rings
  std::vector<std::array<double, 3>> marks_;               // the match marks on the joints
  std::array<double, 3> centre_{};
  double radius_ = 1;  // of the sphere about centre_ that holds the elbow
  SolidCamera camera_;
  QPoint drag_from_;
};

}  // namespace otvod4::app
