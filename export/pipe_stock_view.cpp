/*
 * Reads each cut on a stock pipe back to the piece it touches, and, for a mitre, to the cut plan's
 * joint that gives its curve. StockPipeCuts matches cuts to placed pieces by position along the
 * pipe, then MitreJoint turns the piece index into a joint index by counting the elbow's earlier
 * mitres, since square cuts have no joint in the cut plan. PieceSquareLine stands apart: it places
 * a piece's square line along the pipe.
 */
#include "export/pipe_stock_view.h"

#include <cmath>
#include <string>

namespace otvod4 {
namespace {

// The plan lays pieces and cuts end to end from sums of the same doubles;
// a thousandth of a millimetre tells neighbours from strangers.
constexpr double kTouch = 1e-3;

// A stock elbow that lists no joint kinds counts as mitred at every joint.
bool Mitre(const StockElbow& elbow, int joint) {
  return elbow.joints.empty() || elbow.joints[static_cast<std::size_t>(joint)] == StockCutKind::kMitre;
}

// The cut plan's joint of the stock elbow's mitre after piece `joint`.
const PipeCutJoint* MitreJoint(const PipeStockView& view, int elbow, int joint) {
  // `elbow` must index the job's elbows; it is not range-checked before this lookup.
  const StockElbow& stock = view.job->elbows[static_cast<std::size_t>(elbow)];
  const std::size_t e = static_cast<std::size_t>(elbow);
  // The joint must lie between two of the elbow's pieces and be a mitre; the last piece has no
  // joint after it.
  if (joint < 0 || joint + 1 >= static_cast<int>(stock.pieces.size()) || !Mitre(stock, joint)) return nullptr;
  if (e >= view.cuts.size() || view.cuts[e] == nullptr) return nullptr;
  int k = 0;
  // Counts the mitres before this one: kinds mitre, square, mitre and joint 2 give k = 1, the cut
  // plan's second joint.
  for (int i = 0; i < joint; ++i) k += Mitre(stock, i) ? 1 : 0;
  const std::vector<PipeCutJoint>& joints = view.cuts[e]->joints;
  return static_cast<std::size_t>(k) < joints.size() ? &joints[static_cast<std::size_t>(k)] : nullptr;
}

}  // namespace

std::vector<StockPipeCut> StockPipeCuts(const PipeStockView& view, const StockPipe& pipe) {
  std::vector<StockPipeCut> cuts;
  for (const StockCut& cut : pipe.cuts) {
    StockPipeCut found;
    found.cut = &cut;
    // The kerf's middle: a cut at 1200 mm with a 3 mm kerf gives 1201.5 mm.
    found.middle = cut.at + cut.width / 2;
    for (const StockPlacedPiece& piece : pipe.pieces) {
      // A piece that ends where the kerf starts lies before the cut, so the cut follows that
      // piece.
      if (std::abs(piece.start + piece.length - cut.at) < kTouch) {
        found.elbow = piece.elbow, found.copy = piece.copy, found.joint = piece.piece;
        break;
      }
      // A piece that starts where the kerf ends lies after the cut, so the cut follows the piece
      // before it; at an elbow's first piece this gives −1.
      if (std::abs(piece.start - (cut.at + cut.width)) < kTouch) {
        found.elbow = piece.elbow, found.copy = piece.copy, found.joint = piece.piece - 1;
        break;
      }
    }
    // Square cuts, and cuts that matched no piece, keep a null mitre.
    if (found.elbow >= 0 && cut.kind == StockCutKind::kMitre)
      found.mitre = MitreJoint(view, found.elbow, found.joint);
    cuts.push_back(found);
  }
  return cuts;
}

double PieceSquareLine(const PipeCutPiece& piece, bool last) {
  if (piece.type_ii) return (piece.start + piece.end) / 2;
  return last ? piece.end - piece.straight_end : piece.start + piece.straight_end;
}

}  // namespace otvod4
