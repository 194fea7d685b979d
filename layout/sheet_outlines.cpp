#include "layout/sheet_outlines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

#include "common/figure_text.h"
#include "layout/plane_geometry.h"
#include "layout/sheet_plates.h"

namespace otvod4 {
namespace {

constexpr double kAngleHair = 1e-9;  // rad: a marking line on a plate's edge generator
constexpr int kBisections = 60;      // halvings of a chord to find where it crosses a plate's edge

Point Minus(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y}; }
double Cross(const Point& a, const Point& b) { return a.x * b.y - a.y * b.x; }
double Dot(const Point& a, const Point& b) { return a.x * b.x + a.y * b.y; }
Point Middle(const MarkingLine& m) { return {(m.from.x + m.to.x) / 2, (m.from.y + m.to.y) / 2}; }

// Angles round the development's apex, 0 on the direction to the piece's
// middle and growing the way its marking lines are numbered; the piece
// never reaches the opposite direction, so the angle is continuous over it.
struct Polar {
  Point apex;
  Point mid;  // unit
  double sign = 1;
  double Angle(const Point& p) const {
    const Point d = Minus(p, apex);
    return sign * std::atan2(Cross(mid, d), Dot(mid, d));
  }
};

// The apex: where the first and the last marking lines meet.
std::optional<Polar> PolarOf(const PatternPiece& piece) {
  if (piece.marks.size() < 2) return std::nullopt;
  const MarkingLine& a = piece.marks.front();
  const MarkingLine& b = piece.marks.back();
  const Point da = Minus(a.to, a.from), db = Minus(b.to, b.from);
  const double denominator = Cross(da, db);
  if (!(std::fabs(denominator) > 1e-12 * std::hypot(da.x, da.y) * std::hypot(db.x, db.y)))
    return std::nullopt;
  const double t = Cross(Minus(b.from, a.from), db) / denominator;
  Polar polar;
  polar.apex = {a.from.x + t * da.x, a.from.y + t * da.y};
  Point centre{0, 0};
  for (const Point& p : piece.outline) centre = {centre.x + p.x, centre.y + p.y};
  centre = {centre.x / static_cast<double>(piece.outline.size()),
            centre.y / static_cast<double>(piece.outline.size())};
  const Point d = Minus(centre, polar.apex);
  const double length = std::hypot(d.x, d.y);
  if (!(length > 0)) return std::nullopt;
  polar.mid = {d.x / length, d.y / length};
  if (polar.Angle(Middle(b)) < polar.Angle(Middle(a))) polar.sign = -1;
  return polar;
}

// One edge of a plate: the part at angles from `angle` on, or up to it and
// `allowance` mm past its generator.
struct Bound {
  const Polar* polar = nullptr;
  double angle = 0;
  bool from = true;
  double allowance = 0;
  bool Inside(const Point& p) const {
    const double a = polar->Angle(p);
    if (from) return a >= angle;
    if (a <= angle) return true;
    if (allowance <= 0 || a > angle + std::numbers::pi / 2) return false;
    const Point d = Minus(p, polar->apex);
    return std::hypot(d.x, d.y) * std::sin(a - angle) <= allowance;
  }
  // Where chord pq, p inside and q not (or the other way), leaves.
  Point Crossing(const Point& p, const Point& q) const {
    const bool p_in = Inside(p);
    double lo = 0, hi = 1;
    for (int i = 0; i < kBisections; ++i) {
      const double t = (lo + hi) / 2;
      (Inside({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)}) == p_in ? lo : hi) = t;
    }
    const double t = (lo + hi) / 2;
    return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
  }
};

// The closed outline's part inside `b` (Sutherland–Hodgman; a ring
// sector's part between two generators is one piece).
std::vector<Point> ClipOutline(const std::vector<Point>& outline, const Bound& b) {
  std::vector<Point> out;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Point& prev = outline[(i + outline.size() - 1) % outline.size()];
    const Point& cur = outline[i];
    const bool in_cur = b.Inside(cur), in_prev = b.Inside(prev);
    if (in_cur != in_prev) out.push_back(b.Crossing(prev, cur));
    if (in_cur) out.push_back(cur);
  }
  return out;
}

