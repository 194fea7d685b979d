/*
 * Builds the one-piece cutting layout of a cone reducer from an already derived ConeReducer. The
 * outline runs along the large end's cut from the seam and back along the small end's, both
 * flattened into chords; generator marking lines, allowance guides and match marks are added
 * around it. EndCurve maps a development parameter τ to a plane point with the apex at the origin,
 * and Flatten and FlattenSpan turn that curve into vertices. ConePiece checks the allowances
 * first, builds everything in apex coordinates and only then shifts it to the margin with Place.
 * BuildConeLayout labels the piece, stacks the header above it and refuses a drawing that grows
 * too large.
 */
#include "layout/cone_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/figure_text.h"
#include "common/word_table.h"
#include "layout/plane_geometry.h"

namespace otvod4 {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * kPi;
constexpr int kMinChordsPerStep = 4;  // before the adaptive halving, so no bulge is missed
// Caps Flatten's recursion at 2^30 pieces per starting chord, so a curve that never meets the
// tolerance still ends.
constexpr int kMaxHalvings = 30;
constexpr double kHeaderGap = 5;      // mm between the piece and the header
constexpr double kHeaderPitch = 1.6;  // header line spacing, in text heights
// Generator figures per header line: 13 figures give one line of nine and one of four.
constexpr std::size_t kGeneratorsPerLine = 9;

enum class End { kLarge, kSmall };

// One end curve of the development, moved `outwards` mm along the
// generators away from the metal (negative: into it).
struct EndCurve {
  // Not owned: the reducer must outlive the curve.
  const ConeReducer* cone = nullptr;
  End end = End::kLarge;
  double outwards = 0;

  Point At(double tau) const {
    const ConeRay ray = ConeRayAt(*cone, tau);
    const double scale = cone->small_radius / cone->large_radius;
    // The large end moves away from the apex. The small end, whose distance is the large end's
    // scaled by the ratio of the radii, moves towards it. For example, apex distance 800 with
    // radii 100 and 50 puts the small end at 400, and outwards 5 puts it at 395.
    const double rho =
        end == End::kLarge ? ray.apex_distance + outwards : ray.apex_distance * scale - outwards;
    // Turning by half the developed angle centres the development on the downward axis, with the
    // apex at the origin and β = 0 pointing straight down.
    const double beta = ray.angle - cone->developed_angle * kPi / 360;
    return {rho * std::sin(beta), -rho * std::cos(beta)};
  }
};

double FromChord(const Point& a, const Point& b, const Point& p) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  // When the chord ends coincide, the distance from that point is used. Otherwise the cross
  // product over the chord length gives the distance from the whole line, not from the segment.
  if (length == 0) return std::hypot(p.x - a.x, p.y - a.y);
  return std::abs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
}

// Appends the curve after τ0 up to and with τ1, halving each chord until
// its middle and quarter points lie within the tolerance.
void Flatten(const EndCurve& curve, double t0, const Point& p0, double t1, const Point& p1,
             std::vector<Point>& out, int depth) {
  const double tm = (t0 + t1) / 2;
  const Point pm = curve.At(tm);
  // Testing the quarter points as well as the middle catches an S-shaped piece whose middle
  // happens to lie on the chord. Half the tolerance leaves margin for what lies between the
  // samples.
  const bool close = FromChord(p0, p1, pm) <= kFlatteningTolerance / 2 &&
                     FromChord(p0, p1, curve.At((t0 + tm) / 2)) <= kFlatteningTolerance / 2 &&
                     FromChord(p0, p1, curve.At((tm + t1) / 2)) <= kFlatteningTolerance / 2;
  if (close || depth >= kMaxHalvings) {
    // Only the end point is appended, because the caller has already put p0 in; consecutive chords
    // therefore share vertices without duplicates.
    out.push_back(p1);
    return;
  }
  Flatten(curve, t0, p0, tm, pm, out, depth + 1);
  Flatten(curve, tm, pm, t1, p1, out, depth + 1);
}

