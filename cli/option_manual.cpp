/*
 * Builds the OPTIONS section of the manual page in roff, following the option table. Each
 * OptionRow gets a .TP entry with its naming line and then a paragraph. The Russian paragraph
 * comes from the row's help text, and the English one is looked up by option name, first in
 * kEnglish and then in the pipe texts. Paragraphs that quote limits, defaults or word tables are
 * filled from the program's constants when the statics are initialised. OptionsWithoutManualText
 * and ManualTextsWithoutOption check the option table and the paragraphs against each other in
 * both directions.
 */
#include "cli/option_manual.h"

#include <algorithm>
#include <span>

#include "cli/option_manual_pipe.h"
#include "cli/option_table.h"
#include "common/figure_text.h"
#include "common/saved_osmode.h"
#include "common/word_table.h"
#include "layout/pattern_outline.h"
#include "script/development_script.h"

namespace otvod4::cli {
namespace {

// A minus in roff is "\-": a bare "-" is a hyphen, which man may break a
// line at and which does not paste as the option's minus.
std::string Roff(std::string_view text) {
  // Only '-' and '\\' are changed, byte by byte, so UTF-8 text such as Cyrillic passes through
  // untouched. "--gap" becomes "\\-\\-gap", and a backslash becomes roff's printable "\\e", so no
  // escape sequence can start by accident.
  std::string out;
  for (const char c : text) {
    if (c == '-') {
      out += "\\-";
    } else if (c == '\\') {
      out += "\\e";
    } else {
      out += c;
    }
  }
  return out;
}

// A whole figure as the page sets it: from five digits on, the thousands
// set off by an unbreakable space ("10\ 000", but "1000").
std::string Figure(double value) {
  // The digits are the whole-figure text of value. Figures of up to four digits are returned as
  // they are.
  std::string digits = WholeFigureText(value);
  if (digits.size() > 4) {
    for (std::size_t at = digits.size() - 3; at > 0 && at < digits.size(); at -= std::min<std::size_t>(at, 3))
      digits.insert(at, "\\ ");
  }
  return digits;
}

// Counts are set as plain digits with no grouping, unlike Figure.
std::string Count(long long value) { return std::to_string(value); }

// The paragraphs that name the words' tables or a limit, filled from them
// (cli/option_table.h's Filled), so that a new word or another limit
// changes the page with the program.
const std::string kScriptText = Filled(R"roff(Also write the CAD command script
.IR D x RSR x S x BETA .scr
(the four texts as given, a decimal comma made the point and grouped
thousands joined (0,5 as 0.5, 1\ 020 as 1020), joined with \(lqx\(rq, cut to
{} characters): {}
lines in CR LF that draw the four developments at full size in AutoCAD or a
program that runs AutoCAD scripts (nanoCAD runs them the same way; LibreCAD
and QCAD do not).
It needs the object\-snap mode for its last line, from
.B \-\-osmode
or else from
.I Kav_ini.txt
in the current folder.
For any other number of segments, and with straight ends, divisions or a
seam angle, the script draws every piece at full size with the same
commands (splines through the marking lines, polylines and lines closing
the pieces); I\-1 on the x axis, I\-2 below the same edge, the type\-II
pieces below them.
The script draws the true development: allowances and match marks stay on
the layouts.)roff",
                                       {Count(kScriptNameMaxLength), Count(kScriptLineCount)});

// Each {} takes the next value in the list, in the order the placeholders stand, as
// kSegmentsText's repeated default shows. Here the one value is the settings file's length limit.
const std::string kOsmodeText =
    Filled(R"roff(The snap mode for the script's last line, taken by the settings file's
rules: the first line only, at most {} bytes.
Needs
.BR \-\-script .)roff",
           {Count(kSavedOsmodeMaxLength)});

// The paper list is built from kPaperRows rather than Filled, because the number of names follows
// the table.
std::string PaperText() {
  // Row 0 is the default paper and is always named first, in bold.
  std::string sheets = ".B " + Roff(kPaperRows[0].name) + "\n(the default),\n";
  std::string rolls;
  // The default row is skipped here, since it is already set.
  for (const PaperRow& row : std::span(kPaperRows).subspan(1)) {
    // A row with a height is a sheet, listed with the sheets. A row of height 0 is a roll,
    // collected apart and named after the sheets, whatever its place in the table.
    if (row.height != 0) {
      // The .BR sets the name bold and the comma after it roman.
      sheets += ".BR " + Roff(row.name) + " ,\n";
    } else {
      // Rolls are separated by an "or" line, and the first roll has none before it.
      rolls += (rolls.empty() ? "" : "or\n") + std::string(".B ") + Roff(row.name) + "\n";
    }
  }
  return "The paper of the PDF:\n" + sheets + "or a plotter roll\n" + rolls +
         "(pages as long as the layout needs, tiled across the roll's width only).\nNeeds\n.BR \\-\\-pdf .";
}
// The paper paragraph is built once, at static initialisation, like the other paragraphs.
const std::string kPaperText = PaperText();

// The bar length and both calibration bounds pass through Figure, so any of them with five digits
// or more would get grouped thousands.
const std::string kCalibrationText =
    Filled(R"roff(For a printer that does not print true: the lengths in mm that its
prints of the two {} mm check bars measured, along the width (X) and the
height (Y) of the page, written as
.IR X x Y
.RB ( 98,6x100,4 );
one value serves both.
Each {} to {}, with a decimal point or comma and at most two decimals;
the comma pair of earlier versions (99,101) is refused with the form to
write instead.
The template is drawn at 100/X and 100/Y, so that the printer's error
brings it back to true size, and every sheet prints the scale it used.
Needs
.BR \-\-pdf .)roff",
           {Figure(kCheckBarLength), Figure(kMinCalibration), Figure(kMaxCalibration)});

// The three word names come from kDxfLabelsRows through RowOf, looked up by enum. The style, font
// file and layer come from their constants, and each goes through Roff so that a hyphen prints as
// a minus.
const std::string kLabelsText =
    Filled(R"roff(How the DXF and SVG files, the sheets' files included, carry their
labels:
.B {}
(the default: TEXT entities in one text style named
.B {}
after a Cyrillic stroke font of the CAD programs that choose fonts by the
style's name, with the TrueType face
.B {}
for the others),
.B {}
(every label and leader as single\-stroke lines on the layer
.BR {} ,
no TEXT at all, for importers that drop text and for marking tools) or
.B {}
(outlines and marking lines only).
The PDF keeps its names.
Needs
.B \-\-dxf
or
.BR \-\-svg .)roff",
           {Roff(RowOf(kDxfLabelsRows, DxfLabels::kText).name), Roff(kDxfTextStyle), Roff(kDxfTextFontFile),
            Roff(RowOf(kDxfLabelsRows, DxfLabels::kStrokes).name), Roff(kDxfEngraveLayer),
            Roff(RowOf(kDxfLabelsRows, DxfLabels::kNone).name)});

