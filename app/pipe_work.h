#pragma once
// The elbow cut from pipe as the layouts dialog shows and saves it: the cut
// plan of the elbow laid out, with the stock the plan of the elbows over
// the stock pipes, and the wrap-around band; formed as the command line
// forms them (cli/pipe_job.h) so that the files are the same.
#include <optional>
#include <string>
#include <vector>

#include "app/pipe_controls.h"
#include "common/refusal.h"
#include "export/file_set.h"
#include "export/pipe_band.h"
#include "export/pipe_files.h"
#include "export/tiling.h"
#include "layout/elbow_model.h"
#include "layout/pipe_elbow.h"
#include "layout/pipe_stock.h"

namespace otvod4::app {

struct PipeWork {
  PipeElbow pipe;
  std::optional<PipeStockJob> stock_job;  // with stock lengths or kept ends
  std::optional<StockPlan> stock;
  PipeBand band;
};

// `quantity` elbows of `elbow` (its shape's root gap) cut as `choice` says,
// the stock searched for at most `seconds`; refused as the command line
// refuses them.
OrRefusal<PipeWork> MakePipeWork(const ElbowModel& elbow, const PipeChoice& choice, int quantity,
                                 double seconds);

// The templates' pages on `paper`.
Tiling PipeTiling(const PipeWork& work, Paper paper, Calibration calibration);

// The paths of the files `formats` ask for under `stem` (the full path
// less its ending), in the order they are written, and the earlier stock
// pipes' drawings the save removes.
struct PipeSavePaths {
  std::vector<std::string> files;
  std::vector<std::string> stale;
};
PipeSavePaths PipeSavePathsOf(const std::string& stem, const PipeFormats& formats, const ElbowModel& elbow,
                              const PipeWork& work, const Tiling* tiles);

// Writes them as one set (WritePipeFileSet), the PDF with `extras` (a
// progress and a cancel).
std::vector<WrittenFile> WritePipeSave(const std::string& stem, const PipeFormats& formats,
                                       const ElbowModel& elbow, const PipeWork& work, const Tiling* tiles,
                                       const PdfExtras& extras, std::vector<std::string>* removed);

// The templates alone, for the printer: their PDF (titled `title`) drawn
// to `path` on the tiling given.
std::optional<FileWriteError> WritePipeTemplates(const std::string& path, const std::string& title,
                                                 const ElbowModel& elbow, const PipeWork& work,
                                                 const Tiling& tiles, const PdfExtras& extras);

}  // namespace otvod4::app
