/*
 * Builds the one cutting-layout drawing of an elbow in two steps. LayoutPieces places the pieces,
 * their cuts and the common-cut plan. LabelPatternLayout then places every piece's labels and
 * leaders, grows a bounding box over pieces and labels, stacks the header lines above it and sets
 * the drawing's size. PatternLayoutRefusal screens the inputs before either step, and
 * BuildPatternLayout runs all three in that order. LabelsMayOverflow bounds the same size from the
 * shape alone, without building any piece.
 */
#include "layout/pattern_layout.h"

#include <algorithm>
#include <cmath>

#include "calc/development_geometry.h"
#include "common/extended.h"
#include "common/figure_text.h"
#include "common/word_table.h"
#include "layout/root_gap.h"

namespace otvod4 {
namespace {

constexpr double kHeaderGap = 5;      // mm between the pieces and the header
// Baseline to baseline: 1.6 × 3.5 = 5.6 mm between header lines.
constexpr double kHeaderPitch = 1.6;  // header line spacing, in text heights

// The first figures line holds A, B and seven heights; each later line holds nine. With 17
// heights: h1–h7, then h8–h16, then h17.
constexpr std::size_t kOrdinatesPerLine = 9;  // past the first line of figures

// The lines come top down: inputs as typed, the shape, an optional common-cut line, one or more
// figure lines, and an optional note of omitted height labels.
std::vector<std::string> HeaderLines(const ElbowParams& params, const Results& results,
                                     const ElbowShape& shape, std::string_view inputs_text, int omitted,
                                     int marks_left_out, const CommonCutPlan& common) {
  std::vector<std::string> lines;
  lines.emplace_back(inputs_text);
  std::string shape_line = "звеньев: " + std::to_string(shape.segments) + ", " + SeamPlacementText(shape) +
                           "; припуски: шов " + FigureText(shape.seam_allowance) + " мм, стык " +
                           FigureText(shape.joint_allowance) + " мм";
  if (const std::string gap = RootGapText(shape); !gap.empty()) shape_line += "; " + gap;
  if (shape.tangent_in > 0 || shape.tangent_out > 0) {
    shape_line +=
        "; прямые участки: " + FigureText(shape.tangent_in) + " и " + FigureText(shape.tangent_out) + " мм";
  }
  if (shape.marks != MatchMarks::kNone) {
    shape_line += "; метки стыковки: " + std::string(RowOf(kMatchMarksRows, shape.marks).choice);
    if (marks_left_out > 0) shape_line += " (" + MarksLeftOutText(marks_left_out) + ")";
  }
  lines.push_back(std::move(shape_line));
  if (common.asked) lines.push_back("общий рез: " + CommonCutText(ElbowSegments(shape), common));
  const Development& d = results.dev;
  const int n = ResolvedDivisions(shape, d.B);
  const std::vector<double> h = MarkingOrdinates(params, results, n, shape.root_gap);
  // A is B/n worked in extended precision and then stored, the same way BuildPatternPieces sets
  // each piece's step, so header and pieces show the same figure.
  std::string figures =
      "A = " + FigureText(StoreDouble(static_cast<Extended>(d.B) / n)) + "  B = " + FigureText(d.B);
  if (n != kDefaultDivisions) figures += "  делений: " + std::to_string(n);
  // Seven heights go with A and B on one line; more go on lines of their own.
  for (std::size_t i = 0; i < h.size(); ++i) {
    // Breaks before h8, h17, h26 …; the cleared string makes the next figure start without its two
    // leading spaces.
    if (i >= 7 && (i - 7) % kOrdinatesPerLine == 0) {
      lines.push_back(std::move(figures));
      figures.clear();
    }
    figures += (figures.empty() ? "h" : "  h") + std::to_string(i + 1) + " = " + FigureText(h[i]);
  }
  // The unit is added once, after the last figure of the last line.
  lines.push_back(figures + " мм");
  if (omitted > 0) {
    lines.push_back("подписей высот, не поместившихся на деталях: " + std::to_string(omitted) +
                    " (все высоты в строке выше)");
  }
  return lines;
}

// The most a label set beside a thin piece reaches past it (one line of
// kDetailTextHeight: the name, the place, the seam, A and B, well under 100
// characters), and the most characters of a header line but the first.
constexpr double kBesideReach = 1000;  // mm
// The header bound that LabelsMayOverflow uses for every line but the inputs line: 1000 × 3.5 mm =
// 3500 mm.
constexpr std::size_t kHeaderLineMaxChars = 1000;

// Grows `extent` to cover `box`; `extent` must already hold a real box, so the caller seeds it
// from a piece.
void Include(Box& extent, const Box& box) {
  extent.x0 = std::min(extent.x0, box.x0);
  extent.y0 = std::min(extent.y0, box.y0);
  extent.x1 = std::max(extent.x1, box.x1);
  extent.y1 = std::max(extent.y1, box.y1);
}

}  // namespace

std::string LayoutTooLargeMessage() {
  return "развертка больше " + WholeFigureText(kMaxLayoutExtent / 1000) + " м и не выводится в файл раскроя";
}

std::string MarksLeftOutText(int count) {
  // One form for 1, 21, 31 …, the other for every other count.
  const bool one = count % 10 == 1 && count % 100 != 11;
  return std::to_string(count) + (one ? " не помещается, пропущена" : " не помещаются, пропущены");
}

std::optional<Refusal> PatternLayoutRefusal(const ElbowParams& params, const Results& results,
                                            const ElbowShape& shape) {
  if (auto refused = ElbowShapeRefusal(shape)) return refused;
  const Development& dev = results.dev;
  // The negated comparisons also refuse NaN, which fails every comparison.
  if (!(dev.Dn > 0) || !std::isfinite(dev.Dn) || !(dev.B > 0) || !std::isfinite(dev.B)) {
    return Refusal{"развертка не имеет ширины (диаметр нейтрального слоя не больше нуля)"};
  }
  if (shape.seam_allowance > dev.B) {
    return Refusal{"припуск на продольный шов " + FigureText(shape.seam_allowance) +
                   " мм больше ширины развертки B = " + FigureText(dev.B) + " мм"};
  }
  const long double t = HalfTurnTangent(params, results.segments);
  if (!(t > 0) || !(dev.h[0] > 0) || !std::isfinite(dev.h[6])) {
    return Refusal{"высота развертки не положительна"};
  }
  if (auto refused = RootGapRefusal(params, results, shape)) return refused;
  // Only the pieces are measured here; labels and header can still push the drawing past the
  // limit, and LabelPatternLayout checks again.
  const double width = dev.B + shape.seam_allowance + 2 * kLayoutMargin;
  const double height = PatternPiecesHeight(params, results, shape) + 2 * kLayoutMargin;
  if (!(width <= kMaxLayoutExtent) || !(height <= kMaxLayoutExtent)) {
    return Refusal{LayoutTooLargeMessage()};
  }
  return std::nullopt;
}

PatternLayout LayoutPieces(const ElbowParams& params, const Results& results, const ElbowShape& shape) {
  PatternLayout layout;
  layout.shape = shape;
  layout.pieces = BuildPatternPieces(params, results, shape, kLayoutMargin, kLayoutMargin);
  layout.cuts = CutsOfElbow(params, results, shape);
  layout.common = PlanCommonCut(params, results, shape);
  // Must follow BuildPatternPieces, since the shared cut lines are read from the placed pieces.
  layout.common_lines = CommonLines(layout.pieces, layout.common);
  return layout;
}

std::optional<Refusal> LabelPatternLayout(PatternLayout& layout, const ElbowParams& params,
                                          const Results& results, std::string_view inputs_text) {
  const ElbowShape& shape = layout.shape;
  std::vector<TextLabel> piece_labels;
  for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
    // Piece labels are held back here and appended after the header, so layout.labels lists the
    // header's lines first.
    PieceLabels placed = PlacePieceLabels(layout.pieces, i, results, shape.segments);
    layout.omitted_labels += placed.omitted;
    for (TextLabel& label : placed.labels) piece_labels.push_back(std::move(label));
    for (const Leader& leader : placed.leaders) layout.leaders.push_back(leader);
  }