// kDefaultSegments fills two placeholders, the default and the count whose report stays unchanged,
// so it appears twice in the list.
const std::string kSegmentsText =
    Filled(R"roff(The number of segments, {} to {} (default {}): two end half\-segments
(type I) and
.IR N \-2
middle segments (type II).
With another number than {} the report keeps its seven lines, with the
whole\-elbow line for
.I N
segments.)roff",
           {Count(kMinSegments), Count(kMaxSegments), Count(kDefaultSegments), Count(kDefaultSegments)});

// The four seam words are taken from SeamPlacementName, so the page prints the same words the
// option parses.
const std::string kSeamsText = Filled(
    R"roff(Where each segment's longitudinal seam lies:
.B {}
(the default: the first segment on the inner side of the bend, the
second on the outer, and so on, so that neighbouring welds do not line
up), all on the
.B {}
side, or all on the
.B {}
side.
Or
.B {}
(at 90\(de from the throat, alternating between the two sides, 90\(de and
270\(de, from piece to piece).)roff",
    {Roff(SeamPlacementName(SeamPlacement::kAlternate)), Roff(SeamPlacementName(SeamPlacement::kInner)),
     Roff(SeamPlacementName(SeamPlacement::kOuter)), Roff(SeamPlacementName(SeamPlacement::kSide))});

// The upper bound of the angle comes from kMaxSeamAngle, set by Figure.
const std::string kSeamAngleText = Filled(R"roff(The first piece's seam at that angle around the pipe, 0 to {}
(0 the inner side, the throat; 180 the outer side, the heel), the next
piece's half a turn further, and so on.
Not together with
.BR \-\-seams .)roff",
                                          {Figure(kMaxSeamAngle)});

// The three basis words come from DiameterBasisName in the order the text lists them: outer,
// inner, mean.
const std::string kDiameterText =
    Filled(R"roff(What D is: the outside diameter
.RB ( {} ,
the default), the inside one
.RB ( {} :
outside = D + 2S) or the mid\-wall one
.RB ( {} :
outside = D + S).
The input rules and the neutral layer then run on the outside diameter, with
their usual messages.)roff",
           {Roff(DiameterBasisName(DiameterBasis::kOuter)), Roff(DiameterBasisName(DiameterBasis::kInner)),
            Roff(DiameterBasisName(DiameterBasis::kMean))});

