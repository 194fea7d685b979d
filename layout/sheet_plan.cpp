#include "layout/sheet_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/figure_text.h"
#include "common/fixed_text.h"
#include "common/number_text.h"
#include "layout/nesting.h"

namespace otvod4 {
namespace {

constexpr int kPlateCounts[] = {1, 2, 3, 4, 6, 12};  // the divisors of the 12 marking steps
constexpr const char* kCyrillicLetters[] = {"а", "б", "в", "г", "д", "е", "ж", "з", "и", "к", "л", "м"};
constexpr const char* kLatinLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "k", "l", "m"};

// Whole millimetres without decimals, others with two.
std::string Size(double value) {
  return value == std::floor(value) ? WholeFigureText(value) : FigureText(value);
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// Whether a box `w` × `h` fits the sheet's usable area, as it stands or
// turned a quarter.
bool FitsAsIs(double w, double h, const SheetOptions& o) {
  return w <= o.sheet.length - 2 * o.margin && h <= o.sheet.width - 2 * o.margin;
}
bool FitsTurned(double w, double h, const SheetOptions& o) {
  return w <= o.sheet.width - 2 * o.margin && h <= o.sheet.length - 2 * o.margin;
}

void Include(Box& box, const Point& p) {
  box.x0 = std::min(box.x0, p.x);
  box.y0 = std::min(box.y0, p.y);
  box.x1 = std::max(box.x1, p.x);
  box.y1 = std::max(box.y1, p.y);
}

double Perimeter(const std::vector<Point>& outline) {
  double length = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Point& a = outline[i];
    const Point& b = outline[(i + 1) % outline.size()];
    length += std::hypot(b.x - a.x, b.y - a.y);
  }
  return length;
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

void UpdateBounds(PatternPiece& piece) {
  Box box{piece.outline.front().x, piece.outline.front().y, piece.outline.front().x, piece.outline.front().y};
  for (const Point& p : piece.outline) Include(box, p);
  piece.left = box.x0;
  piece.bottom = box.y0;
  piece.right = box.x1;
  piece.top = box.y1;
}

// Moves a piece and its labels so that its outline's box starts at (0, 0).
void ToOrigin(CutPiece& cut) {
  const double dx = -cut.piece.left, dy = -cut.piece.bottom;
  ForEachPoint(cut.piece, [&](Point& p) {
    p.x += dx;
    p.y += dy;
  });
  cut.piece.base += dy;
  cut.piece.seam_end_x += dx;
  for (TextLabel& label : cut.labels) {
    label.anchor.x += dx;
    label.anchor.y += dy;
    label.box = {label.box.x0 + dx, label.box.y0 + dy, label.box.x1 + dx, label.box.y1 + dy};
  }
  UpdateBounds(cut.piece);
}

// The lowest y of the upper true edge and the highest of the lower one
// over [xa, xb]: the room a label has there.
double EdgeAt(const std::vector<Point>& line, double x, bool lowest_wanted, double xa, double xb) {
  double v =
      lowest_wanted ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Point& a = line[i];
    const Point& b = line[i + 1];
    if (b.x < xa || a.x > xb) continue;
    for (double at : {std::max(a.x, xa), std::min(b.x, xb)}) {
      const double y = b.x == a.x ? a.y : a.y + (b.y - a.y) * (at - a.x) / (b.x - a.x);
      v = lowest_wanted ? std::min(v, y) : std::max(v, y);
    }
  }
  (void)x;
  return v;
}

// A piece's name and one detail line, centred in the piece between its
// seam end and its strip end, scaled down to the room there is.
std::vector<TextLabel> NameLabels(const PatternPiece& plate, const std::string& name,
                                  const std::string& detail) {
  const double xc = (plate.left + plate.seam_end_x) / 2;
  double scale = 1;
  for (int attempt = 0; attempt < 12; ++attempt, scale *= 0.8) {
    const double hn = kNameTextHeight * scale, hd = kDetailTextHeight * scale;
    if (hd < kMinTextHeight) break;
    const double w = std::max(TextWidth(name, hn), TextWidth(detail, hd));
    const double xa = xc - w / 2, xb = xc + w / 2;
    double low = EdgeAt(plate.true_lower, xc, false, xa, xb);
    if (plate.type_ii) low = std::max(low, plate.base);
    const double high = EdgeAt(plate.true_upper, xc, true, xa, xb);
    const double need = (1 + kTextDescent) * (hn + hd) + 0.5 * hd;
    const double room = high - low - 2 * kLabelClearance - 2 * kFlatteningTolerance;
    if (room < need) continue;
    const double top = (low + high) / 2 + need / 2;
    std::vector<TextLabel> labels;
    TextLabel n;
    n.text = name;
    n.height = hn;
    n.role = LabelRole::kName;
    n.anchor = {xc - TextWidth(name, hn) / 2, top - hn};
    n.box = TextBox(n.text, n.anchor, hn, false);
    TextLabel d;
    d.text = detail;
    d.height = hd;
    d.role = LabelRole::kDetail;
    d.anchor = {xc - TextWidth(detail, hd) / 2, n.box.y0 - 0.5 * hd - hd};
    d.box = TextBox(d.text, d.anchor, hd, false);
    labels.push_back(std::move(n));
    labels.push_back(std::move(d));
    return labels;
  }
  return {};
}

std::string PartText(int index, int count) {
  return "часть " + std::to_string(index) + " из " + std::to_string(count);
}

// A plate's labels: its name and "часть 1 из 2".
std::vector<TextLabel> PlateLabels(const PatternPiece& plate, const std::string& name, int index, int count) {
  return NameLabels(plate, name, PartText(index, count));
}

// Cut positions of a segment, in twelfths of a turn round the pipe from its
// inner side: its seam end and every plate cut.
std::vector<int> CutAngles(bool seam_inside, int plates, int offset) {
  std::vector<int> angles;
  const int step = 12 / plates;
  const int base = seam_inside ? 0 : 6;
  for (int j = 0; j < plates; ++j) angles.push_back((base + offset + j * step) % 12);
  return angles;
}

bool Disjoint(const std::vector<int>& a, const std::vector<int>& b) {
  for (int x : a)
    if (std::find(b.begin(), b.end(), x) != b.end()) return false;
  return true;
}

// ---- The strip block -------------------------------------------------

// y of an open polyline (left to right) at x, by its chords.
double YAt(const std::vector<Point>& line, double x) {
  if (x <= line.front().x) return line.front().y;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Point& a = line[i];
    const Point& b = line[i + 1];
    if (x <= b.x) return b.x == a.x ? std::min(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  }
  return line.back().y;
}

struct Edges {
  std::vector<Point> lower, upper;  // left to right
  double slope = 0;                 // the steepest chord of either
};

// The outline's lower and upper edges: it runs along the lower edge from
// left to right, then back along the upper one.
Edges EdgesOfOutline(const std::vector<Point>& outline) {
  Edges e;
  std::size_t turn = 0;
  for (std::size_t i = 0; i < outline.size(); ++i)
    if (outline[i].x > outline[turn].x || (outline[i].x == outline[turn].x && i == turn + 1)) turn = i;
  // The lower edge ends where x stops growing.
  std::size_t k = 0;
  while (k + 1 < outline.size() && outline[k + 1].x > outline[k].x) ++k;
  e.lower.assign(outline.begin(), outline.begin() + static_cast<std::ptrdiff_t>(k + 1));
  e.upper.assign(outline.begin() + static_cast<std::ptrdiff_t>(k + 1), outline.end());
  std::reverse(e.upper.begin(), e.upper.end());
  for (const auto* line : {&e.lower, &e.upper})
    for (std::size_t i = 0; i + 1 < line->size(); ++i) {
      const double dx = (*line)[i + 1].x - (*line)[i].x;
      if (dx > 0) e.slope = std::max(e.slope, std::fabs(((*line)[i + 1].y - (*line)[i].y) / dx));
    }
  return e;
}

struct StripResult {
  std::vector<NestPlacement> placements;
  int sheets = 0;
};

// Where a piece stands under `q`, whose (0, 0) is at height `q_y` in the
// column: the same width nests the curves with the gap, as the one-sheet
// layout does; another width keeps the gap between the boxes.
double Below(const PatternPiece& q, double q_y, const PatternPiece& p, double gap) {
  if (std::fabs(q.right - p.right) >= 1e-6) return q_y - gap - p.top;
  const Edges eq = EdgesOfOutline(q.outline), ep = EdgesOfOutline(p.outline);
  const double clearance = gap * std::sqrt(1 + std::pow(std::max(eq.slope, ep.slope), 2));
  double shift = std::numeric_limits<double>::infinity();
  for (const auto* line : {&eq.lower, &ep.upper})
    for (const Point& v : *line) shift = std::min(shift, q_y + YAt(eq.lower, v.x) - YAt(ep.upper, v.x));
  return shift - clearance;
}

StripResult StripBlock(const std::vector<CutPiece>& pieces, const SheetOptions& o) {
  StripResult r;
  r.placements.resize(pieces.size());
  const double x_end = o.sheet.length - o.margin;
  const double y_top = o.sheet.width - o.margin;
  int sheet = 0;
  double column_x = o.margin, column_width = 0;
  bool column_open = false;
  bool has_above = false;  // a piece stands in the column
  std::size_t above = 0;   // the piece last placed in it
  double above_y = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const PatternPiece& p = pieces[i].piece;
    const double w = p.right, h = p.top;
    const bool turned = !FitsAsIs(w, h, o);
    const double pw = turned ? h : w, ph = turned ? w : h;
    double y = y_top - ph;
    if (column_open && has_above && !turned) y = Below(pieces[above].piece, above_y, p, o.gap);
    if (!column_open || y < o.margin || turned) {
      if (column_open) column_x += column_width + o.gap;
      column_width = 0;
      y = y_top - ph;
      if (column_x + pw > x_end + 1e-9) {
        ++sheet;
        column_x = o.margin;
      }
    }
    column_open = !turned;
    column_width = std::max(column_width, pw);
    NestPlacement& placement = r.placements[i];
    placement.sheet = sheet;
    if (turned) {
      placement.rotation = 90;
      placement.x = column_x + h;
      placement.y = y;
      column_x += pw + o.gap;
      column_width = 0;
      has_above = false;
    } else {
      placement.x = column_x;
      placement.y = y;
      above = i;
      has_above = true;
      above_y = y;
    }
  }
  r.sheets = sheet + 1;
  return r;
}