// An open polyline's parts inside `b`.
std::vector<std::vector<Point>> ClipLine(const std::vector<Point>& line, const Bound& b) {
  std::vector<std::vector<Point>> parts;
  std::vector<Point> run;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool in = b.Inside(line[i]);
    if (i > 0 && in != b.Inside(line[i - 1])) run.push_back(b.Crossing(line[i - 1], line[i]));
    if (in) run.push_back(line[i]);
    if (!in || i + 1 == line.size()) {
      if (run.size() >= 2) parts.push_back(run);
      run.clear();
    }
  }
  return parts;
}

// The marking lines inside the strip, where a plate may be cut, by number.
std::vector<const MarkingLine*> CutLines(const PatternPiece& piece) {
  std::vector<const MarkingLine*> lines;
  for (const MarkingLine& m : piece.marks)
    if (m.drawn) lines.push_back(&m);
  std::sort(lines.begin(), lines.end(),
            [](const MarkingLine* a, const MarkingLine* b) { return a->number < b->number; });
  return lines;
}

// The plate between the generators `from` and `to` (none: the strip's own
// end), `allowance` past `to`.
struct PlateSpan {
  const MarkingLine* from = nullptr;
  const MarkingLine* to = nullptr;
};

std::vector<Bound> BoundsOf(const Polar& polar, const PlateSpan& span, double allowance) {
  std::vector<Bound> bounds;
  if (span.from) bounds.push_back({&polar, polar.Angle(Middle(*span.from)), true, 0});
  if (span.to) bounds.push_back({&polar, polar.Angle(Middle(*span.to)), false, allowance});
  return bounds;
}

bool OnEdge(const Polar& polar, const PlateSpan& span, const MarkingLine& m) {
  const double a = polar.Angle(Middle(m));
  for (const MarkingLine* edge : {span.from, span.to})
    if (edge && std::fabs(polar.Angle(Middle(*edge)) - a) < kAngleHair) return true;
  return false;
}

std::vector<std::vector<Point>> ClipAll(std::vector<std::vector<Point>> lines,
                                        const std::vector<Bound>& bounds) {
  for (const Bound& b : bounds) {
    std::vector<std::vector<Point>> next;
    for (const auto& line : lines)
      for (auto& part : ClipLine(line, b)) next.push_back(std::move(part));
    lines = std::move(next);
  }
  return lines;
}

