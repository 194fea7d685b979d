/*
 * Builds the pipe side of a run and writes its files. PipeElbowFor reads the cut options against
 * the elbow's wall, takes the root gap from the elbow's shape, parses the pressure texts and
 * derives the PipeElbow; faults of the options come back as UsageError, a refused derivation as
 * Refusal. PreparePipeJob adds, when the options give stock, a stock job of this one elbow and its
 * plan. WritePipeFiles then builds the stock view, the band, the templates and, for a PDF, the
 * tiling, and writes the set, recording each file in OutputFiles.
 */
#include "cli/pipe_job.h"

#include <utility>

#include "cli/pipe_options.h"
#include "export/export_input.h"
#include "export/pipe_band.h"
#include "export/pipe_files.h"

namespace otvod4::cli {

std::variant<PipeElbow, UsageError, Refusal> PipeElbowFor(const Options& o, const ElbowModel& elbow) {
  OrRefusal<PipeCutOptions> options = PipeCutOptionsOf(o, elbow.params.S);
  // A land the wall cannot take is the options' fault, so its refusal is turned into a UsageError.
  if (const Refusal* refused = RefusalOf(options)) return UsageError{refused->message};
  // The gap is the shape's, as on the sheet.
  std::get<PipeCutOptions>(options).root_gap = elbow.shape().root_gap;
  // Checked with the other options when they were parsed.
  const OrRefusal<std::optional<PressureData>> data = PressureOf(o);
  // Malformed pressure texts are likewise reported as a usage error, not as the input's refusal.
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
  // A refused stock plan discards the whole job, the pipe elbow included.
  if (const Refusal* refused = RefusalOf(plan)) return *refused;
  job.stock = std::get<StockPlan>(std::move(plan));
  return job;
}

std::optional<Refusal> WritePipeFiles(const Options& o, const std::string& stem, const ElbowModel& elbow,
                                      const PipeJob& job, OutputFiles& files) {
  return WritePipeFiles(o, stem, elbow, job, files,
                        {.csv = o.csv, .dxf = o.dxf, .pdf = o.pdf, .stl = o.stl, .obj = o.obj});
}

std::optional<Refusal> WritePipeFiles(const Options& o, const std::string& stem, const ElbowModel& elbow,
                                      const PipeJob& job, OutputFiles& files, const PipeFormats& formats) {
  // With no format asked for, nothing is tiled or written and there is nothing to refuse.
  if (!formats.csv && !formats.dxf && !formats.pdf && !formats.stl && !formats.obj) return std::nullopt;
  PipeStockView view{
      job.stock_job ? &*job.stock_job : nullptr, job.stock ? &*job.stock : nullptr, {&job.pipe.cut}};
  // The view is passed on only when a stock plan exists; otherwise templates and files get null.
  const PipeStockView* stock = job.stock ? &view : nullptr;
  const PipeBand band = PipeBandOf(job.pipe.cut);
  const auto slash = stem.find_last_of('/');
  const PipeTemplateSource templates{&job.pipe.cut, &band,
                                     InputsText(elbow.d, elbow.rsr, elbow.s, elbow.beta),
                                     slash == std::string::npos ? stem : stem.substr(slash + 1), stock};
  std::optional<Tiling> tiles;
  if (formats.pdf) {
    tiles = TilePipeBand(band, o.paper.value_or(Paper::kA4), kDefaultTileOverlap,
                         o.calibration.value_or(Calibration{}));
    // The PDF's tiling is refused before any file of the set is written.
    if (auto refused = TilingRefusal(*tiles)) return refused;
  }
  const PipeFileSources sources{&job.pipe.cut, stock, &templates, tiles ? &*tiles : nullptr, &elbow};
  for (const WrittenFile& file : WritePipeFileSet(stem, formats, sources, {}, &files.removed))
    files.Record(file.path, file.error);
  // A write that fails is recorded in `files`; only a tiling refusal is returned.
  return std::nullopt;
}

}  // namespace otvod4::cli