// ---- Turning pieces and labels onto the sheet -------------------------

TextLabel PlacedLabel(const TextLabel& label, const NestPlacement& at) {
  TextLabel out = label;
  const Point a = Placed(at, {label.box.x0, label.box.y0});
  const Point b = Placed(at, {label.box.x1, label.box.y1});
  out.box = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  // Texts stay readable: upright or read from below.
  const bool quarter = at.rotation == 90 || at.rotation == 270;
  out.vertical = label.vertical != quarter;
  if (out.vertical) {
    out.anchor = {out.box.x1 - kTextDescent * label.height, out.box.y0};
  } else {
    out.anchor = {out.box.x0, out.box.y0 + kTextDescent * label.height};
  }
  return out;
}

// A piece's labels on the sheet.  A height label is one line and turns
// with its piece.  The name block (name and detail lines) turns as one
// body about its centre, which lands where the piece takes it, and it turns
// by 0° or 90° only, so that its lines keep their order and read upright
// or from below; its box is the same rectangle the piece's turn gives.
std::vector<TextLabel> PlacedLabels(const std::vector<TextLabel>& labels, const NestPlacement& at) {
  auto in_block = [](const TextLabel& l) {
    return l.role == LabelRole::kName || l.role == LabelRole::kDetail;
  };
  Box block{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (const TextLabel& l : labels) {
    if (!in_block(l)) continue;
    Include(block, {l.box.x0, l.box.y0});
    Include(block, {l.box.x1, l.box.y1});
  }
  const Point c{(block.x0 + block.x1) / 2, (block.y0 + block.y1) / 2};
  const Point to = Placed(at, c);
  NestPlacement body;
  body.rotation = at.rotation == 90 || at.rotation == 270 ? 90 : 0;
  body.x = body.rotation == 90 ? to.x + c.y : to.x - c.x;
  body.y = body.rotation == 90 ? to.y - c.x : to.y - c.y;
  std::vector<TextLabel> out;
  for (const TextLabel& l : labels) out.push_back(PlacedLabel(l, in_block(l) ? body : at));
  return out;
}

std::vector<PlannedSheet> SheetsOf(const std::vector<CutPiece>& pieces, const std::vector<NestPlacement>& at,
                                   const SheetOptions& o) {
  int count = 0;
  for (const NestPlacement& p : at) count = std::max(count, p.sheet + 1);
  std::vector<PlannedSheet> sheets(static_cast<std::size_t>(count));
  for (PlannedSheet& s : sheets) s.size = o.sheet;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    PlacedPiece placed;
    placed.piece = i;
    placed.x = at[i].x;
    placed.y = at[i].y;
    placed.rotation = at[i].rotation;
    placed.shape = pieces[i].piece;
    ForEachPoint(placed.shape, [&](Point& p) { p = Placed(at[i], p); });
    // A piece turned half round runs its outline from the other end; the
    // writers and the strip's edge split want it lower edge first again.
    UpdateBounds(placed.shape);
    placed.labels = PlacedLabels(pieces[i].labels, at[i]);
    PlannedSheet& sheet = sheets[static_cast<std::size_t>(at[i].sheet)];
    sheet.used_area += pieces[i].area;
    sheet.pieces.push_back(std::move(placed));
  }
  for (PlannedSheet& s : sheets) {
    double end = 0;
    for (const PlacedPiece& p : s.pieces) end = std::max(end, p.shape.right);
    s.remnant = s.size.length - end;
    s.utilisation = s.used_area / (s.size.width * s.size.length);
  }
  return sheets;
}