std::vector<Point> Joined(const std::vector<std::vector<Point>>& parts) {
  std::vector<Point> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

template <typename F>
void ForEachPoint(PatternPiece& piece, F f) {
  for (Point& p : piece.outline) f(p);
  for (MarkingLine& m : piece.marks) {
    f(m.from);
    f(m.to);
  }
  for (auto& guide : piece.guides)
    for (Point& p : guide) f(p);
  for (Point& p : piece.true_lower) f(p);
  for (Point& p : piece.true_upper) f(p);
}

// The plate, turned about the apex so that its middle generator stands as
// the whole piece's middle does.
PatternPiece PlateOf(const PatternPiece& whole, const Polar& polar, const PlateSpan& span, double allowance) {
  const std::vector<Bound> bounds = BoundsOf(polar, span, allowance);
  PatternPiece p = whole;
  p.marks.clear();
  p.outline = whole.outline;
  for (const Bound& b : bounds) p.outline = ClipOutline(p.outline, b);
  for (const MarkingLine& m : whole.marks) {
    const bool inside = std::all_of(bounds.begin(), bounds.end(), [&](const Bound& b) {
      return b.from ? b.polar->Angle(Middle(m)) >= b.angle - kAngleHair
                    : b.polar->Angle(Middle(m)) <= b.angle + kAngleHair;
    });
    if (!inside) continue;
    p.marks.push_back(m);
    if (OnEdge(polar, span, m)) p.marks.back().drawn = false;
  }
  p.guides = ClipAll(whole.guides, bounds);
  // The true end under the seam allowance stays on the marking layer.
  if (span.to && allowance > 0) p.guides.push_back({span.to->from, span.to->to});
  p.true_lower = Joined(ClipAll({whole.true_lower}, bounds));
  p.true_upper = Joined(ClipAll({whole.true_upper}, bounds));
  p.marks_left_out = 0;
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  for (const Point& v : p.outline) {
    lo = std::min(lo, polar.Angle(v));
    hi = std::max(hi, polar.Angle(v));
  }
  const double turn = -polar.sign * (lo + hi) / 2, c = std::cos(turn), s = std::sin(turn);
  ForEachPoint(p, [&](Point& q) {
    const Point d = Minus(q, polar.apex);
    q = {polar.apex.x + c * d.x - s * d.y, polar.apex.y + s * d.x + c * d.y};
  });
  return p;
}

void SetBounds(PatternPiece& piece) {
  piece.left = piece.bottom = std::numeric_limits<double>::infinity();
  piece.right = piece.top = -piece.left;
  for (const Point& p : piece.outline) {
    piece.left = std::min(piece.left, p.x);
    piece.bottom = std::min(piece.bottom, p.y);
    piece.right = std::max(piece.right, p.x);
    piece.top = std::max(piece.top, p.y);
  }
}

// Moved so that its outline's box starts at (0, 0), its labels with it.
void ToOrigin(PatternPiece& piece, std::vector<TextLabel>& labels) {
  SetBounds(piece);
  const double dx = -piece.left, dy = -piece.bottom;
  ForEachPoint(piece, [&](Point& p) { p = {p.x + dx, p.y + dy}; });
  piece.base += dy;
  piece.seam_end_x += dx;
  for (TextLabel& label : labels) {
    label.anchor = {label.anchor.x + dx, label.anchor.y + dy};
    label.box = {label.box.x0 + dx, label.box.y0 + dy, label.box.x1 + dx, label.box.y1 + dy};
    label.piece.reset();
  }
  SetBounds(piece);
}

// Whether the box lies inside the outline, clear of every edge.
bool BoxInside(const Box& box, const std::vector<Point>& outline) {
  for (const Point& corner :
       {Point{box.x0, box.y0}, Point{box.x1, box.y0}, Point{box.x1, box.y1}, Point{box.x0, box.y1}})
    if (!InsidePolygon(corner, outline)) return false;
  for (std::size_t i = 0; i < outline.size(); ++i)
    if (SegmentMeetsBox(outline[i], outline[(i + 1) % outline.size()], box)) return false;
  return true;
}

// The name and "часть j из k" about the middle of the plate's box, as
// large as the room there allows down to the smallest readable size;
// none when even that does not fit.
std::vector<TextLabel> PlateLabels(const PatternPiece& p, const std::string& name,
                                   const std::string& detail) {
  const Point c{(p.left + p.right) / 2, (p.bottom + p.top) / 2};
  for (double scale = 1; kDetailTextHeight * scale >= kMinTextHeight; scale *= 0.8) {
    const double hn = kNameTextHeight * scale, hd = kDetailTextHeight * scale;
    const double w = std::max(TextWidth(name, hn), TextWidth(detail, hd));
    const double need = (1 + kTextDescent) * (hn + hd) + 0.5 * hd;
    const Box room{c.x - w / 2 - kLabelClearance, c.y - need / 2 - kLabelClearance,
                   c.x + w / 2 + kLabelClearance, c.y + need / 2 + kLabelClearance};
    if (!BoxInside(room, p.outline)) continue;
    TextLabel n;
    n.text = name;
    n.height = hn;
    n.role = LabelRole::kName;
    n.anchor = {c.x - TextWidth(name, hn) / 2, c.y + need / 2 - hn};
    n.box = TextBox(n.text, n.anchor, hn, false);
    TextLabel d;
    d.text = detail;
    d.height = hd;
    d.role = LabelRole::kDetail;
    d.anchor = {c.x - TextWidth(detail, hd) / 2, n.box.y0 - 0.5 * hd - hd};
    d.box = TextBox(d.text, d.anchor, hd, false);
    return {n, d};
  }
  return {};
}

// A piece named by a word ("конус") takes its plate letter apart, "конус
// а", as a straight end does; "II-1" takes it directly, "II-1а".
std::string PlateBase(const std::string& name, bool latin) {
  const bool word = !name.empty() && (static_cast<unsigned char>(name.back()) >= 0x80 ||
                                      std::isalpha(static_cast<unsigned char>(name.back())));
  return word ? name + (latin ? "-" : " ") : name;
}

// The spans of k plates over the cut lines, as equal as they allow.
std::vector<PlateSpan> SpansOf(const std::vector<const MarkingLine*>& lines, int k) {
  const int steps = static_cast<int>(lines.size()) + 1;
  std::vector<PlateSpan> spans(static_cast<std::size_t>(k));
  for (int j = 1; j < k; ++j) {
    const MarkingLine* cut = lines[static_cast<std::size_t>(j * steps / k - 1)];
    spans[static_cast<std::size_t>(j - 1)].to = cut;
    spans[static_cast<std::size_t>(j)].from = cut;
  }
  return spans;
}

bool PlateFits(const PatternPiece& p, const SheetOptions& o) {
  const double w = p.right - p.left, h = p.top - p.bottom;
  if (o.max_plate > 0 && w > o.max_plate) return false;
  return FitsAsIs(w, h, o) || FitsTurned(w, h, o);
}

struct Plates {
  std::vector<PlateSpan> spans;
  std::vector<PatternPiece> pieces;
};

// The plates of `k` spans, or none when one of them does not fit.
std::optional<Plates> TryPlates(const PatternPiece& whole, const Polar& polar,
                                const std::vector<const MarkingLine*>& lines, int k, double allowance,
                                const SheetOptions& o) {
  Plates plates;
  plates.spans = SpansOf(lines, k);
  for (const PlateSpan& span : plates.spans) {
    PatternPiece p = PlateOf(whole, polar, span, allowance);
    SetBounds(p);
    if (p.outline.size() < 3 || !PlateFits(p, o)) return std::nullopt;
    plates.pieces.push_back(std::move(p));
  }
  return plates;
}

std::string SizeText(const PatternPiece& p) {
  return WholeFigureText(p.right - p.left) + " × " + WholeFigureText(p.top - p.bottom) + " мм";
}

// Why the piece goes on the sheet not even in one-step plates.
Refusal TooSmallFor(const JobElbow& e, bool several, const PatternPiece& whole, const Polar* polar,
                    const std::vector<const MarkingLine*>& lines, const SheetOptions& o) {
  double narrowest = whole.right - whole.left, height = whole.top - whole.bottom;
  if (polar) {
    narrowest = height = 0;
    for (const PlateSpan& span : SpansOf(lines, static_cast<int>(lines.size()) + 1)) {
      PatternPiece p = PlateOf(whole, *polar, span, e.shape.seam_allowance);
      SetBounds(p);
      narrowest = std::max(narrowest, p.right - p.left);
      height = std::max(height, p.top - p.bottom);
    }
  }
  const std::string piece =
      "деталь " + (several ? e.stem + " " : std::string()) + whole.name + " (" + SizeText(whole) + ")";
  return Refusal{TooSmallText(piece, narrowest, height, static_cast<int>(lines.size()) + 1, o)};
}

CutPiece Finished(const JobElbow& e, std::size_t ei, bool several, PatternPiece piece,
                  std::vector<TextLabel> labels, int plate, int plates) {
  CutPiece cut;
  cut.elbow = ei;
  cut.plate = plate;
  cut.plates = plates;
  const std::string& whole = piece.name;
  cut.name = plate > 0 ? PlateName(PlateBase(whole, false), plate, false) : whole;
  const std::string latin = plate > 0 ? PlateName(PlateBase(whole, true), plate, true) : whole;
  cut.layer = several ? e.stem + "_" + latin : latin;
  piece.name = cut.name;
  cut.piece = std::move(piece);
  ToOrigin(cut.piece, labels);
  cut.labels = std::move(labels);
  cut.area = std::fabs(EnclosedArea(cut.piece.outline));
  for (std::size_t i = 0; i < cut.piece.outline.size(); ++i) {
    const Point d = Minus(cut.piece.outline[(i + 1) % cut.piece.outline.size()], cut.piece.outline[i]);
    cut.cut_length += std::hypot(d.x, d.y);
  }
  return cut;
}

// The division round the pipe a plate's first edge stands on: its first
// marking line's, the seam's for the first plate.
void SetDivisions(CutPiece& cut, const PlateSpan& span, int divisions, int steps) {
  cut.divisions = span.from ? divisions : 0;
  cut.first_division = span.from ? span.from->division : 0;
  cut.steps = steps;
}

OrRefusal<Plates> PlatesOf(const JobElbow& e, bool several, const PatternPiece& whole,
                           const SheetOptions& o) {
  PatternPiece boxed = whole;
  SetBounds(boxed);
  if (PlateFits(boxed, o)) return Plates{{PlateSpan{}}, {boxed}};
  const std::optional<Polar> polar = PolarOf(whole);
  const std::vector<const MarkingLine*> lines = CutLines(whole);
  if (!polar || lines.empty()) return TooSmallFor(e, several, boxed, nullptr, lines, o);
  const int steps = static_cast<int>(lines.size()) + 1;
  for (int k = 2; k <= steps; ++k) {
    std::optional<Plates> plates = TryPlates(whole, *polar, lines, k, e.shape.seam_allowance, o);
    if (plates) return std::move(*plates);
  }
  return TooSmallFor(e, several, boxed, &*polar, lines, o);
}

}  // namespace