// The basis words come from RadiusBasisName: axis, then throat for the inner side, then heel for
// the outer side.
const std::string kRadiusText =
    Filled(R"roff(What RSR is: the bend radius to the pipe's axis
.RB ( {} ,
the default), to its inner side
.RB ( {} :
axis = R + D/2) or to its outer side
.RB ( {} :
axis = R \- D/2), D the outside diameter.)roff",
           {Roff(RadiusBasisName(RadiusBasis::kAxis)), Roff(RadiusBasisName(RadiusBasis::kThroat)),
            Roff(RadiusBasisName(RadiusBasis::kHeel))});

// kMaxTangent is the only value filled in. The outlet's paragraph in kEnglish refers back to this
// one.
const std::string kTangentInText = Filled(
    R"roff(A straight end of 0 to {} mm (default 0) at the square end of I\-1,
the inlet: the piece grows by that length, with its area and weight; the
square end of the bend stays on the marking layer.
The centre\-to\-end length (from the meeting point of the two axes to each
end face) is RSR\(mutan(BETA/2) plus that end's straight length.)roff",
    {Figure(kMaxTangent)});

// There are eight values for eight placeholders: kMinDivisions twice (fixed and auto ranges) and
// kDefaultDivisions three times (default, the report's condition and the report's basis).
const std::string kDivisionsText =
    Filled(R"roff(The marking lines over the width B: a multiple of 4 from {} to {}
(default {}), so that the quarter points lie on lines, or
.BR auto ,
the smallest multiple of 4 from {} to {} whose step A = B/N is at most
{} mm.
With other than {} divisions the text report adds a line after its seven:
the divisions and their step, since A and h1 to h7 there are for {}.
The outline is the same exact curve whatever the divisions; the marking
lines, their height labels and the heights
.RI h1 " ... " h(N/2+1)
follow them.)roff",
           {Count(kMinDivisions), Count(kMaxDivisions), Count(kDefaultDivisions), Count(kMinDivisions),
            Count(kMaxAutoDivisions), Figure(kAutoStep), Count(kDefaultDivisions), Count(kDefaultDivisions)});

// The notch width is printed as twice kNotchHalfWidth, because the constant holds only half the
// width.
const std::string kMarksText = Filled(
    R"roff(Match marks at the quarter points of the circumference (throat, both sides,
heel) on every mitre edge, for lining each piece up with its neighbour:
.B {}
(the default),
.B {}
({} mm lines on the marking layer, the outline unchanged) or
.B {}
(V\-notches {} mm deep and {} mm wide cut into the outline).
A mark is made only where at least {} mm of metal stays between it and the
opposite edge along its marking line, and a notch within half its width of
a strip's end is not cut; the marks left out are counted in the layout's
header, on standard error and in the JSON.)roff",
    {Roff(MatchMarksName(MatchMarks::kNone)), Roff(MatchMarksName(MatchMarks::kTicks)),
     Figure(kMatchMarkLength), Roff(MatchMarksName(MatchMarks::kNotches)), Figure(kNotchDepth),
     Figure(2 * kNotchHalfWidth), Figure(kMarkLigament)});

