#include "calc/pattern_outline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/extended.h"

namespace otvod4 {
namespace {

// The mitre curve of one segment.  s ∈ [0, 1] is the position across the
// strip from its left end (the seam), φ = 2π × s.
struct Curve {
  Extended rsr = 0;
  Extended half_dn = 0;
  Extended t = 0;  // tan(Beta/6)

  // Height of the strip at s for the seam inside (h1 at the ends) or
  // outside (h7 at the ends).
  Extended Height(Extended s, bool seam_inside) const {
    const Extended c = std::cos(2 * kPi * s) * half_dn;
    return (seam_inside ? rsr - c : rsr + c) * t;
  }
  Extended Mid() const { return rsr * t; }              // h4: the mean of both variants
  Extended Max() const { return (rsr + half_dn) * t; }  // h7
  Extended Min() const { return (rsr - half_dn) * t; }  // h1
};

Curve CurveOf(const ElbowParams& params, const Development& dev) {
  Curve c;
  c.rsr = params.Rsr;
  c.half_dn = static_cast<Extended>(dev.Dn) / 2;
  c.t = std::tan(static_cast<Extended>(params.Beta) / 6);
  return c;
}

// One edge of a piece: y = offset + sign × height(s), sign 0 for a straight edge.
struct Edge {
  Extended offset = 0;
  int sign = 0;
  bool seam_inside = true;

