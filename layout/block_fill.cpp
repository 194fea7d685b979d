#include "layout/block_fill.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <utility>

#include "layout/sheet_plates.h"

namespace otvod4 {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kHair = 1e-9;      // mm: what sums of sizes may lose to rounding
constexpr double kMinCell = 3;      // mm along the sheet
constexpr double kMaxCells = 6000;  // a sheet's cells at most: longer sheets get longer cells
// Jobs of up to so many pieces try every order and spot; bigger ones the
// two that do best on big mixed jobs, to keep within the time of a plan.
constexpr std::size_t kFewPieces = 400;
// Jobs of more pieces are left to the other placements: a sheet's cells
// cost some 60 bytes each, and ten thousand pieces fill thousands of sheets.
constexpr std::size_t kMostPieces = 3000;

// A piece standing at one turn, cell by cell along the sheet from its box's
// left end; y from its box's bottom.
struct Profile {
  int rotation = 0;
  double dx = 0, dy = 0;  // the placement's (x, y) less the box's lower-left corner
  double length = 0, height = 0;
  double thinnest = 0;  // the least of hi − lo: what a free stretch must take
  std::vector<double> lo, hi;
};

// The lowest and highest points of each edge over each cell it crosses:
// a segment's extremes over a stretch of x lie at the stretch's ends.
void ProfileEdges(const std::vector<Point>& outline, double cell, Profile& p) {
  for (std::size_t e = 0; e < outline.size(); ++e) {
    Point a = outline[e], b = outline[(e + 1) % outline.size()];
    if (b.x < a.x) std::swap(a, b);
    const bool vertical = b.x - a.x < kHair;
    const auto y_at = [&](double x) {
      return vertical ? a.y : a.y + (b.y - a.y) * std::clamp((x - a.x) / (b.x - a.x), 0.0, 1.0);
    };
    // A cell is closed at both ends: an edge on the line between two cells
    // bounds both.
    const auto last = static_cast<std::ptrdiff_t>(p.lo.size()) - 1;
    const auto first_cell =
        std::clamp(static_cast<std::ptrdiff_t>(std::floor(a.x / cell)) - 1, std::ptrdiff_t{0}, last);
    const auto last_cell =
        std::clamp(static_cast<std::ptrdiff_t>(std::floor(b.x / cell)) + 1, std::ptrdiff_t{0}, last);
    for (std::ptrdiff_t c = first_cell; c <= last_cell; ++c) {
      const double x0 = std::max(a.x, static_cast<double>(c) * cell);
      const double x1 = std::min(b.x, static_cast<double>(c + 1) * cell);
      if (x0 > x1 + kHair && !(c == last && a.x >= x1)) continue;
      const auto k = static_cast<std::size_t>(c);
      const double ya = vertical ? std::min(a.y, b.y) : std::min(y_at(x0), y_at(x1));
      const double yb = vertical ? std::max(a.y, b.y) : std::max(y_at(x0), y_at(x1));
      p.lo[k] = std::min(p.lo[k], ya);
      p.hi[k] = std::max(p.hi[k], yb);
    }
  }
}

Profile ProfileOf(const std::vector<Point>& outline, int rotation, double cell) {
  Profile p;
  p.rotation = rotation;
  NestPlacement turn;
  turn.rotation = rotation;
  std::vector<Point> turned;
  turned.reserve(outline.size());
  double x0 = kInf, y0 = kInf, x1 = -kInf, y1 = -kInf;
  for (const Point& v : outline) {
    turned.push_back(Placed(turn, v));
    x0 = std::min(x0, turned.back().x);
    y0 = std::min(y0, turned.back().y);
    x1 = std::max(x1, turned.back().x);
    y1 = std::max(y1, turned.back().y);
  }
  for (Point& v : turned) v = {v.x - x0, v.y - y0};
  p.dx = -x0;
  p.dy = -y0;
  p.length = x1 - x0;
  p.height = y1 - y0;
  const auto cells = static_cast<std::size_t>(std::max(1.0, std::ceil(p.length / cell - kHair)));
  p.lo.assign(cells, kInf);
  p.hi.assign(cells, -kInf);
  ProfileEdges(turned, cell, p);
  for (std::size_t c = 0; c < cells; ++c)
    if (p.lo[c] > p.hi[c]) p.lo[c] = p.hi[c] = 0;  // no edge over it: cannot be, kept harmless
  p.thinnest = kInf;
  for (std::size_t c = 0; c < cells; ++c) p.thinnest = std::min(p.thinnest, p.hi[c] - p.lo[c]);
  return p;
}

// The turns a piece may stand at, each with its profile; copies of one
// outline share them.
struct Kinds {
  std::vector<std::vector<Profile>> turns;  // by kind
  std::vector<std::size_t> kind;            // by piece
};

Kinds KindsOf(std::span<const CutPiece> pieces, const SheetOptions& o, double cell) {
  Kinds k;
  std::map<std::vector<std::pair<double, double>>, std::size_t> seen;
  for (const CutPiece& cut : pieces) {
    std::vector<std::pair<double, double>> key;
    key.reserve(cut.piece.outline.size());
    for (const Point& v : cut.piece.outline) key.emplace_back(v.x, v.y);
    const auto [at, added] = seen.emplace(std::move(key), k.turns.size());
    k.kind.push_back(at->second);
    if (!added) continue;
    std::vector<Profile> turns;
    const double w = cut.piece.right, h = cut.piece.top;
    if (FitsAsIs(w, h, o))
      for (const int r : {0, 180}) turns.push_back(ProfileOf(cut.piece.outline, r, cell));
    if (FitsTurned(w, h, o))
      for (const int r : {90, 270}) turns.push_back(ProfileOf(cut.piece.outline, r, cell));
    k.turns.push_back(std::move(turns));
  }
  return k;
}

enum class Spot { kLeftmost, kLowest };

struct Found {
  bool found = false;
  std::size_t cell = 0;
  double y = 0;
};

// What stands over one cell of a sheet, widened by the gap: a stretch of
// y no point of a new piece may enter.
struct Taken {
  double from = 0, to = 0;
};

// One sheet: cell by cell, the stretches across it that are taken, in
// order and apart, and the widest free stretch left between the margins.
class Sheet {
 public:
  Sheet(std::size_t cells, double margin, double y_top, double usable_area)
      : taken_(cells),
        widest_(cells, y_top - margin),
        margin_(margin),
        y_top_(y_top),
        free_area_(usable_area),
        widest_on_sheet_(y_top - margin) {}

