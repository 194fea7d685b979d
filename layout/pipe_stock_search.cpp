#include "layout/pipe_stock_search.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace otvod4::stock {
namespace {

// Lengths are sums of typed millimetres: two plans whose stock differs by
// less than this use the same stock.
constexpr double kEps = 1e-6;
constexpr int kNoPipes = std::numeric_limits<int>::max() / 2;
constexpr long kStepsPerClockRead = 4096;

bool Fits(const Pipe& pipe, double footprint, double tail) {
  return pipe.fill + footprint <= pipe.length + std::max(pipe.tail, tail) + kEps;
}

// The fewest more pipes whose lengths, each with the widest kerf, add up
// to `need`: kept ends longer than the longest stock first, then stock.
int ExtraPipes(const Group& group, const std::vector<bool>& used, double need) {
  int count = 0;
  const double longest_stock = group.stock.empty() ? 0 : group.stock.front();
  for (std::size_t r = 0; r < group.remnants.size() && need > kEps; ++r) {
    if (used[r] || group.remnants[r].length <= longest_stock) continue;
    need -= group.remnants[r].length + group.widest_kerf;
    ++count;
  }
  if (need <= kEps) return count;
  if (longest_stock <= 0) return kNoPipes;
  return count + static_cast<int>(std::ceil((need - kEps) / (longest_stock + group.widest_kerf)));
}

// Processes the pipes of a solution longest need first and gives each the
// shortest stock length or unused kept end that holds it (a kept end on a
// tie): the first-fit pass opens every pipe at the longest length.
void CutDown(const Group& group, Solution& solution) {
  std::vector<std::size_t> order(solution.pipes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto need = [&](std::size_t i) { return solution.pipes[i].fill - solution.pipes[i].tail; };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return need(a) > need(b); });
  std::vector<bool> used(group.remnants.size(), false);
  for (const std::size_t i : order) {
    Pipe& pipe = solution.pipes[i];
    double best = std::numeric_limits<double>::infinity();
    int remnant = -1;
    for (const double length : group.stock)
      if (length + kEps >= need(i) && length < best) best = length;
    // The kept ends run longest first: take the shortest that holds it.
    for (std::size_t r = group.remnants.size(); r-- > 0;) {
      const double length = group.remnants[r].length;
      if (!used[r] && length + kEps >= need(i) && length <= best + kEps) {
        best = length;
        remnant = static_cast<int>(r);
        break;
      }
    }
    if (remnant >= 0) used[static_cast<std::size_t>(remnant)] = true;
    pipe.length = best;
    pipe.remnant = remnant;
  }
}

// The longest option a new pipe can be opened at; false when none is left.
bool LongestNewPipe(const Group& group, const std::vector<bool>& used, Pipe& pipe) {
  pipe = Pipe{};
  if (!group.stock.empty()) pipe.length = group.stock.front();
  for (std::size_t r = 0; r < group.remnants.size(); ++r) {
    if (used[r]) continue;
    if (group.remnants[r].length > pipe.length) {
      pipe.length = group.remnants[r].length;
      pipe.remnant = static_cast<int>(r);
    }
    break;
  }
  return pipe.length > 0;
}

bool HoldsCopy(const Solution& solution, int copy, int pipe) {
  for (auto it = solution.segments.rbegin(); it != solution.segments.rend() && it->copy == copy; ++it)
    if (it->pipe == pipe) return true;
  return false;
}

void Put(Solution& solution, const Shape& shape, int copy, int first, int last, int pipe) {
  Pipe& p = solution.pipes[static_cast<std::size_t>(pipe)];
  p.fill += shape.Footprint(first, last);
  p.tail = std::max(p.tail, shape.TailKerf(last));
  solution.segments.push_back({copy, first, last, pipe});
}

// The longest head [first, j) of the run that the pipe holds at a cut where
// the elbow may be cut apart; 0 when none.
int LongestHead(const Shape& shape, const Pipe& pipe, int first) {
  for (int j = shape.Count() - 1; j > first; --j) {
    if (shape.can_split[static_cast<std::size_t>(j - 1)] &&
        Fits(pipe, shape.Footprint(first, j), shape.TailKerf(j)))
      return j;
  }
  return 0;
}

