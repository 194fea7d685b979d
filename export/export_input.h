#pragma once
// What every exporter takes: the four field texts as typed (for names and
// captions), the accepted inputs and the results of one execute.  The
// exporters compute nothing of the elbow themselves: the outlines come from
// BuildPatternLayout, the figures from `results`.
#include <optional>
#include <string>
#include <string_view>

#include "calc/execute.h"
#include "calc/pattern_outline.h"
#include "common/atomic_file.h"
#include "common/development.h"
#include "common/elbow_params.h"

namespace otvod4 {

struct ExportInput {
  std::string d, rsr, s, beta;  // field texts exactly as typed
  ElbowParams params;           // as the input rules accepted them: Beta in radians
  Results results;              // of the same execute
};

// The input of an execute that produced a report (outcome.kind == kReport).
ExportInput MakeExportInput(const ExecuteRequest& request, const ElbowParams& params,
                            const ExecuteOutcome& outcome);

// The script's stem with another extension: D, Rsr, S and Beta as typed,
// joined with "x" and cut to the 46 characters that a 50-character script
// name keeps in front of ".scr", then `extension` (".dxf", ".pdf", ".svg").
// The extension is never cut, so a cutting program still knows the file.
//   ExportFileName("200", "300", "0.5", "60", ".dxf")  →  "200x300x0.5x60.dxf"
std::string ExportFileName(std::string_view d, std::string_view rsr, std::string_view s,
                           std::string_view beta, std::string_view extension);

// Why this input cannot be exported (a sentence for the user), or an empty
// text when it can: see PatternLayoutRefusal.
std::string ExportRefusal(const ExportInput& input);

// The refusal as the error of writing `path`, or nothing.
std::optional<FileWriteError> RefusalAsWriteError(const std::string& path, const ExportInput& input);

}  // namespace otvod4
