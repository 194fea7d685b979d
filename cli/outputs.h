#pragma once
// The files one command writes beside the report: the script, and the
// cutting and printing layouts (DXF, PDF and SVG, named with the script's
// stem).
#include <optional>
#include <string>
#include <vector>

#include "calc/execute.h"
#include "cli/options.h"
#include "common/atomic_file.h"

namespace otvod4::cli {

// What became of every file asked for, in the order they were tried.
struct OutputFiles {
  std::vector<std::string> written;    // names as the user gave them, for the JSON
  std::vector<FileWriteError> failed;  // refused or not written, with the reason

  void Record(const std::string& path, const std::optional<FileWriteError>& error) {
    if (error) {
      failed.push_back(*error);
    } else {
      written.push_back(path);
    }
  }
};

// Writes every layout the options ask for (none when they ask for none).
void WriteLayoutFiles(const Options& options, const ExecuteRequest& request, const ElbowParams& params,
                      const ExecuteOutcome& outcome, OutputFiles& files);

}  // namespace otvod4::cli
