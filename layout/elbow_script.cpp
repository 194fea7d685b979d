#include "layout/elbow_script.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "layout/pattern_outline.h"
#include "layout/root_gap.h"
#include "script/development_script.h"

namespace otvod4 {
namespace {

using Points = std::vector<std::pair<long double, long double>>;

// One piece's true edges at its marking lines and strip ends, left to
// right: x from the strip's middle, the heights above and below its base.
struct Profile {
  std::string name;
  bool type_ii = false;
  std::vector<long double> x, upper, lower;
};

Profile ProfileOf(const PatternPiece& piece) {
  Profile p;
  p.name = piece.name;
  p.type_ii = piece.type_ii;
  const long double middle = (static_cast<long double>(piece.left) + piece.seam_end_x) / 2;
  auto take = [&](const Point& lower, const Point& upper) {
    p.x.push_back(lower.x - middle);
    p.upper.push_back(static_cast<long double>(upper.y) - piece.base);
    p.lower.push_back(static_cast<long double>(piece.base) - lower.y);
  };
  // With the seam off the divisions the strip's ends carry no line.
  if (piece.marks.front().drawn) take(piece.true_lower.front(), piece.true_upper.front());
  for (const MarkingLine& m : piece.marks) take(m.from, m.to);
  if (piece.marks.back().drawn) take(piece.true_lower.back(), piece.true_upper.back());
  return p;
}

// The points of y(x) right to left.
Points RightToLeft(const Profile& p, const std::vector<long double>& y) {
  Points points;
  for (std::size_t i = p.x.size(); i-- > 0;) points.emplace_back(p.x[i], y[i]);
  return points;
}

}  // namespace

bool IsClassicScript(const ElbowShape& shape, const Results& results) {
  return shape.segments == 4 && shape.seams == SeamPlacement::kAlternate && shape.tangent_in == 0 &&
         shape.tangent_out == 0 && shape.root_gap == 0 &&
         ResolvedDivisions(shape, results.dev.B) == kDefaultDivisions;
}

std::string ElbowScriptText(const ElbowParams& params, const Results& results, const ElbowShape& shape,
                            const SavedOsmode& saved_osmode) {
  if (IsClassicScript(shape, results)) return ScriptText(results.dev, saved_osmode);
  ElbowShape drawn = shape;
  drawn.seam_allowance = 0;
  drawn.joint_allowance = 0;
  drawn.marks = MatchMarks::kNone;
  const std::vector<PatternPiece> pieces = BuildPatternPieces(params, results, drawn, 0, 0);
  std::vector<Profile> order;
  order.push_back(ProfileOf(pieces.front()));
  order.push_back(ProfileOf(pieces.back()));
  for (std::size_t k = 1; k + 1 < pieces.size(); ++k) order.push_back(ProfileOf(pieces[k]));

  const long double gap = results.dev.h[0];
  ScriptWriter w;
  w.Begin();
  // I-1 above the axis: the curve is the piece's height over its straight edge.
  const Profile& first = order[0];
  std::vector<long double> y(first.x.size());
  for (std::size_t i = 0; i < y.size(); ++i) y[i] = first.upper[i] + first.lower[i];
  const long double right = first.x.back(), left = first.x.front();
  w.Spline(RightToLeft(first, y));
  w.Polyline("_pline", {{right, y.back()}, {right, 0}, {left, 0}, {left, y.front()}});
  // I-2 below it, from the same edge.
  const Profile& last = order[1];
  std::vector<long double> bottom(last.x.size());
  for (std::size_t i = 0; i < bottom.size(); ++i) bottom[i] = -(last.upper[i] + last.lower[i]);
  w.Spline(RightToLeft(last, bottom));
  w.Polyline("_line", {{right, bottom.back()}, {right, 0}, {left, 0}, {left, bottom.front()}});
  // The type-II pieces, each set off around its centre line c, c chosen so
  // that its upper curve stays h1 clear of the lower curve above it.
  for (std::size_t k = 2; k < order.size(); ++k) {
    const Profile& p = order[k];
    long double c = bottom[0] - p.upper[0];
    for (std::size_t i = 0; i < p.x.size(); ++i) c = std::min(c, bottom[i] - p.upper[i]);
    c -= gap;
    std::vector<long double> top(p.x.size());
    for (std::size_t i = 0; i < p.x.size(); ++i) {
      top[i] = c + p.upper[i];
      bottom[i] = c - p.lower[i];
    }
    w.Spline(RightToLeft(p, top));
    w.Spline(RightToLeft(p, bottom));
    w.Polyline("_line", {{right, top.back()}, {right, bottom.back()}});
    w.Polyline("_line", {{left, top.front()}, {left, bottom.front()}});
  }
  return w.Finish(saved_osmode);
}

ExecuteOutcome ExecuteShaped(const ExecuteRequest& request, const ElbowShape& shape, ElbowParams& params) {
  ExecuteOutcome outcome = ExecuteOnBases(request, shape, params);
  if (outcome.kind != ExecuteOutcome::Kind::kReport) return outcome;
  // A gap that leaves a piece no metal is no elbow: told as the inputs' refusal.
  if (std::optional<Refusal> refused = RootGapRefusal(params, outcome.results, shape)) {
    ExecuteOutcome told;
    told.kind = ExecuteOutcome::Kind::kRefused;
    told.message = std::move(refused->message);
    told.focus = InputField::kRsr;
    return told;
  }
  if (request.task != Task::kCalculationAndScript) return outcome;
  outcome.script_name = ScriptFileName(request.d, request.rsr, request.s, request.beta);
  if (!IsClassicScript(shape, outcome.results) || outcome.script_text.empty())
    outcome.script_text = ElbowScriptText(params, outcome.results, shape, request.saved_osmode);
  return outcome;
}

}  // namespace otvod4
