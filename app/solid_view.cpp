#include "app/solid_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

#include "layout/piece_colours.h"

namespace otvod4::app {
namespace {

using Vec = std::array<double, 3>;

constexpr double kDegree = std::numbers::pi / 180;
constexpr double kDragStep = 0.5;      // degrees of turn per pixel dragged
constexpr double kWheelStep = 1.0015;  // zoom per eighth of a degree of wheel turn
constexpr int kRingPoints = 96;        // of a straight end's ring
const QColor kBackground(0xf4, 0xf4, 0xf4);

// The camera's frame: model coordinates about the elbow's centre into view
// coordinates, x right, y up, z towards the viewer.
struct View {
  double m[3][3];
  Vec centre;
  double scale;  // pixels a millimetre
  double cx, cy;

  Vec Turned(const Vec& p) const {
    const Vec d = {p[0] - centre[0], p[1] - centre[1], p[2] - centre[2]};
    return {m[0][0] * d[0] + m[0][1] * d[1] + m[0][2] * d[2],
            m[1][0] * d[0] + m[1][1] * d[1] + m[1][2] * d[2],
            m[2][0] * d[0] + m[2][1] * d[1] + m[2][2] * d[2]};
  }
  // Pixel x, pixel y (down) and the depth (larger nearer).
  Vec OnScreen(const Vec& p) const {
    const Vec t = Turned(p);
    return {cx + scale * t[0], cy - scale * t[1], t[2]};
  }
};

View ViewOf(const SolidCamera& camera, const Vec& centre, double radius, QSize size) {
  const double cy = std::cos(camera.yaw * kDegree), sy = std::sin(camera.yaw * kDegree);
  const double cp = std::cos(camera.pitch * kDegree), sp = std::sin(camera.pitch * kDegree);
  // Yaw about Z, then pitch about the screen's x axis.
  View v{{{cy, -sy, 0}, {cp * sy, cp * cy, -sp}, {sp * sy, sp * cy, cp}},
         centre,
         camera.zoom * 0.45 * std::min(size.width(), size.height()) / radius,
         size.width() / 2.0,
         size.height() / 2.0};
  return v;
}

// An image with its depth buffer.
struct Canvas {
  QImage image;
  std::vector<float> depth;

  explicit Canvas(QSize size)
      : image(size, QImage::Format_RGB32),
        depth(static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height()),
              -std::numeric_limits<float>::infinity()) {
    image.fill(kBackground);
  }
  float& DepthAt(int x, int y) {
    return depth[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()) +
                 static_cast<std::size_t>(x)];
  }
  void Put(int x, int y, float z, QRgb colour) {
    DepthAt(x, y) = z;
    reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour;
  }
};

// A triangle filled where it is nearer than what is drawn.
void FillTriangle(Canvas& canvas, const Vec& a, const Vec& b, const Vec& c, QRgb colour) {
  const double area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
  if (std::abs(area) < 1e-12) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a[0], b[0], c[0]}))));
  const int x1 =
      std::min(canvas.image.width() - 1, static_cast<int>(std::ceil(std::max({a[0], b[0], c[0]}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a[1], b[1], c[1]}))));
  const int y1 =
      std::min(canvas.image.height() - 1, static_cast<int>(std::ceil(std::max({a[1], b[1], c[1]}))));
  for (int y = y0; y <= y1; ++y) {
    const double py = y + 0.5;
    for (int x = x0; x <= x1; ++x) {
      const double px = x + 0.5;
      const double wa = ((b[0] - px) * (c[1] - py) - (b[1] - py) * (c[0] - px)) / area;
      const double wb = ((c[0] - px) * (a[1] - py) - (c[1] - py) * (a[0] - px)) / area;
      const double wc = 1 - wa - wb;
      if (wa < 0 || wb < 0 || wc < 0) continue;
      const auto z = static_cast<float>(wa * a[2] + wb * b[2] + wc * c[2]);
      if (z > canvas.DepthAt(x, y)) canvas.Put(x, y, z, colour);
    }
  }
}

// A line drawn where it is not hidden behind the surface it lies on: it
// passes the depth test with `slack` millimetres to spare.
void DrawLine(Canvas& canvas, const Vec& a, const Vec& b, QRgb colour, double slack) {
  const double steps = std::ceil(std::max(std::abs(b[0] - a[0]), std::abs(b[1] - a[1])));
  const int n = std::max(1, static_cast<int>(std::min(steps, 1e5)));
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    const int x = static_cast<int>(a[0] + t * (b[0] - a[0]));
    const int y = static_cast<int>(a[1] + t * (b[1] - a[1]));
    if (x < 0 || y < 0 || x >= canvas.image.width() || y >= canvas.image.height()) continue;
    const auto z = static_cast<float>(a[2] + t * (b[2] - a[2]));
    if (z + slack >= canvas.DepthAt(x, y)) canvas.Put(x, y, std::max(z, canvas.DepthAt(x, y)), colour);
  }
}