// This paragraph quotes no constant, so it is a raw literal used as it stands instead of passing
// through Filled.
const std::string kCommonCutText =
    R"roff(Common\-line cutting: neighbouring pieces stand on their shared mitre
curve with no gap, so each such joint is one cut instead of two.
The two edges of a joint are one curve when the seams of the two segments
lie half a turn apart (alternating seams, side seams, a seam angle); joints
of seams on one side keep the gap, and the report names their pieces.
A joint allowance moves both cut edges alike, so the cuts still coincide.
The DXF draws every piece closed on its layer as without it, and each shared
cut once more, as an open polyline on layer
.BR COMMON ,
for CAM systems that cut common lines; the files' names end in
.BR \-common .
The text report, the layout's header and the JSON
.RB ( common_cut )
give the cut length saved: the shared curves' length, each counted once
instead of twice.
With
.B \-\-sheet
the pieces of one copy that share cuts stand on the sheet as one unit,
touching, and each sheet's DXF draws the shared cuts once on
.BR COMMON ;
a joint whose pieces are cut from plates, stand across the sheet or
together are wider than the sheet keeps the gap, and the plan names it.
Not with
.BR "\-\-marks notches" .)roff";

// The allowance's upper bound is the only value filled in. The limit against the strip width is
// stated in words only.
const std::string kSeamAllowanceText = Filled(
    R"roff(Added at one end of every strip for a lapped or locked longitudinal seam,
0 to {} mm (default 0), and no wider than the strip, the developed
width B: a wider one is refused.)roff",
    {Figure(kMaxSeamAllowance)});
// The .IP starts an indented paragraph inside the same .TP entry. The list of which options apply
// to which outputs therefore prints under --joint-allowance.
const std::string kJointAllowanceText =
    Filled(R"roff(Added along every curved edge, the mitre cuts between the segments, for
lapped or flanged joints, 0 to {} mm (default 0).
It is measured along the marking lines and given to both cuts that meet
in a joint, so a lap of L needs L/2.
.IP
.BR \-\-seams ,
.BR \-\-seam\-angle ,
.BR \-\-tangent\-in ,
.B \-\-tangent\-out
and
.B \-\-divisions
apply to
.BR \-\-json ,
.BR \-\-dxf ,
.BR \-\-pdf ,
.BR \-\-svg ,
.B \-\-script
and
.BR \-\-batch ;
.BR \-\-marks ,
.B \-\-seam\-allowance
and
.B \-\-joint\-allowance
to all of them but
.BR \-\-script .
.BR \-\-segments ,
.B \-\-diameter
and
.B \-\-radius
apply everywhere.)roff",
           {Figure(kMaxJointAllowance)});

// Only the gap's upper bound is filled in. The formula g/(2 cos α) is written in roff with
// unbreakable spaces so that it stays on one line.
const std::string kRootGapText = Filled(
    R"roff(The root gap of every joint, 0 to {} mm (default 0): the opening
between the two faces, measured square to the joint plane as a welder's
gauge measures it.
Each face moves back half the gap, so every surface line of a piece is
g/(2\ cos\ α) shorter at each of its mitre faces, α = Beta/(2(N\ \-\ 1)),
while the bend angle, the axis and the centre\-to\-end lengths stay.
The layouts, the sheets and the script follow it; the report adds a line
with the gap and the heights it marks, and the layouts' headers, the PDF
cover and the JSON
.RB ( root_gap )
state it.
A gap that leaves a piece no metal at the inner side of the bend is
refused.)roff",
    {Figure(kMaxRootGap)});

