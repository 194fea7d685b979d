#pragma once
// The set of files one save of an elbow cut from pipe writes, for the
// command line and the window alike, in one order:
//
//   `stem`-cuts.csv                the cut table (pipe_csv.h)
//   `stem`-pipe.dxf                the cutter's drawing of the elbow's pipe,
//   or `stem`-pipe1.dxf …          one a stock pipe of the stock plan
//   `stem`-pipe.pdf                the wrap-around templates, tiled at 1:1
//   `stem`.stl, `stem`.obj         the assembled elbow's solid, as from sheet
//
// They are one set (file_set.h): they replace the old ones together or not
// at all, and a save that writes the cutter's drawings removes the stock
// pipes' drawings of an earlier one that it does not write.
#include <string>
#include <vector>

#include "export/file_set.h"
#include "export/pdf_template.h"
#include "export/pipe_stock_view.h"
#include "export/pipe_template_pdf.h"
#include "export/tiling.h"
#include "layout/elbow_model.h"
#include "layout/pipe_cut.h"

namespace otvod4 {

struct PipeFormats {
  bool csv = false;
  bool dxf = false;
  bool pdf = false;
  bool stl = false;
  bool obj = false;
};

// What the files are drawn from: the elbow's cut plan, the stock plan when
// there is one, for the PDF its templates with their tiling, and for the
// solid the elbow.
struct PipeFileSources {
  const PipeCutPlan* cut = nullptr;
  const PipeStockView* stock = nullptr;
  const PipeTemplateSource* templates = nullptr;
  const Tiling* tiles = nullptr;
  const ElbowModel* elbow = nullptr;
};

std::string PipeCutsFileName(const std::string& stem);       // "530x800x3x90-cuts.csv"
std::string PipeTemplatesFileName(const std::string& stem);  // "530x800x3x90-pipe.pdf"

// The files `formats` ask for, in the order they are written; the PDF is
// left out without its templates and tiling, the solid without the elbow.
std::vector<SetFile> PipeFilesOf(const std::string& stem, const PipeFormats& formats,
                                 const PipeFileSources& sources, const PdfExtras& pdf = {});

// Writes those files as one set.
std::vector<WrittenFile> WritePipeFileSet(const std::string& stem, const PipeFormats& formats,
                                          const PipeFileSources& sources, const PdfExtras& pdf = {},
                                          std::vector<std::string>* removed = nullptr);

}  // namespace otvod4
