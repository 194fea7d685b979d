#pragma once
// What every page of the PDF draws alike: the face and its texts, the
// paragraphs, the check bars and the page's header.  Millimetres from the
// page's top left corner, y down.
#include <cairo.h>

#include <string>

#include "export/tiling.h"

namespace otvod4::pdf {

inline constexpr const char* kPdfFont = "DejaVu Sans";

void SetFont(cairo_t* cr, double size, bool bold = false);
// The advance of `text` in the current face.
double TextWidth(cairo_t* cr, const std::string& text);
void TextAt(cairo_t* cr, double x, double y, const std::string& text);

// Writes `text` from (x, y) broken at blanks into lines no wider than
// `width`; returns the baseline below the last line.
double Paragraph(cairo_t* cr, double x, double y, double width, double leading, const std::string& text);

// The check bars: solid blue, 100 mm, with a tick every 10 mm.
void CheckBars(cairo_t* cr, const PageFrame& frame);

// The page's label in bold, its subtitle and the print scale beside it,
// and the check bars.
void PageHeader(cairo_t* cr, const Tiling& plan, const PageFrame& frame, const std::string& label,
                const std::string& subtitle);

// A tile page's window: TileWindowOpen clips to it and shades the strips
// it shares with its printed neighbours; the caller draws the tile's part;
// TileWindowClose sets the alignment crosses in those strips (the middle
// of the strip from either edge, so that they fall on top of each other
// when the pages are stacked), lifts the clip and frames the window.
void TileWindowOpen(cairo_t* cr, const Tiling& plan, const Tile& tile);
void TileWindowClose(cairo_t* cr, const Tiling& plan, const Tile& tile);

}  // namespace otvod4::pdf
