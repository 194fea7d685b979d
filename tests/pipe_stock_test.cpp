// The pipe stock plan against a brute-force optimum on small jobs, and the
// rules every plan keeps whatever its size: each piece once, inside its
// pipe with room for every cut, no pipe of two sizes, elbows cut apart only
// where the shop allows.
#include "layout/pipe_stock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace otvod4 {
namespace {

// Tolerance in millimetres for every length comparison below.
constexpr double kTol = 1e-6;

// Records a refusal as a test failure without aborting, and returns an empty plan so the checks
// that follow still run.
StockPlan PlanOf(const OrRefusal<StockPlan>& outcome) {
  if (const Refusal* refusal = RefusalOf(outcome)) {
    ADD_FAILURE() << refusal->message;
    return {};
  }
  return std::get<StockPlan>(outcome);
}

// An empty joints list means every joint is a mitre; otherwise joints[i] is the cut between piece
// i and piece i+1.
bool Mitre(const StockElbow& elbow, std::size_t i) {
  return elbow.joints.empty() || elbow.joints[i] == StockCutKind::kMitre;
}

// The cut widths along the axis and the wedge of a mitre face, from the
// torch's kerf and the mitre's lean.
struct Cuts {
  double square = 0;
  double mitre = 0;
  double wedge = 0;
};

// Converts the tilt from degrees to radians. Example: kerf 3, tilt 15°, d 530 gives square 3,
// mitre 3/cos 15° ≈ 3.106 and wedge 265·tan 15° ≈ 71.0.
Cuts CutsOf(const StockElbow& elbow, double kerf) {
  const double tilt = elbow.mitre_tilt * std::numbers::pi / 180;
  return {kerf, kerf / std::cos(tilt), elbow.d / 2 * std::tan(tilt)};
}

// ---- The oracle: every way to cut every elbow apart, every way to share
// the runs out over pipes, every way to give the pipes stock or kept ends.

struct Run {
  // Numbers copies consecutively across all elbows, so two copies of one elbow are told apart.
  int copy = 0;
  std::size_t size = 0;  // into the job's sizes
  double take = 0;       // pipe it takes with the cut after it
  double last_cut = 0;   // that cut's width, which may run off the pipe
};

// Exhaustive search. best starts at the largest int for the pipe count, so any feasible plan
// replaces it; it holds pipes, total stock length and kept ends used.
struct Oracle {
  const PipeStockJob& job;
  std::vector<std::pair<double, double>> sizes;
  std::vector<std::vector<std::vector<Run>>> ways;  // per copy: every way to cut it apart
  std::vector<Run> runs;
  std::vector<int> pipe_of;
  std::tuple<int, double, int> best{std::numeric_limits<int>::max(), 0, 0};

  // Each distinct (d, s) pair gets an index in order of first appearance. Every copy gets its own
  // list of ways, even copies of the same elbow.
  explicit Oracle(const PipeStockJob& j) : job(j) {
    int copy = 0;
    for (const StockElbow& elbow : job.elbows) {
      std::size_t size = 0;
      while (size < sizes.size() && sizes[size] != std::pair{elbow.d, elbow.s}) ++size;
      if (size == sizes.size()) sizes.push_back({elbow.d, elbow.s});
      for (int c = 0; c < elbow.quantity; ++c) ways.push_back(WaysOf(elbow, copy++, size));
    }
  }