void FlattenSpan(const EndCurve& curve, double t0, double t1, std::vector<Point>& out) {
  double from = t0;
  Point p = curve.At(from);
  for (int i = 1; i <= kMinChordsPerStep; ++i) {
    // The last sub-step takes t1 itself, so the span ends exactly on the given τ, a marking line's
    // end, however the fractions round.
    const double to = i == kMinChordsPerStep ? t1 : t0 + (t1 - t0) * i / kMinChordsPerStep;
    const Point q = curve.At(to);
    Flatten(curve, from, p, to, q, out, 0);
    from = to;
    p = q;
  }
}

// k = divisions gives 2π, the seam's far end.
double Tau(const ConeReducer& cone, int k) { return kTwoPi * k / cone.divisions; }

// A notch's half-width as a change of τ along the cut.
double NotchHalfSpan(const EndCurve& cut, double tau) {
  constexpr double kH = 1e-4;
  const Point a = cut.At(tau - kH), b = cut.At(tau + kH);
  // The central difference gives the curve's speed in mm per unit τ. The half-width in mm divided
  // by that speed is its span in τ; for example, 3 mm at 600 mm per radian gives 0.005.
  return kNotchHalfWidth / (std::hypot(b.x - a.x, b.y - a.y) / (2 * kH));
}

struct Marks {
  std::vector<int> notched;  // the quarter divisions that carry a mark
  int left_out = 0;
};

Marks PlaceMarks(const ConeReducer& cone) {
  Marks marks;
  const MatchMarks kind = cone.request.shape.marks;
  if (kind == MatchMarks::kNone) return marks;
  const double j = cone.request.shape.joint_allowance;
  const int n = cone.divisions;
  // Visits k = n/4, n/2 and 3n/4. The seam at k = 0 and n is the fourth quarter and needs no mark.
  for (int k = n / 4; k < n; k += n / 4) {
    // The generator table holds only k = 0 … n/2, because the development is mirror-symmetric
    // about the flat side, so k and n − k share one length.
    const double g = cone.generators[static_cast<std::size_t>(std::min(k, n - k))];
    // Ticks take their length from both ends into the metal. Notches first gain the joint
    // allowance j at each end, then lose their depth there.
    const double metal = kind == MatchMarks::kTicks ? g - 2 * kMatchMarkLength : g + 2 * j - 2 * kNotchDepth;
    bool fits = metal >= kMarkLigament;
    if (fits && kind == MatchMarks::kNotches) {
      const EndCurve small{&cone, End::kSmall, j};
      // The notch must stay within half a division on each side of its line. It is checked on the
      // small end, whose shorter curve gives the larger span in τ for the same width.
      fits = NotchHalfSpan(small, Tau(cone, k)) < kTwoPi / n / 2;
    }
    if (fits) {
      marks.notched.push_back(k);
    } else {
      // Two marks are lost, one on each end curve, and counted for the header's note.
      marks.left_out += 2;
    }
  }
  return marks;
}

// The cut of one end from the seam to `tau_end`, with V-notches at `notched`.
std::vector<Point> CutCurve(const ConeReducer& cone, End end, double tau_end,
                            const std::vector<int>& notched) {
  const EndCurve cut{&cone, end, cone.request.shape.joint_allowance};
  // The notch tip lies kNotchDepth into the metal from the cut.
  const EndCurve tip{&cone, end, cone.request.shape.joint_allowance - kNotchDepth};
  const bool notches = cone.request.shape.marks == MatchMarks::kNotches;
  // The outline starts on the seam generator at τ = 0; FlattenSpan appends only what follows.
  std::vector<Point> out{cut.At(0)};
  double from = 0;
  for (int k = 1; k <= cone.divisions; ++k) {
    const double tau = Tau(cone, k);
    if (notches && std::find(notched.begin(), notched.end(), k) != notched.end()) {
      const double half = NotchHalfSpan(cut, tau);
      // A notch replaces the cut from τ − half to τ + half with two straight sides meeting at the
      // tip, so the marking line at τ still ends on a vertex.
      FlattenSpan(cut, from, tau - half, out);
      out.push_back(tip.At(tau));
      out.push_back(cut.At(tau + half));
      from = tau + half;
      continue;
    }
    FlattenSpan(cut, from, tau, out);
    from = tau;
  }
  // Past 2π the cut carries on over the seam allowance's strip up to where SeamEnd found its end;
  // tau_end = 2π adds nothing.
  if (tau_end > kTwoPi) FlattenSpan(cut, kTwoPi, tau_end, out);
  return out;
}

