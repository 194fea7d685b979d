#pragma once
// The results as one JSON object, for programs that drive the calculator.
// Numbers are the shortest text that reads back as the same double, or, for
// a multiple beyond the double range, as the same extended value; never
// null.  The report text breaks its lines with \n.
#include <string>
#include <vector>

#include "calc/execute.h"

namespace otvod4::cli {

std::string JsonReport(const ExecuteRequest& request, const ElbowParams& params,
                       const ExecuteOutcome& outcome, const std::vector<std::string>& files);

}  // namespace otvod4::cli