  // Bit i of mask parts pieces i and i+1 onto different pipes, giving 2^(n−1) masks. Masks that
  // part at a mitre are dropped unless joint_at_pipe_end is set. Example: three 500 mm pieces,
  // kerf 0, d 400, tilt 10°, mask 1: the first run takes 500 + wedge, and the second takes wedge +
  // 1000.
  std::vector<std::vector<Run>> WaysOf(const StockElbow& elbow, int copy, std::size_t size) const {
    const std::size_t n = elbow.pieces.size();
    const Cuts cuts = CutsOf(elbow, job.kerf);
    std::vector<std::vector<Run>> all;
    for (unsigned mask = 0; mask < (1u << (n - 1)); ++mask) {
      std::vector<Run> split;
      bool allowed = true;
      double take = 0;
      for (std::size_t i = 0; i < n; ++i) {
        take += elbow.pieces[i].length;
        const bool apart = i + 1 < n && ((mask >> i) & 1u);
        if (apart && Mitre(elbow, i) && !job.joint_at_pipe_end) allowed = false;
        // A joined piece or the last piece is charged the cut that follows it. That cut is a mitre
        // between joined mitre pieces; otherwise, including the elbow's end, it is square.
        if (i + 1 == n || !apart) {
          const bool mitre = i + 1 < n && Mitre(elbow, i);
          take += mitre ? cuts.mitre : cuts.square;
          if (i + 1 == n) split.push_back({copy, size, take, cuts.square});
          continue;
        }
        // Parting at a mitre charges the earlier run the cut plus the wedge beyond it. The next
        // run starts already holding wedge plus cut, because its first face needs the same room.
        if (Mitre(elbow, i)) {
          split.push_back({copy, size, take + cuts.wedge + cuts.mitre, cuts.mitre});
          take = cuts.wedge + cuts.mitre;
        } else {
          // Parting at a square cut charges the cut to the earlier run; the next run starts from
          // nothing.
          split.push_back({copy, size, take + cuts.square, cuts.square});
          take = 0;
        }
      }
      if (allowed) all.push_back(split);
    }
    return all;
  }

  // Sums the takes on each pipe and then drops the widest last cut, since the cut after a pipe's
  // final piece may run off its end. size[p] is taken from any run on the pipe, because Share
  // allows only one size per pipe.
  void Cost(int pipes) {
    std::vector<double> need(static_cast<std::size_t>(pipes), 0), last(need.size(), 0);
    std::vector<std::size_t> size(need.size(), 0);
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const auto p = static_cast<std::size_t>(pipe_of[r]);
      need[p] += runs[r].take;
      last[p] = std::max(last[p], runs[r].last_cut);
      size[p] = runs[r].size;
    }
    for (std::size_t p = 0; p < need.size(); ++p) need[p] -= last[p];
    std::vector<int> remnant_of(need.size(), -1);
    Assign(0, need, size, remnant_of);
  }

  // Each kept end on no pipe or on one; the rest of the pipes the shortest stock.
  void Assign(std::size_t r, const std::vector<double>& need, const std::vector<std::size_t>& size,
              std::vector<int>& remnant_of) {
    // At the leaf, pipes without a kept end take the shortest stock length that covers their need
    // within kTol. If any pipe has none, the assignment is dropped.
    if (r == job.remnants.size()) {
      double length = 0;
      int kept = 0;
      for (std::size_t p = 0; p < need.size(); ++p) {
        if (remnant_of[p] >= 0) {
          length += job.remnants[static_cast<std::size_t>(remnant_of[p])].length;
          ++kept;
          continue;
        }
        double shortest = std::numeric_limits<double>::infinity();
        for (const double stock : job.stock_lengths)
          if (stock + kTol >= need[p]) shortest = std::min(shortest, stock);
        if (std::isinf(shortest)) return;
        length += shortest;
      }
      const auto value = std::make_tuple(static_cast<int>(need.size()), length, kept);
      if (Better(value, best)) best = value;
      return;
    }
    // Each kept end is first tried unused, then on every free pipe it can hold. A kept end of size
    // zero fits pipes of any size.
    Assign(r + 1, need, size, remnant_of);
    const StockRemnant& remnant = job.remnants[r];
    for (std::size_t p = 0; p < need.size(); ++p) {
      const bool fits_size = remnant.d == 0 || std::pair{remnant.d, remnant.s} == sizes[size[p]];
      if (remnant_of[p] >= 0 || !fits_size || remnant.length + kTol < need[p]) continue;
      remnant_of[p] = static_cast<int>(r);
      Assign(r + 1, need, size, remnant_of);
      remnant_of[p] = -1;
    }
  }

