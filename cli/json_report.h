#pragma once
// The results as one JSON object, for programs that drive the calculator.
// Numbers are the shortest text that reads back as the same double; a value
// beyond the double range is written as null.
#include <string>
#include <vector>

#include "calc/execute.h"

namespace otvod4::cli {

std::string JsonReport(const ExecuteRequest& request, const ElbowParams& params,
                       const ExecuteOutcome& outcome, const std::vector<std::string>& files);

}  // namespace otvod4::cli
