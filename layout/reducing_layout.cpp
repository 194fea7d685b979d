/*
 * Turns a built reducing elbow into flat patterns: each piece's cone surface is unrolled into a
 * strip, its cut edges are flattened into polylines, and marking lines, match-mark ticks and
 * allowance guides are laid on it. A Sheet holds one piece's cone data and maps a position u round
 * the strip, counted from the seam, and an axial z to a point on the sheet, so every edge and mark
 * goes through Sheet::At. DevelopPieces stacks the pieces downward. ReducingPatternLayout then
 * labels them, places the header above them and refuses an oversized sheet, and
 * ReducingDevelopments reports sector figures from the same Sheet.
 */
#include "layout/reducing_layout.h"

#include <algorithm>
#include <cmath>

#include "calc/development_geometry.h"
#include "common/extended.h"
#include "common/figure_text.h"
#include "common/word_table.h"
#include "layout/outline_cuts.h"
#include "layout/pattern_labels.h"

namespace otvod4 {
namespace {

// Each chord is halved at most 24 times, so one interval between positions yields at most 2^24
// points.
constexpr int kMaxFlatteningDepth = 24;
constexpr double kHeaderGap = 5;      // mm between the pieces and the header
constexpr double kHeaderPitch = 1.6;  // header line spacing, in text heights
constexpr double kNameShare = 0.4;    // of the middle generator, the most a name's height takes

// One piece on the cone, ready to develop.
struct Sheet {
  const ReducingElbow* e = nullptr;
  const ReducingPiece* p = nullptr;
  Extended seam = 0;  // the seam's φ' (radians from the bend's inner side)
  // z_ref is the piece's mid-axis z and r_ref the cone's radius there; q = √(1 + m²) turns an
  // axial distance into a slant length, and s = sin α turns an angle round the cone into a sector
  // angle.
  Extended z_ref = 0, r_ref = 0, q = 1, s = 0;
  // Kept in z: the allowance in mm divided by q, so it spans that many mm along a generator.
  Extended joint = 0;  // the joint allowance along the axis, z

  // cos φ on the cone of the point u round the strip from its seam.
  // In double: the extended cosine of an argument past π/4 goes through a
  // slow multi-precision reduction, and a double's 1e-16 is far below the
  // flattening's 0.01 mm.
  Extended ConeCos(Extended u) const { return p->inner_sign * std::cos(static_cast<double>(seam + u)); }
  // Upper is the cut at z_from and lower the cut at z_to, because At puts larger z lower on the
  // sheet.
  Extended UpperZ(Extended u) const { return e->CutZ(p->z_from, p->tan_from, ConeCos(u)); }
  Extended LowerZ(Extended u) const { return e->CutZ(p->z_to, p->tan_to, ConeCos(u)); }
  // The allowance is added only beyond a tilted cut; a square end (tan 0) gets none.
  Extended UpperCutZ(Extended u) const { return UpperZ(u) - (p->tan_from != 0 ? joint : 0); }
  Extended LowerCutZ(Extended u) const { return LowerZ(u) + (p->tan_to != 0 ? joint : 0); }