  double free_area() const { return free_area_; }

  // The lowest the box of `p` may stand with its left end at cell `i`, at
  // most `limit`; none where it cannot.  The piece rises past each
  // stretch it meets until every cell is clear at once.
  std::optional<double> LowestAt(const Profile& p, std::size_t i, double limit) const {
    const std::size_t k = p.lo.size();
    double y = margin_;
    std::size_t clear = 0, j = 0, steps = 0;
    while (clear < k) {
      bool moved = false;
      for (const Taken& t : taken_[i + j]) {
        if (t.to <= y + p.lo[j]) continue;
        if (t.from >= y + p.hi[j]) break;
        y = t.to - p.lo[j];
        moved = true;
      }
      if (y > limit) return std::nullopt;
      clear = moved ? 1 : clear + 1;
      j = j + 1 == k ? 0 : j + 1;
      if (++steps > 64 * k) return std::nullopt;
    }
    return y;
  }

  // The best spot for `p` whose box stays below `y_top` with its left end
  // at a cell before `positions`.  Only the cells whose widest free stretch
  // takes the piece's thinnest part are tried: every few cells, and where
  // such a run of cells begins and ends (beside what stands there).
  Found Find(const Profile& p, std::size_t positions, Spot spot) const {
    Found best;
    const std::size_t k = p.lo.size();
    const double limit = y_top_ - p.height;
    const double thinnest = p.thinnest;
    if (limit < margin_ - kHair || widest_on_sheet_ + kHair < thinnest) return best;
    const std::size_t step = std::max<std::size_t>(1, k / 8);
    std::size_t run = 0;  // cells in a row, up to the one looked at, wide enough
    for (std::size_t c = 0; c < widest_.size(); ++c) {
      run = widest_[c] + kHair >= thinnest ? run + 1 : 0;
      if (run < k) continue;
      const std::size_t i = c + 1 - k;
      const bool run_end = c + 1 == widest_.size() || widest_[c + 1] + kHair < thinnest;
      if (i >= positions || !(run == k || run_end || i % step == 0)) continue;
      const double bound = best.found && spot == Spot::kLowest ? best.y - kHair : limit + kHair;
      const std::optional<double> y = LowestAt(p, i, bound);
      if (!y) continue;
      best = {true, i, *y};
      if (spot == Spot::kLeftmost) return best;
    }
    return best;
  }