// Where the seam allowance's strip ends on one end's cut: the τ past 2π at
// which the cut stands `width` mm from the seam's last generator, or none
// when it turns away first.
std::optional<double> SeamEnd(const ConeReducer& cone, End end, double width) {
  // With no strip, the cut ends at the seam generator itself.
  if (width <= 0) return kTwoPi;
  const EndCurve cut{&cone, end, cone.request.shape.joint_allowance};
  const double half = cone.developed_angle * kPi / 360;
  const auto across = [&](double tau) {
    const Point p = cut.At(tau);
    // The point's signed distance across the line of the last generator, which runs through the
    // apex at β equal to half the developed angle.
    return p.x * std::cos(half) + p.y * std::sin(half);
  };
  // Steps one node of the ray table at a time to bracket the crossing before bisecting.
  const double step = kTwoPi / kConeRayNodes;
  double lo = kTwoPi;
  double hi = lo;
  while (across(hi) < width) {
    lo = hi;
    hi += step;
    // Gives up once the generator has turned a quarter turn past the seam, or when the next step
    // would leave the table's two turns of τ.
    if (ConeRayAt(cone, hi).angle - cone.developed_angle * kPi / 180 >= kPi / 2 || hi >= 2 * kTwoPi - step) {
      return std::nullopt;
    }
  }
  // 60 halvings shrink the bracket from one node step to 2^−60 of it. hi is returned, so the strip
  // reaches the full width rather than falling short.
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (across(mid) < width ? lo : hi) = mid;
  }
  return hi;
}

std::optional<Refusal> AllowanceRefusal(const ConeReducer& cone, std::optional<double> large,
                                        std::optional<double> small) {
  const ElbowShape& shape = cone.request.shape;
  // The small end comes nearest the apex on the flat side.
  const double nearest = ConeRayAt(cone, kPi).apex_distance * cone.small_radius / cone.large_radius;
  // Written as !(… < …) so that a NaN allowance is refused too.
  if (!(shape.joint_allowance < nearest)) {
    return Refusal{"припуск на стык " + FigureText(shape.joint_allowance) +
                   " мм не меньше расстояния от вершины развертки до малого конца " + FigureText(nearest) +
                   " мм"};
  }
  // A missing end, or one whose generator has turned a full turn from the start, means the strip
  // would lie on the development's other end. The later of the two ends decides.
  const bool overlaps = !large || !small || ConeRayAt(cone, std::max(*large, *small)).angle >= kTwoPi;
  if (overlaps) {
    return Refusal{"припуск на продольный шов " + FigureText(shape.seam_allowance) +
                   " мм не помещается: развертка с ним заходит на свой другой край"};
  }
  return std::nullopt;
}

MarkingLine GeneratorLine(const ConeReducer& cone, int k) {
  const int n = cone.divisions;
  MarkingLine line;
  line.number = k + 1;
  // The ordinate numbers the generator figure l1 … in the header and is shared by k and n − k. The
  // division k % n maps the far seam line n back onto 0.
  line.ordinate = std::min(k, n - k) + 1;
  line.division = k % n;
  line.from = EndCurve{&cone, End::kSmall, 0}.At(Tau(cone, k));
  line.to = EndCurve{&cone, End::kLarge, 0}.At(Tau(cone, k));
  line.height = cone.generators[static_cast<std::size_t>(std::min(k, n - k))];
  // Both seam lines lie on the cut and are not drawn again.
  line.drawn = k != 0 && k != n;
  return line;
}

