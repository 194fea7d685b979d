#include "layout/sheet_plan.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <span>

#include "common/figure_text.h"
#include "common/fixed_text.h"
#include "common/number_text.h"
#include "common/typed_number.h"
#include "layout/block_fill.h"
#include "layout/nesting.h"
#include "layout/sheet_bounds.h"
#include "layout/sheet_common_cut.h"
#include "layout/sheet_job.h"
#include "layout/sheet_outlines.h"
#include "layout/sheet_plates.h"
#include "layout/shelf_packing.h"
#include "layout/strip_block.h"

namespace otvod4 {
namespace {

// Whether the user stopped the run; every stage of a plan asks between
// pieces, since a big job spends seconds in each.
bool Stopped(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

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

// The sheets of the pieces of a job's list from `first` on, placed `at`,
// every one of them on a sheet (a nesting that left one out is cut short
// and not used).
std::vector<PlannedSheet> SheetsOf(std::span<const CutPiece> pieces, std::size_t first,
                                   const std::vector<NestPlacement>& at, const SheetOptions& o,
                                   const std::atomic<bool>* cancel) {
  int count = 0;
  for (const NestPlacement& p : at) count = std::max(count, p.sheet.value() + 1);
  std::vector<PlannedSheet> sheets(static_cast<std::size_t>(count));
  for (PlannedSheet& s : sheets) s.size = o.sheet;
  for (std::size_t i = 0; i < pieces.size() && !Stopped(cancel); ++i) {
    PlacedPiece placed;
    placed.piece = first + i;
    placed.x = at[i].x;
    placed.y = at[i].y;
    placed.rotation = at[i].rotation;
    placed.shape = pieces[i].piece;
    ForEachPoint(placed.shape, [&](Point& p) { p = Placed(at[i], p); });
    // A piece turned half round runs its outline from the other end; the
    // writers and the strip's edge split want it lower edge first again.
    UpdateBounds(placed.shape);
    placed.labels = PlacedLabels(pieces[i].labels, at[i]);
    PlannedSheet& sheet = sheets[static_cast<std::size_t>(*at[i].sheet)];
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

// "100 м": a length limit of millimetres in whole metres.
std::string MetresText(double mm) { return WholeFigureText(mm / 1000) + " м"; }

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
    const NumberText number = ReadTypedNumber(Trimmed(parts[i])).number;
    if (number.error != NumberTextError::kNone || number.beyond_double || Trimmed(parts[i]).empty())
      return Refusal{bad};
    *targets[i] = number.value;
  }
  if (!(size.width > 0) || !(size.length > 0) || !(size.width <= kMaxSheetSize) ||
      !(size.length <= kMaxSheetSize)) {
    return Refusal{"размер листа «" + std::string(text) +
                   "»: ширина и длина должны быть больше 0 и не больше " + MetresText(kMaxSheetSize)};
  }
  return size;
}

// Exactly as typed (the shortest text that reads back), so that a size
// that is not what was meant shows as such: 0.001 never looks like 0.00.
std::string SheetSizeText(const SheetSize& size) {
  return PlainShortestText(size.width) + " × " + PlainShortestText(size.length);
}

OrRefusal<double> ParseSheetLength(std::string_view text, std::string_view what, bool zero_allowed) {
  const OrRefusal<double> typed = TypedValue(text, what);
  if (RefusalOf(typed)) return typed;
  const double value = std::get<double>(typed);
  const bool low_ok = zero_allowed ? value >= 0 : value > 0;
  if (!low_ok || !(value <= kMaxSheetSize)) {
    return Refusal{std::string(what) + " должен быть " + (zero_allowed ? "от 0" : "больше 0") +
                   " и не больше " + MetresText(kMaxSheetSize)};
  }
  return value;
}

OrRefusal<double> ParseSheetGap(std::string_view text) {
  return ParseSheetLength(text, "зазор между деталями", false);
}

OrRefusal<double> ParseSheetMargin(std::string_view text) {
  return ParseSheetLength(text, "отступ от края листа", false);
}

OrRefusal<int> ParseQuantity(std::string_view text) {
  const NumberText number = ReadTypedNumber(text).number;
  if (number.error != NumberTextError::kNone || number.beyond_double ||
      number.value != std::floor(number.value) || number.value < 1 || number.value > kMaxQuantity) {
    return Refusal{"число отводов должно быть целым от 1 до " + std::to_string(kMaxQuantity)};
  }
  return static_cast<int>(number.value);
}

OrRefusal<double> ParseNestSeconds(std::string_view text) {
  const NumberText number = ReadTypedNumber(text).number;
  if (number.error != NumberTextError::kNone || number.beyond_double || !(number.value > 0) ||
      !(number.value <= kMaxNestSeconds)) {
    return Refusal{"время раскроя должно быть больше 0 и не больше " + WholeFigureText(kMaxNestSeconds) +
                   " с"};
  }
  return number.value;
}

std::string PlacementWords(const SheetPlan& plan) {
  return plan.nested   ? "по контуру"
         : plan.filled ? "блоками с заполнением"
         : plan.shelf  ? "по габаритам"
                       : "полосой";
}

std::string UtilisationText(double utilisation) { return FixedText(utilisation * 100, 9, 1, '.') + " %"; }

std::vector<std::string> PlanSummaryLines(const SheetPlan& plan) {
  const SheetOptions& o = plan.options;
  std::vector<std::string> lines;
  lines.push_back("Раскрой на листах " + SheetSizeText(o.sheet) + " мм (зазор " + Size(o.gap) +
                  " мм, отступ " + Size(o.margin) + " мм): деталей " + std::to_string(plan.pieces.size()) +
                  ", листов " + std::to_string(plan.sheets.size()) + ", раскрой " + PlacementWords(plan));
  if (const std::string by_thickness = SheetsByThicknessText(plan); !by_thickness.empty())
    lines.push_back(by_thickness);
  for (std::size_t i = 0; i < plan.sheets.size(); ++i) {
    const PlannedSheet& s = plan.sheets[i];
    lines.push_back("лист " + std::to_string(i + 1) + ", толщина " + ThicknessText(s.thickness) +
                    ": деталей " + std::to_string(s.pieces.size()) + ", использовано " +
                    UtilisationText(s.utilisation) + ", свободно в конце " + WholeFigureText(s.remnant) +
                    " мм");
  }
  lines.push_back("всего использовано " + UtilisationText(plan.utilisation) + " (за вычетом остатка " +
                  UtilisationText(plan.utilisation_remnant_as_stock) + "), остаток последнего листа " +
                  WholeFigureText(plan.remnant) + " мм, длина реза " + WholeFigureText(plan.cut_length) +
                  " мм");
  if (plan.common.asked) lines.push_back(SheetCommonCutText(plan.common));
  if (plan.cut_short)
    lines.push_back("раскрой не закончен за отведенное время: детали стоят " + PlacementWords(plan));
  return lines;
}

namespace {

// Moved to the origin, measured and named for the files.
void Finish(CutPiece& cut, const JobElbow& e, const std::vector<SegmentPlace>& segments, bool several) {
  ToOrigin(cut);
  for (TextLabel& label : cut.labels) label.piece.reset();
  cut.area = EnclosedArea(cut.piece.outline);
  cut.cut_length = Perimeter(cut.piece.outline);
  const std::string& segment = segments[static_cast<std::size_t>(cut.piece.place - 1)].name;
  const std::string latin = cut.straight_end ? StraightEndName(segment, cut.plate, true)
                            : cut.plate > 0  ? PlateName(segment, cut.plate, true)
                                             : cut.name;
  cut.layer = several ? e.stem + "_" + latin : latin;
}

// One copy of the elbow's pieces, or why the sheet cannot take them.
OrRefusal<std::vector<CutPiece>> ElbowPieces(const JobElbow& e, std::size_t ei, bool several,
                                             const SheetOptions& o) {
  if (!e.outlines.empty()) return OutlinePieces(e, ei, several, o);
  OrRefusal<CopyCuts> decided = CutsOfCopy(e, several, o);
  if (const Refusal* refused = RefusalOf(decided)) return *refused;
  const CopyCuts& cuts = std::get<CopyCuts>(decided);
  const JobElbow& c = cuts.cut;
  const std::vector<SegmentPlace>& segments = cuts.segments;
  const bool in_apart = cuts.in_apart, out_apart = cuts.out_apart;
  const ElbowPlates& plates = cuts.plates;
  const std::vector<PatternPiece> whole = BuildPatternPieces(c.params, c.results, c.shape, 0, 0);
  std::vector<CutPiece> one;
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const std::vector<CutPiece> segment = SegmentPieces(c, ei, whole, segments[k], k, plates.segments[k]);
    const bool inlet = k == 0 && in_apart, outlet = k + 1 == segments.size() && out_apart;
    if (!inlet && !outlet) {
      one.insert(one.end(), segment.begin(), segment.end());
      continue;
    }
    // In the order of the elbow: the inlet's straight end before I-1, the
    // outlet's after I-2.
    const std::vector<CutPiece> straight =
        inlet ? StraightEndPieces(c, ei, segments[k], e.shape.tangent_in, plates.inlet)
              : StraightEndPieces(c, ei, segments[k], e.shape.tangent_out, plates.outlet);
    if (outlet) one.insert(one.end(), segment.begin(), segment.end());
    one.insert(one.end(), straight.begin(), straight.end());
    if (inlet) one.insert(one.end(), segment.begin(), segment.end());
  }
  for (CutPiece& cut : one) Finish(cut, c, segments, several);
  return one;
}

}  // namespace

Refusal PlanCancelled() { return Refusal{"раскрой отменен", RefusalKind::kCancelled}; }

std::string TooManyPiecesText(std::size_t pieces) {
  return "в задании " + std::to_string(pieces) + " деталей, а раскраивается не больше " +
         std::to_string(kMaxJobPieces);
}

OrRefusal<std::vector<CutPiece>> JobPieces(const std::vector<JobElbow>& elbows, const SheetOptions& o,
                                           const std::atomic<bool>* cancel) {
  // The limit counts the pieces as they are placed: every plate and every
  // straight end cut apart is one.
  const bool named = NamesItsElbows(elbows);
  std::vector<std::vector<CutPiece>> copies;
  std::size_t count = 0;
  for (std::size_t ei = 0; ei < elbows.size(); ++ei) {
    if (Stopped(cancel)) return PlanCancelled();
    OrRefusal<std::vector<CutPiece>> one = ElbowPieces(elbows[ei], ei, named, o);
    if (const Refusal* refused = RefusalOf(one)) return *refused;
    copies.push_back(std::move(std::get<std::vector<CutPiece>>(one)));
    count += copies.back().size() * static_cast<std::size_t>(elbows[ei].quantity);
  }
  if (count > kMaxJobPieces) return Refusal{TooManyPiecesText(count)};
  std::vector<CutPiece> pieces;
  pieces.reserve(count);
  for (std::size_t ei = 0; ei < elbows.size(); ++ei) {
    for (int copy = 1; copy <= elbows[ei].quantity; ++copy) {
      if (Stopped(cancel)) return PlanCancelled();
      const long row = RowOfCopy(elbows[ei], copy);
      for (const CutPiece& cut : copies[ei]) {
        pieces.push_back(cut);
        pieces.back().copy = copy;
        pieces.back().row = row;
        if (named) pieces.back().layer = RowLayer(cut.layer, elbows[ei].stem, row);
      }
    }
  }
  return pieces;
}

OrRefusal<std::size_t> PiecesPerCopy(const JobElbow& elbow, const SheetOptions& o) {
  if (!elbow.outlines.empty()) {
    std::size_t pieces = 0;
    for (std::size_t k = 0; k < elbow.outlines.size(); ++k) {
      OrRefusal<std::size_t> plates = OutlinePlateCount(elbow, k, o);
      if (const Refusal* refused = RefusalOf(plates)) return *refused;
      pieces += std::get<std::size_t>(plates);
    }
    return pieces;
  }
  OrRefusal<CopyCuts> decided = CutsOfCopy(elbow, false, o);
  if (const Refusal* refused = RefusalOf(decided)) return *refused;
  const CopyCuts& c = std::get<CopyCuts>(decided);
  const auto count = [](const PlateCuts& cuts) { return cuts.whole() ? 1 : cuts.starts.size(); };
  std::size_t pieces = 0;
  for (const PlateCuts& segment : c.plates.segments) pieces += count(segment);
  if (c.in_apart) pieces += count(c.plates.inlet);
  if (c.out_apart) pieces += count(c.plates.outlet);
  return pieces;
}

namespace {

// One thickness's pieces on sheets of their own.
struct RunPlacement {
  std::vector<PlannedSheet> sheets;
  bool nested = false;
  bool shelf = false;
  bool cut_short = false;
  int strip_sheets = 0;
  int shelf_sheets = 0;
  int fill_sheets = 0;
  bool filled = false;
  int lower_bound = 0;
};

// Fewer sheets, then a longer remnant on the last.
bool Better(const std::vector<PlannedSheet>& a, const std::vector<PlannedSheet>& b) {
  return a.size() < b.size() || (a.size() == b.size() && LastEnd(a) > LastEnd(b));
}

// The true-shape nesting of the pieces `at` puts on sheets from `from` on,
// starting at that sheet: the placements of all the pieces with those
// nested, or none when the nesting was cut short or cancelled.
std::optional<std::vector<NestPlacement>> NestFrom(std::span<const CutPiece> pieces,
                                                   const std::vector<NestPlacement>& at, int from,
                                                   const SheetOptions& o, const NestControl& control,
                                                   NestResult& nested) {
  std::vector<std::size_t> moved;
  std::vector<NestShape> shapes;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (*at[i].sheet < from) continue;
    moved.push_back(i);
    shapes.push_back({pieces[i].piece.outline, FitsTurned(pieces[i].piece.right, pieces[i].piece.top, o)});
  }
  nested = NestOnSheets(shapes, o.sheet.length, o.sheet.width, o.gap, o.margin, control);
  if (nested.cut_short) return std::nullopt;
  std::vector<NestPlacement> out = at;
  for (std::size_t k = 0; k < moved.size(); ++k) {
    out[moved[k]] = nested.placements[k];
    out[moved[k]].sheet = *nested.placements[k].sheet + from;
  }
  return out;
}

// A run's pieces as the placements see them (units of pieces joined by
// common cuts, or the pieces themselves), and their sheets.
struct RunPieces {
  std::span<const CutPiece> pieces;  // of the plan
  std::size_t first = 0;             // the first one's index in the plan
  PlacementUnits units;
  std::span<const CutPiece> placed;  // what the placements place
  std::vector<PlannedSheet> Sheets(const std::vector<NestPlacement>& at, const SheetOptions& o,
                                   const std::atomic<bool>* cancel) const {
    return SheetsOf(pieces, first, PiecePlacements(units, at, pieces.size()), o, cancel);
  }
};

// The fill across elbows, sought only where the strip block and the
// shelves are above the lower bound; it stands in `r` where it needs fewer
// sheets than they do, so that a plan they make at the same count stays.
BlockFill TryFill(const RunPieces& run, const SheetOptions& o, const std::atomic<bool>* cancel,
                  RunPlacement& r) {
  if (static_cast<int>(r.sheets.size()) <= r.lower_bound) return {};
  BlockFill fill = FillAcrossElbows(run.placed, o, r.lower_bound, cancel);
  r.fill_sheets = fill.sheets;
  if (Stopped(cancel) || fill.sheets == 0 || fill.sheets >= static_cast<int>(r.sheets.size())) return fill;
  r.sheets = run.Sheets(fill.placements, o, cancel);
  r.filled = true;
  r.shelf = false;
  return fill;
}

// The strip block, the shelves and the nesting of the pieces [run.first,
// run.end) of `all`; the best stands.  When the strip block or the shelves
// already meet the lower bound, fewer sheets cannot be had, and only the
// last sheet's pieces are nested, for a longer remnant.  A cancel heeded on
// the way ends it as PlanCancelled().
OrRefusal<RunPlacement> PlaceRun(const std::vector<CutPiece>& all, const ThicknessRun& run,
                                 const SheetOptions& o, const NestControl& nest_control) {
  RunPieces in{{all.data() + run.first, run.end - run.first}, run.first, {}, {}};
  in.units = UnitsOf(in.pieces);
  in.placed = in.units.empty() ? in.pieces : std::span<const CutPiece>(in.units.units);
  const std::span<const CutPiece> pieces = in.placed;
  const StripResult strip = StripBlock(pieces, o, nest_control.cancel);
  const ShelfPacking shelves = ShelfPack(pieces, o, nest_control.cancel);
  // A placement stopped by the cancel left the pieces after it on no sheet.
  if (Stopped(nest_control.cancel)) return PlanCancelled();
  RunPlacement r;
  r.strip_sheets = strip.sheets;
  r.shelf_sheets = shelves.sheets;
  r.lower_bound = LowerBounds(pieces, o).sheets();
  r.sheets = in.Sheets(strip.placements, o, nest_control.cancel);
  const std::vector<NestPlacement>* best = &strip.placements;
  std::vector<PlannedSheet> shelved = in.Sheets(shelves.placements, o, nest_control.cancel);
  if (Stopped(nest_control.cancel)) return PlanCancelled();
  if (Better(shelved, r.sheets)) {
    r.sheets = std::move(shelved);
    r.shelf = true;
    best = &shelves.placements;
  }
  // The fill's time is the nesting's: the plan keeps to its budget.
  const auto fill_started = std::chrono::steady_clock::now();
  const BlockFill fill = TryFill(in, o, nest_control.cancel, r);
  if (Stopped(nest_control.cancel)) return PlanCancelled();
  if (r.filled) best = &fill.placements;
  NestControl nest_left = nest_control;
  nest_left.seconds = std::max(
      0.0, nest_control.seconds -
               std::chrono::duration<double>(std::chrono::steady_clock::now() - fill_started).count());
  const int from =
      static_cast<int>(r.sheets.size()) > r.lower_bound ? 0 : static_cast<int>(r.sheets.size()) - 1;
  NestResult nested;
  const auto nest_at = NestFrom(pieces, *best, from, o, nest_left, nested);
  if (nested.cancelled) return PlanCancelled();
  r.cut_short = nested.cut_short;
  if (nest_at) {
    std::vector<PlannedSheet> sheets = in.Sheets(*nest_at, o, nest_control.cancel);
    if (Better(sheets, r.sheets)) {
      r.sheets = std::move(sheets);
      r.nested = true;
      r.shelf = false;
      r.filled = false;
    }
  }
  for (PlannedSheet& sheet : r.sheets) sheet.thickness = run.thickness;
  return r;
}

// The sheets' area, the free remnant at the end of each thickness's last
// sheet left out.
double StockArea(const std::vector<PlannedSheet>& sheets) {
  double area = 0;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const PlannedSheet& s = sheets[i];
    const bool last = i + 1 == sheets.size() || sheets[i + 1].thickness != s.thickness;
    area += s.size.width * (s.size.length - (last ? s.remnant : 0));
  }
  return area;
}

}  // namespace

