#pragma once
// The wrap-around template of an elbow cut from pipe: a paper band as long
// as the pipe's outside circumference, wrapped round the pipe with its
// straight edge on a square line, so that the fitter marks the cut along
// the band's curve.  Pure geometry, no drawing: the PDF writer
// (pipe_template_pdf.h), the tiling and the tests share it.
//
// Band coordinates, mm: u along the band from the throat (φ = 0) round the
// outside surface, 0 … π·D and then the overlap; v across it, square to the
// pipe's axis, from the reference line (v = 0, the piece's square line) to
// the cut (v = h(φ), the cut plan's outside heights).  The faces of every
// piece of an elbow of equal segments are one curve seen from their own
// throats, so one band serves every mitre cut of the elbow; the square
// ends of the end pieces need none.
//
// The band carries, from the top down: the cut line, the ordinates at
// the divisions with their heights, the quarter lines (throat, sides,
// heel) with their names, the reference line, and a strip of texts below
// it.  Past π·D the band goes on kBandOverlap mm, the curve with it, to be
// taped over its start.  With a bevel the cut line is the bevelled outside
// line (PipeCutDivision::bevelled_height) and the mitre line is drawn thin
// beside it.
#include <string>
#include <vector>

#include "export/tiling.h"
#include "layout/pattern_layout.h"
#include "layout/pipe_cut.h"

namespace otvod4 {

inline constexpr double kBandOverlap = 30;     // mm past π·D, taped over the band's start
inline constexpr double kBandHeadroom = 10;    // mm of paper above the cut's highest point
inline constexpr double kBandTextSize = 3;     // mm, the strip's texts
inline constexpr double kBandLabelSize = 2.5;  // mm, the ordinates' heights
inline constexpr double kBandLeading = 4.5;    // mm between the strip's lines
inline constexpr double kBandLabelRoom = 13;   // mm below the reference line for the heights
inline constexpr double kBandQuarterRoom = 6;  // mm below that for the quarter names

struct BandOrdinate {
  int index = 0;      // the division, 0 … n − 1
  double u = 0;       // mm along the band
  double height = 0;  // mm, v of the cut line there
};

struct BandQuarter {
  double u = 0;
  std::string name;  // "внутренняя сторона 0°", "бок 90°", …
};

struct PipeBand {
  double circumference = 0;  // π·D
  double length = 0;         // π·D + kBandOverlap
  double bottom = 0;         // v of the band's lower edge (below the strip)
  double top = 0;            // v of its upper edge
  double lowest = 0;         // v of the cut's lowest point, or 0 when above the reference line
  // The cut line over 0 … length: through every division's point and, for
  // a square torch, exact within 0.05 mm of print.
  std::vector<Point> cut;
  std::vector<Point> mitre;  // with a bevel, the mitre plane's line; empty without
  // The paper's edge, closed: the lower edge, then kBandHeadroom above the
  // cut line back to the start, so that no page shows only the paper
  // above the cut.
  std::vector<Point> outline;
  std::vector<BandOrdinate> ordinates;
  std::vector<BandQuarter> quarters;  // 0, π·D/4, π·D/2, 3π·D/4, π·D
  std::vector<std::string> texts;     // the strip's lines, from the top
};

// The band of `plan`.  `texts` line lengths are estimated for the strip's
// height, which leaves room for every line broken to the band's length.
PipeBand PipeBandOf(const PipeCutPlan& plan);

// Where the band lies in the tiling's layout, mm, y up: along x on cut
// paper, down the roll on a roll (its start at the top).  The layout has
// one piece, the band's outline, and kLayoutMargin round it.
struct BandPlacement {
  bool along_roll = false;
  double x0 = 0, y0 = 0;  // the layout point of u = 0, v = band.bottom (along x) or u = 0, v = band.bottom
                          // (down the roll)
};
PatternLayout BandLayout(const PipeBand& band, bool along_roll);
BandPlacement PlaceBand(const PipeBand& band, bool along_roll);
// A band point in the layout's millimetres.
Point BandToLayout(const PipeBand& band, const BandPlacement& place, Point uv);

// The tiling of the band on `paper`, as TileLayout tiles a sheet template;
// its cover is the paper upright (or the roll's cover).
Tiling TilePipeBand(const PipeBand& band, Paper paper, double overlap = kDefaultTileOverlap,
                    Calibration calibration = {});
Tiling TilePipeBand(const PipeBand& band, const PaperSize& paper, double unprintable,
                    double overlap = kDefaultTileOverlap, Calibration calibration = {});

}  // namespace otvod4