// A tick: along the generator from the true end into the metal, and a bar
// across its inner end.
void AddTicks(const ConeReducer& cone, int k, std::vector<std::vector<Point>>& guides) {
  for (const End end : {End::kLarge, End::kSmall}) {
    const Point a = EndCurve{&cone, end, 0}.At(Tau(cone, k));
    const Point b = EndCurve{&cone, end, -kMatchMarkLength}.At(Tau(cone, k));
    // a and b lie on one generator exactly kMatchMarkLength apart, so dividing by that length
    // gives the unit vector along it. The bar runs across the generator along (−uy, ux).
    const double ux = (b.x - a.x) / kMatchMarkLength, uy = (b.y - a.y) / kMatchMarkLength;
    guides.push_back({a, b});
    guides.push_back({{b.x - uy * kMatchMarkHalfBar, b.y + ux * kMatchMarkHalfBar},
                      {b.x + uy * kMatchMarkHalfBar, b.y - ux * kMatchMarkHalfBar}});
  }
}

std::vector<std::vector<Point>> Guides(const ConeReducer& cone, const Marks& marks) {
  const ElbowShape& shape = cone.request.shape;
  std::vector<std::vector<Point>> guides;
  if (shape.seam_allowance > 0) {
    // Inside the seam strip, the true seam (the generator at τ = 2π) is drawn between the two
    // joint-allowance cuts.
    guides.push_back({EndCurve{&cone, End::kSmall, shape.joint_allowance}.At(kTwoPi),
                      EndCurve{&cone, End::kLarge, shape.joint_allowance}.At(kTwoPi)});
  }
  if (shape.joint_allowance > 0) {
    for (const End end : {End::kLarge, End::kSmall}) {
      // With a joint allowance the cut has moved, so the true end curves (outwards 0) are drawn as
      // guides.
      const EndCurve curve{&cone, end, 0};
      std::vector<Point> line{curve.At(0)};
      FlattenSpan(curve, 0, kTwoPi, line);
      guides.push_back(std::move(line));
    }
  }
  if (shape.marks == MatchMarks::kTicks) {
    for (const int k : marks.notched) AddTicks(cone, k, guides);
  }
  return guides;
}

void Shift(Point& p, double dx, double dy) {
  p.x += dx;
  p.y += dy;
}

void Place(PatternPiece& piece) {
  // Only the outline sets the box; guides, true ends and marking lines move by the same shift.
  Box box{piece.outline.front().x, piece.outline.front().y, piece.outline.front().x, piece.outline.front().y};
  for (const Point& p : piece.outline) {
    box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
  }
  const double dx = kLayoutMargin - box.x0, dy = kLayoutMargin - box.y0;
  for (Point& p : piece.outline) Shift(p, dx, dy);
  for (auto& guide : piece.guides)
    for (Point& p : guide) Shift(p, dx, dy);
  for (Point& p : piece.true_lower) Shift(p, dx, dy);
  for (Point& p : piece.true_upper) Shift(p, dx, dy);
  for (MarkingLine& line : piece.marks) {
    Shift(line.from, dx, dy);
    Shift(line.to, dx, dy);
  }
  piece.left = kLayoutMargin;
  piece.bottom = kLayoutMargin;
  piece.right = box.x1 + dx;
  piece.top = box.y1 + dy;
}