  Extended At(const Curve& c, Extended s) const {
    return sign == 0 ? offset : offset + sign * c.Height(s, seam_inside);
  }
};

constexpr int kMaxDepth = 40;

// Halves [sa, sb] until the chord error bound meets the tolerance.  The
// interval lies inside one marking step, which holds no interior multiple of
// π, so |cos φ| is largest at one of its ends.  Appends the right ends.
void Subdivide(Extended sa, Extended sb, Extended width, Extended curvature, int depth,
               std::vector<Extended>& out) {
  const Extended length = (sb - sa) * width;
  const Extended cos_max = std::max(std::fabs(std::cos(2 * kPi * sa)), std::fabs(std::cos(2 * kPi * sb)));
  // A hair under the tolerance, so that the rounding of the stored vertices
  // cannot push a chord over it.
  const Extended bound = length * length * curvature * cos_max / 8;
  if (bound <= Extended{kFlatteningTolerance} * 0.999L || depth >= kMaxDepth) {
    out.push_back(sb);
    return;
  }
  const Extended sm = (sa + sb) / 2;
  Subdivide(sa, sm, width, curvature, depth + 1, out);
  Subdivide(sm, sb, width, curvature, depth + 1, out);
}

// The positions of the vertices of a curved edge, 0 … 1, the 13 marking
// positions among them.  The same positions serve both variants: P and Q
// differ only in the sign of the cosine, so their curvature is the same.
std::vector<Extended> CurvePositions(const Curve& c, Extended width) {
  const Extended curvature = 2 * c.t / (2 * c.half_dn);  // |h''| where |cos φ| = 1
  std::vector<Extended> s{0};
  for (int k = 0; k < 12; ++k) Subdivide(Extended(k) / 12, Extended(k + 1) / 12, width, curvature, 0, s);
  s.back() = 1;
  return s;
}

PatternPiece MakePiece(const char* name, bool type_ii, bool seam_inside, const Edge& lower, const Edge& upper,
                       const Curve& c, const Development& dev, const std::vector<Extended>& positions,
                       Extended left, Extended width) {
  PatternPiece piece;
  piece.name = name;
  piece.type_ii = type_ii;
  piece.seam_inside = seam_inside;
  auto x_at = [&](Extended s) { return static_cast<double>(left + s * width); };
  auto y_at = [&](const Edge& e, Extended s) { return static_cast<double>(e.At(c, s)); };

  const std::vector<Extended> ends{0, 1};
  const std::vector<Extended>& lower_s = lower.sign == 0 ? ends : positions;
  const std::vector<Extended>& upper_s = upper.sign == 0 ? ends : positions;
  for (Extended s : lower_s) piece.outline.push_back({x_at(s), y_at(lower, s)});
  for (auto it = upper_s.rbegin(); it != upper_s.rend(); ++it)
    piece.outline.push_back({x_at(*it), y_at(upper, *it)});

  for (int k = 0; k < kMarkingLineCount; ++k) {
    const Extended s = Extended(k) / 12;
    MarkingLine& m = piece.marks[static_cast<std::size_t>(k)];
    m.number = k + 1;
    const int from_middle = std::abs(k - 6);
    m.ordinate = seam_inside ? 7 - from_middle : 1 + from_middle;
    m.from = {x_at(s), y_at(lower, s)};
    m.to = {x_at(s), y_at(upper, s)};
    const double h = dev.h[static_cast<std::size_t>(m.ordinate - 1)];
    m.height = type_ii ? 2 * h : h;
  }

  piece.left = piece.right = piece.outline.front().x;
  piece.bottom = piece.top = piece.outline.front().y;
  for (const Point& p : piece.outline) {
    piece.left = std::min(piece.left, p.x);
    piece.right = std::max(piece.right, p.x);
    piece.bottom = std::min(piece.bottom, p.y);
    piece.top = std::max(piece.top, p.y);
  }
  return piece;
}

// Where the pieces stand, with y = 0 on the straight edge of I-1.
//   I-1:  0 … P                    (straight edge down)
//   I-2:  −kPieceGap − Q … −kPieceGap  (straight edge up)
//   II-1: axis1 ± P,  II-2: axis2 ± Q
// Since P + Q = 2 × h4, I-2's lower edge −kPieceGap − 2h4 + P has the shape
// of II-1's upper edge axis1 + P, and II-1's lower edge axis1 − P that of
// II-2's upper edge axis2 + 2h4 − P: each pair stands one curved gap apart.
struct Stack {
  Extended curved_gap = 0;
  Extended i2_edge = 0;
  Extended ii1_axis = 0;
  Extended ii2_axis = 0;
  Extended top = 0;     // the middle of I-1's curve: h7
  Extended bottom = 0;  // the ends of II-2's lower edge: axis2 − h7
};

Stack StackOf(const Curve& c) {
  Stack st;
  st.curved_gap = kPieceGap * std::sqrt(1 + c.t * c.t);
  st.i2_edge = -Extended{kPieceGap};
  st.ii1_axis = st.i2_edge - 2 * c.Mid() - st.curved_gap;
  st.ii2_axis = st.ii1_axis - st.curved_gap - 2 * c.Mid();
  st.top = c.Max();
  st.bottom = st.ii2_axis - c.Max();
  return st;
}

}  // namespace

std::string PatternLayoutRefusal(const ElbowParams& params, const Development& dev) {
  const Curve c = CurveOf(params, dev);
  if (!(dev.Dn > 0) || !std::isfinite(dev.Dn) || !(dev.B > 0) || !std::isfinite(dev.B)) {
    return "развертка не имеет ширины (диаметр нейтрального слоя не больше нуля)";
  }
  if (!(c.t > 0) || !(c.Min() > 0) || !std::isfinite(static_cast<double>(c.Max()))) {
    return "высота развертки не положительна";
  }
  const Extended width = Extended{dev.B} + 2 * kLayoutMargin;
  const Stack st = StackOf(c);
  const Extended height = st.top - st.bottom + 2 * kLayoutMargin;
  if (width > kMaxLayoutExtent || height > kMaxLayoutExtent) {
    return "развертка больше 100 м и не выводится в файл раскроя";
  }
  return {};
}

PatternLayout BuildPatternLayout(const ElbowParams& params, const Development& dev) {
  const Curve c = CurveOf(params, dev);
  const Extended width = dev.B;
  const Extended left = kLayoutMargin;
  const Stack st = StackOf(c);

  // Lifted so that the lowest points, the ends of II-2, stand kLayoutMargin
  // above the sheet's lower edge.
  const Extended lift = kLayoutMargin - st.bottom;
  const Extended i2_edge = st.i2_edge;
  const Extended ii1_axis = st.ii1_axis;
  const Extended ii2_axis = st.ii2_axis;

  const std::vector<Extended> positions = CurvePositions(c, width);
  PatternLayout layout;
  layout.pieces[0] = MakePiece("I-1", false, true, Edge{lift, 0, true}, Edge{lift, +1, true}, c, dev,
                               positions, left, width);
  layout.pieces[1] = MakePiece("I-2", false, false, Edge{lift + i2_edge, -1, false},
                               Edge{lift + i2_edge, 0, false}, c, dev, positions, left, width);
  layout.pieces[2] = MakePiece("II-1", true, true, Edge{lift + ii1_axis, -1, true},
                               Edge{lift + ii1_axis, +1, true}, c, dev, positions, left, width);
  layout.pieces[3] = MakePiece("II-2", true, false, Edge{lift + ii2_axis, -1, false},
                               Edge{lift + ii2_axis, +1, false}, c, dev, positions, left, width);
  layout.width = static_cast<double>(width + 2 * kLayoutMargin);
  layout.height = static_cast<double>(st.top - st.bottom + 2 * kLayoutMargin);
  return layout;
}

double EnclosedArea(const std::vector<Point>& outline) {
  Extended twice = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Point& a = outline[i];
    const Point& b = outline[(i + 1) % outline.size()];
    twice += static_cast<Extended>(a.x) * b.y - static_cast<Extended>(b.x) * a.y;
  }
  return static_cast<double>(twice / 2);
}

}  // namespace otvod4