  // The sines and cosines in double, as ConeCos: the sector's radius times
  // a double's error stays far below a micrometre.
  Point At(Extended u, Extended z) const {
    // The strip is centred at u = π, which maps to ψ = 0, the sector's vertical centre line.
    const double psi = static_cast<double>((u - kPi) * s);
    const Extended sin_psi = std::sin(psi), cos_psi = std::cos(psi), half = std::sin(psi / 2);
    const Extended dz = z - z_ref;
    // The arc at the reference radius divided by r_ref; for a cylinder (s = 0) the limit is u − π,
    // so x = r_ref(u − π) unrolls it straight.
    const Extended along = s != 0 ? sin_psi / s : u - kPi;
    const Extended sign = e->slope > 0 ? 1 : -1;
    const Extended x = r_ref * along + (s != 0 ? sign * q * dz * sin_psi : 0);
    // This is sign·(r_ref/s − ρ cos ψ), with ρ the distance from the apex, rewritten with
    // sin²(ψ/2) so it stays finite as m → 0; for m = 0 it is −dz. The apex is at (0,
    // sign·r_ref/s).
    const Extended y = -q * dz * cos_psi + (e->slope != 0 ? 2 * q * r_ref * half * half / e->slope : 0);
    return {static_cast<double>(x), static_cast<double>(y)};
  }
};

Sheet SheetOf(const ReducingElbow& e, const ReducingPiece& p, double seam_angle, Extended joint) {
  Sheet sh;
  sh.e = &e;
  sh.p = &p;
  // The seam angle arrives in degrees.
  sh.seam = static_cast<Extended>(seam_angle) * kPi / 180;
  sh.z_ref = (p.z_from + p.z_to) / 2;
  sh.r_ref = e.Radius(sh.z_ref);
  sh.q = std::sqrt(1 + e.slope * e.slope);
  sh.s = e.sin_half_angle;
  sh.joint = joint / sh.q;
  return sh;
}

// The curve from u = a (at `pa`, already placed) to b (at `pb`), halved
// until the middle of each chord is within half the tolerance of the curve.
template <typename ZOf>
void Flatten(const Sheet& sh, ZOf z_of, Extended a, Point pa, Extended b, Point pb, int depth,
             std::vector<Point>& out) {
  const Extended mid = (a + b) / 2;
  const Point pm = sh.At(mid, z_of(mid));
  const double dx = pb.x - pa.x, dy = pb.y - pa.y;
  const double len = std::hypot(dx, dy);
  // The distance of the curve's midpoint from the chord pa–pb; a chord of zero length counts as
  // flat.
  const double off = len > 0 ? std::fabs((pm.x - pa.x) * dy - (pm.y - pa.y) * dx) / len : 0;
  // Past the depth cap a chord is accepted even when it is still too far from the curve.
  if (depth < kMaxFlatteningDepth && off > kFlatteningTolerance / 2) {
    Flatten(sh, z_of, a, pa, mid, pm, depth + 1, out);
    Flatten(sh, z_of, mid, pm, b, pb, depth + 1, out);
    return;
  }
  // Only pb is appended, because pa is already the last point in out, so neighbouring calls share
  // their end points.
  out.push_back(pb);
}

// The edge through the positions `us` (the marking lines and the strip's
// ends), left to right.
template <typename ZOf>
std::vector<Point> Edge(const Sheet& sh, ZOf z_of, const std::vector<Extended>& us) {
  // Every position in us becomes an exact vertex, so the marking lines end on the edge and not on
  // a chord.
  std::vector<Point> out{sh.At(us.front(), z_of(us.front()))};
  for (std::size_t i = 1; i < us.size(); ++i) {
    const Point pa = out.back();
    Flatten(sh, z_of, us[i - 1], pa, us[i], sh.At(us[i], z_of(us[i])), 0, out);
  }
  return out;
}

struct Line {
  Extended u = 0;
  int division = 0;
};

// The division lines from the seam end over the strip 0 … 2π, and the
// strip's end with its seam allowance.
std::vector<Line> DivisionLines(const Sheet& sh, int n) {
  std::vector<Line> lines;
  const Extended step = 2 * kPi / n;
  for (int k = 0; k < n; ++k) {
    Extended u = std::fmod(k * step - sh.seam, 2 * kPi);
    if (u < 0) u += 2 * kPi;
    // A line that lands just under 2π is the seam line itself; it is moved to 0 so that it is not
    // placed twice.
    if (2 * kPi - u < 1e-12L) u = 0;
    lines.push_back({u, k});
  }
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.u < b.u; });
  // A line on the seam is repeated at 2π with the same division, so both ends of the strip carry
  // it.
  if (lines.front().u == 0) lines.push_back({2 * kPi, lines.front().division});
  return lines;
}

std::vector<Extended> Positions(const std::vector<Line>& lines, Extended end) {
  std::vector<Extended> us;
  // The strip's ends 0 and 2π are always positions; end, the allowance's edge past 2π, is added
  // only when it exceeds 2π, so Positions(lines, 0) stops at the true seam.
  if (lines.front().u > 0) us.push_back(0);
  for (const Line& l : lines) us.push_back(l.u);
  if (us.back() < 2 * kPi) us.push_back(2 * kPi);
  if (end > 2 * kPi) us.push_back(end);
  return us;
}