  // Orders plans lexicographically: fewer pipes, then less stock length (differences within kTol
  // count as equal), then more kept ends used.
  static bool Better(const std::tuple<int, double, int>& a, const std::tuple<int, double, int>& b) {
    if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) < std::get<0>(b);
    if (std::fabs(std::get<1>(a) - std::get<1>(b)) > kTol) return std::get<1>(a) < std::get<1>(b);
    return std::get<2>(a) > std::get<2>(b);
  }

  // Runs onto pipes as restricted growth strings: no two runs of one copy
  // and no two sizes on one pipe.
  void Share(std::size_t r, int pipes) {
    if (r == runs.size()) return Cost(pipes);
    // p equal to pipes opens a new pipe. A run may only join pipes already opened, so relabellings
    // of one grouping are never enumerated twice.
    for (int p = 0; p <= pipes; ++p) {
      bool ok = true;
      for (std::size_t o = 0; o < r && ok; ++o) {
        if (pipe_of[o] == p && (runs[o].copy == runs[r].copy || runs[o].size != runs[r].size)) ok = false;
      }
      if (!ok) continue;
      pipe_of[r] = p;
      Share(r + 1, std::max(pipes, p + 1));
    }
  }

  // Depth first, this picks one way for each copy and appends its runs, then trims them back after
  // the recursion. At a leaf, runs holds exactly the chosen ways, and every run is reset to no
  // pipe before sharing.
  void Cut(std::size_t copy) {
    if (copy == ways.size()) {
      pipe_of.assign(runs.size(), -1);
      return Share(0, 0);
    }
    for (const std::vector<Run>& way : ways[copy]) {
      runs.insert(runs.end(), way.begin(), way.end());
      Cut(copy + 1);
      runs.resize(runs.size() - way.size());
    }
  }
};

// ---- Random jobs.

PipeStockJob RandomJob(std::mt19937& random, int copies, int max_pieces) {
  // Kerf is 0, 1.5 or 3; stock is 3000, sometimes with 2000 added. Pieces are 300–1400 in steps of
  // 100, and tilts are 0, 7.5, 15 or 22.5°.
  PipeStockJob job;
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  job.kerf = pick(0, 2) * 1.5;
  job.joint_at_pipe_end = pick(0, 1) == 1;
  job.stock_lengths = {3000};
  if (pick(0, 1)) job.stock_lengths.push_back(2000);
  const double sizes[][2] = {{219, 6}, {325, 8}};
  const int kinds = pick(1, 2);
  for (int c = 0; c < copies;) {
    StockElbow elbow;
    const int kind = pick(0, kinds - 1);
    elbow.d = sizes[kind][0];
    elbow.s = sizes[kind][1];
    elbow.name = "D" + std::to_string(static_cast<int>(elbow.d)) + "-" + std::to_string(job.elbows.size());
    // Clipping the quantity makes the copies add up to exactly the count asked for.
    elbow.quantity = std::min(pick(1, 2), copies - c);
    elbow.mitre_tilt = pick(0, 3) * 7.5;
    const int n = pick(1, max_pieces);
    for (int i = 0; i < n; ++i) {
      elbow.pieces.push_back({"P" + std::to_string(i + 1), 100.0 * pick(3, 14)});
      // Joints start from the second piece, so an elbow of n pieces has n−1 joints. About one in
      // three is square.
      if (i > 0) elbow.joints.push_back(pick(0, 2) == 0 ? StockCutKind::kSquare : StockCutKind::kMitre);
    }
    c += elbow.quantity;
    job.elbows.push_back(elbow);
  }
  for (int r = pick(0, 2); r > 0; --r) {
    const double length = 100.0 * pick(10, 25);
    const int kind = pick(0, 1);
    // With one size in the job, kept ends carry no size and fit anything. With two sizes, each
    // kept end names one, as the planner refuses sizeless ends there.
    job.remnants.push_back(kinds == 1 ? StockRemnant{length, 0, 0}
                                      : StockRemnant{length, sizes[kind][0], sizes[kind][1]});
  }
  return job;
}

