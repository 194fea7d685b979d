#pragma once
// An elbow cut from pipe in JSON: its members inside the elbow's report,
// and a batch's stock plan as its last line.
#include <string>
#include <vector>

#include "cli/json_writer.h"
#include "layout/pipe_elbow.h"
#include "layout/pipe_stock.h"

namespace otvod4::cli {

// What an elbow from pipe adds to its report; `stock` and `job` only with
// the stock plan of a single elbow (a batch gives its plan on a line of its
// own).
struct JsonPipe {
  const PipeElbow* pipe = nullptr;
  const PipeStockJob* job = nullptr;
  const StockPlan* stock = nullptr;
};

// "pipe": the outside and inside diameters, the wall, alpha (degrees), the
// circumference, the divisions and step, "divisions" (each its index, phi,
// position round the outside, height, inside_height, torch_angle, lean,
// bevel_setback and bevelled_height), the cutback, kerf, root_gap, bevel,
// land and gap_along, "pieces" (name, place, type, turned, heel, centre,
// throat, straight_end, start, end), "joints" (number, before, after, the
// middle of the cut at the throat, side, heel and side_far lines, and
// kerf_along), straight_ends, kerf_removed, gap_removed, total_length,
// thick_wall and outside_template_note; "pressure" with the data given
// (the four values, theta, Pm, its equation, Pm_crotch with its equation,
// Pm_intrados and min_R1 where they apply), and "stock_plan".
void WriteJsonPipeMembers(JsonWriter& j, const JsonPipe& pipe);

// "stock_plan": "pipes" (per pipe its length, "kind" stock or remnant with
// the remnant's index, D and S, "pieces" with their elbow, row in a batch,
// copy (from 1), name, start and length, "cuts" with where they start,
// their width along the axis and kind, square or mitre, and the offcut),
// "pieces_length", "stock_length", "offcut", "remnants_used",
// "lower_bound" and "proven".  `rows` gives each elbow's batch row (empty:
// none).
void WriteStockPlan(JsonWriter& j, const PipeStockJob& job, const StockPlan& plan,
                    const std::vector<long>& rows = {});

// A batch's stock plan as one object under "job", with the files written.
void AppendJsonStockJob(std::string& out, const PipeStockJob& job, const StockPlan& plan,
                        const std::vector<long>& rows, const std::vector<std::string>& files);

}  // namespace otvod4::cli
