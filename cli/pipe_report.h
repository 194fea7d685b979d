#pragma once
// The report of an elbow cut from pipe, as a fitter reads it at the pipe:
// the pipe and the mitre, the marking round the outside, the pieces'
// lengths, the cuts along the pipe, the pipe one elbow needs, the notes
// and the pressure rules; and the plan of the stock pipes.  Lengths in mm
// with two decimals at most and a point; every line ends in a line feed.
#include <string>

#include "layout/elbow_model.h"
#include "layout/pipe_elbow.h"
#include "layout/pipe_stock.h"

namespace otvod4::cli {

std::string PipeReportText(const ElbowModel& elbow, const PipeElbow& pipe);

// The stock plan of `job`: per pipe its length, whether it is a kept end,
// the elbows and pieces on it with where they run, and its offcut; then the
// totals and the lower bound.  An elbow is named as StockElbowName names it.
std::string StockReportText(const PipeStockJob& job, const StockPlan& plan);

}  // namespace otvod4::cli
