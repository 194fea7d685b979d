#pragma once
// Plates: a piece too wide for the sheet rolled from several.
//
// A piece that fits the sheet in neither direction (or is wider than
// `max_plate`) is rolled from several plates: its strip is cut across its
// width along marking lines into the fewest equal plates that fit, k of 2,
// 3, 4, 6 or 12 (the divisors of the 12 marking steps), each plate with the
// seam allowance past its end as the strip has at its end, so the plates
// add up to B + k × allowance.  A straight end that makes its end segment
// too long for the sheet even as plates is cut apart: a plain rectangle
// "I-1 патрубок" as wide as the strip and as long as the straight end,
// itself split into plates when it is wider than the sheet, and the
// segment is cut without it.  Plates are named after the piece with a
// letter, "II-1а", "II-1б" … ("II-1a", "II-1b" in layer and file names).
// The cuts of neighbouring segments are staggered: a segment's cuts are
// turned by whole marking steps until none of them lies on the same surface
// line (angle round the pipe) as a cut of the segment before.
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

// The number of plates a piece of cut size `width` × `height` needs on the
// sheet, or nothing when none fits; 1 when it fits whole.
std::optional<int> PlateCount(double width, double height, double seam_allowance,
                              const SheetOptions& options);

// "II-1а" for plate 1 of II-1, with Cyrillic letters (а, б, в …), or with
// Latin ones (a, b, c …) for names in files.
std::string PlateName(const std::string& piece, int plate, bool latin);

// "I-1 патрубок" for the straight end of I-1 cut as a piece of its own,
// "I-1 патрубок а" for plate 1 of it; "I-1-patrubok", "I-1-patrubok-a" for
// names in files.
std::string StraightEndName(const std::string& piece, int plate, bool latin);

// Where a plate's first edge, one of its segment's longitudinal seams,
// stands round the pipe: degrees from the inner side, 0 … 360.
double PlateSeamAngle(const CutPiece& plate);

// Why a piece does not go on the sheet even as plates.
std::string TooSmall(const JobElbow& e, bool several, const std::string& name, const PieceSize& size,
                     const SheetOptions& o);

// Cut positions of a segment, in twelfths of a turn round the pipe from its
// inner side: its seam end and every plate cut.
std::vector<int> CutAngles(bool seam_inside, int plates, int offset);

// The first cut's marking step of a segment rolled from `plates` plates:
// the least turn that puts none of its cuts on a surface line of a cut of
// the segment before.
int StaggerOffset(bool seam_inside, int plates, const std::vector<int>& previous_cuts);

// The pieces of a straight end `length` mm long at `segment`, whose cuts
// are `segment_cuts`: whole, or as plates with their cuts turned off the
// segment's, or why the sheet cannot take them.
OrRefusal<std::vector<CutPiece>> StraightEndPieces(const JobElbow& e, std::size_t ei, bool several,
                                                   const SegmentPlace& segment, double length,
                                                   const std::vector<int>& segment_cuts,
                                                   const SheetOptions& o);

// Segment `k` whole, or as `plates` plates from marking step `offset`.
std::vector<CutPiece> SegmentPieces(const JobElbow& e, std::size_t ei, const std::vector<PatternPiece>& whole,
                                    const SegmentPlace& segment, std::size_t k, int plates, int offset);

}  // namespace otvod4
