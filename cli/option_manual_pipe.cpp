/*
 * Holds the English manual paragraphs for the pipe-cutting options and hands them out as one span.
 * Each entry pairs an option's long spelling with its roff paragraph. The spellings must match the
 * option table's, because the manual builder looks each option up by name, and
 * OptionsWithoutManualText and ManualTextsWithoutOption list any entry on either side that has no
 * partner.
 */
#include "cli/option_manual_pipe.h"

namespace otvod4::cli {
namespace {

// There are twelve entries, in the table's order from --from-pipe to --csv. Raw string literals
// keep roff's backslash escapes and its line-initial requests (.I, .B, .BR, .RB, .IR, .RI) as
// written. A roff request must begin its own line, which is why the paragraphs break where they
// do.
const ManualText kPipeEnglish[] = {
    {"--from-pipe",
     R"roff(The elbow is cut from straight pipe:
.I D
is the pipe's outside diameter and
.I S
its wall.
The report gives the marking on the outside surface (the heights from a
square line at the divisions, the step round the pipe, the cutback), the
heel, centre and throat lengths of every piece, and the plan of the cuts
along one pipe, every other piece turned half a turn so that neighbours
share a cut.
With
.B \-\-pdf
it writes the wrap\-around templates at full size
.RI ( STEM \-pipe.pdf ),
with
.B \-\-dxf
the pipe's outside surface unrolled for a CNC pipe cutter
.RI ( STEM \-pipe.dxf ,
or one
.IR STEM \-pipe1.dxf \ …
a stock pipe).
Not with
.BR \-\-svg ,
.BR \-\-script ,
.BR \-\-sheet ,
the seams, their allowances and the marks.)roff"},
    {"--kerf",
     R"roff(The width of the cut square to it, 0 to 10 mm (default 0); a mitre cut
takes it over kerf / cos \(*a along the pipe.)roff"},
    {"--bevel",
     R"roff(The bevel of each face of a V\-groove for the weld, 0 to 45 degrees
(default 0, a square face): the outside cut line moves back so that the
groove opens outwards.)roff"},
    {"--land",
     R"roff(The land the bevel leaves at the root, 0 to
.I S
mm; only with
.BR \-\-bevel .)roff"},
    {"--pipe-length",
     R"roff(A stock length of pipe; give it again, or a list
.RB ( 6000,11700 ),
for several.
The pieces of
.B \-\-quantity
elbows are planned on the fewest pipes, within
.B \-\-nest\-seconds
of processor time.)roff"},
    {"--remnants",
     R"roff(The pipe ends the shop keeps, one pipe each, as a list of lengths in mm
.RB ( 2400,1800 );
the plan takes them where it can.)roff"},
    {"--allow-joint-at-pipe-end",
     R"roff(Let an elbow span two pipes at a mitre cut (cut twice, once on each
pipe); without it an elbow is parted only between elbows.)roff"},
    {"--design-pressure",
     R"roff(The design pressure, MPa: check the bend by ASME B31.3 304.2.3 for
multiple mitre bends and give the largest pressure it may carry, Pm, with
a warning when it is below.
The four pressure options go together or not at all.)roff"},
    {"--allowable-stress", R"roff(The allowable stress of the pipe at the design temperature, MPa.)roff"},
    {"--joint-efficiency",
     R"roff(The quality factor of the pipe's longitudinal weld, above 0 and at most 1
(1 for a seamless pipe).)roff"},
    {"--corrosion", R"roff(The corrosion allowance, 0 to 25 mm and less than the wall.)roff"},
    {"--csv",
     R"roff(Also write the plan of the cuts as
.IR NAME \-cuts.csv
(UTF\-8, a header row): one row a cut with its pipe, its place along the
pipe on the throat, side and heel lines, its kerf and the pieces either
side.
.BR \-\-kerf " ... " \-\-csv
need
.BR \-\-from\-pipe .)roff"},
};

}  // namespace

// The array converts to a span over all its entries. The views point at string literals, so the
// span stays valid for the whole run.
std::span<const ManualText> PipeManualTexts() { return kPipeEnglish; }

}  // namespace otvod4::cli