double LastEnd(const std::vector<PlannedSheet>& sheets) { return sheets.empty() ? 0 : sheets.back().remnant; }

}  // namespace

OrRefusal<SheetSize> ParseSheetSize(std::string_view text) {
  const std::string bad =
      "размер листа «" + std::string(text) + "» не читается: нужно ШИРИНАxДЛИНА в мм, например 1500x6000";
  std::size_t cut = std::string_view::npos, skip = 1;
  for (std::string_view sep : {"x", "X", "*", "х", "Х", "×"}) {
    const std::size_t at = text.find(sep);
    if (at != std::string_view::npos) {
      cut = at;
      skip = sep.size();
      break;
    }
  }
  if (cut == std::string_view::npos) return Refusal{bad};
  SheetSize size;
  double* targets[] = {&size.width, &size.length};
  const std::string_view parts[] = {text.substr(0, cut), text.substr(cut + skip)};
  for (int i = 0; i < 2; ++i) {
    const NumberText number = ParseNumberText(Trimmed(parts[i]), '.');
    if (number.error != NumberTextError::kNone || number.beyond_double || Trimmed(parts[i]).empty())
      return Refusal{bad};
    *targets[i] = number.value;
  }
  if (!(size.width > 0) || !(size.length > 0) || !(size.width <= kMaxSheetSize) ||
      !(size.length <= kMaxSheetSize)) {
    return Refusal{"размер листа «" + std::string(text) +
                   "»: ширина и длина должны быть больше 0 и не больше 100 м"};
  }
  return size;
}