// The two basis words are filled in so that the refusal sentence names the only bases the preset
// accepts.
const std::string kPresetText =
    Filled(R"roff(Start from a welded sector bend of ОСТ 36\-21\-77 (see
.BR STANDARDS ):
.I DU
is the nominal bore, 500, 600, 800, 1000, 1200 or 1400, and
.I ANGLE
the bend angle, 30, 45, 60 or 90.
The size gives
.I D
(the outside diameter Dн),
.I RSR
(R = 1.5 Dу, to the axis; so
.B \-\-diameter
and
.B \-\-radius
other than {} and {} are refused with it),
.I BETA
and the segment count; only
.I S
may follow (without it, the first thickness the standard lists for the
size).
.B \-\-segments
still chooses another count.
An unknown size is a usage error that lists the sizes there are; not with
.BR \-\-batch .)roff",
           {Roff(DiameterBasisName(DiameterBasis::kOuter)), Roff(RadiusBasisName(RadiusBasis::kAxis))});

// The sheet text gives the limit in metres, so kMaxSheetSize is divided by 1000 before Figure.
const std::string kSheetText = Filled(R"roff(Plan the cut on stock sheets of
.I WIDTH
by
.I LENGTH
millimetres (for example
.BR 1500x6000 ;
above 0 and up to {} m each): the DXF and SVG files become one a sheet,
and the report and the JSON give the sheets (see
.BR "SHEET PLAN" ).)roff",
                                      {Figure(kMaxSheetSize / 1000)});

// Only the default gap is filled in. The plasma and oxy-fuel minimums are fixed text.
const std::string kGapText =
    Filled(R"roff(The clear distance between pieces, default {} (plasma needs at least 6,
oxy\-fuel at least 15).)roff",
           {Figure(kDefaultSheetGap)});

// The default margin is filled in through Figure.
const std::string kMarginText =
    Filled(R"roff(The clear distance from the sheet's edge, default {}.)roff", {Figure(kDefaultSheetMargin)});

// The quantity's upper bound is a count, so Count sets it without grouping.
const std::string kQuantityText = Filled(R"roff(Cut
.I N
elbows of the kind, 1 to {} (default 1).)roff",
                                         {Count(kMaxQuantity)});

// The default time is filled in. The closing sentence about which options need --sheet is attached
// to this last sheet option.
const std::string kNestSecondsText =
    Filled(R"roff(The most processor time the true\-shape nesting may take, default {};
when it is not done by then, the plain strip block stands.
.BR \-\-gap ,
.BR \-\-margin ,
.BR \-\-max\-plate ,
.B \-\-quantity
and
.B \-\-nest\-seconds
need
.BR \-\-sheet .)roff",
           {Figure(kDefaultNestSeconds)});

// There are seven values for seven placeholders: the four seam words for the elbow's seam, then
// inner, outer and side again for a piece's seam, which has no alternate value.
const std::string kJsonText =
    Filled(R"roff(Print the results as one JSON object instead of the report: the inputs,
the segment count, the seam placement and the allowances, the
neutral\-layer diameter, A, B, h1 to h7, the areas in square millimetres
and the weights in kilograms, each piece with its name, type, place, seam
side, width and height and its true size (area_mm2 and weights_kg, each
with the development without allowances and the cut with every
allowance, from the outline that is cut), the same for the whole elbow
(elbow_cut, or cut_refused with the reason when the elbow cannot be laid
out), the standards' warnings
.RB ( warnings ,
a list of objects with
.B code
and
.BR text ,
empty when the elbow complies) and the report text; then
.B bases
(the two bases, the typed D and R and the outer D and axis RSR the rules
read),
.B straight_ends_mm
and
.B centre_to_end_mm
(each a pair [inlet, outlet]),
.BR divisions ,
.BR step_mm ,
.B ordinates
(the heights of a type\-I piece at its marking lines, h1 at the throat to
the heel's, N/2 + 1 of them),
.B seam
.RB ( {} ,
.BR {} ,
.BR {} ,
.B {}
or the angle),
.B marks
and, whenever marks are asked for,
.B marks_left_out
(how many did not fit), and with
.B \-\-common\-cut
.B common_cut
(joints cut once, the saved and the one curve's length, the pieces left
apart).
A piece's
.B seam
is
.BR {} ,
.BR {} ,
.B {}
or its angle.
With
.BR \-\-sheet ,
also the sheet plan (see
.BR "SHEET PLAN" ).)roff",
           {Roff(SeamPlacementName(SeamPlacement::kAlternate)),
            Roff(SeamPlacementName(SeamPlacement::kInner)), Roff(SeamPlacementName(SeamPlacement::kOuter)),
            Roff(SeamPlacementName(SeamPlacement::kSide)), Roff(SeamPlacementName(SeamPlacement::kInner)),
            Roff(SeamPlacementName(SeamPlacement::kOuter)), Roff(SeamPlacementName(SeamPlacement::kSide))});

