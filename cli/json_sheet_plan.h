#pragma once
// A sheet plan in JSON: its members inside an elbow's report, and a batch
// job's last line.
#include <string>
#include <vector>

#include "cli/json_writer.h"
#include "layout/sheet_plan.h"

namespace otvod4::cli {

// A sheet plan's members, "sheets" (per sheet its size, thickness,
// utilisation, remnant and every piece with its elbow, batch row, copy,
// name, position and rotation), "utilisation", "utilisation_remnant_as_stock"
// (the remnant at the end of each thickness's last sheet counted as stock),
// "remnant", "cut_length", "nested", "filled" (the fill across elbows
// stands), "fill_sheets", "strip_sheets", "shelf_sheets",
// "sheets_lower_bound" and "nest_cut_short" (the nesting ran out of time
// and the strip block or the shelves stand), as one object under "job": a batch
// job's last line; "files" the sheet files written and "removed", only when
// there are any, an earlier sheet job's files that this one replaced.
void AppendJsonSheetPlan(std::string& out, const SheetPlan& plan, const std::vector<std::string>& files,
                         const std::vector<std::string>& removed = {});

// The plan's members from "sheets" to "nest_cut_short", into an open object.
void WriteSheetPlanMembers(JsonWriter& j, const SheetPlan& plan);

// "removed", an earlier job's files that the new set replaced, only when
// there are any.
void WriteRemovedFiles(JsonWriter& j, const std::vector<std::string>& removed);

}  // namespace otvod4::cli
