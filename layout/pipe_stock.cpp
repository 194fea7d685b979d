/*
 * Plans how a job's elbows are cut from stock pipe and remnants. PlanPipeStock checks the job and
 * each elbow. Prepare then turns every elbow into a Shape and groups copies, stock lengths and
 * remnants by pipe size (D, S). RunRefusal makes sure the longest run that cannot be parted fits
 * some pipe. For each size, a first-fit plan starts the search, a fullest-first plan replaces it
 * when better, and small groups go to the exact search under one time and step budget shared by
 * all sizes. LayPipe turns each found pipe into cut and piece positions, and the totals are summed
 * over all pipes.
 */
#include "layout/pipe_stock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/figure_text.h"
#include "common/number_text.h"
#include "common/typed_number.h"
#include "layout/pipe_cut.h"
#include "layout/pipe_stock_search.h"

namespace otvod4 {
namespace {

// Tolerance in mm for length comparisons, so a run that needs exactly a pipe's length is not
// refused through rounding.
constexpr double kEps = 1e-6;
// Upper bound, in seconds, of the search time a job may ask for: one hour.
constexpr double kMaxSearchSeconds = 3600;

using stock::Group;
using stock::Shape;

Refusal LengthRange(const std::string& what) {
  return Refusal{what + " должна быть больше 0 и не больше 100 м"};
}

// A length is accepted only in (0, kMaxPipeLength]; a NaN fails both comparisons and is refused.
bool LengthOk(double length) { return length > 0 && length <= kMaxPipeLength; }

// The texts a refusal names a run of pieces by: "деталь II-1 отвода
// 530x800x3x90", "детали I-1 … I-2 отвода 530x800x3x90".
std::string RunText(const StockElbow& elbow, int first, int last) {
  // `last` is one past the run's final piece, so a run of one piece has last − first == 1 and its
  // final piece sits at last − 1.
  const auto f = static_cast<std::size_t>(first), l = static_cast<std::size_t>(last);
  if (last - first == 1) return "деталь " + elbow.pieces[f].name + " отвода " + elbow.name;
  return "детали " + elbow.pieces[f].name + " … " + elbow.pieces[l - 1].name + " отвода " + elbow.name;
}

std::optional<Refusal> ElbowRefusal(const StockElbow& elbow) {
  const std::string name = "отвод " + elbow.name + ": ";
  // The ranges are written negated so that a NaN diameter or wall is refused too; the wall must
  // leave a bore, S < D/2.
  if (!(elbow.d > 0 && elbow.d <= kMaxPipeLength) || !(elbow.s > 0 && elbow.s < elbow.d / 2))
    return Refusal{name + "диаметр трубы должен быть больше 0, стенка — больше 0 и меньше половины диаметра"};
  if (elbow.quantity < 1 || elbow.quantity > kMaxStockQuantity)
    return Refusal{name + "число отводов должно быть целым от 1 до " + std::to_string(kMaxStockQuantity)};
  if (elbow.pieces.empty()) return Refusal{name + "нет ни одной детали"};
  // An empty joint list is allowed, and ShapeOf reads it as every joint a mitre; otherwise there
  // must be exactly one joint between each pair of neighbouring pieces.
  if (!elbow.joints.empty() && elbow.joints.size() + 1 != elbow.pieces.size())
    return Refusal{name + "резов между деталями должно быть на один меньше, чем деталей"};
  if (!(elbow.mitre_tilt >= 0 && elbow.mitre_tilt <= kMaxMitreTilt))
    return Refusal{name + "наклон косого реза должен быть от 0 до 45°"};
  for (const StockPiece& piece : elbow.pieces) {
    if (!LengthOk(piece.length)) return LengthRange(name + "длина детали " + piece.name);
  }
  return std::nullopt;
}

std::optional<Refusal> StockRefusal(const PipeStockJob& job) {
  // The kerf is checked by the same rule as the cut plan along one pipe.
  if (auto refused = PipeKerfRefusal(job.kerf)) return refused;
  if (!(job.seconds > 0 && job.seconds <= kMaxSearchSeconds))
    return Refusal{"время поиска раскроя должно быть больше 0 и не больше " +
                   WholeFigureText(kMaxSearchSeconds) + " с"};
  // Either list alone is enough, so remnants with no stock length are still planned; they are
  // refused later only if they cannot hold every piece.
  if (job.stock_lengths.empty() && job.remnants.empty())
    return Refusal{"не задана длина трубы: нужна хотя бы одна длина или остаток трубы"};
  for (const double length : job.stock_lengths)
    if (!LengthOk(length)) return LengthRange("длина трубы");
  for (const StockRemnant& remnant : job.remnants) {
    if (!LengthOk(remnant.length)) return LengthRange("длина остатка трубы");
    // A remnant is either sized (D and S both above 0) and serves only that size, or unsized (both
    // 0) and may serve any size; a mixed pair such as D = 530, S = 0 is refused.
    const bool sized = remnant.d > 0 && remnant.s > 0;
    if (!sized && !(remnant.d == 0 && remnant.s == 0))
      return Refusal{"остаток трубы " + FigureText(remnant.length) +
                     " мм: D и S должны быть оба больше 0 или оба 0"};
  }
  return std::nullopt;
}

Shape ShapeOf(const StockElbow& elbow, const PipeStockJob& job) {
  Shape shape;
  const double tilt = elbow.mitre_tilt * std::numbers::pi / 180;
  shape.kerf = job.kerf;
  // Along the pipe a mitre kerf is wider than the square one: a kerf of 3 mm at a tilt of 11.25°
  // takes 3 / cos 11.25° ≈ 3.06 mm.
  shape.mitre_kerf = job.kerf / std::cos(tilt);
  // How far a mitre face reaches past its axis point towards heel or throat: D = 530 at 11.25°
  // gives 265·tan 11.25° ≈ 52.7 mm.
  shape.reach = elbow.d / 2 * std::tan(tilt);
  for (const StockPiece& piece : elbow.pieces) shape.length.push_back(piece.length);
  for (std::size_t i = 0; i + 1 < elbow.pieces.size(); ++i) {
    const bool mitre = elbow.joints.empty() || elbow.joints[i] == StockCutKind::kMitre;
    shape.mitre.push_back(mitre);
    // A square joint may always fall between two pipes; a mitre joint may only when the job allows
    // a joint at a pipe's end.
    shape.can_split.push_back(!mitre || job.joint_at_pipe_end);
  }
  shape.Prepare();
  return shape;
}

// The job's sizes, each with its elbows' copies, its stock and its kept ends.
struct Sized {
  double d = 0;
  double s = 0;
  Group group;
};

struct Prepared {
  std::vector<Shape> shapes;  // one per elbow
  std::vector<Sized> sizes;   // in the order the job first names them
};

// Sizes match only on exact equality of D and S; a new size is appended, which keeps the sizes in
// the order the job first names them.
Sized& SizeOf(std::vector<Sized>& sizes, double d, double s) {
  for (Sized& sized : sizes)
    if (sized.d == d && sized.s == s) return sized;
  sizes.push_back(Sized{d, s, {}});
  return sizes.back();
}

void AddCopies(const PipeStockJob& job, Prepared& prepared) {
  for (std::size_t e = 0; e < job.elbows.size(); ++e) {
    const StockElbow& elbow = job.elbows[e];
    Group& group = SizeOf(prepared.sizes, elbow.d, elbow.s).group;
    const Shape& shape = prepared.shapes[e];
    // Each copy holds its elbow, its copy number, a pointer to the shared shape and the footprint
    // of the whole elbow, the value Prepare sorts copies by.
    for (int c = 0; c < elbow.quantity; ++c)
      group.copies.push_back({static_cast<int>(e), c, &shape, shape.Footprint(0, shape.Count())});
    // widest_kerf ends as the widest cut any copy in the group can leave: the square kerf, or the
    // mitre kerf wherever a mitre joint may be split across pipes.
    group.widest_kerf = std::max(group.widest_kerf, shape.kerf);
    for (std::size_t i = 0; i + 1 < shape.length.size(); ++i) {
      if (shape.can_split[i] && shape.mitre[i])
        group.widest_kerf = std::max(group.widest_kerf, shape.mitre_kerf);
    }
  }
}

std::optional<Refusal> AddRemnants(const PipeStockJob& job, Prepared& prepared) {
  for (std::size_t r = 0; r < job.remnants.size(); ++r) {
    const StockRemnant& remnant = job.remnants[r];
    // With one size an unsized remnant simply joins it; with several sizes it cannot be assigned
    // to one, so it is refused.
    if (remnant.d == 0 && prepared.sizes.size() > 1)
      return Refusal{"остаток трубы " + FigureText(remnant.length) +
                     " мм: в задании трубы нескольких размеров, у остатка должны быть указаны D и S"};
    // A sized remnant joins only its own group, an unsized one the single group; each keeps its
    // index in the job so the laid pipe can name it.
    for (Sized& sized : prepared.sizes) {
      if (remnant.d == 0 || (remnant.d == sized.d && remnant.s == sized.s))
        sized.group.remnants.push_back({remnant.length, static_cast<int>(r)});
    }
  }
  return std::nullopt;
}

// The shapes are reserved before any copy points at one, and the vector's
// buffer moves with the result.
OrRefusal<Prepared> Prepare(const PipeStockJob& job) {
  Prepared prepared;
  prepared.shapes.reserve(job.elbows.size());
  for (const StockElbow& elbow : job.elbows) {
    prepared.shapes.push_back(ShapeOf(elbow, job));
    SizeOf(prepared.sizes, elbow.d, elbow.s);
  }
  AddCopies(job, prepared);
  if (auto refusal = AddRemnants(job, prepared)) return *refusal;
  // Stock lengths are sorted longest first with duplicates dropped, so {6000, 12000, 6000} becomes
  // {12000, 6000}; every size gets this same list.
  std::vector<double> stock = job.stock_lengths;
  std::sort(stock.begin(), stock.end(), std::greater<>());
  stock.erase(std::unique(stock.begin(), stock.end()), stock.end());
  for (Sized& sized : prepared.sizes) {
    Group& group = sized.group;
    group.stock = stock;
    // Longest first; copies of one elbow stay together, in their order.
    std::stable_sort(group.copies.begin(), group.copies.end(),
                     [](const stock::Copy& a, const stock::Copy& b) { return a.whole > b.whole; });
    std::stable_sort(group.remnants.begin(), group.remnants.end(),
                     [](const stock::Remnant& a, const stock::Remnant& b) { return a.length > b.length; });
  }
  return prepared;
}

// The longest run of pieces the plan cannot cut apart, over the whole job.
struct LongestRun {
  double need = 0;  // pipe it takes, the cut after it running off the end
  int elbow = -1;
  int first = 0;
  int last = 0;
};

void LongestRunOf(const Shape& shape, int elbow, LongestRun& longest) {
  // Walks the elbow in runs, where a run grows while the joint after its last piece cannot be
  // split. With can_split {false, true} over three pieces, the runs are [0, 2) and [2, 3).
  for (int first = 0; first < shape.Count();) {
    int last = first + 1;
    while (last < shape.Count() && !shape.can_split[static_cast<std::size_t>(last - 1)]) ++last;
    // The run's final cut may run off the pipe's end, so its tail kerf is not counted against the
    // pipe.
    const double need = shape.Footprint(first, last) - shape.TailKerf(last);
    if (need > longest.need) longest = {need, elbow, first, last};
    first = last;
  }
}

std::optional<Refusal> RunRefusal(const PipeStockJob& job, const Prepared& prepared) {
  LongestRun overall;
  for (const Sized& sized : prepared.sizes) {
    // Prepare sorted stock and remnants longest first, so their fronts give the longest pipe this
    // size can use; with neither, the value stays 0 and any run is refused.
    double longest_pipe = sized.group.stock.empty() ? 0 : sized.group.stock.front();
    if (!sized.group.remnants.empty())
      longest_pipe = std::max(longest_pipe, sized.group.remnants.front().length);
    LongestRun longest;
    for (const stock::Copy& copy : sized.group.copies) LongestRunOf(*copy.shape, copy.elbow, longest);
    if (longest.need > longest_pipe + kEps) {
      const StockElbow& elbow = job.elbows[static_cast<std::size_t>(longest.elbow)];
      const bool one = longest.last - longest.first == 1;
      return Refusal{RunText(elbow, longest.first, longest.last) +
                     (one ? " не помещается" : " не помещаются") + " ни на одну трубу: нужно " +
                     FigureText(longest.need) + " мм трубы, а самая длинная — " + FigureText(longest_pipe) +
                     " мм"};
    }
    if (longest.need > overall.need) overall = longest;
  }
  // Beyond the per-size check, every typed stock length must hold the longest run of the whole
  // job, even when another length or a remnant could take that run.
  for (const double length : job.stock_lengths) {
    if (length + kEps >= overall.need) continue;
    const StockElbow& elbow = job.elbows[static_cast<std::size_t>(overall.elbow)];
    return Refusal{"длина трубы " + FigureText(length) + " мм меньше, чем нужно (" +
                   RunText(elbow, overall.first, overall.last) + " — " + FigureText(overall.need) +
                   " мм): длина трубы должна быть от " + FigureText(overall.need) + " мм до 100 м"};
  }
  return std::nullopt;
}

// Where the segments of one pipe go: first the runs that go on from the
// pipe before, then whole elbows, then the runs that go on to the next, and
// last of all the one whose last cut is the widest, which may run off the
// pipe's end.
std::vector<stock::Segment> PipeOrder(const Group& group, const stock::Solution& plan, int pipe) {
  std::vector<stock::Segment> on;
  for (const stock::Segment& segment : plan.segments)
    if (segment.pipe == pipe) on.push_back(segment);
  auto rank = [&](const stock::Segment& s) {
    const Shape& shape = *group.copies[static_cast<std::size_t>(s.copy)].shape;
    // Rank 0 goes to segments starting after the elbow's first piece, 1 to whole elbows, and 2 to
    // segments that start an elbow but stop before its end; the stable sort keeps the solution's
    // order within a rank.
    return s.first > 0 ? 0 : (s.last == shape.Count() ? 1 : 2);
  };
  std::stable_sort(on.begin(), on.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
  auto tail = [&](const stock::Segment& s) {
    return group.copies[static_cast<std::size_t>(s.copy)].shape->TailKerf(s.last);
  };
  auto widest =
      std::max_element(on.begin(), on.end(), [&](const auto& a, const auto& b) { return tail(a) < tail(b); });
  // Only the one segment with the widest tail kerf moves to the end, and only when it is strictly
  // wider than the current last, so ties keep the ranked order.
  if (widest != on.end() && tail(*widest) > tail(on.back())) std::rotate(widest, widest + 1, on.end());
  return on;
}

// Walks one pipe from its start: `at` is the next free position, and each cut is recorded at `at`
// before the cursor moves past its width.
struct Cursor {
  StockPipe& pipe;
  double at = 0;
  void Cut(double width, StockCutKind kind) {
    pipe.cuts.push_back({at, width, kind});
    at += width;
  }
};

StockCutKind KindOf(const Shape& shape, int i) {
  return shape.mitre[static_cast<std::size_t>(i)] ? StockCutKind::kMitre : StockCutKind::kSquare;
}

void LaySegment(const Group& group, const stock::Segment& segment, Cursor& cursor) {
  const stock::Copy& copy = group.copies[static_cast<std::size_t>(segment.copy)];
  const Shape& shape = *copy.shape;
  // When the shape gives a lead before the segment's first piece, that piece's leading face is
  // made by a mitre cut placed one reach in from the cursor.
  if (shape.Lead(segment.first) > 0) {
    cursor.at += shape.reach;  // the wedge behind the face's throat
    cursor.Cut(shape.mitre_kerf, StockCutKind::kMitre);
  }
  for (int i = segment.first; i < segment.last; ++i) {
    const auto piece = static_cast<std::size_t>(i);
    // Each piece is placed at the cursor with its elbow, copy and piece index; a cut follows only
    // between pieces inside the segment, a mitre or a square one as the joint is.
    cursor.pipe.pieces.push_back({copy.elbow, copy.copy, i, cursor.at, shape.length[piece]});
    cursor.at += shape.length[piece];
    if (i + 1 < segment.last)
      cursor.Cut(shape.mitre[piece] ? shape.mitre_kerf : shape.kerf, KindOf(shape, i));
  }
  if (segment.last < shape.Count() && shape.mitre[static_cast<std::size_t>(segment.last - 1)]) {
    // The cut, on the axis right after the face, then the wedge the face
    // reaches past it towards its heel.
    cursor.Cut(shape.mitre_kerf, StockCutKind::kMitre);
    cursor.at += shape.reach;
  } else {
    // A segment that ends its elbow, or stops at a square joint, ends with a square kerf.
    cursor.Cut(shape.kerf, StockCutKind::kSquare);
  }
}

StockPipe LayPipe(const Group& group, const stock::Solution& plan, int p, const Sized& sized) {
  const stock::Pipe& found = plan.pipes[static_cast<std::size_t>(p)];
  StockPipe pipe;
  pipe.length = found.length;
  // found.remnant indexes the group's sorted remnants, but the laid pipe stores that remnant's
  // index in the job instead, or −1 for stock pipe.
  pipe.remnant = found.remnant >= 0 ? group.remnants[static_cast<std::size_t>(found.remnant)].index : -1;
  pipe.d = sized.d;
  pipe.s = sized.s;
  Cursor cursor{pipe};
  // Segments are laid in PipeOrder's order, each continuing from where the cursor was left by the
  // one before.
  for (const stock::Segment& segment : PipeOrder(group, plan, p)) LaySegment(group, segment, cursor);
  // A piece that ends square at the pipe's end needs no cut there.
  if (!pipe.cuts.empty() && pipe.cuts.back().kind == StockCutKind::kSquare &&
      pipe.cuts.back().at >= pipe.length - kEps) {
    // The cursor moves back to the dropped cut's start, so that kerf is not counted as used pipe.
    cursor.at = pipe.cuts.back().at;
    pipe.cuts.pop_back();
  }
  // The offcut is the pipe left past the last cut or piece, clamped at 0 when a mitre's reach or a
  // final cut runs past the pipe's end.
  pipe.offcut = std::max(0.0, pipe.length - cursor.at);
  return pipe;
}

}  // namespace

OrRefusal<StockPlan> PlanPipeStock(const PipeStockJob& job) {
  if (auto refusal = StockRefusal(job)) return *refusal;
  // Pieces are counted in a long across elbows, and the limit is checked as soon as the running
  // total passes kMaxStockPieces, before any shape is built.
  long pieces = 0;
  for (const StockElbow& elbow : job.elbows) {
    if (auto refusal = ElbowRefusal(elbow)) return *refusal;
    pieces += static_cast<long>(elbow.pieces.size()) * elbow.quantity;
    if (pieces > kMaxStockPieces)
      return Refusal{"в задании больше " + WholeFigureText(kMaxStockPieces) +
                     " деталей: раскрой труб строится не больше чем для " + WholeFigureText(kMaxStockPieces)};
  }
  OrRefusal<Prepared> prepared = Prepare(job);
  if (const Refusal* refusal = RefusalOf(prepared)) return *refusal;
  const Prepared& sizes = std::get<Prepared>(prepared);
  if (auto refusal = RunRefusal(job, sizes)) return *refusal;
  StockPlan plan;
  plan.proven = true;
  // One budget serves every size: a deadline job.seconds from now on the thread's clock and a cap
  // on search steps, so a later size gets only what earlier ones left.
  stock::Budget budget{stock::ThreadSeconds() + job.seconds, kMaxStockSearchSteps};
  for (const Sized& sized : sizes.sizes) {
    const Group& group = sized.group;
    stock::Solution found;
    // When first fit finds no plan, the refusal names the size, saying its remnants fall short and
    // no stock length is given.
    if (!stock::FirstFit(group, found))
      return Refusal{"остатков трубы " + ShortFigureText(sized.d) + "×" + ShortFigureText(sized.s) +
                     " мм не хватает на все детали, а длина трубы не задана"};
    // Where the pipes fill best with whole elbows, that plan is the start.
    if (stock::Solution fullest;
        stock::FullestFirst(group, fullest) && stock::Better(stock::ValueOf(fullest), stock::ValueOf(found)))
      found = std::move(fullest);
    int lower_bound = stock::LowerBound(group);
    // Above the exact search's reach, a plan on the bound of one stock
    // length is the best there is.
    bool proven =
        stock::ValueOf(found).pipes == lower_bound && group.stock.size() == 1 && group.remnants.empty();
    // In groups small enough for the exact search, its result replaces the lower-bound test above.
    if (group.copies.size() <= static_cast<std::size_t>(kExactStockCopies))
      proven = stock::SearchExact(group, found, budget, lower_bound);
    // The plan is proven only when every size is, and the lower bounds add up over the sizes.
    plan.proven = plan.proven && proven;
    plan.lower_bound += lower_bound;
    for (int p = 0; p < static_cast<int>(found.pipes.size()); ++p)
      plan.pipes.push_back(LayPipe(group, found, p, sized));
  }
  // The totals sum over all laid pipes: piece lengths, stock used, offcuts, and how many pipes
  // came from remnants.
  for (const StockPipe& pipe : plan.pipes) {
    for (const StockPlacedPiece& piece : pipe.pieces) plan.pieces_length += piece.length;
    plan.stock_length += pipe.length;
    plan.offcut += pipe.offcut;
    plan.remnants_used += pipe.remnant >= 0 ? 1 : 0;
  }
  return plan;
}

OrRefusal<double> ParsePipeLength(std::string_view text) {
  const OrRefusal<double> typed = TypedValue(text, "длина трубы");
  if (RefusalOf(typed)) return typed;
  // An in-range value is returned as typed, and the typed refusal is passed on unchanged.
  if (!LengthOk(std::get<double>(typed))) return LengthRange("длина трубы");
  return typed;
}

OrRefusal<std::vector<double>> ParseRemnants(std::string_view text) {
  // Text made only of spaces and tabs is refused before any splitting.
  if (text.find_first_not_of(" \t") == std::string_view::npos)
    return Refusal{"остатки труб: не задано ни одной длины"};
  std::vector<double> lengths;
  // Fields are split on commas and semicolons, and the loop runs once past a trailing separator,
  // so "1000," finds an empty last field and is refused.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find_first_of(",;", start), text.size());
    const std::string_view field = text.substr(start, end - start);
    if (field.find_first_not_of(" \t") == std::string_view::npos)
      return Refusal{"остатки труб: «" + std::string(text) + "» — пропущена длина"};
    const OrRefusal<double> typed = TypedValue(field, "остатки труб");
    if (const Refusal* refused = RefusalOf(typed)) return *refused;
    const double length = std::get<double>(typed);
    if (!LengthOk(length)) return LengthRange("остаток трубы «" + std::string(field) + "»: длина");
    lengths.push_back(length);
    start = end + 1;
  }
  return lengths;
}

OrRefusal<std::vector<double>> ParsePipeLengths(std::string_view text) {
  std::vector<double> lengths;
  // Unlike ParseRemnants, only spaces count as blank here and each item goes through
  // ParsePipeLength; "6000;" leaves an empty last item and is refused.
  for (std::string_view rest = text;;) {
    const std::size_t end = std::min(rest.find_first_of(",;"), rest.size());
    const std::string_view item = rest.substr(0, end);
    if (item.find_first_not_of(' ') == std::string_view::npos)
      return Refusal{"длины труб: «" + std::string(text) + "» — пропущена длина"};
    const OrRefusal<double> length = ParsePipeLength(item);
    if (const Refusal* refused = RefusalOf(length)) return *refused;
    lengths.push_back(std::get<double>(length));
    if (end == rest.size()) break;
    rest.remove_prefix(end + 1);
  }
  return lengths;
}

std::string StockElbowName(const PipeStockJob& job, int elbow, int copy) {
  // `copy` counts from 0. A job of one elbow names its copies plainly, "отвод 1"; otherwise each
  // name is the elbow's name with the number.
  const std::string number = std::to_string(copy + 1);
  if (job.elbows.size() == 1) return "отвод " + number;
  return job.elbows[static_cast<std::size_t>(elbow)].name + " №" + number;
}

}  // namespace otvod4
