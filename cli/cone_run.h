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
  std::vector<FileWriteError> failed;
  std::vector<StandardWarning> warnings;
  std::string output;
  // For standard error beside the report: RSR and BETA typed and not used
  // (the JSON carries it as "note").
  std::optional<std::string> note;
};

inline constexpr const char* kUnusedFieldsNote = "RSR и BETA для перехода не нужны и не учтены";
ConeRun RunCone(const Options& options);

}  // namespace otvod4::cli