  // Needs at least one piece. The seed takes the lowest bottom from the last piece, since pieces
  // run from the top down; the loop below widens it to every piece anyway.
  Box extent{layout.pieces.front().left, layout.pieces.back().bottom, layout.pieces.front().right,
             layout.pieces.front().top};
  for (const PatternPiece& piece : layout.pieces)
    Include(extent, {piece.left, piece.bottom, piece.right, piece.top});
  for (const TextLabel& label : piece_labels) Include(extent, label.box);

  // The header, from its last line up.
  const std::vector<std::string> lines = HeaderLines(
      params, results, shape, inputs_text, layout.omitted_labels, layout.cuts.marks_left_out, layout.common);
  const double h = kHeaderTextHeight;
  // Puts the top line's baseline so that the last line's descent clears the pieces and labels by
  // kHeaderGap. With 5 lines: last baseline = y1 + 5 + 1.225, first = that + 4 × 5.6.
  double baseline =
      extent.y1 + kHeaderGap + kTextDescent * h + static_cast<double>(lines.size() - 1) * kHeaderPitch * h;
  for (const std::string& line : lines) {
    TextLabel label;
    label.text = line;
    label.anchor = {kLayoutMargin, baseline};
    label.height = h;
    label.role = LabelRole::kHeader;
    label.box = TextBox(label.text, label.anchor, h, false);
    layout.labels.push_back(std::move(label));
    baseline -= kHeaderPitch * h;
  }
  // At this point layout.labels holds only the header.
  for (const TextLabel& label : layout.labels) Include(extent, label.box);
  for (TextLabel& label : piece_labels) layout.labels.push_back(std::move(label));

