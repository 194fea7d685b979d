// The command line's parser: the input is the argument list, split at NUL
// bytes.  Every accepted command line obeys the combination rules of
// --help, and its canonical spelling (each option once, "--name=value",
// the values in their own words, "--" before the fields) parses to the
// same options.  Every usage error is one line, so that with the hint it
// is two.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cli/options.h"
#include "common/saved_osmode.h"
#include "common/settings_file.h"
#include "common/word_table.h"
#include "export/tiling.h"
#include "fuzz_check.h"
#include "layout/cone_reducer.h"

namespace {

using otvod4::cli::Options;

// With no precision given, std::to_chars writes the shortest text that reads back to the same
// double, so every value below parses again to identical bits and the equality check after
// re-parsing can hold; 64 characters is more than any double needs.
std::string Shortest(double value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Builds the argument list for the parsed options: the flags, then each valued option as
// "--name=value", then "--" and the fields. The fuzzer parses this list again and requires the
// same Options, so any option written here must be spelled in a form the parser accepts and must
// mean the same thing.
std::vector<std::string> Canonical(const Options& o) {
  std::vector<std::string> args;
  // Each flag is paired with its spelling and written only when set, in this fixed order.
  const std::pair<bool, const char*> flags[] = {{o.help, "--help"},
                                                {o.version, "--version"},
                                                {o.script, "--script"},
                                                {o.json, "--json"},
                                                {o.dxf, "--dxf"},
                                                {o.pdf, "--pdf"},
                                                {o.svg, "--svg"},
                                                {o.common_cut, "--common-cut"},
                                                {o.stl, "--stl"},
                                                {o.obj, "--obj"},
                                                {o.eccentric, "--eccentric"}};
  for (const auto& [set, name] : flags)
    if (set) args.emplace_back(name);
  // The osmode text is written back exactly as it was stored.
  if (o.osmode) args.push_back("--osmode=" + *o.osmode);
  if (o.paper) args.push_back("--paper=" + std::string(otvod4::PaperSizeOf(*o.paper).name));
  if (o.batch) args.push_back("--batch=" + *o.batch);
  if (o.segments) args.push_back("--segments=" + std::to_string(*o.segments));
  if (o.seams) args.push_back("--seams=" + std::string(otvod4::SeamPlacementName(*o.seams)));
  if (o.seam_allowance) args.push_back("--seam-allowance=" + Shortest(*o.seam_allowance));
  if (o.joint_allowance) args.push_back("--joint-allowance=" + Shortest(*o.joint_allowance));
  if (o.root_gap) args.push_back("--root-gap=" + Shortest(*o.root_gap));
  if (o.calibration)
    args.push_back("--calibration=" + Shortest(o.calibration->x) + "x" + Shortest(o.calibration->y));
  if (o.labels) {
    // The name is chosen by the enum's integer value, so this array has to follow the enum's
    // order.
    const char* names[] = {"text", "strokes", "none"};
    args.push_back(std::string("--labels=") + names[static_cast<int>(*o.labels)]);
  }
  if (o.seam_angle) args.push_back("--seam-angle=" + Shortest(*o.seam_angle));
  if (o.tangent_in) args.push_back("--tangent-in=" + Shortest(*o.tangent_in));
  if (o.tangent_out) args.push_back("--tangent-out=" + Shortest(*o.tangent_out));
  // The kAutoDivisions value is spelled "auto"; any other count is written as a decimal integer.
  if (o.divisions)
    args.push_back("--divisions=" + (*o.divisions == otvod4::kAutoDivisions ? std::string("auto")
                                                                            : std::to_string(*o.divisions)));
  if (o.marks) args.push_back("--marks=" + std::string(otvod4::MatchMarksName(*o.marks)));
  if (o.diameter_basis)
    args.push_back("--diameter=" + std::string(otvod4::DiameterBasisName(*o.diameter_basis)));
  if (o.radius_basis) args.push_back("--radius=" + std::string(otvod4::RadiusBasisName(*o.radius_basis)));
  if (o.outlet_diameter) args.push_back("--outlet-diameter=" + Shortest(*o.outlet_diameter));
  // A reducer's texts are kept as typed.
  if (o.cone) args.push_back("--cone=" + *o.cone);
  if (o.cone_length) args.push_back("--length=" + *o.cone_length);
  if (o.cone_half_angle) args.push_back("--half-angle=" + *o.cone_half_angle);
  if (o.flat_side)
    args.push_back("--flat-side=" + std::string(otvod4::RowOf(otvod4::kFlatSideRows, *o.flat_side).name));
  if (o.sheet) args.push_back("--sheet=" + Shortest(o.sheet->width) + "x" + Shortest(o.sheet->length));
  if (o.gap) args.push_back("--gap=" + Shortest(*o.gap));
  if (o.margin) args.push_back("--margin=" + Shortest(*o.margin));
  if (o.max_plate) args.push_back("--max-plate=" + Shortest(*o.max_plate));
  if (o.quantity) args.push_back("--quantity=" + std::to_string(*o.quantity));
  if (o.nest_seconds) args.push_back("--nest-seconds=" + Shortest(*o.nest_seconds));
  if (o.from_pipe) args.emplace_back("--from-pipe");
  if (o.csv) args.emplace_back("--csv");
  if (o.joint_at_pipe_end) args.emplace_back("--allow-joint-at-pipe-end");
  if (o.kerf) args.push_back("--kerf=" + Shortest(*o.kerf));
  if (o.bevel) args.push_back("--bevel=" + Shortest(*o.bevel));
  if (o.land) args.push_back("--land=" + *o.land);
  // Each pipe length gets its own repeated option, in stored order, so the list comes back in the
  // same order.
  for (double length : o.pipe_lengths) args.push_back("--pipe-length=" + Shortest(length));
  // The remnants are joined with commas into one option: {1.5, 2} becomes "--remnants=1.5,2".
  if (o.remnants) {
    std::string list;
    for (double length : *o.remnants) list += (list.empty() ? "" : ",") + Shortest(length);
    args.push_back("--remnants=" + list);
  }
  // The four pressure texts are kept as typed; each one that is present is appended after its own
  // prefix.
  const std::pair<const std::optional<std::string>*, const char*> pressure[] = {
      {&o.design_pressure, "--design-pressure="},
      {&o.allowable_stress, "--allowable-stress="},
      {&o.joint_efficiency, "--joint-efficiency="},
      {&o.corrosion, "--corrosion="}};
  for (const auto& [text, name] : pressure)
    if (*text) args.push_back(name + **text);
  // A preset's fields are its own but S.
  if (o.preset) args.push_back("--preset=" + otvod4::PresetName(*o.preset));
  // After "--" every word is read as a field, so a field that starts with '-' cannot be taken for
  // an option.
  args.emplace_back("--");
  if (o.preset) {
    // Index 2 is S in the D RSR S BETA order of the elbow's four fields.
    args.push_back(o.fields[2]);
  } else {
    args.insert(args.end(), o.fields.begin(), o.fields.end());
  }
  return args;
}

// Range checks come first and apply to every accepted command line; the combination rules further
// down are skipped for --help and --version.
void CheckRules(const Options& o, std::string_view input) {
  if (o.osmode) {
    FUZZ_CHECK(o.osmode->size() <= otvod4::kSavedOsmodeMaxLength, input);
    FUZZ_CHECK(o.osmode->find_first_of(std::string_view("\r\n\x1a", 3)) == std::string::npos, input);
  }
  if (o.segments)
    FUZZ_CHECK(*o.segments >= otvod4::kMinSegments && *o.segments <= otvod4::kMaxSegments, input);
  if (o.seam_allowance) {
    FUZZ_CHECK(*o.seam_allowance >= 0 && *o.seam_allowance <= otvod4::kMaxSeamAllowance, input);
    // -0.0 passes the >= 0 test, so signbit is needed to catch a parsed "-0".
    FUZZ_CHECK(!std::signbit(*o.seam_allowance), input);
  }
  if (o.joint_allowance) {
    FUZZ_CHECK(*o.joint_allowance >= 0 && *o.joint_allowance <= otvod4::kMaxJointAllowance, input);
    FUZZ_CHECK(!std::signbit(*o.joint_allowance), input);
  }
  if (o.root_gap) {
    FUZZ_CHECK(*o.root_gap >= 0 && *o.root_gap <= otvod4::kMaxRootGap, input);
    FUZZ_CHECK(!std::signbit(*o.root_gap), input);
  }
  if (o.help || o.version) return;  // they need nothing else and check nothing else
  FUZZ_CHECK(!o.paper || o.pdf, input);
  FUZZ_CHECK(!o.osmode || o.script, input);
  // From pipe the report shows the straight ends and the divisions, and
  // nothing of the sheet's own.
  const bool shows_shape = o.json || o.layouts() || o.batch || o.from_pipe;
  // --from-pipe rules out the sheet's own outputs and options.
  FUZZ_CHECK(!o.from_pipe || !(o.svg || o.script || o.sheet || o.seams || o.seam_angle || o.seam_allowance ||
                               o.joint_allowance || o.marks || o.common_cut || o.outlet_diameter || o.cone),
             input);
  // The pipe-cutting and pressure options are accepted only with --from-pipe.
  FUZZ_CHECK(o.from_pipe || !(o.kerf || o.bevel || o.land || !o.pipe_lengths.empty() || o.remnants ||
                              o.joint_at_pipe_end || o.csv || o.design_pressure || o.allowable_stress ||
                              o.joint_efficiency || o.corrosion),
             input);
  // --land needs --bevel.
  FUZZ_CHECK(!o.land || o.bevel, input);
  // The allowances and the marks only show in the layouts and the JSON; the
  // script draws the seams, the straight ends and the divisions too.
  FUZZ_CHECK(shows_shape || !(o.seam_allowance || o.joint_allowance || o.marks), input);
  FUZZ_CHECK(
      shows_shape || o.script || !(o.seams || o.seam_angle || o.tangent_in || o.tangent_out || o.divisions),
      input);
  // Common cuts show in the layouts and the JSON, and take no notches.
  FUZZ_CHECK(!o.common_cut || (shows_shape && o.marks != otvod4::MatchMarks::kNotches), input);
  // An outlet diameter must be positive and finite, and it needs an output that shows the shape.
  FUZZ_CHECK(shows_shape || !o.outlet_diameter, input);
  if (o.outlet_diameter) FUZZ_CHECK(*o.outlet_diameter > 0 && std::isfinite(*o.outlet_diameter), input);
  FUZZ_CHECK(!o.calibration || o.pdf, input);
  FUZZ_CHECK(!o.labels || o.dxf || o.svg, input);
  // Gap, margin and maximum plate need a sheet; quantity and nesting time need a sheet, or a
  // from-pipe run that has stock.
  FUZZ_CHECK(o.sheet || !(o.gap || o.margin || o.max_plate), input);
  FUZZ_CHECK(o.sheet || (o.from_pipe && o.stock()) || !(o.quantity || o.nest_seconds), input);
  // A batch run takes no script and no fields on the command line.
  FUZZ_CHECK(!o.batch || (!o.script && o.fields.empty()), input);
  // A reducer takes D S, or the elbow's four fields.
  FUZZ_CHECK(o.batch || o.fields.size() == 4 || (o.cone && o.fields.size() == 2), input);
  // The != between the two has_value calls requires exactly one of length and half-angle for a
  // cone, never both and never neither.
  FUZZ_CHECK(!o.cone || (o.cone_length.has_value() != o.cone_half_angle.has_value()), input);
  // The cone's own options are accepted only together with --cone.
  FUZZ_CHECK(!(o.cone_length || o.cone_half_angle || o.eccentric || o.flat_side) || o.cone, input);
}

}  // namespace

// Splits the input at NUL bytes: "a\0b" gives {"a","b"}, a trailing NUL gives an empty last
// argument, and an empty input gives no arguments at all rather than one empty one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  if (!input.empty()) {
    for (std::size_t at = 0;;) {
      const std::size_t nul = input.find('\0', at);
      args.emplace_back(input.substr(at, nul == std::string_view::npos ? std::string_view::npos : nul - at));
      if (nul == std::string_view::npos) break;
      at = nul + 1;
    }
  }
  // A usage error and accepted Options are the only two outcomes checked here.
  const auto parsed = otvod4::cli::ParseOptions(args);
  if (const auto* usage = std::get_if<otvod4::cli::UsageError>(&parsed)) {
    // An empty message would print nothing useful before the hint.
    FUZZ_CHECK(!usage->message.empty(), input);
    // A line break or a carriage return (which a message turns into one)
    // would make the usage error three lines or more.
    FUZZ_CHECK(usage->message.find_first_of("\r\n") == std::string::npos, input);
    return 0;
  }
  const Options& o = std::get<Options>(parsed);
  // The rules are checked before the round trip, so a broken combination shows up as its own
  // failure.
  CheckRules(o, input);
  // The canonical list must parse again, and the result must compare equal with operator==, so no
  // option may be lost or changed in the round trip.
  const auto again = otvod4::cli::ParseOptions(Canonical(o));
  FUZZ_CHECK(std::holds_alternative<Options>(again), input);
  FUZZ_CHECK(std::get<Options>(again) == o, input);
  return 0;
}
