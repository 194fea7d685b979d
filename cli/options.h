#pragma once
// The command line: otvod4-cli [options] [--] D RSR S BETA
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "export/dxf_writer.h"
#include "export/tiling.h"
#include "layout/cone_reducer.h"
#include "layout/elbow_shape.h"
#include "layout/sheet_plan.h"
#include "layout/standards.h"

namespace otvod4::cli {

struct Options {
  bool help = false;
  bool version = false;
  bool script = false;
  bool json = false;
  bool dxf = false;
  bool pdf = false;
  bool svg = false;
  bool stl = false;                        // the assembled elbow's solid, binary STL
  bool obj = false;                        // the same solid as OBJ, one object per segment
  std::optional<Paper> paper;              // --paper NAME; the PDF is A4 without it
  std::optional<Calibration> calibration;  // --calibration X[,Y]; true size without it
  std::optional<DxfLabels> labels;         // --labels text|strokes|none; text without it
  std::optional<std::string> osmode;       // --osmode TEXT, read by the settings file's first-line rules
  std::optional<std::string> batch;        // --batch FILE, "-" for standard input
  // The elbow's shape; each left out takes the default of ElbowShape.
  std::optional<int> segments;
  std::optional<SeamPlacement> seams;
  std::optional<double> seam_allowance;
  std::optional<double> joint_allowance;
  std::optional<double> root_gap;  // --root-gap MM, the opening of every joint's root
  // --preset NAME: a standard bend (layout/standards.h); the parser then
  // fills D, Rsr and Beta from it, S too unless it is the one field given,
  // and N unless --segments is given.
  const StandardBend* preset = nullptr;
  std::optional<double> seam_angle;  // --seam-angle DEG, seams at that angle
  std::optional<double> tangent_in, tangent_out;
  std::optional<int> divisions;
  std::optional<MatchMarks> marks;
  bool common_cut = false;  // --common-cut: not with --sheet, nor with notches
  std::optional<DiameterBasis> diameter_basis;
  std::optional<RadiusBasis> radius_basis;
  std::optional<double> outlet_diameter;  // --outlet-diameter D2: a reducing elbow, D the inlet
  std::vector<std::string> fields;        // D, Rsr, S, Beta, exactly as typed (or as the preset gives them)
  // The sheet plan: --sheet asks for it, the rest tune it.
  std::optional<SheetSize> sheet;
  std::optional<double> gap;
  std::optional<double> margin;
  std::optional<double> max_plate;
  std::optional<int> quantity;
  std::optional<double> nest_seconds;
  // An elbow cut from straight pipe (--from-pipe): the shop's cut, the
  // stock it is cut from, and the pressure rules' data, each as the option
  // gave it (the land and the pressure data are read once the fields are:
  // the land against the wall, the four values all or none).
  bool from_pipe = false;
  bool csv = false;
  std::optional<double> kerf;
  std::optional<double> bevel;
  std::optional<std::string> land;
  std::vector<double> pipe_lengths;  // every --pipe-length, in order
  std::optional<std::vector<double>> remnants;
  bool joint_at_pipe_end = false;
  std::optional<std::string> design_pressure, allowable_stress, joint_efficiency, corrosion;
  // A cone reducer in place of the elbow (cli/cone_run.h), from --cone D2
  // and --length or --half-angle, the texts as typed (each read as a number
  // when given); the fields are then D and S.
  std::optional<std::string> cone, cone_length, cone_half_angle;
  bool eccentric = false;
  std::optional<FlatSide> flat_side;

  SheetOptions Sheets() const;
  // Whether the stock plan is asked for: stock lengths or kept pipe ends.
  bool stock() const { return !pipe_lengths.empty() || remnants.has_value(); }

  ElbowShape Shape() const;
  // The flat files (the pieces' developments) and the solid files (the
  // assembled elbow) are both layout files: named alike, written as one set.
  bool flat_layouts() const { return dxf || pdf || svg; }
  bool solids() const { return stl || obj; }
  bool layouts() const { return flat_layouts() || solids(); }
  bool operator==(const Options&) const = default;
};

// A command line that cannot be run: one line saying why, in Russian,
// without the program's name before it.
struct UsageError {
  std::string message;
};

// Options may come in any order before the four field texts; "--" ends them,
// so that a field text may start with "-".  A value follows its option as
// the next argument (which must not look like an option itself) or after
// "=" (taken as it stands); an option with a value is given at most once.
// Name values (--paper, --seams) are read by NameKey: blanks around them
// are dropped and case does not matter.  --osmode TEXT keeps what the settings file's
// first line would give: up to the first line break or Ctrl-Z, a lone
// carriage return skipped, at most 10 bytes.  --paper needs --pdf and
// --osmode needs --script; --seams, --seam-angle, the allowances, the
// straight ends, the divisions and the marks need an output that shows them
// (--json, a layout, --script or --batch; the allowances and the marks not
// --script alone, nor --common-cut, which goes with neither --sheet nor
// --marks notches); --seams and --seam-angle exclude each other; --script
// does not go with --batch.  --help and --version need no field
// texts, and --batch takes them from its file.  With --preset only S may be given (or
// nothing, for the table's first thickness), and D and RSR only on their default bases (the
// table's outer D and axis radius); --preset does not go with
// --batch.
std::variant<Options, UsageError> ParseOptions(const std::vector<std::string>& args);

}  // namespace otvod4::cli