  layout.extent = extent;
  // The origin is the drawing's lower left corner, so only the far edges add the margin; the
  // pieces and header begin at kLayoutMargin.
  layout.width = extent.x1 + kLayoutMargin;
  layout.height = extent.y1 + kLayoutMargin;
  if (!(layout.width <= kMaxLayoutExtent) || !(layout.height <= kMaxLayoutExtent)) {
    return Refusal{LayoutTooLargeMessage()};
  }
  return std::nullopt;
}

bool LabelsMayOverflow(const ElbowParams& params, const Results& results, const ElbowShape& shape,
                       std::string_view inputs_text) {
  const double h = kHeaderTextHeight;
  // The widest header line: the inputs text at 3.5 mm, or the fixed bound for all the others.
  const double longest = std::max(TextWidth(inputs_text, h), static_cast<double>(kHeaderLineMaxChars) * h);
  const double width = std::max(results.dev.B + shape.seam_allowance + kBesideReach, longest);
  // The inputs, the shape, the common cuts, the figures over as many lines
  // as the heights take, and the note of omitted height labels.
  const int heights = ResolvedDivisions(shape, results.dev.B) / 2 + 1;
  // Four lines (inputs, shape, first figures, omitted note), the common-cut line, and
  // ceil((heights − 7)/9) extra figure lines; 17 heights give (10 + 8)/9 = 2.
  const int lines = 4 + (shape.common_cut ? 1 : 0) + (heights > 7 ? (heights - 7 + 8) / 9 : 0);
  // One pitch more than the lines take, which covers the top line's ascent and the last line's
  // descent.
  const double height =
      PatternPiecesHeight(params, results, shape) + kHeaderGap + (lines + 1) * kHeaderPitch * h;
  // Strict < where the refusal uses <=, so a drawing exactly at the limit counts as possible
  // overflow.
  return !(width + 2 * kLayoutMargin < kMaxLayoutExtent) || !(height + 2 * kLayoutMargin < kMaxLayoutExtent);
}

OrRefusal<PatternLayout> BuildPatternLayout(const ElbowParams& params, const Results& results,
                                            const ElbowShape& shape, std::string_view inputs_text) {
  if (auto refused = PatternLayoutRefusal(params, results, shape)) return *refused;
  PatternLayout layout = LayoutPieces(params, results, shape);
  // A refusal here drops the layout, although its pieces were already built.
  if (auto refused = LabelPatternLayout(layout, params, results, inputs_text)) return *refused;
  return layout;
}

}  // namespace otvod4