  // Takes the stretches of `p` standing at `at`, each cell's widened by
  // the gap over the cells within its reach.
  void Place(const Profile& p, const Found& at, double area, const std::vector<double>& clearance) {
    const std::size_t reach = clearance.size() - 1, k = p.lo.size();
    const std::size_t from = at.cell > reach ? at.cell - reach : 0;
    const std::size_t to = std::min(taken_.size(), at.cell + k + reach);
    for (std::size_t c = from; c < to; ++c) {
      Taken t{kInf, -kInf};
      const std::size_t j0 = c > at.cell + reach ? c - at.cell - reach : 0;
      const std::size_t j1 = std::min(k - 1, c + reach - at.cell);
      for (std::size_t j = j0; j <= j1; ++j) {
        const std::size_t cj = at.cell + j, apart = cj > c ? cj - c : c - cj;
        t.from = std::min(t.from, at.y + p.lo[j] - clearance[apart]);
        t.to = std::max(t.to, at.y + p.hi[j] + clearance[apart]);
      }
      Insert(c, t);
    }
    Widest();
    free_area_ -= area;
  }

 private:
  void Insert(std::size_t c, Taken t) {
    std::vector<Taken>& cell = taken_[c];
    if (cell.empty()) cell.reserve(4);
    auto first =
        std::lower_bound(cell.begin(), cell.end(), t.from, [](const Taken& s, double y) { return s.to < y; });
    auto last = first;
    while (last != cell.end() && last->from <= t.to) {
      t.from = std::min(t.from, last->from);
      t.to = std::max(t.to, last->to);
      ++last;
    }
    cell.insert(cell.erase(first, last), t);
    double widest = 0, below = margin_;
    for (const Taken& s : cell) {
      widest = std::max(widest, std::min(s.from, y_top_) - below);
      below = std::max(below, s.to);
    }
    widest_[c] = std::max(widest, y_top_ - below);
  }

  void Widest() { widest_on_sheet_ = *std::max_element(widest_.begin(), widest_.end()); }

  std::vector<std::vector<Taken>> taken_;
  std::vector<double> widest_;
  double margin_ = 0, y_top_ = 0, free_area_ = 0;
  double widest_on_sheet_ = 0;
};

struct Geometry {
  double cell = kMinCell;
  std::size_t cells = 0;  // of a sheet's usable length
  double usable_length = 0, y_top = 0, usable_area = 0;
  std::vector<double> clearance;  // by cells apart: how far above a cell's top a piece must stay
};

Geometry GeometryOf(const SheetOptions& o) {
  Geometry g;
  g.usable_length = o.sheet.length - 2 * o.margin;
  g.y_top = o.sheet.width - o.margin;
  g.usable_area = g.usable_length * (o.sheet.width - 2 * o.margin);
  g.cell = std::max(kMinCell, g.usable_length / kMaxCells);
  // The last cell may run past the usable length: a piece never does, and
  // one as long as the usable length still has its cells.
  g.cells = static_cast<std::size_t>(std::max(1.0, std::ceil(g.usable_length / g.cell - kHair)));
  // A hair over the gap, so that the files' rounding never shows less.
  const double gap = o.gap * (1 + 1e-9) + 1e-6;
  // Cells d apart are at least (d − 1) cells apart along the sheet.
  for (std::size_t d = 0;; ++d) {
    const double along = d == 0 ? 0 : static_cast<double>(d - 1) * g.cell;
    if (along >= gap) break;
    g.clearance.push_back(std::sqrt(gap * gap - along * along));
  }
  return g;
}

struct Variant {
  std::vector<std::size_t> order;
  Spot spot = Spot::kLeftmost;
};

struct Chosen {
  const Profile* turn = nullptr;
  Found at;
};

// The turn of a piece `sheet` takes at the spot the variant prefers.
Chosen BestTurn(const Sheet& sheet, const std::vector<Profile>& turns, const Geometry& g, Spot spot) {
  Chosen best;
  for (const Profile& p : turns) {
    if (p.length > g.usable_length + kHair) continue;
    // Its left end at cell i leaves its right end inside the margin.
    const auto positions =
        static_cast<std::size_t>(std::floor((g.usable_length - p.length) / g.cell + kHair)) + 1;
    const Found f = sheet.Find(p, std::min(positions, g.cells + 1 - std::min(g.cells, p.lo.size())), spot);
    if (!f.found) continue;
    const Found& b = best.at;
    const bool better =
        !best.turn || (spot == Spot::kLeftmost ? std::make_pair(f.cell, f.y) < std::make_pair(b.cell, b.y)
                                               : std::make_pair(f.y, f.cell) < std::make_pair(b.y, b.cell));
    if (better) best = {&p, f};
  }
  return best;
}

// A piece goes to the first sheet that takes it at any of its turns; on
// that sheet the turn with the spot the variant prefers.
BlockFill Run(std::span<const CutPiece> pieces, const Kinds& kinds, const Geometry& g, const SheetOptions& o,
              const Variant& v, const std::atomic<bool>* cancel) {
  BlockFill fill;
  fill.placements.resize(pieces.size());
  std::vector<Sheet> sheets;
  // Sheets only fill up, so a sheet that took no piece of a kind never will.
  std::vector<std::size_t> first_open(kinds.turns.size(), 0);
  for (const std::size_t i : v.order) {
    if (cancel && cancel->load(std::memory_order_relaxed)) break;
    std::size_t& s = first_open[kinds.kind[i]];
    for (;; ++s) {
      if (s == sheets.size()) sheets.emplace_back(g.cells, o.margin, g.y_top, g.usable_area);
      Sheet& sheet = sheets[s];
      const bool empty = sheet.free_area() >= g.usable_area - kHair;
      if (!empty && pieces[i].area > sheet.free_area() + kHair) continue;
      const Chosen chosen = BestTurn(sheet, kinds.turns[kinds.kind[i]], g, v.spot);
      if (!chosen.turn) {
        if (empty) break;  // not even an empty sheet takes it
        continue;
      }
      sheet.Place(*chosen.turn, chosen.at, pieces[i].area, g.clearance);
      NestPlacement& at = fill.placements[i];
      at.sheet = static_cast<int>(s);
      at.rotation = chosen.turn->rotation;
      at.x = o.margin + static_cast<double>(chosen.at.cell) * g.cell + chosen.turn->dx;
      at.y = chosen.at.y + chosen.turn->dy;
      break;
    }
  }
  fill.sheets = static_cast<int>(sheets.size());
  return fill;
}

double LastRemnant(std::span<const CutPiece> pieces, const BlockFill& fill, const SheetOptions& o) {
  double end = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const NestPlacement& at = fill.placements[i];
    if (!at.sheet || *at.sheet + 1 != fill.sheets) continue;
    for (const Point& v : pieces[i].piece.outline) end = std::max(end, Placed(at, v).x);
  }
  return o.sheet.length - end;
}

