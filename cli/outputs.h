#pragma once
// The files one command writes beside the report: the script, and the
// cutting and printing layouts (DXF, PDF and SVG, named with the script's
// stem).
#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "common/atomic_file.h"
#include "common/refusal.h"
#include "export/export_input.h"
#include "export/layout_files.h"
#include "export/tiling.h"
#include "layout/elbow_model.h"
#include "layout/sheet_plan.h"

namespace otvod4::cli {

// What became of every file asked for, in the order they were tried.
// "удален устаревший файл: NAME", the line that tells of a removed one.
std::string RemovedFileLine(const std::string& path);

struct OutputFiles {
  std::vector<std::string> written;    // names as the user gave them, for the JSON
  std::vector<FileWriteError> failed;  // refused or not written, with the reason
  std::vector<std::string> removed;    // an earlier job's sheet files this one replaced

  void Record(const std::string& path, const std::optional<FileWriteError>& error) {
    if (error) {
      failed.push_back(*error);
    } else {
      written.push_back(path);
    }
  }
};

// What the layouts the options ask for are drawn from: the derived elbow
// (laid out) and, for the PDF, its tiling; and the stem the files are
// named with (LayoutFileStem, unless a batch had to tell two rows apart).
struct LayoutJob {
  const ElbowModel* elbow = nullptr;
  std::optional<Tiling> tiling;
  std::string stem;
};

// What a run reads of its elbow: the pieces are built only for the flat
// layout files (the solid is made from the elbow's figures); the report, the JSON and the sheet plan read the
// figures.
inline ElbowUse ElbowUseOf(const Options& options) {
  return options.flat_layouts() ? ElbowUse::kDrawing : ElbowUse::kFigures;
}

// The job, or why the layouts cannot be made (the elbow's refusal, not a
// failed write); nothing when the options ask for no layout.
OrRefusal<std::optional<LayoutJob>> PrepareLayouts(const Options& options, const ElbowModel& elbow);

// Writes every layout the options ask for, as one set; only output can
// fail now.
void WriteLayoutFiles(const Options& options, const LayoutJob& job, OutputFiles& files);

// Why the PDF of `job` with the cutting plan of `plan` cannot be made (more
// pages than a PDF may have), or nothing; nothing too without a PDF.
std::optional<Refusal> SheetPdfRefusal(const SheetPlan& plan, const LayoutJob* job);

// With --sheet: the sheets' DXF and SVG files, `stem`-sheet1.dxf …, and the
// PDF `stem`.pdf of `job` (when the options ask for it) with the cutting
// plan's pages after its cover; the earlier sheets of that stem beyond this
// plan's count are removed once the new set is in place.
void WriteSheetFiles(const Options& options, const SheetPlan& plan, const std::string& stem,
                     const LayoutJob* job, OutputFiles& files);

}  // namespace otvod4::cli
