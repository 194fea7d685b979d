#include "cli/pipe_job.h"

#include <utility>

#include "cli/pipe_csv.h"
#include "cli/pipe_options.h"
#include "common/atomic_file.h"
#include "export/export_input.h"

namespace otvod4::cli {

std::variant<PipeElbow, UsageError, Refusal> PipeElbowFor(const Options& o, const ElbowModel& elbow) {
  const OrRefusal<PipeCutOptions> options = PipeCutOptionsOf(o, elbow.params.S);
  if (const Refusal* refused = RefusalOf(options)) return UsageError{refused->message};
  // Checked with the other options when they were parsed.
  const OrRefusal<std::optional<PressureData>> data = PressureOf(o);
  if (const Refusal* refused = RefusalOf(data)) return UsageError{refused->message};
  OrRefusal<PipeElbow> pipe =
      DerivePipeElbow(elbow, std::get<PipeCutOptions>(options), std::get<std::optional<PressureData>>(data));
  if (const Refusal* refused = RefusalOf(pipe)) return *refused;
  return std::get<PipeElbow>(std::move(pipe));
}

std::variant<PipeJob, UsageError, Refusal> PreparePipeJob(const Options& o, const ElbowModel& elbow) {
  auto pipe = PipeElbowFor(o, elbow);
  if (auto* usage = std::get_if<UsageError>(&pipe)) return std::move(*usage);
  if (auto* refused = std::get_if<Refusal>(&pipe)) return std::move(*refused);
  PipeJob job;
  job.pipe = std::get<PipeElbow>(std::move(pipe));
  if (!o.stock()) return job;
  job.stock_job =
      PipeStockJobOf(o, {StockElbowOf(job.pipe.cut, LayoutFileName(elbow, ""), o.quantity.value_or(1))});
  OrRefusal<StockPlan> plan = PlanPipeStock(*job.stock_job);
  if (const Refusal* refused = RefusalOf(plan)) return *refused;
  job.stock = std::get<StockPlan>(std::move(plan));
  return job;
}

void WriteCutsFile(const Options& o, const std::string& stem, const PipeJob& job, OutputFiles& files) {
  if (!o.csv) return;
  const std::string path = CutsFileName(stem);
  const std::string table =
      job.stock ? StockCutsCsv(*job.stock_job, *job.stock, {&job.pipe.cut}) : ElbowCutsCsv(job.pipe.cut);
  files.Record(path, WriteFileAtomically(path, table));
}

std::string CutsFileName(const std::string& stem) { return stem + "-cuts.csv"; }

}  // namespace otvod4::cli