// Flat shading: the piece's colour, lightened, by how squarely the facet
// faces a light over the viewer's shoulder (either side of it: the inner
// surface is seen through the open ends).
QRgb Shaded(Rgb base, const Vec& a, const Vec& b, const Vec& c) {
  const Vec u = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const Vec w = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const Vec n = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  static const Vec kLight = [] {
    const double l = std::sqrt(0.3 * 0.3 + 0.5 * 0.5 + 1.0);
    return Vec{-0.3 / l, 0.5 / l, 1.0 / l};
  }();
  const double facing =
      length > 0 ? std::abs(n[0] * kLight[0] + n[1] * kLight[1] + n[2] * kLight[2]) / length : 0;
  const double light = 0.35 + 0.65 * facing;
  auto channel = [light](unsigned char v) {
    const double lightened = v + 0.45 * (255 - v);
    return static_cast<int>(std::clamp(lightened * light, 0.0, 255.0));
  };
  return qRgb(channel(base.r), channel(base.g), channel(base.b));
}

// The point at `degrees` round the outer ring `ring` (0 at the start, 1 at
// the end) of a body: its vertices hold the outer start ring, the outer end
// ring, the inner start ring and the inner end ring, `m` each, from the
// inner side of the bend (0°) over +Z (90°); between two vertices the point
// lies on the facet.
Vec OnOuterRing(const SolidBody& body, int ring, double degrees) {
  const int m = static_cast<int>(body.vertices.size() / 4);
  const double at = std::fmod(degrees / 360.0 * m, m);
  const int k = static_cast<int>(std::floor(at));
  const double t = at - k;
  const Vec& p = body.vertices[static_cast<std::size_t>(ring * m + k % m)];
  const Vec& q = body.vertices[static_cast<std::size_t>(ring * m + (k + 1) % m)];
  return {p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]), p[2] + t * (q[2] - p[2])};
}

std::vector<Vec> OuterRing(const SolidBody& body, int ring) {
  const int m = static_cast<int>(body.vertices.size() / 4);
  std::vector<Vec> points(body.vertices.begin() + ring * m, body.vertices.begin() + (ring + 1) * m);
  points.push_back(points.front());
  return points;
}

// The circle where a straight end meets the bend: about `centre`, across
// `radial` (in the bend plane) and Z.
std::vector<Vec> EndRing(const Vec& centre, const Vec& radial, double r) {
  std::vector<Vec> points;
  for (int k = 0; k <= kRingPoints; ++k) {
    const double phi = 2 * std::numbers::pi * k / kRingPoints;
    points.push_back({centre[0] + r * std::cos(phi) * radial[0], centre[1] + r * std::cos(phi) * radial[1],
                      centre[2] + r * std::sin(phi)});
  }
  return points;
}

// A match mark: a dot of a few pixels where it is not hidden.
void DrawDot(Canvas& canvas, const Vec& at, QRgb colour, double slack) {
  constexpr int kHalf = 2;
  const int cx = static_cast<int>(at[0]), cy = static_cast<int>(at[1]);
  if (cx < 0 || cy < 0 || cx >= canvas.image.width() || cy >= canvas.image.height()) return;
  if (at[2] + slack < canvas.DepthAt(cx, cy)) return;
  for (int y = std::max(0, cy - kHalf); y <= std::min(canvas.image.height() - 1, cy + kHalf); ++y)
    for (int x = std::max(0, cx - kHalf); x <= std::min(canvas.image.width() - 1, cx + kHalf); ++x)
      canvas.Put(x, y, std::max(static_cast<float>(at[2]), canvas.DepthAt(x, y)), colour);
}

void DrawPolyline(Canvas& canvas, const View& view, const std::vector<Vec>& points, QRgb colour, double slack,
                  bool dashed) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (dashed && i % 2 == 1) continue;
    DrawLine(canvas, view.OnScreen(points[i]), view.OnScreen(points[i + 1]), colour, slack);
  }
}

}  // namespace

SolidView::SolidView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SolidView"));
  // A click or Tab gives the focus, the wheel never does: only then does
  // the wheel zoom.
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(200, 150);
}

void SolidView::SetElbow(const ElbowParams& params, const ElbowShape& shape) {
  params_ = params;
  shape_ = shape;
  refusal_.clear();
  solid_made_ = false;
  bodies_.clear();
  update();
}

void SolidView::SetRefusal(const QString& refusal) {
  params_.reset();
  refusal_ = refusal;
  solid_made_ = false;
  bodies_.clear();
  update();
}

void SolidView::SetCamera(const SolidCamera& camera) {
  camera_ = camera;
  camera_.pitch = std::clamp(camera_.pitch, -90.0, 90.0);
  camera_.zoom = std::clamp(camera_.zoom, kMinZoom, kMaxZoom);
  update();
}