// Exactly as typed (the shortest text that reads back), so that a size
// that is not what was meant shows as such: 0.001 never looks like 0.00.
std::string SheetSizeText(const SheetSize& size) {
  return PlainShortestText(size.width) + " × " + PlainShortestText(size.length);
}

OrRefusal<double> ParseSheetLength(std::string_view text, std::string_view what, bool zero_allowed) {
  const NumberText number = ParseNumberText(text, '.');
  if (number.error != NumberTextError::kNone || number.beyond_double)
    return Refusal{std::string(what) + ": «" + std::string(text) + "» не число"};
  const bool low_ok = zero_allowed ? number.value >= 0 : number.value > 0;
  if (!low_ok || !(number.value <= kMaxSheetSize)) {
    return Refusal{std::string(what) + " должен быть " + (zero_allowed ? "от 0" : "больше 0") +
                   " и не больше 100 м"};
  }
  return number.value;
}

OrRefusal<double> ParseSheetGap(std::string_view text) {
  return ParseSheetLength(text, "зазор между деталями", false);
}

OrRefusal<double> ParseSheetMargin(std::string_view text) {
  return ParseSheetLength(text, "отступ от края листа", false);
}

OrRefusal<int> ParseQuantity(std::string_view text) {
  const NumberText number = ParseNumberText(text, '.');
  if (number.error != NumberTextError::kNone || number.beyond_double ||
      number.value != std::floor(number.value) || number.value < 1 || number.value > kMaxQuantity) {
    return Refusal{"число отводов должно быть целым от 1 до 1000"};
  }
  return static_cast<int>(number.value);
}

