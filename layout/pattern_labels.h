#pragma once
// The texts of the cutting layout and where they stand, decided once for
// every writer (DXF, SVG, PDF and the window's preview).
//
// Every label of a piece lies inside its piece and crosses no cut line: its
// box keeps kLabelClearance from the true edges (the cut without its
// allowances, which lies inside the cut).  On a type-II piece the labels
// stand in the upper half, above the centre line the heights are set off
// from.
//
// The name block (name, place and seam, A and B) is sized to its piece.
// Its meant size gives the name kNameHeightRatio of the piece's height in
// whole millimetres (rounded down), up to kMaxNameTextHeight, and never
// less than a readable block (its smaller lines kMinTextHeight): 3 mm on
// a piece 150 mm high, 21 mm on one 1075 mm high, 30 mm from 1.5 m.  It
// stands in the marking step that gives it the largest size, between the
// height labels' columns, up to the meant size or kNameTextHeight for the
// name, whichever is larger.  Where no step gives it the meant size, it
// goes across the marking lines instead if that gives it more: above the
// height labels, and kMatchMarkLength clear of the true edges, where the
// match marks are.  Either way it is scaled down to the room there is, not
// below readable; a block that has no room at that size anywhere on the
// piece (a piece a few millimetres high) is set beside the piece, right of
// it, as one line kDetailTextHeight high with a leader: on a drawing it
// still names the piece, and a sheet plan leaves it out.
//
// A height label stands beside its marking line at kHeightTextHeight, or
// smaller down to kMinTextHeight; one that does not fit is left out and
// counted, and the sheet's header carries every figure.
//
// Text boxes are estimated, since the writers' fonts differ: a character
// is at most kTextAdvance × height wide, as wide as high (the fonts used,
// DejaVu Sans and the CAD programs' "txt", stay under it, and readers that
// know no font measure text so), ascends `height` above the baseline and
// descends kTextDescent × height below it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/pattern_outline.h"

namespace otvod4 {

inline constexpr double kTextAdvance = 1;
inline constexpr double kTextDescent = 0.35;
inline constexpr double kLabelClearance = 1;      // mm from any edge
inline constexpr double kMinTextHeight = 1.5;     // mm, smaller is not read on the sheet
inline constexpr double kNameTextHeight = 6;      // mm, the least a name is meant to be
inline constexpr double kMaxNameTextHeight = 30;  // mm, the most
inline constexpr double kNameHeightRatio = 0.02;  // of the piece's height, between those
inline constexpr double kDetailTextHeight = 3;
inline constexpr double kHeightTextHeight = 2.5;
inline constexpr double kHeaderTextHeight = 3.5;

enum class LabelRole {
  kName,     // "I-1", large
  kDetail,   // "звено 1 из 5, шов внутри", "A = 52.23  B = 626.75"
  kHeight,   // "h3 = 48.21" beside a marking line, "±h3 = 48.21" on type II
  kOutside,  // a name block set right of a piece that has no room for it
  kHeader,   // the sheet's lines at the top: inputs, shape, figures
};

// One line of text, left-aligned at `anchor` (the start of its baseline),
// horizontal or turned a quarter left (`vertical`: read from below, the
// glyphs' tops towards −x).
struct TextLabel {
  std::string text;  // UTF-8
  Point anchor;
  double height = 0;  // of a capital, mm
  bool vertical = false;
  LabelRole role = LabelRole::kDetail;
  std::optional<int> piece;  // index into the layout's pieces; none for the header
  Box box;                   // what the text covers, by the estimate above
};

// A line from an outside label to its piece.
struct Leader {
  Point from, to;  // from the piece's end to the label
  int piece = 0;
};

// The estimated box of `text` at `anchor` (see TextLabel).
Box TextBox(std::string_view text, Point anchor, double height, bool vertical);

// Characters of a UTF-8 text, as the box estimate counts them.
std::size_t TextLength(std::string_view utf8);

// The estimated width of `text` set `height` high: kTextAdvance × height a
// character.
double TextWidth(std::string_view utf8, double height);

// "h3 = 48.21" (type I) or "±h3 = 48.21" (type II): the figure a marking
// line carries, with the report's two decimals.
std::string HeightLabelText(const PatternPiece& piece, const MarkingLine& mark);

// "A = 52.23  B = 626.75"
std::string StepAndWidthText(const Development& dev);
std::string StepAndWidthText(double A, double B);

struct PieceLabels {
  std::vector<TextLabel> labels;
  std::vector<Leader> leaders;
  int omitted = 0;  // height labels left out for want of room
};

// The labels of `pieces[index]`: its name block (name; place and seam
// side; A and B) and the heights at its marking lines.
PieceLabels PlacePieceLabels(const std::vector<PatternPiece>& pieces, std::size_t index,
                             const Results& results, int segments);

}  // namespace otvod4