// One step of the first-fit pass: the rest of the run from `first` into the
// first pipe that holds it, else its longest head into the first pipe that
// holds one, else into a new pipe.  The next piece to place, or −1.
int FirstFitStep(const Group& group, Solution& out, std::vector<bool>& used, int ci, int first) {
  const Shape& shape = *group.copies[static_cast<std::size_t>(ci)].shape;
  const int n = shape.Count();
  const double whole = shape.Footprint(first, n);
  for (std::size_t p = 0; p < out.pipes.size(); ++p) {
    if (!HoldsCopy(out, ci, static_cast<int>(p)) && Fits(out.pipes[p], whole, shape.kerf)) {
      Put(out, shape, ci, first, n, static_cast<int>(p));
      return n;
    }
  }
  for (std::size_t p = 0; p < out.pipes.size(); ++p) {
    if (HoldsCopy(out, ci, static_cast<int>(p))) continue;
    if (const int j = LongestHead(shape, out.pipes[p], first); j > 0) {
      Put(out, shape, ci, first, j, static_cast<int>(p));
      return j;
    }
  }
  Pipe pipe;
  if (!LongestNewPipe(group, used, pipe)) return -1;
  if (pipe.remnant >= 0) used[static_cast<std::size_t>(pipe.remnant)] = true;
  out.pipes.push_back(pipe);
  const int p = static_cast<int>(out.pipes.size()) - 1;
  const int j = Fits(pipe, whole, shape.kerf) ? n : LongestHead(shape, pipe, first);
  if (j == 0) return -1;
  Put(out, shape, ci, first, j, p);
  return j;
}

// Branch and bound over the elbows, longest first: each run goes whole or
// as a head (cut apart where allowed) into a pipe already opened or a new
// one of each length.  Copies of one elbow placed whole go on pipes in
// order, pipes alike (same length, same fill) are tried once, and a branch
// ends where the bound shows it cannot beat the best plan found.
class Search {
 public:
  Search(const Group& group, Solution& best, Budget& budget)
      : group_(group), best_(best), best_value_(ValueOf(best)), budget_(budget) {
    used_.assign(group.remnants.size(), false);
    whole_pipe_.assign(group.copies.size(), -1);
    rest_.assign(group.copies.size() + 1, 0);
    for (std::size_t i = group.copies.size(); i-- > 0;) rest_[i] = rest_[i + 1] + group.copies[i].whole;
  }

  bool Run(int& lower_bound) {
    if (group_.copies.empty()) return true;
    root_ = Bound(0, 0);
    lower_bound = root_.pipes;
    if (Better(root_, best_value_)) Visit(0, 0);
    return !stopped_ || reached_root_;
  }

 private:
  const Shape& ShapeOf(int ci) const { return *group_.copies[static_cast<std::size_t>(ci)].shape; }

  Value Bound(int ci, int first) const {
    const Shape& shape = ShapeOf(ci);
    double need = rest_[static_cast<std::size_t>(ci) + 1] + shape.Footprint(first, shape.Count());
    Value value{static_cast<int>(cur_.pipes.size()), 0, 0};
    for (const Pipe& pipe : cur_.pipes) {
      need -= std::max(0.0, pipe.length + group_.widest_kerf - pipe.fill);
      value.length += pipe.length;
      value.remnants += pipe.remnant >= 0 ? 1 : 0;
    }
    const int extra = need > kEps ? ExtraPipes(group_, used_, need) : 0;
    value.pipes += extra;
    value.length += std::max(0.0, need - extra * group_.widest_kerf);
    for (const bool used : used_) value.remnants += used ? 0 : 1;
    return value;
  }

  bool Halt() {
    if (stopped_) return true;
    if (--budget_.steps < 0 ||
        (budget_.steps % kStepsPerClockRead == 0 && ThreadSeconds() > budget_.deadline))
      stopped_ = true;
    return stopped_;
  }

  // The plan as found, or with its pipes cut down where that is better.
  void Leaf() {
    Solution cut = cur_;
    CutDown(group_, cut);
    const bool take_cut = Better(ValueOf(cut), ValueOf(cur_));
    const Value value = ValueOf(take_cut ? cut : cur_);
    if (!Better(value, best_value_)) return;
    best_ = take_cut ? std::move(cut) : cur_;
    best_value_ = value;
    if (!Better(root_, best_value_)) reached_root_ = stopped_ = true;
  }

  void Visit(int ci, int first) {
    if (Halt()) return;
    if (static_cast<std::size_t>(ci) == group_.copies.size()) return Leaf();
    if (!Better(Bound(ci, first), best_value_)) return;
    TryOpenPipes(ci, first, false);
    TryOpenPipes(ci, first, true);
    TryNewPipes(ci, first);
  }

  bool AlikeTried(const std::vector<int>& tried, const Pipe& pipe) const {
    for (const int t : tried) {
      const Pipe& other = cur_.pipes[static_cast<std::size_t>(t)];
      if (other.length == pipe.length && (other.remnant < 0) == (pipe.remnant < 0) &&
          std::fabs(other.fill - pipe.fill) <= kEps && other.tail == pipe.tail)
        return true;
    }
    return false;
  }