OrRefusal<double> ParseNestSeconds(std::string_view text) {
  const NumberText number = ParseNumberText(text, '.');
  if (number.error != NumberTextError::kNone || number.beyond_double || !(number.value > 0) ||
      !(number.value <= kMaxNestSeconds)) {
    return Refusal{"время раскроя должно быть больше 0 и не больше 3600 с"};
  }
  return number.value;
}

std::string PlateName(const std::string& piece, int plate, bool latin) {
  if (plate <= 0) return piece;
  const std::size_t i = static_cast<std::size_t>(plate - 1) % 12;
  return piece + (latin ? kLatinLetters[i] : kCyrillicLetters[i]);
}

std::string StraightEndName(const std::string& piece, int plate, bool latin) {
  const std::string name = piece + (latin ? "-patrubok" : " патрубок");
  return plate > 0 ? PlateName(name + (latin ? "-" : " "), plate, latin) : name;
}

double PlateSeamAngle(const CutPiece& plate) {
  return std::fmod(plate.piece.seam_angle + plate.first_step * 30.0, 360.0);
}

std::string UtilisationText(double utilisation) { return FixedText(utilisation * 100, 9, 1, '.') + " %"; }

std::vector<std::string> PlanSummaryLines(const SheetPlan& plan) {
  const SheetOptions& o = plan.options;
  std::vector<std::string> lines;
  lines.push_back("Раскрой на листах " + SheetSizeText(o.sheet) + " мм (зазор " + Size(o.gap) +
                  " мм, отступ " + Size(o.margin) + " мм): деталей " + std::to_string(plan.pieces.size()) +
                  ", листов " + std::to_string(plan.sheets.size()) +
                  (plan.nested ? ", раскрой по контуру" : ", раскрой полосой"));
  for (std::size_t i = 0; i < plan.sheets.size(); ++i) {
    const PlannedSheet& s = plan.sheets[i];
    lines.push_back("лист " + std::to_string(i + 1) + ": деталей " + std::to_string(s.pieces.size()) +
                    ", использовано " + UtilisationText(s.utilisation) + ", свободно в конце " +
                    WholeFigureText(s.remnant) + " мм");
  }
  lines.push_back("всего использовано " + UtilisationText(plan.utilisation) + ", остаток последнего листа " +
                  WholeFigureText(plan.remnant) + " мм, длина реза " + WholeFigureText(plan.cut_length) +
                  " мм");
  if (plan.cut_short) lines.push_back("раскрой не закончен за отведенное время: детали стоят полосой");
  return lines;
}

std::optional<int> PlateCount(double width, double height, double seam_allowance, const SheetOptions& o) {
  for (int k : kPlateCounts) {
    const double plate = (width - seam_allowance) / k + seam_allowance;
    if (o.max_plate > 0 && plate > o.max_plate) continue;
    if (FitsAsIs(plate, height, o) || FitsTurned(plate, height, o)) return k;
  }
  return std::nullopt;
}

