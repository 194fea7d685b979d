#pragma once
// The printable template: the cutting layout at true scale, tiled over
// pages of one paper (see tiling.h), drawn with cairo into a PDF.
//
// Page 1 is the cover: the inputs, the report figures, how the segments go
// together from the inlet to the outlet with the seam side of each, the
// instruction to print at 100 % and an assembly map of the sheets.  With a
// cutting plan (PdfExtras::sheets) a page a stock sheet follows, labelled
// "Раскрой <n>" (pdf_cutting_plan.h), and the cover's assembly order names
// the plates of the pieces rolled from several.  Then come the tiles that
// show a piece, row by row from the top left of the layout, labelled
// "R<row>-C<column>".
//
// Every page, cover included, has a 100 mm check bar along its top and one
// along its left side, and a page label.  Both sit in a band outside the
// tile window, so they never hide a part of the pattern.  Neighbouring
// tiles show the same `overlap` millimetres of the layout along their
// common edge (shaded), and the alignment crosses in those strips, the
// middle of the strip from either edge, fall on top of each other when the
// pages are stacked.
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/refusal.h"
#include "export/export_input.h"
#include "export/tiling.h"

namespace otvod4 {

struct SheetPlan;

inline constexpr const char* kPdfCancelledMessage = "запись PDF отменена";

// What a write stopped by PdfExtras::cancel ends with: the kind kCancelled
// and kPdfCancelledMessage.
inline Refusal PdfCancelled() { return Refusal{kPdfCancelledMessage, RefusalKind::kCancelled}; }

// What one PDF carries beyond the template, and a way to follow and stop a
// long write.
struct PdfExtras {
  // A cutting-plan page per sheet, between the cover and the template pages.
  const SheetPlan* sheets = nullptr;
  // Called after each page is drawn, with the pages drawn and the pages in all.
  std::function<void(int page, int pages)> progress;
  // Once set, drawing stops at the next page and the PDF ends as
  // PdfCancelled(); no file is written.
  const std::atomic<bool>* cancel = nullptr;
  // The cover's description of a fitting that is not an elbow (a reducer),
  // its first line the title, each line a paragraph; empty: the elbow's.
  std::vector<std::string> cover;
};

// The whole PDF of `plan` = TileLayout(input.layout, …), or why not: what
// TilingRefusal(plan) says, or cairo's failure.
OrRefusal<std::string> PdfBytes(const ElbowModel& input, const Tiling& plan, const PdfExtras& extras = {});
OrRefusal<std::string> PdfBytes(const ElbowModel& input, Paper paper, double overlap = kDefaultTileOverlap);

// Draws the PDF in memory and writes it atomically; a refused plan or a
// failure of cairo is an error naming the reason.
std::optional<FileWriteError> WritePdf(const std::string& path, const ElbowModel& input, const Tiling& plan,
                                       const PdfExtras& extras = {});
std::optional<FileWriteError> WritePdf(const std::string& path, const ElbowModel& input, Paper paper,
                                       double overlap = kDefaultTileOverlap);

}  // namespace otvod4