void SolidView::MakeSolid() {
  solid_made_ = true;
  bodies_ = ElbowSolid(*params_, shape_);
  lines_.clear();
  ends_.clear();
  marks_.clear();
  const std::vector<SegmentPlace> places = ElbowSegments(shape_);
  Vec lo = {1e300, 1e300, 1e300}, hi = {-1e300, -1e300, -1e300};
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    const SolidBody& body = bodies_[i];
    const double seam = places[i].seam_angle;
    lines_.push_back({OnOuterRing(body, 0, seam), OnOuterRing(body, 1, seam)});
    lines_.push_back(OuterRing(body, 0));
    lines_.push_back(OuterRing(body, 1));
    // The marks stand at the quarter points of every joint, on both pieces.
    for (int ring = 0; ring < 2 && shape_.marks != MatchMarks::kNone; ++ring) {
      const bool joint = ring == 0 ? i > 0 : i + 1 < bodies_.size();
      for (int quarter = 0; quarter < 4 && joint; ++quarter)
        marks_.push_back(OnOuterRing(body, ring, 90.0 * quarter));
    }
    for (const Vec& v : body.vertices) {
      for (std::size_t j = 0; j < 3; ++j) {
        lo[j] = std::min(lo[j], v[j]);
        hi[j] = std::max(hi[j], v[j]);
      }
    }
  }
  const double r = params_->D / 2, beta = params_->Beta;
  if (shape_.tangent_in > 0) ends_.push_back(EndRing({params_->Rsr, 0, 0}, {1, 0, 0}, r));
  if (shape_.tangent_out > 0) {
    const Vec radial = {std::cos(beta), std::sin(beta), 0};
    ends_.push_back(EndRing({params_->Rsr * radial[0], params_->Rsr * radial[1], 0}, radial, r));
  }
  centre_ = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
  radius_ = std::max(1.0, std::hypot(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]) / 2);
}

QImage SolidView::Render(QSize size) {
  if (size.isEmpty()) return QImage();
  if (params_ && !solid_made_) MakeSolid();
  Canvas canvas(size);
  if (!params_) {
    QPainter painter(&canvas.image);
    painter.setPen(QColor(0xb0, 0x00, 0x00));
    painter.drawText(QRect(QPoint(0, 0), size).adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                     refusal_);
    return canvas.image;
  }
  const View view = ViewOf(camera_, centre_, radius_, size);
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    const SolidBody& body = bodies_[i];
    std::vector<Vec> screen;
    screen.reserve(body.vertices.size());
    for (const Vec& v : body.vertices) screen.push_back(view.OnScreen(v));
    for (const auto& t : body.triangles) {
      const Vec& a = body.vertices[static_cast<std::size_t>(t[0])];
      const Vec& b = body.vertices[static_cast<std::size_t>(t[1])];
      const Vec& c = body.vertices[static_cast<std::size_t>(t[2])];
      FillTriangle(canvas, screen[static_cast<std::size_t>(t[0])], screen[static_cast<std::size_t>(t[1])],
                   screen[static_cast<std::size_t>(t[2])],
                   Shaded(PieceColour(i), view.Turned(a), view.Turned(b), view.Turned(c)));
    }
  }
  // Lines on the outer surface pass the depth test by less than the wall,
  // so that none shows through from behind it.
  const double slack = std::max(0.15, 0.4 * params_->S);
  for (const auto& line : lines_) DrawPolyline(canvas, view, line, qRgb(0x20, 0x20, 0x20), slack, false);
  for (const auto& ring : ends_) DrawPolyline(canvas, view, ring, qRgb(0x20, 0x20, 0x20), slack, true);
  for (const Vec& mark : marks_) DrawDot(canvas, view.OnScreen(mark), qRgb(0, 0, 0), slack);

  QPainter painter(&canvas.image);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setBold(true);
  painter.setFont(font);
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    Vec mid{};
    for (const Vec& v : bodies_[i].vertices)
      for (std::size_t j = 0; j < 3; ++j) mid[j] += v[j] / static_cast<double>(bodies_[i].vertices.size());
    const Vec at = view.OnScreen(mid);
    const QString name = QString::fromStdString(bodies_[i].name);
    const QRectF box(at[0] - 40, at[1] - 10, 80, 20);
    painter.setPen(Qt::white);
    painter.drawText(box.translated(1, 1), Qt::AlignCenter, name);
    const Rgb c = PieceColour(i);
    painter.setPen(QColor(c.r, c.g, c.b));
    painter.drawText(box, Qt::AlignCenter, name);
  }
  return canvas.image;
}

void SolidView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawImage(0, 0, Render(size()));
}

void SolidView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  drag_from_ = event->position().toPoint();
}

void SolidView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  const QPoint now = event->position().toPoint();
  const QPoint moved = now - drag_from_;
  drag_from_ = now;
  SolidCamera camera = camera_;
  camera.yaw += kDragStep * moved.x();
  camera.pitch += kDragStep * moved.y();
  SetCamera(camera);
}

void SolidView::wheelEvent(QWheelEvent* event) {
  const int turn = event->angleDelta().y();
  if (!hasFocus() || turn == 0) return event->ignore();
  SolidCamera camera = camera_;
  camera.zoom *= std::pow(kWheelStep, turn);
  SetCamera(camera);
  event->accept();
}

}  // namespace otvod4::app