// The English paragraphs, in roff, as the page sets them.
const ManualText kEnglish[] = {
    {"--script", kScriptText},
    {"--osmode", kOsmodeText},
    {"--dxf",
     R"roff(Also write the cutting layout
.IR D x RSR x S x BETA .dxf
(DXF R12, millimetres).
Each piece is a closed outline on its own layer named as the piece
.RB ( I\-1 ,
.BR II\-1 ", ... ,"
.BR I\-2 );
the marking lines are on layer
.B MARKING
and the labels on
.BR TEXT :
switch both off for cutting.
The outlines are the neutral\-layer developments with the allowances asked
for and no kerf.)roff"},
    {"--svg",
     R"roff(Also write the same layout as
.IR D x RSR x S x BETA .svg
(1 unit = 1 mm).)roff"},
    {"--stl",
     R"roff(Also write the assembled elbow as a solid of its wall,
.IR D x RSR x S x BETA .stl
(binary STL, millimetres): the outer and inner surfaces, the end rings and
every joint's faces, each segment a closed body of its own with outward
normals.
The bend lies in the XY plane about the origin, the inlet's end at
.RI ( RSR ", 0, 0)."
With
.B \-\-tangent\-in
and
.B \-\-tangent\-out
the straight ends are part of the end segments.)roff"},
    {"--obj",
     R"roff(Also write the same solid as
.IR D x RSR x S x BETA .obj ,
one object a segment named as the piece
.RB ( I\-1 ,
.BR II\-1 ", ... ,"
.BR I\-2 ),
so that a CAD program can colour or hide each.)roff"},
    {"--pdf",
     R"roff(Also write a template at true scale to print and mark by hand,
.IR D x RSR x S x BETA .pdf ,
tiled over sheets of paper with an assembly page.
Print it at 100\ % (\(lqactual size\(rq) and check the 100 mm bars on each
sheet.)roff"},
    {"--paper", kPaperText},
    {"--calibration", kCalibrationText},
    {"--labels", kLabelsText},
    {"--segments", kSegmentsText},
    {"--seams", kSeamsText},
    {"--seam-angle", kSeamAngleText},
    {"--diameter", kDiameterText},
    {"--radius", kRadiusText},
    {"--outlet-diameter", R"roff(A reducing elbow: the outlet's diameter D2, on the same basis as D,
which is the inlet.  All the pieces are cut from one cone frustum from D
to D2, every other one turned half a turn about its joint plane's normal,
so that each joint is one cut; every piece is developed as a part of a ring
sector on the cone's neutral surface, its marking lines the cone's
generators.  D2 equal to D is the plain elbow; D2 must exceed 2S, and a
cone so steep that its apex falls inside a piece is refused.  File names
carry \-to followed by D2.)roff"},
    {"--tangent-in", kTangentInText},
    {"--tangent-out", R"roff(The same at the square end of I\-2, the outlet.)roff"},
    {"--divisions", kDivisionsText},
    {"--marks", kMarksText},
    {"--seam-allowance", kSeamAllowanceText},
    {"--joint-allowance", kJointAllowanceText},
    {"--root-gap", kRootGapText},
    {"--common-cut", kCommonCutText},
    {"--preset", kPresetText},
    {"--cone",
     R"roff(Develop a cone reducer from D to
.I D2
in place of the elbow: concentric, or eccentric with
.BR \-\-eccentric .
It takes two fields, D and S, and no RSR or BETA;
.I D2
is read on the
.B \-\-diameter
basis as D is.
.B \-\-length
or
.B \-\-half\-angle
sets its slope.
The DXF, the SVG and the PDF template hold its one piece \fBконус\fP, the development on the
neutral surface with its generators as marking lines; the files are named
D\fBx\fPS\fB\-cone\fP\fID2\fP\fBx\fP\fIL\fP (\fB\-cone\fP\fID2\fP\fBa\fP\fIDEG\fP with a
half\-angle, \fB\-ecc\fP for an eccentric one).
A half\-angle over 30 degrees is warned of: such a cone needs a knuckle or a
design check (ASME VIII\-1, UG\-32(g) and 1\-5(g)).)roff"},
    {"--length", R"roff(The reducer's length along its axis between its two square ends, in mm.)roff"},
    {"--half-angle",
     R"roff(The reducer's half\-angle in place of its length, above 0 and below 90 degrees; for an
eccentric reducer the slope of its sloping side to its flat one.)roff"},
    {"--eccentric",
     R"roff(Make the reducer eccentric: an oblique cone developed by triangulation between its end
circles, one generator (the flat side) running straight along both pipes and L long.)roff"},
    {"--flat-side",
     R"roff(Where the eccentric reducer's flat side goes:
.B bottom
(the default, for drainage) or
.B top
(for a pump's suction).)roff"},
    {"--json", kJsonText},
    {"--sheet", kSheetText},
    {"--gap", kGapText},
    {"--margin", kMarginText},
    {"--max-plate",
     R"roff(Split every piece into plates at most
.I MM
wide, even where the sheet would take it whole.)roff"},
    {"--quantity", kQuantityText},
    {"--nest-seconds", kNestSecondsText},
    {"--batch",
     R"roff(Compute one elbow a row of
.I FILE
.RB ( \-
for standard input) and print JSON Lines (see
.BR "BATCH FILES" ).)roff"},
    {"--help", R"roff(Print the help and exit.)roff"},
    {"--version", R"roff(Print the version and the licence and exit.)roff"},
    {"--",
     R"roff(End of the options: the field texts that follow may start with \(lq\-\(rq.
.PP
Every number, the four field texts and every option's value, takes a
decimal comma as well as the point
.RB ( "0,5" ,
.BR "\-\-gap 6,5" ,
.BR "\-\-sheet 1500,5x6000" ),
and thousands may be set off with a space, a no\-break space or a narrow
no\-break space, strictly in groups of three
.RB ( "1\ 020,5" ;
.B "1\ 02"
and
.B "10\ 20"
are refused).
A number that cannot be read is refused in Russian, naming its field.
.PP
An option's value follows as the next argument
.RB ( "\-\-paper A3" )
or after an equals sign
.RB ( \-\-paper=A3 );
a next argument that starts with \(lq\-\(rq is never taken as a value.
An option with a value may be given only once.
The names of
.B \-\-paper
and
.B \-\-seams
are read without regard to case and to spaces around them.)roff"},
};

// Returns null when neither kEnglish nor the pipe texts hold the name. When both hold it, the
// kEnglish paragraph wins because it is searched first.
const ManualText* EnglishText(std::string_view name) {
  // The comparison is exact, so names must match with their leading dashes, as in "--gap".
  const auto named = [name](const ManualText& text) { return text.name == name; };
  const auto found = std::find_if(std::begin(kEnglish), std::end(kEnglish), named);
  if (found != std::end(kEnglish)) return found;
  const auto pipe = PipeManualTexts();
  const auto in_pipe = std::find_if(pipe.begin(), pipe.end(), named);
  return in_pipe == pipe.end() ? nullptr : &*in_pipe;
}

// The line under ".TP": a list of names as the placeholder ("text|strokes")
// is set in bold as literal words, a placeholder to fill in ("NAME") in
// italics.
std::string NamingLine(const OptionRow& row, ManualLanguage language) {
  // The English page uses man_placeholder and the Russian page uses the help's placeholder, so the
  // two pages can spell the value differently.
  const std::string_view placeholder =
      language == ManualLanguage::kEnglish ? row.man_placeholder : row.placeholder;
  // An option with a short name is set as "short, long" in alternating bold and roman, and no
  // placeholder is shown.
  if (!row.short_name.empty()) return ".BR " + Roff(row.short_name) + " \", \" " + Roff(row.name);
  // An option with no placeholder is just its bold name.
  if (placeholder.empty()) return ".B " + Roff(row.name);
  // A '|' marks a list of literal words, set by .BR. Otherwise .BI sets the value in italics. The
  // space inside the quotes separates name and value, because alternating macros join their
  // arguments with no space.
  const bool words = placeholder.find('|') != std::string_view::npos;
  return (words ? ".BR " : ".BI ") + Roff(row.name) + " \" " + Roff(placeholder) + "\"";
}

// The help's lines as one roff paragraph: a line of the help is a line of
// the source, guarded where it would start with a control character.
std::string RussianParagraph(std::string_view help) {
  std::string out;
  while (!help.empty()) {
    // For a last line with no newline, find returns npos, and min turns that into the text's end.
    const std::size_t end = std::min(help.find('\n'), help.size());
    const std::string_view line = help.substr(0, end);
    // A source line starting with '.' or '\'' would be read as a roff request. The zero-width
    // "\\&" in front keeps it as text.
    if (!line.empty() && (line.front() == '.' || line.front() == '\'')) out += "\\&";
    std::string roff = Roff(line);
    // A dash between words, " - " in the help, is a dash in print.
    for (std::size_t at; (at = roff.find(" \\- ")) != std::string::npos;) roff.replace(at, 4, " \\(em ");
    out.append(roff).append("\n");
    // end + 1 skips the newline, and min stops at the end on a last line without one. A trailing
    // newline leaves the text empty, so no blank line is added.
    help.remove_prefix(std::min(end + 1, help.size()));
  }
  return out;
}

}  // namespace

// Options are listed in the option table's order. The English or Russian paragraph is chosen per
// row.
std::string ManualOptionsSection(ManualLanguage language) {
  std::string out;
  for (const OptionRow& row : OptionTable()) {
    // Every entry opens with .TP, whose next line is the tag and whose following lines are the
    // indented paragraph.
    out.append(".TP\n").append(NamingLine(row, language)).append("\n");
    if (language == ManualLanguage::kRussian) {
      // The Russian paragraph is the help text itself, so the page and --help say the same.
      out.append(RussianParagraph(row.help));
    } else if (const ManualText* text = EnglishText(row.name)) {
      // An English row with no paragraph gets its naming line alone. otvod4-man-options checks
      // OptionsWithoutManualText first and refuses to print in that case.
      out.append(text->roff).append("\n");
    }
  }
  return out;
}

// The result is empty when every option in the table has an English paragraph in kEnglish or the
// pipe texts.
std::vector<std::string_view> OptionsWithoutManualText() {
  std::vector<std::string_view> missing;
  for (const OptionRow& row : OptionTable()) {
    if (EnglishText(row.name) == nullptr) missing.push_back(row.name);
  }
  return missing;
}

// This is the reverse check. A paragraph whose name FindOption does not find is never printed,
// because ManualOptionsSection walks only the option table.
std::vector<std::string_view> ManualTextsWithoutOption() {
  std::vector<std::string_view> orphans;
  // The braced list makes the two tables one sequence of spans, so both are checked the same way,
  // kEnglish first.
  for (const auto& texts : {std::span<const ManualText>(kEnglish), PipeManualTexts()}) {
    for (const ManualText& text : texts) {
      if (FindOption(text.name) == nullptr) orphans.push_back(text.name);
    }
  }
  return orphans;
}

}  // namespace otvod4::cli