namespace {

std::string TooSmall(const JobElbow& e, bool several, const std::string& name, const PieceSize& size,
                     const SheetOptions& o) {
  const double across = size.height + 2 * o.margin;
  return "деталь " + (several ? e.stem + " " : std::string()) + name + " (" + WholeFigureText(size.width) +
         " × " + WholeFigureText(size.height) + " мм) не помещается на лист " + SheetSizeText(o.sheet) +
         " даже по частям: нужен лист шириной не меньше " + WholeFigureText(across) + " мм";
}

// The first cut's marking step of a segment rolled from `plates` plates:
// the least turn that puts none of its cuts on a surface line of a cut of
// the segment before.
int StaggerOffset(bool seam_inside, int plates, const std::vector<int>& previous_cuts) {
  if (plates == 1 || previous_cuts.empty()) return 0;
  for (int trial = 0; trial < 12 / plates; ++trial)
    if (Disjoint(CutAngles(seam_inside, plates, trial), previous_cuts)) return trial;
  return 0;
}

CutPiece WholePiece(const JobElbow& e, std::size_t ei, const std::vector<PatternPiece>& whole,
                    std::size_t k) {
  CutPiece cut;
  cut.elbow = ei;
  cut.name = whole[k].name;
  cut.piece = whole[k];
  PieceLabels labels = PlacePieceLabels(whole, k, e.results, e.shape.segments);
  for (TextLabel& label : labels.labels)
    if (label.role != LabelRole::kOutside) cut.labels.push_back(std::move(label));
  return cut;
}

CutPiece PlatePiece(const JobElbow& e, std::size_t ei, const SegmentPlace& segment, std::size_t k, int plate,
                    int plates, int first_step) {
  CutPiece cut;
  cut.elbow = ei;
  cut.plate = plate;
  cut.plates = plates;
  cut.first_step = first_step;
  cut.name = PlateName(segment.name, plate, false);
  cut.piece = BuildPiecePlate(e.params, e.results, e.shape, k, first_step, 12 / plates);
  cut.piece.name = cut.name;
  cut.labels = PlateLabels(cut.piece, cut.name, plate, plates);
  return cut;
}

// Moved to the origin, measured and named for the files.
void Finish(CutPiece& cut, const JobElbow& e, const std::vector<SegmentPlace>& segments, bool several) {
  ToOrigin(cut);
  for (TextLabel& label : cut.labels) label.piece = -1;
  cut.area = EnclosedArea(cut.piece.outline);
  cut.cut_length = Perimeter(cut.piece.outline);
  const std::string& segment = segments[static_cast<std::size_t>(cut.piece.place - 1)].name;
  const std::string latin = cut.straight_end ? StraightEndName(segment, cut.plate, true)
                            : cut.plate > 0  ? PlateName(segment, cut.plate, true)
                                             : cut.name;
  cut.layer = several ? e.stem + "_" + latin : latin;
}

// A straight end cut as a piece of its own, or one plate of it: a plain
// rectangle as wide as the strip (or the plate) with the seam allowance past
// its end, and as long as the straight end.
PatternPiece StraightEndPlate(const SegmentPlace& segment, double developed, double seam_allowance,
                              double length, int plates) {
  PatternPiece p;
  p.place = segment.place;
  p.seam_inside = segment.seam_inside;
  p.seam_angle = segment.seam_angle;
  const double end = developed / plates;
  const double w = end + seam_allowance;
  p.outline = {{0, 0}, {w, 0}, {w, length}, {0, length}};
  p.true_lower = {{0, 0}, {w, 0}};
  p.true_upper = {{0, length}, {w, length}};
  if (seam_allowance > 0) p.guides.push_back({{end, 0}, {end, length}});
  p.seam_end_x = end;
  p.step = developed / kDefaultDivisions;
  UpdateBounds(p);
  return p;
}

// The pieces of a straight end `length` mm long at `segment`, whose cuts
// are `segment_cuts`: whole, or as plates with their cuts turned off the
// segment's, or why the sheet cannot take them.
OrRefusal<std::vector<CutPiece>> StraightEndPieces(const JobElbow& e, std::size_t ei, bool several,
                                                   const SegmentPlace& segment, double length,
                                                   const std::vector<int>& segment_cuts,
                                                   const SheetOptions& o) {
  const double developed = static_cast<double>(e.results.dev.B);
  const double allowance = e.shape.seam_allowance;
  const std::optional<int> plates = PlateCount(developed + allowance, length, allowance, o);
  if (!plates) {
    return Refusal{TooSmall(e, several, StraightEndName(segment.name, 0, false),
                            PieceSize{developed + allowance, length}, o)};
  }
  const int offset = StaggerOffset(segment.seam_inside, *plates, segment_cuts);
  std::vector<CutPiece> pieces;
  for (int j = 0; j < *plates; ++j) {
    CutPiece cut;
    cut.elbow = ei;
    cut.straight_end = true;
    cut.plate = *plates > 1 ? j + 1 : 0;
    cut.plates = *plates;
    cut.first_step = *plates > 1 ? offset + j * (12 / *plates) : 0;
    cut.name = StraightEndName(segment.name, cut.plate, false);
    cut.piece = StraightEndPlate(segment, developed, allowance, length, *plates);
    cut.piece.name = cut.name;
    cut.labels = NameLabels(
        cut.piece, cut.name,
        *plates > 1 ? PartText(j + 1, *plates) : "прямой участок " + WholeFigureText(length) + " мм");
    pieces.push_back(std::move(cut));
  }
  return pieces;
}

// Segment `k` whole, or as `plates` plates from marking step `offset`.
std::vector<CutPiece> SegmentPieces(const JobElbow& e, std::size_t ei, const std::vector<PatternPiece>& whole,
                                    const SegmentPlace& segment, std::size_t k, int plates, int offset) {
  if (plates == 1) return {WholePiece(e, ei, whole, k)};
  std::vector<CutPiece> pieces;
  for (int j = 0; j < plates; ++j)
    pieces.push_back(PlatePiece(e, ei, segment, k, j + 1, plates, offset + j * (12 / plates)));
  return pieces;
}

// One copy of the elbow's pieces, or why the sheet cannot take them.  A
// straight end that makes its segment too long for the sheet even as
// plates is cut apart, and the segment without it.
OrRefusal<std::vector<CutPiece>> ElbowPieces(const JobElbow& e, std::size_t ei, bool several,
                                             const SheetOptions& o) {
  const std::vector<SegmentPlace> segments = ElbowSegments(e.shape);
  auto fits = [&](const ElbowShape& shape, const SegmentPlace& segment) {
    const PieceSize size = CutPieceSize(e.results, shape, segment);
    return PlateCount(size.width, size.height, shape.seam_allowance, o).has_value();
  };
  JobElbow c = e;  // the elbow as its segments are cut
  const bool in_apart = e.shape.tangent_in > 0 && !fits(e.shape, segments.front());
  const bool out_apart = e.shape.tangent_out > 0 && !fits(e.shape, segments.back());
  if (in_apart) c.shape.tangent_in = 0;
  if (out_apart) c.shape.tangent_out = 0;

  const std::vector<PatternPiece> whole = BuildPatternPieces(c.params, c.results, c.shape, 0, 0);
  std::vector<CutPiece> one;
  std::vector<int> previous_cuts;
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const PieceSize size = CutPieceSize(c.results, c.shape, segments[k]);
    const std::optional<int> plates = PlateCount(size.width, size.height, c.shape.seam_allowance, o);
    if (!plates) return Refusal{TooSmall(c, several, segments[k].name, size, o)};
    const int offset = StaggerOffset(segments[k].seam_inside, *plates, previous_cuts);
    previous_cuts = CutAngles(segments[k].seam_inside, *plates, offset);
    const std::vector<CutPiece> segment = SegmentPieces(c, ei, whole, segments[k], k, *plates, offset);
    const bool inlet = k == 0 && in_apart, outlet = k + 1 == segments.size() && out_apart;
    if (!inlet && !outlet) {
      one.insert(one.end(), segment.begin(), segment.end());
      continue;
    }
    OrRefusal<std::vector<CutPiece>> end = StraightEndPieces(
        c, ei, several, segments[k], inlet ? e.shape.tangent_in : e.shape.tangent_out, previous_cuts, o);
    if (const Refusal* refused = RefusalOf(end)) return *refused;
    // In the order of the elbow: the inlet's straight end before I-1, the
    // outlet's after I-2.
    auto& straight = std::get<std::vector<CutPiece>>(end);
    if (outlet) one.insert(one.end(), segment.begin(), segment.end());
    one.insert(one.end(), straight.begin(), straight.end());
    if (inlet) one.insert(one.end(), segment.begin(), segment.end());
  }
  for (CutPiece& cut : one) Finish(cut, c, segments, several);
  return one;
}

}  // namespace