// ---- The rules every plan keeps.

void ExpectSound(const PipeStockJob& job, const StockPlan& plan) {
  // Keyed by (elbow, copy, piece), holding the pipe index and the placed piece; a failed insert
  // means a piece was placed twice.
  std::map<std::tuple<int, int, int>, std::pair<std::size_t, const StockPlacedPiece*>> seen;
  for (std::size_t p = 0; p < plan.pipes.size(); ++p) {
    const StockPipe& pipe = plan.pipes[p];
    SCOPED_TRACE("pipe " + std::to_string(p + 1));
    // Pieces and cuts, from the pipe's start, one after the other.
    std::vector<std::pair<double, double>> spans;
    for (const StockPlacedPiece& piece : pipe.pieces) {
      const StockElbow& elbow = job.elbows[static_cast<std::size_t>(piece.elbow)];
      EXPECT_EQ(elbow.d, pipe.d);
      EXPECT_EQ(elbow.s, pipe.s);
      EXPECT_EQ(piece.length, elbow.pieces[static_cast<std::size_t>(piece.piece)].length);
      EXPECT_TRUE(seen.insert({{piece.elbow, piece.copy, piece.piece}, {p, &piece}}).second) << "twice";
      spans.push_back({piece.start, piece.start + piece.length});
    }
    for (const StockCut& cut : pipe.cuts) spans.push_back({cut.at, cut.at + cut.width});
    // A face that ends the pipe's part of a run parted at a mitre reaches
    // the wedge past its cut towards its heel.
    for (const StockPlacedPiece& piece : pipe.pieces) {
      const StockElbow& elbow = job.elbows[static_cast<std::size_t>(piece.elbow)];
      const auto i = static_cast<std::size_t>(piece.piece);
      // Only a piece followed by a mitre joint in its own elbow can leave a wedge behind it.
      if (i + 1 == elbow.pieces.size() || !Mitre(elbow, i)) continue;
      const bool next_here =
          std::any_of(pipe.pieces.begin(), pipe.pieces.end(), [&](const StockPlacedPiece& o) {
            return o.elbow == piece.elbow && o.copy == piece.copy && o.piece == piece.piece + 1;
          });
      const Cuts cuts = CutsOf(elbow, job.kerf);
      const double x1 = piece.start + piece.length;
      // When the next piece is on another pipe, the wedge past this piece's cut must still lie
      // within the pipe and takes space there like a cut.
      if (!next_here) {
        EXPECT_LE(x1 + cuts.wedge, pipe.length + kTol);
        spans.push_back({x1 + cuts.mitre, x1 + cuts.mitre + cuts.wedge});
      }
    }
    // Once sorted by start, no span may begin before the previous one ends, so pieces, cuts and
    // wedges never overlap.
    std::sort(spans.begin(), spans.end());
    double end = 0;
    for (const auto& [from, to] : spans) {
      EXPECT_GE(from, end - kTol);
      end = to;
    }
    // Only the last cut may run off the pipe's end.
    for (const StockPlacedPiece& piece : pipe.pieces)
      EXPECT_LE(piece.start + piece.length, pipe.length + kTol);
    // Every cut starts within the pipe; only the final cut may end past it.
    for (std::size_t c = 0; c < pipe.cuts.size(); ++c) {
      EXPECT_LE(pipe.cuts[c].at, pipe.length + kTol);
      if (c + 1 < pipe.cuts.size()) {
        EXPECT_LE(pipe.cuts[c].at + pipe.cuts[c].width, pipe.length + kTol);
      }
    }
    // The offcut is the length past the last span, or zero when the final cut runs off the end.
    EXPECT_NEAR(pipe.offcut, std::max(0.0, pipe.length - end), kTol);
    // A pipe cut from a kept end has that end's length and size, unless the end is sizeless. Every
    // other pipe must match a stock length exactly.
    if (pipe.remnant >= 0) {
      const StockRemnant& remnant = job.remnants[static_cast<std::size_t>(pipe.remnant)];
      EXPECT_EQ(pipe.length, remnant.length);
      EXPECT_TRUE(remnant.d == 0 || (remnant.d == pipe.d && remnant.s == pipe.s));
    } else {
      EXPECT_NE(std::find(job.stock_lengths.begin(), job.stock_lengths.end(), pipe.length),
                job.stock_lengths.end());
    }
  }
  // Each kept end may be used at most once.
  std::vector<int> remnant_uses(job.remnants.size(), 0);
  for (const StockPipe& pipe : plan.pipes)
    if (pipe.remnant >= 0) {
      EXPECT_EQ(++remnant_uses[static_cast<std::size_t>(pipe.remnant)], 1);
    }
  // Every piece once; neighbours on one pipe with their cut between,
  // neighbours on two pipes only across a cut that may part them.
  for (std::size_t e = 0; e < job.elbows.size(); ++e) {
    const StockElbow& elbow = job.elbows[e];
    const Cuts cuts = CutsOf(elbow, job.kerf);
    for (int c = 0; c < elbow.quantity; ++c) {
      for (std::size_t i = 0; i < elbow.pieces.size(); ++i) {
        const auto it = seen.find({static_cast<int>(e), c, static_cast<int>(i)});
        ASSERT_NE(it, seen.end()) << elbow.name << " copy " << c << " piece " << i << " missing";
        if (i == 0) continue;
        const auto& before = seen.at({static_cast<int>(e), c, static_cast<int>(i - 1)});
        const bool mitre = Mitre(elbow, i - 1);
        // On one pipe, neighbours sit exactly one cut apart. Across pipes, the later piece of a
        // mitre joint must leave room for its wedge and its cut before it.
        if (before.first == it->second.first) {
          EXPECT_NEAR(it->second.second->start - (before.second->start + before.second->length),
                      mitre ? cuts.mitre : cuts.square, kTol);
        } else {
          EXPECT_TRUE(!mitre || job.joint_at_pipe_end) << elbow.name << " parted at a mitre";
          if (mitre) {
            EXPECT_GE(it->second.second->start, cuts.wedge + cuts.mitre - kTol);
          }
        }
      }
    }
  }
  // lower_bound never exceeds the pipe count.
  EXPECT_LE(plan.lower_bound, static_cast<int>(plan.pipes.size()));
}

