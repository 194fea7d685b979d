/*
 * Turns the options and a derived elbow into the layout and sheet file sets. PrepareLayouts comes
 * first: it gives nothing when no layout is asked for, the elbow's refusal, or a job with its stem
 * and, for a PDF, a tiling already checked against the paper. WriteLayoutFiles and WriteSheetFiles
 * then fill a LayoutSources from that job and hand it to WriteSet, which writes the set and
 * records each outcome in OutputFiles. The sources point into the job and the elbow, so both must
 * outlive those calls.
 */
#include "cli/outputs.h"

#include "export/export_input.h"
#include "export/layout_files.h"

namespace otvod4::cli {

std::string RemovedFileLine(const std::string& path) { return "удален устаревший файл: " + path; }

OrRefusal<std::optional<LayoutJob>> PrepareLayouts(const Options& o, const ElbowModel& elbow) {
  if (!o.layouts()) return std::optional<LayoutJob>();
  // Checked only once a layout is asked for, so a refused elbow with no layout asked for gives an
  // empty job, not a refusal.
  if (elbow.refused) return *elbow.refused;
  LayoutJob job{&elbow, std::nullopt, LayoutFileName(elbow, "")};
  if (o.pdf) {
    job.tiling = TileLayout(elbow.layout, o.paper.value_or(Paper::kA4), kDefaultTileOverlap,
                            o.calibration.value_or(Calibration{}));
    // A tiling the paper cannot hold refuses here, before any file of the set is written.
    if (auto refused = TilingRefusal(*job.tiling)) return *refused;
  }
  return std::optional<LayoutJob>(std::move(job));
}

namespace {

LayoutFormats FormatsOf(const Options& o) { return {o.dxf, o.pdf, o.svg, o.stl, o.obj}; }

void WriteSet(const std::string& stem, const Options& o, const LayoutSources& sources, OutputFiles& files) {
  const auto set = LayoutFilesOf(stem, FormatsOf(o), sources);
  // The stale files of the stem are handed over with the set, and every one removed is added to
  // files.removed.
  for (const WrittenFile& file :
       WriteLayoutFileSet(set, sources, {}, StaleLayoutFiles(stem, sources), &files.removed))
    files.Record(file.path, file.error);
}

}  // namespace

void WriteLayoutFiles(const Options& o, const LayoutJob& job, OutputFiles& files) {
  LayoutSources sources;
  sources.input = job.elbow;
  // Null without a PDF, since the tiling exists only when PrepareLayouts made one.
  sources.tiles = job.tiling ? &*job.tiling : nullptr;
  sources.labels = o.labels.value_or(DxfLabels::kText);
  WriteSet(job.stem, o, sources, files);
}

std::optional<Refusal> SheetPdfRefusal(const SheetPlan& plan, const LayoutJob* job) {
  if (!job || !job->tiling) return std::nullopt;
  // The job's tiling is checked again with one more page for each sheet of the plan, so a PDF that
  // fits alone can still be refused here.
  return TilingRefusal(WithPlanPages(*job->tiling, plan.sheets.size()));
}

void WriteSheetFiles(const Options& o, const SheetPlan& plan, const std::string& stem, const LayoutJob* job,
                     OutputFiles& files) {
  LayoutSources sources;
  sources.sheets = &plan;
  sources.labels = o.labels.value_or(DxfLabels::kText);
  // Without a job the sheets are written from the plan alone, with no elbow and no tiles in the
  // sources.
  if (job) {
    sources.input = job->elbow;
    sources.tiles = job->tiling ? &*job->tiling : nullptr;
  }
  WriteSet(stem, o, sources, files);
}

}  // namespace otvod4::cli
