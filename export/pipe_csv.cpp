/*
 * Writes the cut table as CSV text, one Row per cut, appended through Append. ElbowCutsCsv lists
 * the joints of one elbow's plan as mitres on pipe 1. StockCutsCsv walks the stock plan's pipes
 * and cuts and finds the pieces on either side of each cut by position. For a mitre, it moves the
 * middle of its joint from the elbow's own plan onto the pipe.
 */
#include "export/pipe_csv.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "common/figure_text.h"
#include "layout/pipe_stock.h"

namespace otvod4 {
namespace {

constexpr const char* kHeader =
    "труба,рез,вид,по горловине,по боку 90°,по спинке,по боку 270°,ширина реза,рез по оси,до реза,после "
    "реза\n";
constexpr double kSame = 1e-6;  // mm: a piece's end and a cut's start are formed by one sum

// A field as CSV wants it: in quotes when it holds a comma or a quote.
std::string Field(const std::string& text) {
  // A newline also forces quotes, and quotes inside are doubled: a"b becomes "a""b".
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

struct Row {
  int pipe = 0;
  int number = 0;
  bool mitre = false;
  PipeCutLines middle;
  double kerf = 0;
  double along = 0;
  std::string before, after;
};

void Append(std::string& out, const Row& row) {
  out += std::to_string(row.pipe) + "," + std::to_string(row.number) + "," + (row.mitre ? "косой" : "прямой");
  for (double at : {row.middle.throat, row.middle.side, row.middle.heel, row.middle.side_far})
    out += "," + ShortFigureText(at);
  out += "," + ShortFigureText(row.kerf) + "," + ShortFigureText(row.along) + "," + Field(row.before) + "," +
         Field(row.after) + "\n";
}

// The placed piece that ends where `at` is, or starts there, or null.
const StockPlacedPiece* EndingAt(const StockPipe& pipe, double at) {
  // Returns the first piece whose end lies within kSame of at, or null, which PieceName turns into
  // an empty field.
  for (const StockPlacedPiece& p : pipe.pieces)
    if (std::abs(p.start + p.length - at) < kSame) return &p;
  return nullptr;
}
const StockPlacedPiece* StartingAt(const StockPipe& pipe, double at) {
  for (const StockPlacedPiece& p : pipe.pieces)
    if (std::abs(p.start - at) < kSame) return &p;
  return nullptr;
}

std::string PieceName(const PipeStockJob& job, const StockPlacedPiece* p) {
  if (!p) return "";
  return StockElbowName(job, p->elbow, p->copy) + " " +
         job.elbows[static_cast<std::size_t>(p->elbow)].pieces[static_cast<std::size_t>(p->piece)].name;
}

// A mitre's middle on the four lines: its joint in the elbow's own cut
// plan, moved to where the piece next to it lies on this pipe.
PipeCutLines MitreMiddle(const PipeCutPlan& plan, const StockPlacedPiece* before,
                         const StockPlacedPiece* after) {
  const StockPlacedPiece* next_to = before ? before : after;
  const auto piece = static_cast<std::size_t>(next_to->piece);
  // A piece ending at the cut is followed by its own joint (joint i after piece i); a piece
  // starting there follows joint i − 1. shift moves the plan's positions onto the pipe: a plan
  // piece at 200 mm placed at 1200 mm adds 1000 mm to each of the four lines.
  const PipeCutJoint& joint = plan.joints[before ? piece : piece - 1];
  const double shift = next_to->start - plan.pieces[piece].start;
  return {joint.middle.throat + shift, joint.middle.side + shift, joint.middle.heel + shift,
          joint.middle.side_far + shift};
}

}  // namespace

std::string ElbowCutsCsv(const PipeCutPlan& cut) {
  std::string out = kHeader;
  for (const PipeCutJoint& joint : cut.joints) {
    // Every joint of the plan is a mitre on pipe 1, with the plan's kerf, and both piece names
    // carry the single elbow's name.
    Append(out, {1, joint.number, true, joint.middle, cut.options.kerf, joint.kerf_along,
                 "отвод 1 " + joint.before, "отвод 1 " + joint.after});
  }
  return out;
}

std::string StockCutsCsv(const PipeStockJob& job, const StockPlan& plan,
                         const std::vector<const PipeCutPlan*>& cuts) {
  std::string out = kHeader;
  int pipe_number = 0;
  for (const StockPipe& pipe : plan.pipes) {
    ++pipe_number;
    int cut_number = 0;
    for (const StockCut& cut : pipe.cuts) {
      const StockPlacedPiece* before = EndingAt(pipe, cut.at);
      // The piece after a cut starts past the cut's width, not at its start.
      const StockPlacedPiece* after = StartingAt(pipe, cut.at + cut.width);
      Row row{pipe_number, ++cut_number, cut.kind == StockCutKind::kMitre, {},
              job.kerf,    cut.width,    PieceName(job, before),           PieceName(job, after)};
      // This middle, the same on all four lines, is what square cuts keep, and so do mitres with
      // no piece on either side.
      const double middle = cut.at + cut.width / 2;
      row.middle = {middle, middle, middle, middle};
      if (row.mitre && (before || after)) {
        const StockPlacedPiece* next_to = before ? before : after;
        row.middle = MitreMiddle(*cuts[static_cast<std::size_t>(next_to->elbow)], before, after);
      }
      Append(out, row);
    }
  }
  return out;
}

}  // namespace otvod4
