/*
 * Builds a PipeWork from an elbow and the pipe fields' choice, and passes it to the export layer.
 * MakePipeWork derives the cut plan, then the band, and only when there are stock lengths or kept
 * ends does it add a stock job and its plan. The save, list and print functions each build a
 * Sources from the finished work. Its members point into the work and into one another, so the
 * work must outlive each call.
 */
#include "app/pipe_work.h"

#include <utility>

#include "export/export_input.h"
#include "export/pipe_dxf.h"
#include "export/pipe_pdf_loader.h"
#include "export/pipe_stock_view.h"
#include "export/pipe_template_pdf.h"

namespace otvod4::app {

namespace {

// What the files are drawn from, held while they are made.
struct Sources {
  // Members are initialised in declaration order, so view exists before templates and files take
  // its address, and templates exists before files takes its. view gets a null job and plan
  // without stock, and the others get &view only with stock.
  Sources(const std::string& stem, const ElbowModel& elbow, const PipeWork& work, const Tiling* tiles)
      : view{work.stock_job ? &*work.stock_job : nullptr,
             work.stock ? &*work.stock : nullptr,
             {&work.pipe.cut}},
        templates{&work.pipe.cut, &work.band, InputsText(elbow.d, elbow.rsr, elbow.s, elbow.beta),
                  stem.substr(stem.find_last_of('/') + 1), work.stock ? &view : nullptr},
        files{&work.pipe.cut, work.stock ? &view : nullptr, &templates, tiles, &elbow} {}
  // Copying is deleted: templates and files hold addresses of their sibling members, so a copy
  // would point into the original.
  Sources(const Sources&) = delete;
  Sources& operator=(const Sources&) = delete;
  PipeStockView view;
  PipeTemplateSource templates;
  PipeFileSources files;
};

}  // namespace

OrRefusal<PipeWork> MakePipeWork(const ElbowModel& elbow, const PipeChoice& choice, int quantity,
                                 double seconds) {
  PipeCutOptions options = choice.cut;
  // Whatever gap the choice carries, the elbow's shape sets it.
  options.root_gap = elbow.shape().root_gap;  // the gap is the shape's, as on the sheet
  OrRefusal<PipeElbow> pipe = DerivePipeElbow(elbow, options, std::nullopt);
  if (const Refusal* refused = RefusalOf(pipe)) return *refused;
  PipeWork work;
  work.pipe = std::get<PipeElbow>(std::move(pipe));
  work.band = PipeBandOf(work.pipe.cut);
  // Without stock, stock_job and stock stay empty, and the view and files draw the single pipe.
  if (!choice.stock()) return work;
  PipeStockJob job;
  job.elbows = {StockElbowOf(work.pipe.cut, LayoutFileName(elbow, ""), quantity)};
  job.kerf = options.kerf;
  job.stock_lengths = choice.lengths;
  for (double length : choice.remnants) job.remnants.push_back({length, 0, 0});
  job.seconds = seconds;
  // The job is stored in the work before planning, because the stock view later points at this
  // stored copy.
  work.stock_job = std::move(job);
  OrRefusal<StockPlan> plan = PlanPipeStock(*work.stock_job);
  // A refused stock plan refuses the whole work, even though the cut plan was made.
  if (const Refusal* refused = RefusalOf(plan)) return *refused;
  work.stock = std::get<StockPlan>(std::move(plan));
  return work;
}

Tiling PipeTiling(const PipeWork& work, Paper paper, Calibration calibration) {
  return TilePipeBand(work.band, paper, kDefaultTileOverlap, calibration);
}

// Lists the paths without writing anything. Stale stock drawings are looked for only when DXF is
// asked for.
PipeSavePaths PipeSavePathsOf(const std::string& stem, const PipeFormats& formats, const ElbowModel& elbow,
                              const PipeWork& work, const Tiling* tiles) {
  const Sources sources(stem, elbow, work, tiles);
  PipeSavePaths paths;
  for (const SetFile& file : PipeFilesOf(stem, formats, sources.files)) paths.files.push_back(file.path);
  if (formats.dxf) paths.stale = StalePipeDxfFiles(stem, sources.files.stock);
  return paths;
}

std::vector<WrittenFile> WritePipeSave(const std::string& stem, const PipeFormats& formats,
                                       const ElbowModel& elbow, const PipeWork& work, const Tiling* tiles,
                                       const PdfExtras& extras, std::vector<std::string>* removed) {
  const Sources sources(stem, elbow, work, tiles);
  return WritePipeFileSet(stem, formats, sources.files, extras, removed);
}

std::optional<FileWriteError> WritePipeTemplates(const std::string& path, const std::string& title,
                                                 const ElbowModel& elbow, const PipeWork& work,
                                                 const Tiling& tiles, const PdfExtras& extras) {
  // The title stands in as the stem, so the templates show its part after the last '/'.
  const Sources sources(title, elbow, work, &tiles);
  return WritePipeTemplatesPdfWithModule(path, sources.templates, tiles, extras);
}

}  // namespace otvod4::app
