#include "cli/outputs.h"

#include "export/dxf_writer.h"
#include "export/export_input.h"
#include "export/pdf_loader.h"
#include "export/svg_writer.h"

namespace otvod4::cli {

OrRefusal<std::optional<LayoutJob>> PrepareLayouts(const Options& o, const ElbowShape& shape,
                                                   const ExecuteRequest& request, const ElbowParams& params,
                                                   const ExecuteOutcome& outcome) {
  if (!o.layouts()) return std::optional<LayoutJob>();
  OrRefusal<ExportInput> made = MakeExportInput(request, params, outcome, shape);
  if (const Refusal* refused = RefusalOf(made)) return *refused;
  LayoutJob job{std::move(std::get<ExportInput>(made)), std::nullopt, {}};
  job.stem = LayoutFileName(job.input, "");
  if (o.pdf) {
    job.plan = PlanTiles(job.input.layout, o.paper.value_or(Paper::kA4), kDefaultTileOverlap,
                         o.calibration.value_or(Calibration{}));
    if (auto refused = PlanRefusal(*job.plan)) return *refused;
  }
  return std::optional<LayoutJob>(std::move(job));
}

void WriteLayoutFiles(const Options& o, const LayoutJob& job, OutputFiles& files) {
  const ExportInput& input = job.input;
  auto name = [&](const char* extension) { return job.stem + extension; };
  if (o.dxf) files.Record(name(".dxf"), WriteDxf(name(".dxf"), input, o.labels.value_or(DxfLabels::kText)));
  if (o.pdf && job.plan) files.Record(name(".pdf"), WritePdfWithModule(name(".pdf"), input, *job.plan));
  if (o.svg) files.Record(name(".svg"), WriteSvg(name(".svg"), input));
}

JobElbow JobElbowOf(const ExportInput& input, int quantity) {
  JobElbow e;
  e.stem = ExportFileName(input.d, input.rsr, input.s, input.beta, "");
  e.params = input.params;
  e.results = input.results;
  e.shape = input.layout.shape;
  e.quantity = quantity;
  return e;
}

std::optional<Refusal> SheetPdfRefusal(const SheetPlan& plan, const LayoutJob* job) {
  if (!job || !job->plan) return std::nullopt;
  return PlanRefusal(WithPlanPages(*job->plan, plan.sheets.size()));
}

void WriteSheetFiles(const Options& o, const SheetPlan& plan, const std::string& stem, const LayoutJob* job,
                     OutputFiles& files) {
  for (std::size_t i = 0; i < plan.sheets.size(); ++i) {
    const std::string name = stem + "-sheet" + std::to_string(i + 1);
    if (o.dxf) files.Record(name + ".dxf", WriteFileAtomically(name + ".dxf", DxfSheetText(plan, i)));
    if (o.svg) files.Record(name + ".svg", WriteFileAtomically(name + ".svg", SvgSheetText(plan, i)));
  }
  if (o.pdf && job && job->plan) {
    PdfExtras extras;
    extras.sheets = &plan;
    files.Record(stem + ".pdf", WritePdfWithModule(stem + ".pdf", job->input, *job->plan, extras));
  }
}

}  // namespace otvod4::cli