// One line per pipe: length, kept end index, elbow.copy.piece@start for each piece, then the
// offcut. Seventeen digits make the repeat comparison exact.
std::string Dump(const StockPlan& plan) {
  std::ostringstream out;
  out.precision(17);
  for (const StockPipe& pipe : plan.pipes) {
    out << pipe.length << ' ' << pipe.remnant << ':';
    for (const StockPlacedPiece& p : pipe.pieces)
      out << ' ' << p.elbow << '.' << p.copy << '.' << p.piece << '@' << p.start;
    out << " | " << pipe.offcut << '\n';
  }
  return out.str();
}

TEST(PipeStockTest, SmallJobsMatchTheBruteForceOptimum) {
  // A fixed seed makes the trials repeat. At most four copies of three pieces keep the oracle's
  // enumeration small.
  std::mt19937 random(20261217);
  int compared = 0, parted = 0;
  for (int trial = 0; trial < 150; ++trial) {
    const PipeStockJob job = RandomJob(random, 1 + trial % 4, 3);
    const OrRefusal<StockPlan> outcome = PlanPipeStock(job);
    if (RefusalOf(outcome)) continue;  // a run longer than the stock
    const StockPlan& plan = std::get<StockPlan>(outcome);
    ++compared;
    std::size_t pieces = 0;
    for (const StockPipe& pipe : plan.pipes) pieces += pipe.pieces.size();
    // Counts plans whose pieces do not all lie on the first pipe, so parting and sharing really
    // get exercised.
    parted += plan.pipes.size() > 1 && plan.pipes.front().pieces.size() < pieces ? 1 : 0;
    Oracle oracle(job);
    oracle.Cut(0);
    SCOPED_TRACE("trial " + std::to_string(trial) + "\n" + Dump(plan));
    EXPECT_TRUE(plan.proven);
    EXPECT_EQ(static_cast<int>(plan.pipes.size()), std::get<0>(oracle.best));
    EXPECT_NEAR(plan.stock_length, std::get<1>(oracle.best), kTol);
    EXPECT_EQ(plan.remnants_used, std::get<2>(oracle.best));
    ExpectSound(job, plan);
  }
  // The table is no table if most jobs are refused or fit on one pipe.
  EXPECT_GT(compared, 100);
  EXPECT_GT(parted, 50);
}

