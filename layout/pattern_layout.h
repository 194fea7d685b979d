#pragma once
// The cutting layout of one elbow, built once and handed to every writer
// (DXF, SVG, PDF) and to the window's preview: the pieces with their
// outlines, marking lines and guides, every text with its place, and the
// drawing's size.  ("Sheet" in this program is a stock sheet, "page" a
// page of the PDF; the layout is the one drawing of all the pieces.)
//
// Coordinates are millimetres with y up and the origin at the lower left
// corner of the drawing.  The drawing is everything drawn (`extent`:
// outlines, labels, leaders, the header) plus kLayoutMargin on every side.
// At the top stands the header: the inputs, the shape and every figure, so
// that a layout whose pieces are too small for their labels still says
// them all.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/development_geometry.h"
#include "common/elbow_params.h"
#include "common/refusal.h"
#include "layout/common_cut.h"
#include "layout/cut_areas.h"
#include "layout/elbow_shape.h"
#include "layout/pattern_labels.h"
#include "layout/pattern_outline.h"

namespace otvod4 {

inline constexpr double kLayoutMargin = 10;         // mm, free border around everything drawn
inline constexpr double kMaxLayoutExtent = 100000;  // mm, larger layouts are refused (100 m)
// "развертка больше 100 м и не выводится в файл раскроя"
std::string LayoutTooLargeMessage();

struct PatternLayout {
  ElbowShape shape;
  std::vector<PatternPiece> pieces;  // from the top down: inlet to outlet
  std::vector<TextLabel> labels;     // the header's lines, then each piece's
  std::vector<Leader> leaders;
  int omitted_labels = 0;  // height labels that had no room on their piece
  Box extent;              // everything drawn, text included
  double width = 0;        // the drawing, mm
  double height = 0;
  ElbowCuts cuts;  // every piece's true size, from its curves
  // With common cuts: which joints are cut once and the length saved, and
  // (once the pieces are built) the shared cuts themselves.
  CommonCutPlan common;
  std::vector<CommonLine> common_lines;
};

// "6 не помещаются, пропущены" ("1 не помещается, пропущена", "21 …"): the
// match marks left out of pieces too thin for them, as the layout's header
// and the command line say it after the marks' name.
std::string MarksLeftOutText(int count);

// Why the layout cannot be made, or nothing: the shape out of range, a
// development without width (Dn ≤ 0), a non-positive or non-finite height,
// a drawing beyond kMaxLayoutExtent.  `params` are accepted inputs (Beta in
// radians), `results` = ComputeResults(params, shape.segments).
std::optional<Refusal> PatternLayoutRefusal(const ElbowParams& params, const Results& results,
                                            const ElbowShape& shape);

// The two steps of BuildPatternLayout.  The pieces and their true sizes,
// for a shape that PatternLayoutRefusal accepts; then the labels, the
// leaders and the header on them, and the drawing, or why the drawing is too
// large to draw (the pieces and their sizes stand all the same).
PatternLayout LayoutPieces(const ElbowParams& params, const Results& results, const ElbowShape& shape);
std::optional<Refusal> LabelPatternLayout(PatternLayout& layout, const ElbowParams& params,
                                          const Results& results, std::string_view inputs_text);

// Whether LabelPatternLayout could find the drawing too large, told without
// building the pieces: false only when the pieces, with every label they
// can carry and the header over them, stay inside kMaxLayoutExtent.  The
// labels of a piece stand inside it, or one line beside a piece too thin
// for them; the header's lines are short but for the first, which carries
// the texts as typed.  For a shape PatternLayoutRefusal accepts.
bool LabelsMayOverflow(const ElbowParams& params, const Results& results, const ElbowShape& shape,
                       std::string_view inputs_text);

// The layout, or why not.  `inputs_text` heads the drawing: the field texts
// as typed ("D = 200  Rsr = 300  S = 0.5  Beta = 60").
OrRefusal<PatternLayout> BuildPatternLayout(const ElbowParams& params, const Results& results,
                                            const ElbowShape& shape, std::string_view inputs_text);

}  // namespace otvod4