void AddTicks(const Sheet& sh, const Line& l, int n, PatternPiece& piece) {
  // Ticks go only on the quarter lines, and only when n is divisible by 4: for n = 12 that means
  // divisions 0, 3, 6 and 9.
  if (n % 4 != 0 || l.division % (n / 4) != 0) return;
  const Extended lower = sh.LowerZ(l.u), upper = sh.UpperZ(l.u);
  // The tick's length is given in slant mm; dividing by q makes it an axial step.
  const Extended tick = kMatchMarkLength / sh.q;
  const int edges = (sh.p->tan_from != 0) + (sh.p->tan_to != 0);
  // When the generator cannot hold a tick at each tilted cut plus the ligament between them, none
  // is drawn, and each dropped tick is counted.
  if ((lower - upper) * sh.q < edges * kMatchMarkLength + kMarkLigament) {
    piece.marks_left_out += edges;
    return;
  }
  // Each tick starts on the true cut, not on the allowance edge, and runs into the piece.
  if (sh.p->tan_from != 0) piece.guides.push_back({sh.At(l.u, upper), sh.At(l.u, upper + tick)});
  if (sh.p->tan_to != 0) piece.guides.push_back({sh.At(l.u, lower), sh.At(l.u, lower - tick)});
}

void AddMarks(const Sheet& sh, const std::vector<Line>& lines, int n, const ElbowShape& shape,
              PatternPiece& piece) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    MarkingLine m;
    m.number = static_cast<int>(i) + 1;
    m.division = l.division;
    // This pairs lines mirrored about division 0: with n = 12, division 9 gives min(9, 3) + 1 = 4,
    // the same as division 3.
    m.ordinate = std::min(l.division, n - l.division) + 1;
    m.from = sh.At(l.u, sh.LowerZ(l.u));
    m.to = sh.At(l.u, sh.UpperZ(l.u));
    // The slant length between the two true cuts.
    m.height = static_cast<double>((sh.LowerZ(l.u) - sh.UpperZ(l.u)) * sh.q);
    // Lines at the strip's ends lie on the seam edge: they are recorded but not drawn, and they
    // get no ticks.
    m.drawn = l.u > 0 && l.u < 2 * kPi;
    piece.marks.push_back(m);
    const bool inside = l.u > 0 && l.u < 2 * kPi;
    if (shape.marks == MatchMarks::kTicks && inside) AddTicks(sh, l, n, piece);
  }
}

void AddGuides(const Sheet& sh, const ElbowShape& shape, PatternPiece& piece) {
  if (shape.seam_allowance > 0) {
    // The seam allowance's guide is the generator at u = 2π, which is the true seam line inside
    // the extended outline.
    piece.guides.push_back({sh.At(2 * kPi, sh.LowerZ(2 * kPi)), sh.At(2 * kPi, sh.UpperZ(2 * kPi))});
  }
  if (shape.joint_allowance > 0) {
    // With a joint allowance the outline runs outside the true cuts, so the true cut curves are
    // kept as guides.
    if (sh.p->tan_from != 0) piece.guides.push_back(piece.true_upper);
    if (sh.p->tan_to != 0) piece.guides.push_back(piece.true_lower);
  }
}

void Bound(PatternPiece& piece) {
  piece.left = piece.right = piece.outline.front().x;
  piece.bottom = piece.top = piece.outline.front().y;
  for (const Point& p : piece.outline) {
    piece.left = std::min(piece.left, p.x);
    piece.right = std::max(piece.right, p.x);
    piece.bottom = std::min(piece.bottom, p.y);
    piece.top = std::max(piece.top, p.y);
  }
}

// Every coordinate of the piece moves together, including the seam end and the base, so the
// positions set in DevelopPiece survive the stacking.
void Move(PatternPiece& piece, double dx, double dy) {
  auto move = [&](Point& p) {
    p.x += dx;
    p.y += dy;
  };
  for (Point& p : piece.outline) move(p);
  for (Point& p : piece.true_lower) move(p);
  for (Point& p : piece.true_upper) move(p);
  for (auto& guide : piece.guides)
    for (Point& p : guide) move(p);
  for (MarkingLine& m : piece.marks) {
    move(m.from);
    move(m.to);
  }
  piece.left += dx;
  piece.right += dx;
  piece.seam_end_x += dx;
  piece.bottom += dy;
  piece.top += dy;
  piece.base += dy;
}