void TakeOutlines(JobElbow& e, const PatternLayout& layout, int divisions) {
  e.outlines = layout.pieces;
  e.outline_labels.assign(layout.pieces.size(), {});
  for (const TextLabel& label : layout.labels) {
    if (!label.piece || label.role == LabelRole::kOutside || label.role == LabelRole::kHeader) continue;
    const auto k = static_cast<std::size_t>(*label.piece);
    if (k < e.outline_labels.size()) e.outline_labels[k].push_back(label);
  }
  e.outline_divisions = divisions;
}

OrRefusal<std::size_t> OutlinePlateCount(const JobElbow& e, std::size_t k, const SheetOptions& o) {
  OrRefusal<Plates> plates = PlatesOf(e, false, e.outlines[k], o);
  if (const Refusal* refused = RefusalOf(plates)) return *refused;
  return std::get<Plates>(plates).pieces.size();
}

OrRefusal<std::vector<CutPiece>> OutlinePieces(const JobElbow& e, std::size_t ei, bool several,
                                               const SheetOptions& o) {
  std::vector<CutPiece> out;
  for (std::size_t k = 0; k < e.outlines.size(); ++k) {
    OrRefusal<Plates> made = PlatesOf(e, several, e.outlines[k], o);
    if (const Refusal* refused = RefusalOf(made)) return *refused;
    Plates& plates = std::get<Plates>(made);
    const int count = static_cast<int>(plates.pieces.size());
    if (count == 1) {
      std::vector<TextLabel> labels =
          k < e.outline_labels.size() ? e.outline_labels[k] : std::vector<TextLabel>{};
      out.push_back(Finished(e, ei, several, e.outlines[k], std::move(labels), 0, 1));
      continue;
    }
    const int steps = static_cast<int>(CutLines(e.outlines[k]).size()) + 1;
    for (int j = 0; j < count; ++j) {
      PatternPiece& p = plates.pieces[static_cast<std::size_t>(j)];
      CutPiece cut = Finished(e, ei, several, std::move(p), {}, j + 1, count);
      cut.labels =
          PlateLabels(cut.piece, cut.name, "часть " + std::to_string(j + 1) + " из " + std::to_string(count));
      SetDivisions(cut, plates.spans[static_cast<std::size_t>(j)], e.outline_divisions,
                   (j + 1) * steps / count - j * steps / count);
      out.push_back(std::move(cut));
    }
  }
  return out;
}

}  // namespace otvod4
