#pragma once
// The wrap-around templates of an elbow cut from pipe, true scale, in a
// PDF drawn with cairo: the band of pipe_band.h tiled over pages of one
// paper as the sheet template is (tiling.h: check bars, calibration,
// overlapping tiles with alignment crosses), or on a plotter roll in one
// piece where it fits the roll's length.
//
// Page 1 is the cover: the elbow as typed, the pipe, the kerf, the root
// gap and the bevel; each piece's lengths along its heel, axis and throat
// on the outside of the pipe; the cutback; the cut plan along the pipe
// (each cut's place and its position at the four lines drawn along the
// pipe); the pipe one elbow needs; how to print and use the band.  With a
// stock plan, pages "Трубы <k>" follow on the cover's frame: every stock
// pipe with the elbows and pieces cut from it and its offcut.  Then the
// band's tiles.
#include <optional>
#include <string>

#include "common/atomic_file.h"
#include "common/refusal.h"
#include "export/pdf_template.h"
#include "export/pipe_band.h"
#include "export/pipe_stock_view.h"
#include "export/tiling.h"
#include "layout/pipe_cut.h"

namespace otvod4 {

// What the templates are drawn from.  `band` = PipeBandOf(*plan), and the
// tiling handed with it TilePipeBand(*band, …).
struct PipeTemplateSource {
  const PipeCutPlan* plan = nullptr;
  const PipeBand* band = nullptr;
  std::string inputs;  // the elbow as typed, "D = 530  Rsr = 800  S = 8  Beta = 90" (InputsText)
  std::string title;   // the PDF's title, the files' stem
  const PipeStockView* stock = nullptr;  // the stock plan's pages, when set
};

// The stock plan's pages a source adds on a tiling's cover frame.
int PipeStockPages(const PipeTemplateSource& source, const Tiling& tiles);

// The PDF's bytes, or why not: TilingRefusal of the tiling with the stock
// pages, a cancel through `extras` (its `sheets` unused), cairo's failure.
OrRefusal<std::string> PipeTemplatesPdfBytes(const PipeTemplateSource& source, const Tiling& tiles,
                                             const PdfExtras& extras = {});

// Draws the PDF in memory and writes it atomically: the file is there
// whole or not at all.
std::optional<FileWriteError> WritePipeTemplatesPdf(const std::string& path, const PipeTemplateSource& source,
                                                    const Tiling& tiles, const PdfExtras& extras = {});

}  // namespace otvod4
