#include "cli/option_manual.h"

#include <algorithm>
#include <span>

#include "cli/option_table.h"

namespace otvod4::cli {
namespace {

struct ManualText {
  std::string_view name;  // the option's long spelling, as in the table
  std::string_view roff;  // its paragraph in the manual page, roff
};

// The English paragraphs, in roff, as the page sets them.
const ManualText kEnglish[] = {
    {"--script",
     R"roff(Also write the CAD command script
.IR D x RSR x S x BETA .scr
(the four texts as given, a decimal comma made the point and grouped
thousands joined (0,5 as 0.5, 1\ 020 as 1020), joined with \(lqx\(rq, cut to
50 characters): 136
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
the layouts.)roff"},
    {"--osmode",
     R"roff(The snap mode for the script's last line, taken by the settings file's
rules: the first line only, at most 10 bytes.
Needs
.BR \-\-script .)roff"},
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
    {"--pdf",
     R"roff(Also write a template at true scale to print and mark by hand,
.IR D x RSR x S x BETA .pdf ,
tiled over sheets of paper with an assembly page.
Print it at 100\ % (\(lqactual size\(rq) and check the 100 mm bars on each
sheet.)roff"},
    {"--paper",
     R"roff(The paper of the PDF:
.B A4
(the default),
.BR A3 ,
.BR A2 ,
.BR A1 ,
.BR A0 ,
.BR Letter ,
or a plotter roll
.B roll\-610
or
.B roll\-914
(pages as long as the layout needs, tiled across the roll's width only).
Needs
.BR \-\-pdf .)roff"},
    {"--calibration",
     R"roff(For a printer that does not print true: the lengths in mm that its
prints of the two 100 mm check bars measured, along the width (X) and the
height (Y) of the page, written as
.IR X x Y
.RB ( 98,6x100,4 );
one value serves both.
Each 90 to 110, with a decimal point or comma and at most two decimals;
the comma pair of earlier versions (99,101) is refused with the form to
write instead.
The template is drawn at 100/X and 100/Y, so that the printer's error
brings it back to true size, and every sheet prints the scale it used.
Needs
.BR \-\-pdf .)roff"},
    {"--labels",
     R"roff(How the DXF and SVG files, the sheets' files included, carry their
labels:
.B text
(the default: TEXT entities in one text style named
.B OpenGostTypeA\-Regular
after a Cyrillic stroke font of the CAD programs that choose fonts by the
style's name, with the TrueType face
.B arial.ttf
for the others),
.B strokes
(every label and leader as single\-stroke lines on the layer
.BR ENGRAVE ,
no TEXT at all, for importers that drop text and for marking tools) or
.B none
(outlines and marking lines only).
The PDF keeps its names.
Needs
.B \-\-dxf
or
.BR \-\-svg .)roff"},
    {"--segments",
     R"roff(The number of segments, 2 to 12 (default 4): two end half\-segments
(type I) and
.IR N \-2
middle segments (type II).
With another number than 4 the report keeps its seven lines, with the
whole\-elbow line for
.I N
segments.)roff"},
    {"--seams",
     R"roff(Where each segment's longitudinal seam lies:
.B alternate
(the default: the first segment on the inner side of the bend, the
second on the outer, and so on, so that neighbouring welds do not line
up), all on the
.B inner
side, or all on the
.B outer
side.
Or
.B side
(at 90\(de from the throat, alternating between the two sides, 90\(de and
270\(de, from piece to piece).)roff"},
    {"--seam-angle",
     R"roff(The first piece's seam at that angle around the pipe, 0 to 360
(0 the inner side, the throat; 180 the outer side, the heel), the next
piece's half a turn further, and so on.
Not together with
.BR \-\-seams .)roff"},
    {"--diameter",
     R"roff(What D is: the outside diameter
.RB ( outer ,
the default), the inside one
.RB ( inner :
outside = D + 2S) or the mid\-wall one
.RB ( mean :
outside = D + S).
The input rules and the neutral layer then run on the outside diameter, with
their usual messages.)roff"},
    {"--radius",
     R"roff(What RSR is: the bend radius to the pipe's axis
.RB ( axis ,
the default), to its inner side
.RB ( throat :
axis = R + D/2) or to its outer side
.RB ( heel :
axis = R \- D/2), D the outside diameter.)roff"},
    {"--tangent-in",
     R"roff(A straight end of 0 to 10\ 000 mm (default 0) at the square end of I\-1,
the inlet: the piece grows by that length, with its area and weight; the
square end of the bend stays on the marking layer.
The centre\-to\-end length (from the meeting point of the two axes to each
end face) is RSR\(mutan(BETA/2) plus that end's straight length.)roff"},
    {"--tangent-out", R"roff(The same at the square end of I\-2, the outlet.)roff"},
    {"--divisions",
     R"roff(The marking lines over the width B: a multiple of 4 from 12 to 96
(default 12), so that the quarter points lie on lines, or
.BR auto ,
the smallest multiple of 4 from 12 to 400 whose step A = B/N is at most
50 mm.
With other than 12 divisions the text report adds a line after its seven:
the divisions and their step, since A and h1 to h7 there are for 12.
The outline is the same exact curve whatever the divisions; the marking
lines, their height labels and the heights
.RI h1 " ... " h(N/2+1)
follow them.)roff"},
    {"--marks",
     R"roff(Match marks at the quarter points of the circumference (throat, both sides,
heel) on every mitre edge, for lining each piece up with its neighbour:
.B none
(the default),
.B ticks
(5 mm lines on the marking layer, the outline unchanged) or
.B notches
(V\-notches 2 mm deep and 4 mm wide cut into the outline).
A mark is made only where at least 2 mm of metal stays between it and the
opposite edge along its marking line, and a notch within half its width of
a strip's end is not cut; the marks left out are counted in the layout's
header, on standard error and in the JSON.)roff"},
    {"--seam-allowance",
     R"roff(Added at one end of every strip for a lapped or locked longitudinal seam,
0 to 100 mm (default 0), and no wider than the strip, the developed
width B: a wider one is refused.)roff"},
    {"--joint-allowance",
     R"roff(Added along every curved edge, the mitre cuts between the segments, for
lapped or flanged joints, 0 to 50 mm (default 0).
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
apply everywhere.)roff"},
    {"--preset",
     R"roff(Start from a welded sector bend of ОСТ 36\-21\-77 (see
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
other than outer and axis are refused with it),
.I BETA
and the segment count; only
.I S
may follow (without it, the first thickness the standard lists for the
size).
.B \-\-segments
still chooses another count.
An unknown size is a usage error that lists the sizes there are; not with
.BR \-\-batch .)roff"},
    {"--json",
     R"roff(Print the results as one JSON object instead of the report: the inputs,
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
.RB ( alternate ,
.BR inner ,
.BR outer ,
.B side
or the angle),
.B marks
and, whenever marks are asked for,
.B marks_left_out
(how many did not fit).
A piece's
.B seam
is
.BR inner ,
.BR outer ,
.B side
or its angle.
With
.BR \-\-sheet ,
also the sheet plan (see
.BR "SHEET PLAN" ).)roff"},
    {"--sheet",
     R"roff(Plan the cut on stock sheets of
.I WIDTH
by
.I LENGTH
millimetres (for example
.BR 1500x6000 ;
above 0 and up to 100 m each): the DXF and SVG files become one a sheet,
and the report and the JSON give the sheets (see
.BR "SHEET PLAN" ).)roff"},
    {"--gap",
     R"roff(The clear distance between pieces, default 10 (plasma needs at least 6,
oxy\-fuel at least 15).)roff"},
    {"--margin", R"roff(The clear distance from the sheet's edge, default 10.)roff"},
    {"--max-plate",
     R"roff(Split every piece into plates at most
.I MM
wide, even where the sheet would take it whole.)roff"},
    {"--quantity",
     R"roff(Cut
.I N
elbows of the kind, 1 to 1000 (default 1).)roff"},
    {"--nest-seconds",
     R"roff(The most processor time the true\-shape nesting may take, default 2;
when it is not done by then, the plain strip block stands.
.BR \-\-gap ,
.BR \-\-margin ,
.BR \-\-max\-plate ,
.B \-\-quantity
and
.B \-\-nest\-seconds
need
.BR \-\-sheet .)roff"},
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

const ManualText* EnglishText(std::string_view name) {
  const auto found = std::find_if(std::begin(kEnglish), std::end(kEnglish),
                                  [name](const ManualText& text) { return text.name == name; });
  return found == std::end(kEnglish) ? nullptr : found;
}

// A minus in roff is "\-": a bare "-" is a hyphen, which man may break a
// line at and which does not paste as the option's minus.
std::string Roff(std::string_view text) {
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

// The line under ".TP": a list of names as the placeholder ("text|strokes")
// is set in bold as literal words, a placeholder to fill in ("NAME") in
// italics.
std::string NamingLine(const OptionRow& row, ManualLanguage language) {
  const std::string_view placeholder =
      language == ManualLanguage::kEnglish ? row.man_placeholder : row.placeholder;
  if (!row.short_name.empty()) return ".BR " + Roff(row.short_name) + " \", \" " + Roff(row.name);
  if (placeholder.empty()) return ".B " + Roff(row.name);
  const bool words = placeholder.find('|') != std::string_view::npos;
  return (words ? ".BR " : ".BI ") + Roff(row.name) + " \" " + Roff(placeholder) + "\"";
}

// The help's lines as one roff paragraph: a line of the help is a line of
// the source, guarded where it would start with a control character.
std::string RussianParagraph(std::string_view help) {
  std::string out;
  while (!help.empty()) {
    const std::size_t end = std::min(help.find('\n'), help.size());
    const std::string_view line = help.substr(0, end);
    if (!line.empty() && (line.front() == '.' || line.front() == '\'')) out += "\\&";
    std::string roff = Roff(line);
    // A dash between words, " - " in the help, is a dash in print.
    for (std::size_t at; (at = roff.find(" \\- ")) != std::string::npos;) roff.replace(at, 4, " \\(em ");
    out.append(roff).append("\n");
    help.remove_prefix(std::min(end + 1, help.size()));
  }
  return out;
}

}  // namespace

std::string ManualOptionsSection(ManualLanguage language) {
  std::string out;
  for (const OptionRow& row : OptionTable()) {
    out.append(".TP\n").append(NamingLine(row, language)).append("\n");
    if (language == ManualLanguage::kRussian) {
      out.append(RussianParagraph(row.help));
    } else if (const ManualText* text = EnglishText(row.name)) {
      out.append(text->roff).append("\n");
    }
  }
  return out;
}

std::vector<std::string_view> OptionsWithoutManualText() {
  std::vector<std::string_view> missing;
  for (const OptionRow& row : OptionTable()) {
    if (EnglishText(row.name) == nullptr) missing.push_back(row.name);
  }
  return missing;
}

std::vector<std::string_view> ManualTextsWithoutOption() {
  std::vector<std::string_view> orphans;
  for (const ManualText& text : kEnglish) {
    if (FindOption(text.name) == nullptr) orphans.push_back(text.name);
  }
  return orphans;
}

}  // namespace otvod4::cli
