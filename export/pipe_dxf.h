#pragma once
// The cutter's drawing of a pipe: its outside surface unrolled, for a CNC
// pipe cutter (or a fitter's tape), as DXF R12 in the dialect of
// dxf_builder.h.
//
//   x  round the pipe from the throat line (I-1's inner side, φ = 0 of the
//      cut plan), 0 … π·D on the outside surface;
//   y  along the pipe from its start, 0 … its length.
//
// Layers:
//   CUT      every mitre cut as one open polyline over x = 0 … π·D, the
//            square cuts as lines across; each is the kerf's middle, where
//            the torch runs (PipeCutJoint::middle), so the pieces either
//            side keep their lengths and the kerf is shared between them
//   MARKING  the pipe's ends, the four lines along it (throat 0, sides
//            π·D/4 and 3π·D/4, heel π·D/2, and the throat again at π·D)
//            and each piece's square (reference) line
//   TEXT     the pieces' names between their cuts, the four lines' names,
//            and below the pipe what it is, the kerf and the offcut
//
// A mitre's polyline is y = middle − amplitude·cos(2x/D), flattened to
// chords that stay within 0.01 mm of the curve (the file's four decimals
// included), with a vertex at every marking division of the cut plan.  A
// bevel's outside lines are not drawn: the torch path is the mitre plane's
// on the outside surface, and a bevel head sets its angle from the JSON's
// torch angles and setbacks.
#include <optional>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "export/pipe_stock_view.h"
#include "layout/pipe_cut.h"

namespace otvod4 {

inline constexpr const char* kDxfCutLayer = "CUT";
inline constexpr double kPipeDxfTolerance = 0.01;  // mm, a chord from its curve

// The pipe of one elbow without a stock plan, from the outer end of I-1's
// straight end (y = 0) to that of I-2 (the cut plan's total length), the
// elbow's two ends drawn as square cuts.
std::string PipeDxfText(const PipeCutPlan& plan);

// Stock pipe `pipe` (from 0) of the view's plan.  `view` holds a job, its
// plan and a cut plan for each of its elbows.
std::string StockPipeDxfText(const PipeStockView& view, std::size_t pipe);

// The files of one save: `stem`-pipe.dxf without a stock plan, else
// `stem`-pipe1.dxf … one a stock pipe, in the plan's order.
std::vector<std::string> PipeDxfFileNames(const std::string& stem, const PipeStockView* stock);

// The stock pipes' files of an earlier save under the same stem that this
// one does not write, so that no old pipe passes for one of this plan:
// `stem`-pipeK.dxf (K written as PipeDxfFileNames writes it) with K beyond
// this plan's pipes, every K without a stock plan.  In the order of K.
std::vector<std::string> StalePipeDxfFiles(const std::string& stem, const PipeStockView* stock);

}  // namespace otvod4