OrRefusal<std::vector<CutPiece>> JobPieces(const std::vector<JobElbow>& elbows, const SheetOptions& o) {
  std::size_t count = 0;
  for (const JobElbow& e : elbows)
    count += static_cast<std::size_t>(e.shape.segments) * static_cast<std::size_t>(e.quantity);
  if (count > kMaxJobPieces) {
    return Refusal{"в задании " + std::to_string(count) + " деталей, а раскраивается не больше 10000"};
  }
  std::vector<CutPiece> pieces;
  for (std::size_t ei = 0; ei < elbows.size(); ++ei) {
    OrRefusal<std::vector<CutPiece>> one = ElbowPieces(elbows[ei], ei, elbows.size() > 1, o);
    if (const Refusal* refused = RefusalOf(one)) return *refused;
    for (int copy = 1; copy <= elbows[ei].quantity; ++copy) {
      for (const CutPiece& cut : std::get<std::vector<CutPiece>>(one)) {
        pieces.push_back(cut);
        pieces.back().copy = copy;
      }
    }
  }
  return pieces;
}

OrRefusal<SheetPlan> PlanSheets(const std::vector<JobElbow>& elbows, const SheetOptions& o,
                                const PlanControl& control) {
  OrRefusal<std::vector<CutPiece>> made = JobPieces(elbows, o);
  if (const Refusal* refused = RefusalOf(made)) return *refused;
  SheetPlan plan;
  plan.options = o;
  plan.elbows = elbows;
  plan.pieces = std::move(std::get<std::vector<CutPiece>>(made));

  const StripResult strip = StripBlock(plan.pieces, o);
  plan.strip_sheets = strip.sheets;
  std::vector<PlannedSheet> best = SheetsOf(plan.pieces, strip.placements, o);

  std::vector<NestShape> shapes;
  for (const CutPiece& cut : plan.pieces)
    shapes.push_back({cut.piece.outline, FitsTurned(cut.piece.right, cut.piece.top, o)});
  NestControl nest_control;
  nest_control.seconds = o.nest_seconds;
  nest_control.cancel = control.cancel;
  const int total = static_cast<int>(shapes.size());
  if (control.progress) nest_control.progress = [&](int placed) { control.progress(placed, total); };
  const NestResult nested =
      NestOnSheets(shapes, o.sheet.length, o.sheet.width, o.gap, o.margin, nest_control);
  if (nested.cancelled) return Refusal{"раскрой отменен"};
  plan.cut_short = nested.cut_short;
  if (!nested.cut_short) {
    std::vector<PlannedSheet> sheets = SheetsOf(plan.pieces, nested.placements, o);
    if (sheets.size() < best.size() || (sheets.size() == best.size() && LastEnd(sheets) > LastEnd(best))) {
      best = std::move(sheets);
      plan.nested = true;
    }
  }
  plan.sheets = std::move(best);
  double area = 0;
  for (const PlannedSheet& s : plan.sheets) area += s.used_area;
  for (const CutPiece& cut : plan.pieces) plan.cut_length += cut.cut_length;
  const double sheets_area = static_cast<double>(plan.sheets.size()) * o.sheet.width * o.sheet.length;
  plan.utilisation = sheets_area > 0 ? area / sheets_area : 0;
  plan.remnant = LastEnd(plan.sheets);
  return plan;
}

}  // namespace otvod4