// Up to 120 copies of six pieces are far beyond the oracle, so here only the rules, the bound and
// determinism are checked.
TEST(PipeStockTest, LargerJobsKeepTheRulesAndRepeatThemselves) {
  std::mt19937 random(7);
  for (const int copies : {12, 30, 45, 120}) {
    SCOPED_TRACE(copies);
    PipeStockJob job = RandomJob(random, copies, 6);
    job.stock_lengths = {11700, 9000};
    job.seconds = 3600;  // the step count binds, never the clock
    const StockPlan plan = PlanOf(PlanPipeStock(job));
    ExpectSound(job, plan);
    // Within one pipe of the bound for each of the (at most two) sizes.
    EXPECT_LE(static_cast<int>(plan.pipes.size()), plan.lower_bound + 2);
    // Planning the same job twice must give the same plan down to the last digit.
    EXPECT_EQ(Dump(plan), Dump(PlanOf(PlanPipeStock(job))));
    // Out of time at once: the first answer, whole and sound.
    job.seconds = 1e-9;
    ExpectSound(job, PlanOf(PlanPipeStock(job)));
  }
}

// One four-piece elbow with mitres leaning 15°: the shared mitre cuts are
// kerf / cos 15° wide along the axis; the elbow's ends are square.
TEST(PipeStockTest, PiecesAndCutsLieWhereTheFitterMarksThem) {
  // The StockElbow fields in order are name, d, s, quantity, pieces, joints and tilt. The pieces
  // total 1286.2 and the cuts 3·3.106 + 3, so the offcut is about 4701.5.
  PipeStockJob job;
  job.kerf = 3;
  job.stock_lengths = {6000};
  StockElbow elbow{
      "530x800x8x90", 530, 8, 1, {{"I-1", 214.4}, {"II-1", 428.7}, {"II-2", 428.7}, {"I-2", 214.4}}, {}, 15};
  job.elbows = {elbow};
  const StockPlan plan = PlanOf(PlanPipeStock(job));
  ASSERT_EQ(plan.pipes.size(), 1u);
  const StockPipe& pipe = plan.pipes[0];
  const double mitre = 3 / std::cos(15 * std::numbers::pi / 180);
  ASSERT_EQ(pipe.pieces.size(), 4u);
  double at = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(pipe.pieces[i].start, at, 1e-9) << i;
    at += pipe.pieces[i].length + (i < 3 ? mitre : 3);
  }
  ASSERT_EQ(pipe.cuts.size(), 4u);
  EXPECT_EQ(pipe.cuts[1].kind, StockCutKind::kMitre);
  EXPECT_EQ(pipe.cuts[3].kind, StockCutKind::kSquare);
  EXPECT_NEAR(pipe.offcut, 6000 - at, 1e-9);
  EXPECT_NEAR(plan.pieces_length, 1286.2, 1e-9);
  EXPECT_EQ(plan.lower_bound, 1);
  EXPECT_TRUE(plan.proven);
}