  // The first pipe a copy placed whole may go on: not before its twin's.
  int FirstAllowedPipe(int ci, int first) const {
    if (first != 0 || ci == 0) return 0;
    const auto c = static_cast<std::size_t>(ci);
    if (group_.copies[c - 1].elbow != group_.copies[c].elbow) return 0;
    return std::max(0, whole_pipe_[c - 1]);
  }

  void TryOpenPipes(int ci, int first, bool heads) {
    std::vector<int> tried;
    const int from = heads ? 0 : FirstAllowedPipe(ci, first);
    for (int p = from; p < static_cast<int>(cur_.pipes.size()) && !stopped_; ++p) {
      const Pipe& pipe = cur_.pipes[static_cast<std::size_t>(p)];
      if (HoldsCopy(cur_, ci, p) || AlikeTried(tried, pipe)) continue;
      tried.push_back(p);
      if (heads)
        TryHeads(ci, first, p);
      else
        TryWhole(ci, first, p);
    }
  }

  void TryWhole(int ci, int first, int p) {
    const Shape& shape = ShapeOf(ci);
    if (!Fits(cur_.pipes[static_cast<std::size_t>(p)], shape.Footprint(first, shape.Count()), shape.kerf))
      return;
    const Pipe saved = cur_.pipes[static_cast<std::size_t>(p)];
    Put(cur_, shape, ci, first, shape.Count(), p);
    whole_pipe_[static_cast<std::size_t>(ci)] = first == 0 ? p : -1;
    Visit(ci + 1, 0);
    whole_pipe_[static_cast<std::size_t>(ci)] = -1;
    cur_.segments.pop_back();
    cur_.pipes[static_cast<std::size_t>(p)] = saved;
  }

  void TryHeads(int ci, int first, int p) {
    const Shape& shape = ShapeOf(ci);
    for (int j = shape.Count() - 1; j > first && !stopped_; --j) {
      if (!shape.can_split[static_cast<std::size_t>(j - 1)]) continue;
      if (!Fits(cur_.pipes[static_cast<std::size_t>(p)], shape.Footprint(first, j), shape.TailKerf(j)))
        continue;
      const Pipe saved = cur_.pipes[static_cast<std::size_t>(p)];
      Put(cur_, shape, ci, first, j, p);
      Visit(ci, j);
      cur_.segments.pop_back();
      cur_.pipes[static_cast<std::size_t>(p)] = saved;
    }
  }

  void TryNewPipe(int ci, int first, const Pipe& pipe) {
    if (pipe.remnant >= 0) used_[static_cast<std::size_t>(pipe.remnant)] = true;
    cur_.pipes.push_back(pipe);
    const int p = static_cast<int>(cur_.pipes.size()) - 1;
    TryWhole(ci, first, p);
    TryHeads(ci, first, p);
    cur_.pipes.pop_back();
    if (pipe.remnant >= 0) used_[static_cast<std::size_t>(pipe.remnant)] = false;
  }

  void TryNewPipes(int ci, int first) {
    for (const double length : group_.stock) {
      if (stopped_) return;
      TryNewPipe(ci, first, Pipe{length, -1, 0, 0});
    }
    double last = -1;
    for (std::size_t r = 0; r < group_.remnants.size() && !stopped_; ++r) {
      if (used_[r] || group_.remnants[r].length == last) continue;
      last = group_.remnants[r].length;
      TryNewPipe(ci, first, Pipe{last, static_cast<int>(r), 0, 0});
    }
  }

  const Group& group_;
  Solution& best_;
  Value best_value_;
  Budget& budget_;
  Solution cur_;
  Value root_;
  std::vector<bool> used_;
  std::vector<int> whole_pipe_;
  std::vector<double> rest_;  // rest_[i]: the whole footprints of copies i …
  bool stopped_ = false;
  bool reached_root_ = false;
};

// The kinds of elbow of a group, each with the copies not yet placed.
struct Kind {
  double take = 0;          // its whole footprint
  std::vector<int> copies;  // into Group::copies, the next to place last
};

constexpr long kFillSteps = 20000;  // per pipe

// The counts of each kind that fill `room` best, by a bounded search over
// the kinds, longest first.
class Fill {
 public:
  Fill(const std::vector<Kind>& kinds, double room) : kinds_(kinds), room_(room), count_(kinds.size(), 0) {}

  std::vector<int> Best() {
    best_ = count_;
    Visit(0, 0);
    return best_;
  }