OrRefusal<PatternPiece> ConePiece(const ConeReducer& cone) {
  const ElbowShape& shape = cone.request.shape;
  const std::optional<double> large = SeamEnd(cone, End::kLarge, shape.seam_allowance);
  const std::optional<double> small = SeamEnd(cone, End::kSmall, shape.seam_allowance);
  // The seam ends are found before any refusal because the overlap test needs them. Past it, both
  // are present and may be dereferenced.
  if (auto refused = AllowanceRefusal(cone, large, small)) return *refused;
  const Marks marks = PlaceMarks(cone);
  PatternPiece piece;
  piece.name = kConePieceName;
  piece.place = 1;
  piece.seam_angle = 180;
  piece.outline = CutCurve(cone, End::kLarge, *large, marks.notched);
  std::vector<Point> upper = CutCurve(cone, End::kSmall, *small, marks.notched);
  // Appending the small end's cut reversed closes the loop: out from the seam along the large end,
  // over the strip, and back along the small end.
  piece.outline.insert(piece.outline.end(), upper.rbegin(), upper.rend());
  // Reversed when needed so that the outline always encloses a positive area, whichever direction
  // the apex coordinates gave.
  if (EnclosedArea(piece.outline) < 0) std::reverse(piece.outline.begin(), piece.outline.end());
  // n + 1 lines for n divisions, with τ = 0 and τ = 2π both included.
  for (int k = 0; k <= cone.divisions; ++k) piece.marks.push_back(GeneratorLine(cone, k));
  piece.guides = Guides(cone, marks);
  for (const End end : {End::kLarge, End::kSmall}) {
    const EndCurve curve{&cone, end, 0};
    // The apex stands above, so the large end is the lower true edge and the small end the upper
    // one.
    std::vector<Point>& line = end == End::kLarge ? piece.true_lower : piece.true_upper;
    line = {curve.At(0)};
    FlattenSpan(curve, 0, kTwoPi, line);
  }
  // The division step along the large end's neutral circumference; for example, radius 100 with 16
  // divisions gives 39.27 mm.
  piece.step = kPi * 2 * cone.large_radius / cone.divisions;
  piece.marks_left_out = marks.left_out;
  // Done last, so everything built in apex coordinates moves to the margin together.
  Place(piece);
  return piece;
}

std::vector<std::string> HeaderLines(const ConeReducer& cone, int marks_left_out) {
  const ConeRequest& r = cone.request;
  const ElbowShape& shape = r.shape;
  std::vector<std::string> lines{ConeTitle(cone)};
  std::string ends = "D = " + ShortFigureText(r.d) + "  D2 = " + ShortFigureText(r.d2) +
                     "  S = " + ShortFigureText(r.s) + " мм; Dn = " + FigureText(cone.neutral_in) +
                     "  Dn2 = " + FigureText(cone.neutral_out) + " мм; припуски: шов " +
                     FigureText(shape.seam_allowance) + " мм, стык " + FigureText(shape.joint_allowance) +
                     " мм";
  if (shape.marks != MatchMarks::kNone) {
    ends += "; метки стыковки: " + std::string(RowOf(kMatchMarksRows, shape.marks).choice);
    if (marks_left_out > 0) ends += " (" + MarksLeftOutText(marks_left_out) + ")";
  }
  lines.push_back(std::move(ends));
  lines.push_back("R1 = " + FigureText(cone.developed_large) + "  R2 = " + FigureText(cone.developed_small) +
                  " мм  угол развертки " + FigureText(cone.developed_angle) +
                  "°  делений: " + std::to_string(cone.divisions));
  std::string figures;
  for (std::size_t i = 0; i < cone.generators.size(); ++i) {
    // Index 9 starts a new line, so 13 generators give l1 … l9 and l10 … l13, with the unit only
    // after the last.
    if (i > 0 && i % kGeneratorsPerLine == 0) {
      lines.push_back(std::move(figures));
      figures.clear();
    }
    figures +=
        (figures.empty() ? "l" : "  l") + std::to_string(i + 1) + " = " + FigureText(cone.generators[i]);
  }
  lines.push_back(figures + " мм");
  return lines;
}

TextLabel Label(std::string text, Point anchor, double height, LabelRole role, std::optional<int> piece) {
  TextLabel label;
  label.text = std::move(text);
  label.anchor = anchor;
  label.height = height;
  label.role = role;
  label.piece = piece;
  label.box = TextBox(label.text, label.anchor, height, false);
  return label;
}