// Elbows of three 500 mm pieces without kerf: whole on 1500 mm pipes; on
// shorter ones only parted at a mitre, each face then with its wedge.
TEST(PipeStockTest, PartingAtAMitreTakesTheWedgeOnBothPipes) {
  // On 1500 pipes each elbow fits whole, since kerf 0 makes every cut zero wide. With 1000 pipes
  // and a 1200 kept end, the elbow could only be cut if it were parted at a mitre, which this job
  // does not yet allow.
  PipeStockJob job;
  job.kerf = 0;
  job.stock_lengths = {1500};
  job.elbows = {{"e", 400, 8, 2, {{"a", 500}, {"b", 500}, {"c", 500}}, {}, 10}};
  const StockPlan apart = PlanOf(PlanPipeStock(job));
  EXPECT_EQ(apart.pipes.size(), 2u);  // one whole elbow on each
  job.stock_lengths = {1000};
  job.remnants = {{1200, 0, 0}};
  EXPECT_TRUE(RefusalOf(PlanPipeStock(job)));
  job.joint_at_pipe_end = true;
  // The wedge is 200·tan 10° ≈ 35.3. Parting after the first piece gives runs of 500 + wedge and
  // wedge + 1000, so each copy fills one stock pipe and one kept end, with 0.001 left over.
  const double wedge = 200 * std::tan(10 * std::numbers::pi / 180);
  job.stock_lengths = {1000 + wedge};
  job.remnants = {{500 + wedge + 0.001, 0, 0}, {500 + wedge + 0.001, 0, 0}};
  const StockPlan parted = PlanOf(PlanPipeStock(job));
  ExpectSound(job, parted);
  EXPECT_EQ(parted.pipes.size(), 4u);
  EXPECT_EQ(parted.remnants_used, 2);
  for (const StockPipe& pipe : parted.pipes) EXPECT_LE(pipe.offcut, 0.001 + kTol);
}

TEST(PipeStockTest, RefusesWhatCannotBeCut) {
  PipeStockJob job;
  job.kerf = 2;
  job.stock_lengths = {3000};
  // 4504.08 is the 4500 of pieces plus two mitre cuts of 2/cos 11.25° ≈ 2.039; the square end cut
  // may run off the pipe, so it is not counted. For a 3100 piece parted at both mitres, 3100 +
  // 2·(21.78 + 2.04) − 2.04 = 3145.60.
  job.elbows = {{"219x300x6x90", 219, 6, 1, {{"I-1", 1000}, {"II-1", 2500}, {"I-2", 1000}}, {}, 11.25}};
  struct Case {
    const char* what;
    void (*change)(PipeStockJob&);
    const char* message;
  };
  const Case cases[] = {
      {"a run longer than every pipe", [](PipeStockJob&) {},
       "детали I-1 … I-2 отвода 219x300x6x90 не помещаются ни на одну трубу: нужно 4504.08 мм трубы, а самая "
       "длинная — 3000.00 мм"},
      {"a piece longer than every pipe",
       [](PipeStockJob& j) {
         j.joint_at_pipe_end = true;
         j.elbows[0].pieces[1].length = 3100;
       },
       "деталь II-1 отвода 219x300x6x90 не помещается ни на одну трубу: нужно 3145.60 мм трубы, а самая "
       "длинная — "
       "3000.00 мм"},
      {"a stock length shorter than a run",
       [](PipeStockJob& j) {
         j.joint_at_pipe_end = true;
         j.stock_lengths = {3000, 2000};
       },
       "длина трубы 2000.00 мм меньше, чем нужно (деталь II-1 отвода 219x300x6x90 — 2545.60 мм): длина трубы "
       "должна быть от 2545.60 мм до 100 м"},
      {"no stock", [](PipeStockJob& j) { j.stock_lengths.clear(); },
       "не задана длина трубы: нужна хотя бы одна длина или остаток трубы"},
      {"a kerf too wide", [](PipeStockJob& j) { j.kerf = 11; }, "ширина реза должна быть от 0 до 10 мм"},
      {"a stock length of nothing", [](PipeStockJob& j) { j.stock_lengths = {0}; },
       "длина трубы должна быть больше 0 и не больше 100 м"},
      {"a kept end of no size in a job of two sizes",
       [](PipeStockJob& j) {
         j.elbows[0].pieces[1].length = 500;
         j.elbows.push_back(j.elbows[0]);
         j.elbows[1].d = 325;
         j.remnants = {{2400, 0, 0}};
       },
       "остаток трубы 2400.00 мм: в задании трубы нескольких размеров, у остатка должны быть указаны D и S"},
      {"kept ends too few",
       [](PipeStockJob& j) {
         j.elbows[0].pieces[1].length = 500;
         j.elbows[0].quantity = 2;
         j.stock_lengths.clear();
         j.remnants = {{2600, 219, 6}};
       },
       "остатков трубы 219×6 мм не хватает на все детали, а длина трубы не задана"},
      {"more pieces than a plan is made for",
       [](PipeStockJob& j) {
         // Four elbows of 1000 copies each give 12000 pieces.
         j.elbows[0].quantity = 1000;  // 3 000 pieces an elbow
         j.elbows.resize(4, j.elbows[0]);
       },
       "в задании больше 10000 деталей: раскрой труб строится не больше чем для 10000"},
      {"a piece of nothing", [](PipeStockJob& j) { j.elbows[0].pieces[0].length = -1; },
       "отвод 219x300x6x90: длина детали I-1 должна быть больше 0 и не больше 100 м"},
  };
  for (const Case& c : cases) {
    PipeStockJob changed = job;
    c.change(changed);
    const OrRefusal<StockPlan> outcome = PlanPipeStock(changed);
    const Refusal* refusal = RefusalOf(outcome);
    ASSERT_TRUE(refusal) << c.what;
    EXPECT_EQ(refusal->message, c.message) << c.what;
  }
}