PatternPiece DevelopPiece(const ReducingElbow& e, const ReducingPiece& p, const SegmentPlace& place,
                          const ElbowShape& shape, int n) {
  const Sheet sh = SheetOf(e, p, place.seam_angle, shape.joint_allowance);
  PatternPiece piece;
  piece.name = p.name;
  piece.place = p.place;
  piece.type_ii = p.type_ii;
  piece.seam_inside = place.seam_inside;
  piece.seam_angle = place.seam_angle;
  const std::vector<Line> lines = DivisionLines(sh, n);
  // Adds allowance / r_ref to u. Since At's arc at the reference radius is r_ref(u − π), this adds
  // exactly the allowance in mm along that arc; for example, 10 mm on r_ref 100 adds 0.1.
  const Extended end = 2 * kPi + static_cast<Extended>(shape.seam_allowance) / sh.r_ref;
  const std::vector<Extended> us = Positions(lines, end);
  // The cut edges run to the allowance's end, while the true edges stop at the seam.
  const std::vector<Extended> true_us = Positions(lines, 0);
  auto lower_cut = [&](Extended u) { return sh.LowerCutZ(u); };
  auto upper_cut = [&](Extended u) { return sh.UpperCutZ(u); };
  auto lower_true = [&](Extended u) { return sh.LowerZ(u); };
  auto upper_true = [&](Extended u) { return sh.UpperZ(u); };
  piece.outline = Edge(sh, lower_cut, us);
  std::vector<Point> upper = Edge(sh, upper_cut, us);
  // The outline runs along the lower edge left to right and then back along the upper edge, so the
  // closing segments are the two straight ends.
  piece.outline.insert(piece.outline.end(), upper.rbegin(), upper.rend());
  piece.true_lower = Edge(sh, lower_true, true_us);
  piece.true_upper = Edge(sh, upper_true, true_us);
  AddMarks(sh, lines, n, shape, piece);
  AddGuides(sh, shape, piece);
  // The division spacing as arc length at the reference radius.
  piece.step = static_cast<double>(2 * kPi * sh.r_ref / n);
  piece.seam_end_x = sh.At(2 * kPi, sh.LowerZ(2 * kPi)).x;
  Bound(piece);
  piece.base = piece.bottom;
  return piece;
}

Extended OuterAt(const ReducingElbow& e, const ElbowParams& params, Extended z) {
  // Linear along the axis; for example, D 325, an outlet of 219, H 500 and z 250 give 272.
  return params.D + (static_cast<Extended>(e.outlet_outer) - params.D) * z / e.length;
}

int DivisionsOf(const ReducingElbow& e, const ElbowShape& shape) { return ReducingDivisions(e, shape); }

std::vector<PatternPiece> DevelopPieces(const ReducingElbow& e, const ElbowShape& shape) {
  const std::vector<SegmentPlace> places = ElbowSegments(shape);
  const int n = DivisionsOf(e, shape);
  std::vector<PatternPiece> pieces;
  double top = 0;
  for (std::size_t i = 0; i < e.pieces.size(); ++i) {
    PatternPiece piece = DevelopPiece(e, e.pieces[i], places[i], shape, n);
    // Each piece moves to the left margin with its top at the previous piece's bottom less
    // kPieceGap; the first piece's top is at 0.
    Move(piece, kLayoutMargin - piece.left, top - piece.top);
    top = piece.bottom - kPieceGap;
    pieces.push_back(std::move(piece));
  }
  // Then all pieces are lifted so that the lowest bottom sits at the margin.
  const double lift = kLayoutMargin - pieces.back().bottom;
  for (PatternPiece& piece : pieces) Move(piece, 0, lift);
  return pieces;
}

TextLabel Label(std::string text, Point anchor, double height, LabelRole role, std::optional<int> piece) {
  TextLabel label;
  // The box is computed before the text is moved into the label.
  label.box = TextBox(text, anchor, height, false);
  label.text = std::move(text);
  label.anchor = anchor;
  label.height = height;
  label.role = role;
  label.piece = piece;
  return label;
}

// Whether the label stands inside the piece clear of its outline: the
// mitre curves may rise or fall across a wide text.
bool Fits(const TextLabel& label, const PatternPiece& piece) {
  const Box& b = label.box;
  // The box is widened by the clearance on every side, so the text keeps that distance from the
  // outline.
  const Box clear{b.x0 - kLabelClearance, b.y0 - kLabelClearance, b.x1 + kLabelClearance,
                  b.y1 + kLabelClearance};
  const std::vector<Point>& v = piece.outline;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (SegmentMeetsBox(v[i], v[(i + 1) % v.size()], clear)) return false;
  // When no edge meets the box, the box lies wholly inside or wholly outside the outline, so one
  // corner decides.
  return InsidePolygon({b.x0, b.y0}, v);
}