// The name and the development's figures in the middle of the piece,
// beside the flat side's generator.
void ConeLabels(const ConeReducer& cone, PatternLayout& layout) {
  const PatternPiece& piece = layout.pieces.front();
  // The line at n/2 is the flat side's generator, at τ = π, straight down the middle.
  const MarkingLine& middle = piece.marks[static_cast<std::size_t>(cone.divisions / 2)];
  const Point centre{(middle.from.x + middle.to.x) / 2, (middle.from.y + middle.to.y) / 2};
  // The name grows with the piece's height, kept between the least and the greatest name heights.
  const double name_height =
      std::clamp(kNameHeightRatio * (piece.top - piece.bottom), kNameTextHeight, kMaxNameTextHeight);
  const std::string name = kConePieceName;
  layout.labels.push_back(Label(name, {centre.x + kLabelClearance, centre.y + kLabelClearance}, name_height,
                                LabelRole::kName, 0));
  const std::string detail = "L = " + FigureText(cone.length) + "  l" +
                             std::to_string(cone.generators.size()) + " = " +
                             FigureText(cone.generators.back()) + " мм";
  layout.labels.push_back(Label(detail,
                                {centre.x + kLabelClearance, centre.y - kLabelClearance - kDetailTextHeight},
                                kDetailTextHeight, LabelRole::kDetail, 0));
}

void Include(Box& extent, const Box& box) {
  extent = {std::min(extent.x0, box.x0), std::min(extent.y0, box.y0), std::max(extent.x1, box.x1),
            std::max(extent.y1, box.y1)};
}

}  // namespace

OrRefusal<PatternLayout> BuildConeLayout(const ConeReducer& cone) {
  // The development lies within 2 R1 by R1 of the apex: one beyond the
  // drawing's limit, or not finite, is refused before a curve is flattened.
  if (!(2 * (cone.developed_large + kMaxJointAllowance + kMaxSeamAllowance) <= kMaxLayoutExtent)) {
    return Refusal{LayoutTooLargeMessage()};
  }
  OrRefusal<PatternPiece> piece = ConePiece(cone);
  if (const Refusal* refused = RefusalOf(piece)) return *refused;
  PatternLayout layout;
  layout.shape = cone.request.shape;
  // The layout reports the divisions actually used, as ResolvedDivisions chose them.
  layout.shape.divisions = cone.divisions;
  layout.pieces.push_back(std::move(std::get<PatternPiece>(piece)));
  const PatternPiece& p = layout.pieces.front();
  layout.cuts.marks_left_out = p.marks_left_out;
  Box extent{p.left, p.bottom, p.right, p.top};
  ConeLabels(cone, layout);
  for (const TextLabel& label : layout.labels) Include(extent, label.box);
  const std::vector<std::string> lines = HeaderLines(cone, p.marks_left_out);
  const double h = kHeaderTextHeight;
  // The first header line goes highest. It is lifted over the extent by the gap, its descent and
  // one pitch for each line after it, so the last line's descent clears the gap.
  double baseline =
      extent.y1 + kHeaderGap + kTextDescent * h + static_cast<double>(lines.size() - 1) * kHeaderPitch * h;
  for (const std::string& line : lines) {
    layout.labels.push_back(Label(line, {kLayoutMargin, baseline}, h, LabelRole::kHeader, std::nullopt));
    Include(extent, layout.labels.back().box);
    baseline -= kHeaderPitch * h;
  }
  layout.extent = extent;
  layout.width = extent.x1 + kLayoutMargin;
  layout.height = extent.y1 + kLayoutMargin;
  // The labels can widen the drawing past the first check, so it is checked again; the negated
  // comparison again refuses NaN.
  if (!(layout.width <= kMaxLayoutExtent) || !(layout.height <= kMaxLayoutExtent)) {
    return Refusal{LayoutTooLargeMessage()};
  }
  return layout;
}

}  // namespace otvod4
