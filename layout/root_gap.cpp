/*
 * Turns the shape's root gap into the setback e of each face, checks that every piece keeps metal
 * on its shortest surface line, and writes the gap for headers and for the report's added line of
 * gapped heights.
 */
#include "layout/root_gap.h"

#include <cmath>
#include <vector>

#include "common/extended.h"
#include "common/figure_text.h"
#include "common/fixed_text.h"
#include "layout/pattern_outline.h"

namespace otvod4 {

long double RootGapSetback(const ElbowParams& params, int segments, double root_gap) {
  // The exact zero keeps every figure the development's own, with no rounding from the cosine.
  if (root_gap == 0) return 0;
  // Worked example: Beta = π/2 with 4 segments gives α = π/12 (15°), so a 2 mm gap sets each face
  // back 2 / (2 × 0.9659) ≈ 1.035 mm.
  const Extended alpha = static_cast<Extended>(params.Beta) / (2 * (segments - 1));
  return static_cast<Extended>(root_gap) / (2 * std::cos(alpha));
}

std::optional<std::string> PieceWithoutMetal(const ElbowShape& shape, long double line) {
  for (const SegmentPlace& segment : ElbowSegments(shape)) {
    const Extended straight = segment.place == 1 ? shape.tangent_in : segment.type_ii ? 0 : shape.tangent_out;
    // The face length, scaled by TypeIDevelopments for the piece's type, plus its straight end:
    // zero or less leaves no metal.
    if (TypeIDevelopments(segment.type_ii) * line + straight <= 0) return segment.name;
  }
  return std::nullopt;
}

Refusal RootGapNoMetalRefusal(double root_gap, std::string_view piece) {
  return Refusal{"зазор в корне шва " + ShortFigureText(root_gap) +
                 " мм не оставляет металла у внутренней стороны звена " + std::string(piece) +
                 ": уменьшите зазор или увеличьте радиус отвода"};
}

std::optional<Refusal> RootGapRefusal(const ElbowParams& params, const Results& results,
                                      const ElbowShape& shape) {
  if (shape.root_gap == 0) return std::nullopt;
  // One face's length on the inner side of the bend, the shortest line.
  const Extended line =
      static_cast<Extended>(results.dev.h[0]) - RootGapSetback(params, shape.segments, shape.root_gap);
  if (const std::optional<std::string> piece = PieceWithoutMetal(shape, line))
    return RootGapNoMetalRefusal(shape.root_gap, *piece);
  return std::nullopt;
}

std::string RootGapText(const ElbowShape& shape) {
  if (shape.root_gap == 0) return {};
  return "зазор в корне шва " + FigureText(shape.root_gap) + " мм";
}

std::string RootGapReportText(const ElbowParams& params, const Results& results, const ElbowShape& shape,
                              char separator) {
  if (shape.root_gap == 0) return {};
  const int n = ResolvedDivisions(shape, results.dev.B);
  // The heights come at the layout's resolved divisions over the width B, so they match the marked
  // lines.
  const std::vector<double> h = MarkingOrdinates(params, results, n, shape.root_gap);
  std::string text = "Зазор в корне шва: " + ShortFigureText(shape.root_gap) + " мм; высоты с зазором: ";
  for (std::size_t i = 0; i < h.size(); ++i) {
    text += (i == 0 ? "h" : "; h") + std::to_string(i + 1) + " = ";
    AppendFixedText(text, h[i], 9, 2, separator);
  }
  return text + " (h1 - h7 выше - без зазора).";
}

}  // namespace otvod4
