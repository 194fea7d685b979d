#pragma once
// Plates: a piece too wide for the sheet rolled from several.
//
// A piece that fits the sheet in neither direction (or is wider than
// `max_plate`) is rolled from several plates, cut across its strip on its
// own marking lines: the strip of N divisions (the shape's, resolved for
// its width B) is cut into the fewest plates whose widest, a whole number m
// of marking steps B/N and the seam allowance past its end, fits the sheet
// and `max_plate`: k = ⌈N / m⌉ plates, as equal as the lines allow (plate j
// begins ⌊j × N / k⌋ steps past the first, so widths differ by one step at
// most), each with the seam allowance past its end as the strip has at its
// end, so the plates add up to B + k × allowance.  Not even one step wide
// is refused, naming what stops it: the largest plate width, or the sheet
// and the width it would need.
//
// A straight end that makes its end segment too long for the sheet even as
// plates is cut apart: a plain rectangle "I-1 патрубок" as wide as the
// strip and as long as the straight end, itself split into plates by the
// same rule when it is wider than the sheet, and the segment is cut without
// it.  Plates are named after the piece with a letter, "II-1а", "II-1б" …
// ("II-1a", "II-1b" in layer and file names).
//
// Every plate edge is a longitudinal seam of the pipe, and the seams of two
// pieces welded together never meet on one surface line (an angle round
// the pipe): along the chain of pieces (a straight end cut apart, I-1,
// II-1 … I-2, the other straight end) each piece rolled from plates has its
// cuts turned from its own seam by whole marking steps, the least turn that
// keeps them off the seams and cuts of both neighbours and still lets the
// rest of the chain be turned so.  Where no turn does, the plate count of
// one of the two is raised by one until one does (a count that does not
// divide N puts its cuts unevenly, off the other's); where none can be,
// the job is refused.  A whole segment keeps its seam where the shape puts
// it; a whole straight end cut apart has no marked seam and may be rolled
// anywhere.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/refusal.h"
#include "layout/elbow_shape.h"
#include "layout/pattern_outline.h"
#include "layout/sheet_plan.h"

namespace otvod4 {

// Whether a box `w` × `h` fits the sheet's usable area, as it stands or
// turned a quarter.
bool FitsAsIs(double w, double h, const SheetOptions& o);
bool FitsTurned(double w, double h, const SheetOptions& o);

// The number of plates a piece of cut size `width` (B and the seam
// allowance) × `height` on `divisions` marking steps needs on the sheet, or
// nothing when not even one step fits; 1 when it fits whole.
std::optional<int> PlateCount(double width, double height, double seam_allowance, int divisions,
                              const SheetOptions& options);

// "II-1а" for plate 1 of II-1, with Cyrillic letters (а, б, в …), or with
// Latin ones (a, b, c …) for names in files; past the 26 letters they start
// again with a number, "II-1а2".
std::string PlateName(const std::string& piece, int plate, bool latin);

// "I-1 патрубок" for the straight end of I-1 cut as a piece of its own,
// "I-1 патрубок а" for plate 1 of it; "I-1-patrubok", "I-1-patrubok-a" for
// names in files.
std::string StraightEndName(const std::string& piece, int plate, bool latin);

// Where a plate's first edge, one of its segment's longitudinal seams,
// stands round the pipe: degrees from the inner side, 0 … 360, on a marking
// line of its piece.
double PlateSeamAngle(const CutPiece& plate);

// Why a piece `size` (on `divisions` marking steps) does not go on the
// sheet even as plates: the largest plate width below the narrowest plate
// the marking lines allow ("… не делится на части не шире 300 мм: самая
// узкая часть по линиям разметки (12 делений) шириной 368.62 мм"), or what
// the sheet lacks: the width that would take the narrowest plate at this
// length, else the length at this width, else both ("нужен лист шириной не
// меньше 443.09 мм"), each up to the hundredth of a millimetre above.
std::string TooSmall(const JobElbow& e, bool several, const std::string& name, const PieceSize& size,
                     int divisions, const SheetOptions& o);

// The same for `piece` ("деталь конус (1685 × 420 мм)") whose narrowest
// plate the marking lines allow is `narrowest` wide and `height` high.
std::string TooSmallText(const std::string& piece, double narrowest, double height, int divisions,
                         const SheetOptions& o);

// Where one piece of the chain is cut: nothing for a whole piece, or the
// division at the first edge of each of its plates, in order round the
// pipe.
struct PlateCuts {
  int divisions = 0;
  std::vector<int> starts;
  bool whole() const { return starts.empty(); }
  int Steps(std::size_t j) const;  // across plate j
};

// The cuts of one copy of an elbow as its segments are cut (a straight end
// cut apart already taken off its segment), with the straight ends cut
// apart `inlet` and `outlet` mm long (0: none), or why the sheet cannot
// take them.
struct ElbowPlates {
  std::vector<PlateCuts> segments;  // inlet to outlet
  PlateCuts inlet, outlet;
};
OrRefusal<ElbowPlates> PlanElbowPlates(const JobElbow& e, bool several, double inlet, double outlet,
                                       const SheetOptions& o);

// How one copy of the elbow is cut, decided from the pieces' sizes alone:
// a straight end that makes its segment too long for the sheet even as
// plates is cut apart, and the segment without it; then every piece whole
// or as its plates.
struct CopyCuts {
  JobElbow cut;  // the elbow as its segments are cut
  std::vector<SegmentPlace> segments;
  bool in_apart = false, out_apart = false;
  ElbowPlates plates;
};

OrRefusal<CopyCuts> CutsOfCopy(const JobElbow& e, bool several, const SheetOptions& o);

// The pieces of a straight end `length` mm long at `segment`, cut as `cuts`.
std::vector<CutPiece> StraightEndPieces(const JobElbow& e, std::size_t ei, const SegmentPlace& segment,
                                        double length, const PlateCuts& cuts);

// Segment `k`, whole or as its plates.
std::vector<CutPiece> SegmentPieces(const JobElbow& e, std::size_t ei, const std::vector<PatternPiece>& whole,
                                    const SegmentPlace& segment, std::size_t k, const PlateCuts& cuts);

}  // namespace otvod4