// The name in the middle of the piece, the place and the seam under it
// where the middle generator has room; beside the piece otherwise.
void NameAndPlace(const PatternPiece& piece, int index, int segments, std::vector<TextLabel>& out) {
  // The middle line is the one whose lower end is nearest the piece's horizontal centre.
  const MarkingLine* middle = &piece.marks.front();
  const double cx = (piece.left + piece.right) / 2;
  for (const MarkingLine& m : piece.marks)
    if (std::fabs(m.from.x - cx) < std::fabs(middle->from.x - cx)) middle = &m;
  const double room = middle->height - 2 * kLabelClearance;
  // Example: a height of 100 and a clearance of 2 give a room of 96, so the name is at most 38.4,
  // capped at kNameTextHeight.
  const double name_h = std::min(kNameTextHeight, kNameShare * room);
  const double cy = (middle->from.y + middle->to.y) / 2;
  const TextLabel name =
      Label(piece.name, {cx - TextWidth(piece.name, name_h) / 2, cy}, name_h, LabelRole::kName, index);
  // When the name is too small to read or does not fit, it goes right of the piece at full height,
  // and the detail line is left out.
  if (name_h < kMinTextHeight || !Fits(name, piece)) {
    out.push_back(
        Label(piece.name, {piece.right + kLabelClearance, cy}, kNameTextHeight, LabelRole::kOutside, index));
    return;
  }
  out.push_back(name);
  const SegmentPlace place{piece.name, piece.place, piece.type_ii, piece.seam_inside, piece.seam_angle};
  const std::string detail = SegmentPlaceText(place, segments) + ", " + SeamAngleText(piece.seam_angle);
  // The detail line sits one pitch of its own height below the name's descender.
  const double y = cy - kTextDescent * name_h - kDetailTextHeight * kHeaderPitch;
  TextLabel line = Label(detail, {cx - TextWidth(detail, kDetailTextHeight) / 2, y}, kDetailTextHeight,
                         LabelRole::kDetail, index);
  // It is dropped silently when it does not fit.
  if (Fits(line, piece)) out.push_back(std::move(line));
}

std::vector<std::string> HeaderLines(const ReducingElbow& e, const ElbowShape& shape, std::string_view inputs,
                                     int marks_left_out) {
  std::vector<std::string> lines{std::string(inputs)};
  std::string shape_line = "звеньев: " + std::to_string(shape.segments) + ", " + SeamPlacementText(shape) +
                           "; припуски: шов " + FigureText(shape.seam_allowance) + " мм, стык " +
                           FigureText(shape.joint_allowance) + " мм";
  if (shape.marks != MatchMarks::kNone) {
    shape_line += "; метки стыковки: " + std::string(RowOf(kMatchMarksRows, shape.marks).choice);
    // The count of ticks left out is added only when there are some.
    if (marks_left_out > 0) shape_line += " (" + MarksLeftOutText(marks_left_out) + ")";
  }
  lines.push_back(std::move(shape_line));
  lines.push_back("отвод с переходом: нейтральный слой конуса Dn " + FigureText(StoreDouble(2 * e.r1)) +
                  " → " + FigureText(StoreDouble(2 * e.r2)) + " мм на длине оси " +
                  FigureText(StoreDouble(e.length)) + " мм, половина угла при вершине " +
                  FigureText(e.half_angle) + "°; делений: " + std::to_string(DivisionsOf(e, shape)) +
                  "; отклонение оси от дуги Rsr до " + FigureText(e.axis_deviation) + " мм");
  return lines;
}

void Include(Box& extent, const Box& box) {
  extent.x0 = std::min(extent.x0, box.x0);
  extent.y0 = std::min(extent.y0, box.y0);
  extent.x1 = std::max(extent.x1, box.x1);
  extent.y1 = std::max(extent.y1, box.y1);
}

}  // namespace

int ReducingDivisions(const ReducingElbow& e, const ElbowShape& shape) {
  // The divisions are resolved for the larger end's neutral circumference, 2π·max(r1, r2).
  return ResolvedDivisions(shape, static_cast<double>(2 * kPi * std::max(e.r1, e.r2)));
}