TEST(PipeStockTest, ReadsTypedLengths) {
  const std::pair<const char*, double> lengths[] = {{"11700", 11700}, {"11 700", 11700}, {"6000,5", 6000.5}};
  // Spaces between digit groups are skipped, and a comma reads as the decimal point.
  for (const auto& [text, value] : lengths) {
    const OrRefusal<double> outcome = ParsePipeLength(text);
    ASSERT_FALSE(RefusalOf(outcome)) << text;
    EXPECT_EQ(std::get<double>(outcome), value);
  }
  const std::pair<const char*, const char*> bad[] = {
      {"0", "длина трубы должна быть больше 0 и не больше 100 м"},
      {"100001", "длина трубы должна быть больше 0 и не больше 100 м"},
      {"x", "длина трубы: «x» не число"},
  };
  for (const auto& [text, message] : bad) {
    const OrRefusal<double> outcome = ParsePipeLength(text);
    ASSERT_TRUE(RefusalOf(outcome)) << text;
    EXPECT_EQ(RefusalOf(outcome)->message, message);
  }
  // Commas and semicolons both separate kept end lengths, so a comma cannot be a decimal point
  // here.
  const OrRefusal<std::vector<double>> remnants = ParseRemnants("2400, 1800.5;900");
  ASSERT_FALSE(RefusalOf(remnants));
  EXPECT_EQ(std::get<std::vector<double>>(remnants), (std::vector<double>{2400, 1800.5, 900}));
  const std::pair<const char*, const char*> bad_lists[] = {
      {"2400,,1800", "остатки труб: «2400,,1800» — пропущена длина"},
      {"2400,", "остатки труб: «2400,» — пропущена длина"},
      {" ", "остатки труб: не задано ни одной длины"},
      {"2400,0", "остаток трубы «0»: длина должна быть больше 0 и не больше 100 м"},
      {"2400,ab", "остатки труб: «ab» не число"},
  };
  for (const auto& [text, message] : bad_lists) {
    const OrRefusal<std::vector<double>> outcome = ParseRemnants(text);
    ASSERT_TRUE(RefusalOf(outcome)) << text;
    EXPECT_EQ(RefusalOf(outcome)->message, message);
  }
}

}  // namespace
}  // namespace otvod4
