#pragma once
// A stock plan of elbows cut from pipe (layout/pipe_stock.h) read back
// against the elbows' cut plans (layout/pipe_cut.h), for the files that
// draw it: which elbow, which copy and which of its cuts every cut on a
// stock pipe is, and for a mitre the cut plan's joint that gives its curve.
//
// The stock plan names pieces by their index in the job's elbows; the cut
// plan names joints by their order.  The mitres of a stock elbow, in its
// order, are its cut plan's joints in theirs (the square cuts of its
// straight ends, if the job has them as pieces of their own, count for
// none), so the k-th mitre of an elbow is the cut plan's joint k + 1.
#include <cstddef>
#include <vector>

#include "layout/pipe_cut.h"
#include "layout/pipe_stock.h"

namespace otvod4 {

// A stock plan with what it was made of: the job, and the cut plan of each
// of the job's elbows, in the job's order.
struct PipeStockView {
  const PipeStockJob* job = nullptr;
  const StockPlan* plan = nullptr;
  std::vector<const PipeCutPlan*> cuts;
};

// One cut on a stock pipe.
struct StockPipeCut {
  const StockCut* cut = nullptr;
  double middle = 0;  // mm from the pipe's start, the kerf's middle on the axis
  int elbow = -1;     // into the job's elbows
  int copy = 0;
  // The cut lies after this piece of the elbow (into its pieces); at the
  // head of a run parted at a mitre, before piece joint + 1.
  int joint = -1;
  const PipeCutJoint* mitre = nullptr;  // the cut plan's joint, for a mitre
};

// The cuts of `pipe` (one of view.plan->pipes), in its order.  A cut that
// lies next to no piece of the pipe (none does, in a plan the stock plan
// made) keeps elbow −1.
std::vector<StockPipeCut> StockPipeCuts(const PipeStockView& view, const StockPipe& pipe);

// Where a piece's square line lies along the pipe, mm from its start: the
// line a fitter draws round the pipe and wraps the band from.  The middle
// of a type II piece; the square end of a type I piece's bend, past its
// straight end (at the piece's own end when it has none).  `last`: the
// elbow's last piece, whose straight end is at its far end.
double PieceSquareLine(const PipeCutPiece& piece, bool last);

}  // namespace otvod4
