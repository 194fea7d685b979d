#pragma once
// The results as one JSON object, for programs that drive the calculator,
// written with the command line's JSON writer (numbers and texts as it
// writes them).  The report text breaks its lines with \n.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json_pipe.h"
#include "common/atomic_file.h"
#include "layout/elbow_model.h"
#include "layout/sheet_plan.h"

namespace otvod4::cli {

// The inputs, the figures, the elbow's shape with the size of every piece's
// cut and its true area and weight (the development without allowances
// beside the cut with them, per piece and for the whole elbow), the files
// written (and under "failed", only when there are any, the files that
// could not be, each with its reason, and under "removed", only when there
// are any, an earlier sheet job's files that this one replaced), the sheet
// plan when there is one, and the report, appended to `out`; with `row` > 0
// the row number of a batch comes first.
// The figures are the derived elbow's, the report the execute command's.
// An elbow cut from pipe (`pipe`) adds its members (cli/json_pipe.h) before
// the report and its pressure rules' warnings to the standards'.
void AppendJsonReport(std::string& out, const ElbowModel& elbow, std::string_view report,
                      const std::vector<std::string>& files, long row = 0,
                      const std::vector<FileWriteError>& failed = {}, const SheetPlan* plan = nullptr,
                      const std::vector<std::string>& removed = {}, const JsonPipe* pipe = nullptr);
std::string JsonReport(const ElbowModel& elbow, std::string_view report,
                       const std::vector<std::string>& files, const std::vector<FileWriteError>& failed = {},
                       const SheetPlan* plan = nullptr, const std::vector<std::string>& removed = {},
                       const JsonPipe* pipe = nullptr);

// A refused row of a batch: its row number, its four texts (D, Rsr, S, Beta)
// and the message.
void AppendJsonRefusal(std::string& out, const std::array<std::string_view, 4>& texts,
                       std::string_view message, long row);

}  // namespace otvod4::cli