bool Complete(const BlockFill& fill) {
  return std::all_of(fill.placements.begin(), fill.placements.end(),
                     [](const NestPlacement& at) { return at.sheet.has_value(); });
}

std::vector<Variant> Variants(std::span<const CutPiece> pieces, const SheetOptions& o) {
  const std::size_t n = pieces.size();
  std::vector<double> along(n), area(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double w = pieces[i].piece.right, h = pieces[i].piece.top;
    along[i] = FitsAsIs(w, h, o) && (!FitsTurned(w, h, o) || w >= h) ? w : h;
    area[i] = pieces[i].area;
  }
  std::vector<std::size_t> job(n);
  std::iota(job.begin(), job.end(), std::size_t{0});
  const auto sorted = [&](const std::vector<double>& key) {
    std::vector<std::size_t> order = job;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return key[a] > key[b]; });
    return order;
  };
  const std::vector<std::size_t> by_length = sorted(along), by_area = sorted(area);
  std::vector<Variant> variants = {{by_length, Spot::kLeftmost}, {by_area, Spot::kLowest}};
  if (n <= kFewPieces) {
    variants.push_back({by_length, Spot::kLowest});
    variants.push_back({by_area, Spot::kLeftmost});
  }
  return variants;
}

}  // namespace

BlockFill FillAcrossElbows(std::span<const CutPiece> pieces, const SheetOptions& o, int enough,
                           const std::atomic<bool>* cancel) {
  BlockFill best;
  if (pieces.empty() || pieces.size() > kMostPieces) return best;
  const Geometry g = GeometryOf(o);
  const Kinds kinds = KindsOf(pieces, o, g.cell);
  double best_remnant = 0;
  const std::vector<Variant> variants = Variants(pieces, o);
  for (std::size_t n = 0; n < variants.size(); ++n) {
    const Variant& v = variants[n];
    BlockFill fill = Run(pieces, kinds, g, o, v, cancel);
    if (cancel && cancel->load(std::memory_order_relaxed)) return fill;
    if (!Complete(fill)) continue;
    const double remnant = LastRemnant(pieces, fill, o);
    if (best.sheets == 0 || fill.sheets < best.sheets ||
        (fill.sheets == best.sheets && remnant > best_remnant)) {
      best = std::move(fill);
      best_remnant = remnant;
    }
    if (best.sheets <= enough) break;
  }
  return best;
}

}  // namespace otvod4
