/*
 * Decides which joints of an elbow can share one mitre cut and how much shorter that makes the
 * cutting, then puts the result into words and passes the shared edges to the layout.
 * PlanCommonCut sorts each joint k, which lies between segments k and k + 1, into joined or
 * unjoined with SharesMitreCut, and prices the saving with MitreCutLength. The two text functions
 * and CommonLines only read that plan, and they assume the segment order that ElbowSegments gives.
 */
#include "layout/common_cut.h"

#include <cmath>
#include <iterator>

#include "common/extended.h"
#include "common/figure_text.h"
#include "layout/mitre_curve.h"
#include "layout/pattern_outline.h"

namespace otvod4 {
namespace {

// Gauss–Legendre, eight nodes on [−1, 1]: the positive half of the
// symmetric nodes and their weights.
constexpr double kNodes[] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
constexpr double kWeights[] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                               0.1012285362903763};
constexpr int kPanelsPerTurn = 16;

// The lower edge of a piece's outline, which runs along it from left to
// right and then back along the upper edge.
std::vector<Point> LowerEdge(const std::vector<Point>& outline) {
  std::size_t k = 0;
  while (k + 1 < outline.size() && outline[k + 1].x > outline[k].x) ++k;
  return {outline.begin(), outline.begin() + static_cast<std::ptrdiff_t>(k + 1)};
}

}  // namespace

bool SharesMitreCut(const SegmentPlace& upper, const SegmentPlace& lower) {
  // True for seam angles 90° and 270° in either order, since |−180| − 180 = 0; false for two equal
  // angles. The tolerance only absorbs rounding of angles given in degrees.
  return std::fabs(std::fabs(upper.seam_angle - lower.seam_angle) - 180) < 1e-9;
}

double MitreCutLength(const ElbowParams& params, const Results& results, const ElbowShape& shape) {
  const mitre::Curve c = mitre::CurveOf(params, results, shape);
  const double width = results.dev.B;
  const double s_end = static_cast<double>(mitre::StripEnd(results, shape));
  // dy/dx = k sin φ; the seam's angle only turns φ, and the seams of every
  // piece lie at θ or θ + 180°, which gives the same sin².
  const double k = static_cast<double>(2 * kPi * c.half_dn * c.t) / width;
  const double theta = ElbowSegments(shape).front().seam_angle * std::acos(-1.0) / 180;
  // One panel per sixteenth of a turn. For example, s_end = 1.25 turns gives ceil(20 − 1e-9) = 20
  // panels, and the 1e-9 keeps an exact 20 from becoming 21 through rounding.
  const int panels = static_cast<int>(std::ceil(s_end * kPanelsPerTurn - 1e-9));
  const double span = s_end / panels;
  const double turn = 2 * std::acos(-1.0);
  auto slope = [&](double s) {
    const double d = k * std::sin(turn * s + theta);
    return std::sqrt(1 + d * d);
  };
  double sum = 0;
  for (int p = 0; p < panels; ++p) {
    const double mid = (p + 0.5) * span;
    for (std::size_t i = 0; i < std::size(kNodes); ++i) {
      const double off = kNodes[i] * span / 2;
      sum += kWeights[i] * (slope(mid - off) + slope(mid + off));
    }
  }
  // Gauss–Legendre on each panel [mid − span/2, mid + span/2]: sum × span/2 is the integral over
  // s, and the factor width turns ds into dx = B ds.
  return sum * span / 2 * width;
}

CommonCutPlan PlanCommonCut(const ElbowParams& params, const Results& results, const ElbowShape& shape) {
  CommonCutPlan plan;
  // Without the request the plan keeps its defaults: asked false, both lists empty, lengths zero.
  if (!shape.common_cut) return plan;
  plan.asked = true;
  const std::vector<SegmentPlace> segments = ElbowSegments(shape);
  for (std::size_t k = 0; k + 1 < segments.size(); ++k)
    (SharesMitreCut(segments[k], segments[k + 1]) ? plan.joined : plan.unjoined).push_back(k);
  plan.curve_length = MitreCutLength(params, results, shape);
  // For example, 3 joined joints of a 1522.6 mm curve save 4567.8 mm. curve_length is kept even
  // when no joint is joined.
  plan.saved_length = static_cast<double>(plan.joined.size()) * plan.curve_length;
  return plan;
}

std::string UnjoinedPiecesText(const std::vector<SegmentPlace>& segments, const CommonCutPlan& plan) {
  std::string text;
  for (const std::size_t k : plan.unjoined) {
    if (!text.empty()) text += ", ";
    text += segments[k].name + " и " + segments[k + 1].name;
  }
  return text;
}

std::string CommonCutText(const std::vector<SegmentPlace>& segments, const CommonCutPlan& plan) {
  std::string text = "стыков " + std::to_string(plan.joined.size()) + ", длина реза меньше на " +
                     FigureText(plan.saved_length) + " мм";
  if (!plan.unjoined.empty()) {
    text += "; не соединены (швы не на противоположных сторонах): " + UnjoinedPiecesText(segments, plan);
  }
  return text;
}

std::vector<CommonLine> CommonLines(const std::vector<PatternPiece>& pieces, const CommonCutPlan& plan) {
  std::vector<CommonLine> lines;
  for (const std::size_t k : plan.joined) {
    if (k + 1 >= pieces.size()) continue;
    // The shared cut is taken from the upper piece's outline only, since the lower piece's upper
    // edge is the same curve.
    lines.push_back({k, k + 1, LowerEdge(pieces[k].outline)});
  }
  return lines;
}

}  // namespace otvod4
