#pragma once
// A cone reducer from the command line, in place of the elbow:
//
//   otvod4-cli --cone D2 (--length L | --half-angle DEG) [--eccentric
//              [--flat-side bottom|top]] [options] [--] D S
//
// A reducer has no bend radius and no bend angle, so it takes two fields,
// D and S (on the --diameter basis, as D2); the elbow's four D RSR S BETA
// are taken too, RSR and BETA read as numbers and not used, which a note
// says (kUnusedFieldsNote).  The options that shape an elbow's segments
// (--segments, --seams, --seam-angle, --tangent-in, --tangent-out,
// --radius, --preset), the script and the batch do not go with it.  It
// writes the DXF, the SVG and the PDF template (its cover the reducer's
// figures) of its one piece, as one set, named
//
//   D x S -cone D2 x L [-ecc[-top]] [the shape's parts]   "530x3-cone325x400-ecc.dxf"
//   with --half-angle: -cone D2 a DEG                     "530x3-cone325a20.dxf"
//
// or with --sheet its pieces on stock sheets (--quantity of them, rolled
// from plates where the sheet needs it, sheet_outlines.h): a DXF and an
// SVG per sheet, "530x3-cone325x400-ecc-sheet1.dxf", and the PDF with the
// plan's pages before the template; and prints its figures (and the
// plan's lines), or one JSON object with them.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "common/atomic_file.h"
#include "common/refusal.h"
#include "layout/standards.h"

namespace otvod4::cli {

// The first rule of the reducer's options that the command line breaks,
// or nothing: the reducer's own options without --cone, neither or both of
// --length and --half-angle, --flat-side without --eccentric, an elbow's
// option with --cone, other than two or four fields.
std::optional<std::string> ConeUsageError(const Options& options);

// What a reducer's run ends with: a refusal of its input, or the files
// written and not written, the warnings and the text for standard output.
struct ConeRun {
  std::optional<Refusal> refused;
  std::vector<std::string> written;
  std::vector<FileWriteError> failed;
  std::vector<StandardWarning> warnings;
  std::string output;
  // For standard error beside the report: RSR and BETA typed and not used
  // (the JSON carries it as "note").
  std::optional<std::string> note;
};

inline constexpr const char* kUnusedFieldsNote = "RSR и BETA для перехода не нужны и не учтены";
ConeRun RunCone(const Options& options);

// A reducer's texts as typed, each with the name its refusal gives it (the
// option's, or a batch row's column), its slope one of the length and the
// half-angle, and the shape options a reducer reads.
struct ConeInput {
  std::string d, s, d2;
  std::optional<std::string> rsr, beta;  // the elbow's four fields given: read, not used
  std::optional<std::string> length, half_angle;
  bool eccentric = false;
  std::optional<FlatSide> flat_side;
  ElbowShape shape;
  std::array<std::string, 4> names;  // of D, S, D2 and the slope
};
ConeInput ConeInputOf(const Options& options);

// The files' stem: "530x3-cone325x400-ecc".
std::string ConeStem(const ConeInput& input);

// The reducer of `input` with the options' files (--dxf, --pdf, --svg,
// named after `stem`) and JSON (--json; a batch's row number `row` > 0
// first), as RunCone gives it for the command line's own fields.
ConeRun RunCone(const Options& options, const ConeInput& input, const std::string& stem, long row = 0);

}  // namespace otvod4::cli