std::vector<ReducingDevelopment> ReducingDevelopments(const ReducingElbow& e, const ElbowParams& params,
                                                      const ElbowShape& shape) {
  std::vector<ReducingDevelopment> out;
  const std::vector<SegmentPlace> places = ElbowSegments(shape);
  const int n = DivisionsOf(e, shape);
  for (std::size_t i = 0; i < e.pieces.size(); ++i) {
    const ReducingPiece& p = e.pieces[i];
    // No joint allowance is used, so the figures are for the true cuts.
    const Sheet sh = SheetOf(e, p, places[i].seam_angle, 0);
    ReducingDevelopment d;
    d.name = p.name;
    d.seam_angle = places[i].seam_angle;
    d.inlet_diameter = StoreDouble(OuterAt(e, params, p.z_from));
    d.outlet_diameter = StoreDouble(OuterAt(e, params, p.z_to));
    Extended least = 0, most = 0;
    bool first = true;
    // A cut's z is extreme at φ = 0 and π, so these four points give the sector's inner and outer
    // radius.
    for (const Extended c : {Extended{1}, Extended{-1}}) {
      for (const Extended z : {e.CutZ(p.z_from, p.tan_from, c), e.CutZ(p.z_to, p.tan_to, c)}) {
        // A cylinder (sin α = 0) has no apex, so its radii are infinite.
        const Extended rho = e.sin_half_angle > 0 ? e.Slant(z) : HUGE_VALL;
        least = first ? rho : std::min(least, rho);
        most = first ? rho : std::max(most, rho);
        first = false;
      }
    }
    d.inner_radius = static_cast<double>(least);
    d.outer_radius = static_cast<double>(most);
    // One turn round the cone unrolls to 2π·sin α radians, which is 360·sin α degrees.
    d.angle = static_cast<double>(360 * e.sin_half_angle);
    for (const Line& l : DivisionLines(sh, n))
      d.generators.push_back(static_cast<double>((sh.LowerZ(l.u) - sh.UpperZ(l.u)) * sh.q));
    out.push_back(std::move(d));
  }
  return out;
}

OrRefusal<PatternLayout> ReducingPatternLayout(const ReducingElbow& e, const ElbowParams& params,
                                               const ElbowShape& shape, std::string_view inputs_text) {
  PatternLayout layout;
  layout.shape = shape;
  layout.pieces = DevelopPieces(e, shape);
  layout.cuts = CutsOfOutlines(layout.pieces, params);
  std::vector<TextLabel> piece_labels;
  // The pieces are stacked downward, so the last piece's bottom is the lowest one.
  Box extent{layout.pieces.front().left, layout.pieces.back().bottom, layout.pieces.front().right,
             layout.pieces.front().top};
  for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
    const PatternPiece& piece = layout.pieces[i];
    Include(extent, {piece.left, piece.bottom, piece.right, piece.top});
    NameAndPlace(piece, static_cast<int>(i), shape.segments, piece_labels);
  }
  for (const TextLabel& label : piece_labels) Include(extent, label.box);
  const std::vector<std::string> lines = HeaderLines(e, shape, inputs_text, layout.cuts.marks_left_out);
  const double h = kHeaderTextHeight;
  // The first baseline is set so that the last line's descender lies kHeaderGap above everything
  // else; each following line goes one pitch lower.
  double baseline =
      extent.y1 + kHeaderGap + kTextDescent * h + static_cast<double>(lines.size() - 1) * kHeaderPitch * h;
  for (const std::string& line : lines) {
    layout.labels.push_back(Label(line, {kLayoutMargin, baseline}, h, LabelRole::kHeader, std::nullopt));
    Include(extent, layout.labels.back().box);
    baseline -= kHeaderPitch * h;
  }
  // The header lines come first in labels, then the piece labels.
  for (TextLabel& label : piece_labels) layout.labels.push_back(std::move(label));
  layout.extent = extent;
  layout.width = extent.x1 + kLayoutMargin;
  layout.height = extent.y1 + kLayoutMargin;
  // The comparisons are negated so that a NaN size is refused as well.
  if (!(layout.width <= kMaxLayoutExtent) || !(layout.height <= kMaxLayoutExtent)) {
    return Refusal{LayoutTooLargeMessage()};
  }
  return layout;
}

}  // namespace otvod4
