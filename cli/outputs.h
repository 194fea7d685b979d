#pragma once
// The cutting and printing layouts the command line writes beside the
// script: DXF, PDF and SVG, named with the script's stem.
#include <string>
#include <vector>

#include "calc/execute.h"
#include "cli/options.h"
#include "common/atomic_file.h"

namespace otvod4::cli {

// Writes every layout the options ask for; the names written go to `files`,
// each failure (refusal, or a file that could not be written) to `failures`.
void WriteLayoutFiles(const Options& options, const ExecuteRequest& request, const ElbowParams& params,
                      const ExecuteOutcome& outcome, std::vector<std::string>& files,
                      std::vector<FileWriteError>& failures);

}  // namespace otvod4::cli