 private:
  void Visit(std::size_t k, double fill) {
    if (fill > best_fill_ + kEps) {
      best_fill_ = fill;
      best_ = count_;
    }
    if (k == kinds_.size() || --steps_ < 0 || best_fill_ >= room_ - kEps) return;
    const Kind& kind = kinds_[k];
    int most = static_cast<int>(kind.copies.size());
    if (kind.take > 0) most = std::min(most, static_cast<int>((room_ - fill + kEps) / kind.take));
    for (int c = most; c >= 0 && steps_ >= 0; --c) {
      count_[k] = c;
      Visit(k + 1, fill + c * kind.take);
    }
    count_[k] = 0;
  }

  const std::vector<Kind>& kinds_;
  double room_;
  std::vector<int> count_;
  std::vector<int> best_;
  double best_fill_ = 0;
  long steps_ = kFillSteps;
};

std::vector<Kind> KindsOf(const Group& group) {
  std::vector<Kind> kinds;
  for (std::size_t ci = 0; ci < group.copies.size(); ++ci) {
    if (ci == 0 || group.copies[ci].elbow != group.copies[ci - 1].elbow)
      kinds.push_back({group.copies[ci].whole, {}});
    kinds.back().copies.insert(kinds.back().copies.begin(), static_cast<int>(ci));
  }
  return kinds;
}

}  // namespace

bool Better(const Value& a, const Value& b) {
  if (a.pipes != b.pipes) return a.pipes < b.pipes;
  if (std::fabs(a.length - b.length) > kEps) return a.length < b.length;
  return a.remnants > b.remnants;
}

bool FullestFirst(const Group& group, Solution& out) {
  out = Solution{};
  std::vector<Kind> kinds = KindsOf(group);
  std::vector<bool> used(group.remnants.size(), false);
  for (std::size_t left = group.copies.size(); left > 0;) {
    Pipe pipe;
    if (!LongestNewPipe(group, used, pipe)) return false;
    if (pipe.remnant >= 0) used[static_cast<std::size_t>(pipe.remnant)] = true;
    // Whole elbows end square: the last cut is a square one.
    const double kerf = group.copies.front().shape->kerf;
    const std::vector<int> counts = Fill(kinds, pipe.length + kerf).Best();
    out.pipes.push_back(pipe);
    const int p = static_cast<int>(out.pipes.size()) - 1;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      for (int c = 0; c < counts[k]; ++c) {
        const int ci = kinds[k].copies.back();
        kinds[k].copies.pop_back();
        Put(out, *group.copies[static_cast<std::size_t>(ci)].shape, ci, 0,
            group.copies[static_cast<std::size_t>(ci)].shape->Count(), p);
        --left;
      }
    }
    if (out.pipes.back().fill == 0) return false;  // an elbow longer than the pipe: it must be cut apart
  }
  CutDown(group, out);
  return true;
}

void Shape::Prepare() {
  const std::size_t n = length.size();
  prefix.assign(n + 1, 0);
  kerfs.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + length[i];
  for (std::size_t i = 1; i < n; ++i) kerfs[i] = kerfs[i - 1] + (mitre[i - 1] ? mitre_kerf : kerf);
}

double Shape::Lead(int first) const {
  return first > 0 && mitre[static_cast<std::size_t>(first - 1)] ? reach + mitre_kerf : 0;
}

double Shape::TailKerf(int last) const {
  return last < Count() && mitre[static_cast<std::size_t>(last - 1)] ? mitre_kerf : kerf;
}

double Shape::Footprint(int first, int last) const {
  const auto f = static_cast<std::size_t>(first), l = static_cast<std::size_t>(last);
  const double trail = last < Count() && mitre[l - 1] ? reach + mitre_kerf : kerf;
  return Lead(first) + (prefix[l] - prefix[f]) + (kerfs[l - 1] - kerfs[f]) + trail;
}

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Value ValueOf(const Solution& solution) {
  Value value{static_cast<int>(solution.pipes.size()), 0, 0};
  for (const Pipe& pipe : solution.pipes) {
    value.length += pipe.length;
    value.remnants += pipe.remnant >= 0 ? 1 : 0;
  }
  return value;
}

int LowerBound(const Group& group) {
  double need = 0;
  for (const Copy& copy : group.copies) need += copy.whole;
  return ExtraPipes(group, std::vector<bool>(group.remnants.size(), false), need);
}

bool FirstFit(const Group& group, Solution& out) {
  out = Solution{};
  std::vector<bool> used(group.remnants.size(), false);
  for (std::size_t ci = 0; ci < group.copies.size(); ++ci) {
    const int n = group.copies[ci].shape->Count();
    for (int first = 0; first < n;) {
      first = FirstFitStep(group, out, used, static_cast<int>(ci), first);
      if (first < 0) return false;
    }
  }
  CutDown(group, out);
  return true;
}

bool SearchExact(const Group& group, Solution& best, Budget& budget, int& lower_bound) {
  return Search(group, best, budget).Run(lower_bound);
}

}  // namespace otvod4::stock
