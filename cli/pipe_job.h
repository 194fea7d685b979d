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
#include "export/pipe_files.h"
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

// The files the options ask for from pipe (--csv, --dxf, --pdf: the cut
// table, the cutter's drawings and the wrap-around templates), written as
// one set named after `stem`; every file told in `files`.  A PDF whose
// templates cannot be tiled on the paper refuses the save before anything
// is written.
std::optional<Refusal> WritePipeFiles(const Options& options, const std::string& stem,
                                      const ElbowModel& elbow, const PipeJob& job, OutputFiles& files);
// The same for the files `formats` ask for (a batch row's share of them).
std::optional<Refusal> WritePipeFiles(const Options& options, const std::string& stem,
                                      const ElbowModel& elbow, const PipeJob& job, OutputFiles& files,
                                      const PipeFormats& formats);

}  // namespace otvod4::cli