OrRefusal<SheetPlan> PlanSheets(const std::vector<JobElbow>& elbows, const SheetOptions& o,
                                const PlanControl& control) {
  OrRefusal<std::vector<CutPiece>> made = JobPieces(elbows, o, control.cancel);
  if (const Refusal* refused = RefusalOf(made)) return *refused;
  SheetPlan plan;
  plan.options = o;
  plan.elbows = elbows;
  plan.pieces = std::move(std::get<std::vector<CutPiece>>(made));
  const std::vector<ThicknessRun> runs = SortByThickness(plan.elbows, plan.pieces);
  plan.common = JoinCommonCuts(plan.elbows, plan.pieces, o);

  // Each thickness nests in its share of the time left, in proportion to
  // its pieces; a job of one thickness has all of it.
  const int total = static_cast<int>(plan.pieces.size());
  double seconds_left = o.nest_seconds;
  for (const ThicknessRun& run : runs) {
    const std::size_t count = run.end - run.first, left = plan.pieces.size() - run.first;
    NestControl nest_control;
    nest_control.seconds =
        std::max(seconds_left, 0.0) * static_cast<double>(count) / static_cast<double>(left);
    nest_control.cancel = control.cancel;
    const int before = static_cast<int>(run.first);
    if (control.progress)
      nest_control.progress = [&control, before, total](int placed) {
        control.progress(before + placed, total);
      };
    const auto started = std::chrono::steady_clock::now();
    OrRefusal<RunPlacement> made_run = PlaceRun(plan.pieces, run, o, nest_control);
    if (const Refusal* refused = RefusalOf(made_run)) return *refused;
    if (Stopped(control.cancel)) return PlanCancelled();
    RunPlacement& placed = std::get<RunPlacement>(made_run);
    seconds_left -= std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    plan.cut_short = plan.cut_short || placed.cut_short;
    plan.nested = plan.nested || placed.nested;
    plan.shelf = plan.shelf || placed.shelf;
    plan.strip_sheets += placed.strip_sheets;
    plan.shelf_sheets += placed.shelf_sheets;
    plan.filled = plan.filled || placed.filled;
    plan.fill_sheets += placed.fill_sheets > 0 ? placed.fill_sheets : static_cast<int>(placed.sheets.size());
    plan.sheets_lower_bound += placed.lower_bound;
    for (PlannedSheet& sheet : placed.sheets) plan.sheets.push_back(std::move(sheet));
  }
  double area = 0;
  for (PlannedSheet& s : plan.sheets) {
    area += s.used_area;
    AddCommonLines(plan.pieces, s);
  }
  for (const CutPiece& cut : plan.pieces) plan.cut_length += cut.cut_length;
  const double sheets_area = static_cast<double>(plan.sheets.size()) * o.sheet.width * o.sheet.length;
  plan.utilisation = sheets_area > 0 ? area / sheets_area : 0;
  const double stock = StockArea(plan.sheets);
  plan.utilisation_remnant_as_stock = stock > 0 ? area / stock : 0;
  plan.remnant = LastEnd(plan.sheets);
  return plan;
}

}  // namespace otvod4
