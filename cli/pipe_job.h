#pragma once
// One run of the command line from pipe: the elbow's cut plan and pressure
// rules, formed once beside its ElbowModel, and with the stock the plan of
// --quantity elbows over the stock pipes.
#include <optional>
#include <string>
#include <variant>

#include "cli/options.h"
#include "cli/outputs.h"
#include "common/refusal.h"
#include "layout/elbow_model.h"
#include "layout/pipe_elbow.h"
#include "layout/pipe_stock.h"

namespace otvod4::cli {

struct PipeJob {
  PipeElbow pipe;
  std::optional<PipeStockJob> stock_job;  // with --pipe-length or --remnants
  std::optional<StockPlan> stock;
};

// The pipe of `elbow` as the options cut it: a land thicker than its wall
// is the options' fault (a UsageError); the cut plan, the pressure rules or
// the stock plan refused is the input's.
std::variant<PipeJob, UsageError, Refusal> PreparePipeJob(const Options& options, const ElbowModel& elbow);

// The elbow's pipe alone: the options' cut, the land checked against the
// elbow's wall, and the pressure rules.
std::variant<PipeElbow, UsageError, Refusal> PipeElbowFor(const Options& options, const ElbowModel& elbow);

// With --csv: the cut table of the job (the stock plan's when there is
// one), written whole or not at all, named after `stem`.
void WriteCutsFile(const Options& options, const std::string& stem, const PipeJob& job, OutputFiles& files);

// The cut table's file beside the layouts of the stem: "530x800x3x90-cuts.csv".
std::string CutsFileName(const std::string& stem);

}  // namespace otvod4::cli
