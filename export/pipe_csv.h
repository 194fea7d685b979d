#pragma once
// The cut table of elbows cut from pipe, for a cutter that takes a table:
// UTF-8, commas between the fields, a point before the decimals (mm, two
// decimals at most), a header row, one row a cut:
//
//   труба,рез,вид,по горловине,по боку 90°,по спинке,по боку 270°,ширина реза,рез по оси,до реза,после реза
//   1,1,косой,284.09,351.03,417.97,351.03,3,3.11,отвод 1 I-1,отвод 1 II-1
//
// Positions run along the pipe from its start to the middle of the cut on
// the four lines drawn along it (named after the I-1 of the elbow the cut
// belongs to; a square cut lies at one place on all four).  The kerf is the
// torch's width square to the cut, "рез по оси" what it takes along the
// axis.  Either side a piece, or nothing where the cut leaves the pipe's
// offcut or the waste before a mitre face.
#include <string>
#include <vector>

#include "layout/pipe_cut.h"
#include "layout/pipe_stock.h"

namespace otvod4 {

// The cuts of one elbow on its own pipe (pipe 1), without the stock plan.
std::string ElbowCutsCsv(const PipeCutPlan& cut);

// Every cut of the stock plan, pipe by pipe; `cuts` holds the cut plan of
// each of the job's elbows.
std::string StockCutsCsv(const PipeStockJob& job, const StockPlan& plan,
                         const std::vector<const PipeCutPlan*>& cuts);

}  // namespace otvod4
