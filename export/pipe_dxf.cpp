/*
 * Draws a pipe's unrolled surface as DXF, x round the circumference and y along the axis. Cut
 * lines go on the cut layer, the ends, quarter lines and square reference lines on the marking
 * layer, names and captions on the text layer. PlanDrawing (an elbow's own pipe) or StockDrawing
 * (one pipe of a stock plan) fills a PipeDrawing. Render then writes it through DxfBuilder:
 * comment, header with extents, layer tables, then Entities.
 */
#include "export/pipe_dxf.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

#include "common/extended.h"
#include "common/figure_text.h"
#include "export/code_page.h"
#include "export/dxf_builder.h"
#include "export/dxf_writer.h"
#include "export/file_set.h"

namespace otvod4 {
namespace {

using exporting::DxfBuilder;

// Colour numbers of the cut, marking and text layers, handed to DxfTables.
constexpr int kCutColour = 1;
constexpr int kMarkingColour = 8;
constexpr int kTextColour = 7;
// Of the 0.01 mm a chord may stray, what the four decimals leave.
constexpr double kChordBudget = kPipeDxfTolerance - 1e-3;
constexpr int kMaxChordsPerDivision = 1000;
constexpr double kTouch = 1e-3;  // mm

// The drawing of one pipe before it is written.
struct PipeDrawing {
  std::string comment;  // the file's first line
  double diameter = 0;
  double circumference = 0;
  double length = 0;
  // Replaced by the plan's count, or raised to the largest count among the plans of the same
  // diameter.
  int divisions = 12;  // of the cut plan: a vertex at each
  struct Mitre {
    // The mitre line is y = middle − amplitude·cos φ: middle is where it crosses the side lines,
    // amplitude half the throat-to-heel difference.
    double middle = 0;
    double amplitude = 0;
  };
  std::vector<Mitre> mitres;
  std::vector<double> squares;     // y of the square cuts
  std::vector<double> references;  // y of the pieces' square lines
  struct Name {
    std::string text;
    double y = 0;
  };
  std::vector<Name> names;
  std::vector<std::string> caption;  // lines below the pipe
};

// A chord over Δφ strays a·(1 − cos(Δφ/2)) ≤ a·Δφ²/8 from y = a·cos φ, on
// a band whose x is r·φ: Δφ ≤ √(8·budget/a).  Each division is split alike.
int ChordCount(double amplitude, int divisions) {
  const double a = std::abs(amplitude);
  const double division = 2 * std::numbers::pi / divisions;
  int per_division = 1;
  if (a > 0) {
    const double step = std::sqrt(8 * kChordBudget / a);
    per_division = std::clamp(static_cast<int>(std::ceil(division / step)), 1, kMaxChordsPerDivision);
  }
  // A throat-to-heel difference of 133.88 mm gives a = 66.94 and a step of √(8·0.009/66.94) ≈
  // 0.033 rad. That is 16 chords per 0.524 rad division, 192 in all with 12 divisions.
  return divisions * per_division;
}

std::vector<Point> MitrePoints(const PipeDrawing& d, const PipeDrawing::Mitre& mitre) {
  const int m = ChordCount(mitre.amplitude, d.divisions);
  std::vector<Point> points;
  points.reserve(static_cast<std::size_t>(m) + 1);
  // m + 1 points, the last at φ = 2π and x = circumference, back at the first point's y; with a
  // positive amplitude the throat (φ = 0) is lowest and the heel (x = c/2) highest.
  for (int j = 0; j <= m; ++j) {
    const Extended phi = 2 * kPi * j / m;
    const Extended y = static_cast<Extended>(mitre.middle) - mitre.amplitude * std::cos(phi);
    points.push_back({StoreDouble(static_cast<Extended>(d.circumference) * j / m), StoreDouble(y)});
  }
  return points;
}

// Text height grows with the pipe, c/60 kept within 2.5 … 20 mm: D 219 has c ≈ 688 mm and gets
// about 11.5 mm.
double TextHeight(const PipeDrawing& d) { return std::clamp(d.circumference / 60, 2.5, 20.0); }

void Entities(DxfBuilder& b, const PipeDrawing& d) {
  const double c = d.circumference, l = d.length, th = TextHeight(d);
  // The pipe's ends and the four lines along it.
  exporting::DxfLine(b, kDxfMarkingLayer, {0, 0}, {c, 0});
  exporting::DxfLine(b, kDxfMarkingLayer, {0, l}, {c, l});
  for (int q = 0; q <= 4; ++q) exporting::DxfLine(b, kDxfMarkingLayer, {c * q / 4, 0}, {c * q / 4, l});
  for (const double y : d.references) exporting::DxfLine(b, kDxfMarkingLayer, {0, y}, {c, y});
  for (const PipeDrawing::Mitre& mitre : d.mitres)
    exporting::DxfPolyline(b, kDxfCutLayer, MitrePoints(d, mitre), false);
  for (const double y : d.squares) exporting::DxfLine(b, kDxfCutLayer, {0, y}, {c, y});
  for (const PipeDrawing::Name& name : d.names)
    exporting::DxfText(b, kDxfTextLayer, {c / 4 + th, name.y - th / 2}, th, name.text);
  static const char* const kLines[] = {"внутренняя сторона 0°", "бок 90°", "наружная сторона 180°",
                                       "бок 270°", "внутренняя сторона 360°"};
  for (int q = 0; q <= 4; ++q)
    exporting::DxfText(b, kDxfTextLayer, {c * q / 4 + th / 2, -1.5 * th}, th * 0.6, kLines[q]);
  double y = -3 * th;
  for (const std::string& line : d.caption) {
    exporting::DxfText(b, kDxfTextLayer, {0, y}, th, line);
    y -= 1.6 * th;
  }
}

std::string Render(const PipeDrawing& d) {
  DxfBuilder b;
  b.Group(999, exporting::ToCodePage1251(d.comment));
  const double th = TextHeight(d);
  // The extents reach below y = 0 exactly as far as Entities draws: quarter names at −1.5 heights,
  // the caption from −3 heights down, 1.6 heights a line.
  const double below = 3 * th + 1.6 * th * static_cast<double>(d.caption.size());
  exporting::DxfHeader(b, Box{0, -below, d.circumference, d.length}, d.circumference, d.length);
  exporting::DxfTables(b, {{"0", 7},
                           {kDxfCutLayer, kCutColour},
                           {kDxfMarkingLayer, kMarkingColour},
                           {kDxfTextLayer, kTextColour}});
  b.Group(0, "SECTION");
  b.Group(2, "ENTITIES");
  Entities(b, d);
  b.Group(0, "ENDSEC");
  b.Group(0, "EOF");
  return b.Take();
}

std::string SizeText(double d, double s) {
  return "D " + ShortFigureText(d) + " x S " + ShortFigureText(s) + " мм";
}

std::string KerfText(double kerf) {
  return "рез по середине ширины реза " + ShortFigureText(kerf) + " мм (ширина делится между звеньями)";
}

// The square line of a piece of the cut plan, from its start along the
// axis, when it is not one of its ends (which are cuts).
std::optional<double> ReferenceOffset(const PipeCutPiece& piece, bool last) {
  if (!piece.type_ii && piece.straight_end <= 0) return std::nullopt;
  return PieceSquareLine(piece, last) - piece.start;
}

PipeDrawing PlanDrawing(const PipeCutPlan& plan) {
  PipeDrawing d;
  d.diameter = plan.outside_diameter;
  d.circumference = plan.circumference;
  d.length = plan.total_length;
  d.divisions = plan.division_count;
  d.comment =
      "труба отвода: " + FigureText(plan.total_length) + " мм, " + SizeText(plan.outside_diameter, plan.wall);
  // Each joint's mitre is drawn about its middle on the 90° side line.
  for (const PipeCutJoint& joint : plan.joints) d.mitres.push_back({joint.middle.side, joint.amplitude});
  // The plan's pipe is cut square at both ends.
  d.squares = {0, plan.total_length};
  for (std::size_t i = 0; i < plan.pieces.size(); ++i) {
    const PipeCutPiece& piece = plan.pieces[i];
    d.names.push_back({piece.name, (piece.start + piece.end) / 2});
    if (const auto offset = ReferenceOffset(piece, i + 1 == plan.pieces.size()))
      d.references.push_back(piece.start + *offset);
  }
  d.caption = {
      "труба отвода " + FigureText(plan.total_length) + " мм, " + SizeText(plan.outside_diameter, plan.wall),
      KerfText(plan.options.kerf)};
  return d;
}

const PipeCutPiece* CutPiece(const PipeCutPlan* plan, const std::string& name) {
  if (plan == nullptr) return nullptr;
  for (const PipeCutPiece& piece : plan->pieces)
    if (piece.name == name) return &piece;
  return nullptr;
}

void StockPieces(const PipeStockView& view, const StockPipe& pipe, PipeDrawing& d) {
  for (const StockPlacedPiece& placed : pipe.pieces) {
    const StockElbow& elbow = view.job->elbows[static_cast<std::size_t>(placed.elbow)];
    const std::string& name = elbow.pieces[static_cast<std::size_t>(placed.piece)].name;
    d.names.push_back({name + ", " + StockElbowName(*view.job, placed.elbow, placed.copy),
                       placed.start + placed.length / 2});
    const auto e = static_cast<std::size_t>(placed.elbow);
    const PipeCutPlan* plan = e < view.cuts.size() ? view.cuts[e] : nullptr;
    const PipeCutPiece* piece = CutPiece(plan, name);
    // A piece cut as the plan has it (its straight end on it) keeps its
    // square line where the plan puts it.
    if (piece == nullptr || std::abs(piece->end - piece->start - placed.length) > kTouch) {
      if (piece != nullptr && piece->type_ii) d.references.push_back(placed.start + placed.length / 2);
      continue;
    }
    // The piece counts as last only when it is the plan's final piece, found by address.
    if (const auto offset = ReferenceOffset(*piece, &*piece == &plan->pieces.back()))
      d.references.push_back(placed.start + *offset);
  }
}

PipeDrawing StockDrawing(const PipeStockView& view, std::size_t index) {
  const StockPipe& pipe = view.plan->pipes[index];
  PipeDrawing d;
  d.diameter = pipe.d;
  d.circumference = StoreDouble(kPi * static_cast<Extended>(pipe.d));
  d.length = pipe.length;
  // A remnant index of 0 prints as 1; a negative one adds nothing.
  const std::string which = "труба " + std::to_string(index + 1) + " из " +
                            std::to_string(view.plan->pipes.size()) + ": " + FigureText(pipe.length) + " мм" +
                            (pipe.remnant >= 0 ? " (остаток " + std::to_string(pipe.remnant + 1) + ")" : "") +
                            ", " + SizeText(pipe.d, pipe.s);
  d.comment = which;
  // The drawing takes the finest division count among the plans of this diameter, never below 12.
  for (const PipeCutPlan* plan : view.cuts)
    if (plan != nullptr && plan->outside_diameter == pipe.d)
      d.divisions = std::max(d.divisions, plan->division_count);
  for (const StockPipeCut& cut : StockPipeCuts(view, pipe)) {
    if (cut.cut->kind == StockCutKind::kSquare) {
      d.squares.push_back(cut.middle);
    } else if (cut.mitre != nullptr) {
      d.mitres.push_back({cut.middle, cut.mitre->amplitude});
    } else {
      // Not a cut of a known plan: the elbow's tilt, its throat at x = 0.
      const double tilt =
          cut.elbow >= 0 ? view.job->elbows[static_cast<std::size_t>(cut.elbow)].mitre_tilt : 0;
      d.mitres.push_back({cut.middle, StoreDouble(static_cast<Extended>(pipe.d) / 2 *
                                                  std::tan(static_cast<Extended>(tilt) * kPi / 180))});
    }
  }
  StockPieces(view, pipe, d);
  d.caption = {which, KerfText(view.job->kerf), "остаток " + FigureText(pipe.offcut) + " мм"};
  return d;
}

}  // namespace

std::string PipeDxfText(const PipeCutPlan& plan) { return Render(PlanDrawing(plan)); }

std::string StockPipeDxfText(const PipeStockView& view, std::size_t pipe) {
  return Render(StockDrawing(view, pipe));
}

std::vector<std::string> PipeDxfFileNames(const std::string& stem, const PipeStockView* stock) {
  // Without a stock plan there is one unnumbered drawing; with one, pipe i is written as
  // "-pipe<i+1>".
  if (stock == nullptr || stock->plan == nullptr) return {stem + "-pipe.dxf"};
  std::vector<std::string> names;
  for (std::size_t i = 0; i < stock->plan->pipes.size(); ++i)
    names.push_back(stem + "-pipe" + std::to_string(i + 1) + ".dxf");
  return names;
}

namespace {}  // namespace

std::vector<std::string> StalePipeDxfFiles(const std::string& stem, const PipeStockView* stock) {
  // NumberedFilesBeyond gets the count of numbered files this export writes, 0 when it writes only
  // the unnumbered one.
  const std::size_t written = stock == nullptr || stock->plan == nullptr ? 0 : stock->plan->pipes.size();
  return NumberedFilesBeyond(stem, "-pipe", {".dxf"}, written);
}

}  // namespace otvod4
