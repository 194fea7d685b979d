#include "cli/options.h"

#include <set>

#include "cli/cone_run.h"
#include "cli/option_table.h"
#include "cli/pipe_options.h"
#include "cli/standard_streams.h"

namespace otvod4::cli {

namespace {

// The parser treats exactly these arguments as options.
bool LooksLikeOption(const std::string& arg) { return arg.size() >= 2 && arg[0] == '-'; }

// Walks the arguments once; the first fault ends the walk.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  std::variant<Options, UsageError> Parse() {
    for (at_ = 0; at_ < args_.size() && !error_; ++at_) {
      const std::string& arg = args_[at_];
      if (options_ended_ || !LooksLikeOption(arg)) {
        o_.fields.push_back(arg);
      } else {
        Option(arg);
      }
    }
    if (!error_ && o_.preset && !o_.help && !o_.version) TakePreset();
    if (!error_) CheckCombination();
    if (error_) return *error_;
    return o_;
  }

 private:
  void Option(const std::string& arg) {
    name_ = arg;
    value_.reset();
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name_ = arg.substr(0, eq);
      value_ = arg.substr(eq + 1);
    }
    const OptionRow* row = FindOption(name_);
    if (!row) {
      Fail("неизвестный параметр «" + arg + "» (поля, начинающиеся с '-', пишите после --)");
    } else if (row->kind != OptionKind::kValue && row->kind != OptionKind::kValues && value_) {
      Fail("параметр " + name_ + " не принимает значения");
    } else if (row->kind == OptionKind::kEndOfOptions) {
      options_ended_ = true;
    } else if (row->kind == OptionKind::kFlag) {
      row->apply(o_, {});
    } else if (!given_.insert(row).second && row->kind != OptionKind::kValues) {
      Fail("параметр " + name_ + " указан больше одного раза");
    } else if (const auto text = Value()) {
      if (auto refused = row->apply(o_, *text)) Fail(std::move(refused->message));
    }
  }

  // The value after "=", or else the next argument unless it is an option:
  // "--osmode --script" is a forgotten value, not a snap mode.
  std::optional<std::string> Value() {
    if (value_) return value_;
    if (at_ + 1 >= args_.size()) {
      Fail("параметру " + name_ + " нужно значение");
      return std::nullopt;
    }
    const std::string& next = args_[at_ + 1];
    if (LooksLikeOption(next)) {
      Fail("параметру " + name_ + " нужно значение, а за ним идет параметр «" + next + "»");
      return std::nullopt;
    }
    ++at_;
    return next;
  }

  // A sheet plan's option given without --sheet, or null.
  const char* LoneSheetOption() const {
    if (o_.sheet) return nullptr;
    if (o_.from_pipe && (o_.quantity || o_.nest_seconds)) return nullptr;  // the stock plan's
    if (o_.gap) return "--gap";
    if (o_.margin) return "--margin";
    if (o_.max_plate) return "--max-plate";
    if (o_.quantity) return "--quantity";
    if (o_.nest_seconds) return "--nest-seconds";
    return nullptr;
  }

  // The options of one output given without it; true when one was.
  bool OutputOptionAlone() {
    if (o_.calibration && !o_.pdf) {
      Fail("параметр --calibration действует только вместе с --pdf");
    } else if (o_.labels && !o_.dxf && !o_.svg) {
      Fail("параметр --labels действует только вместе с --dxf или --svg");
    }
    return error_.has_value();
  }

  void CheckCombination() {
    if (o_.help || o_.version || OutputOptionAlone()) return;
    if (auto fault = PipeOptionFault(o_)) return Fail(std::move(*fault));
    if (o_.paper && !o_.pdf) {
      Fail("параметр --paper действует только вместе с --pdf");

    } else if (o_.osmode && !o_.script) {
      Fail("параметр --osmode действует только вместе с --script");
    } else if (const char* unshown = UnshownShapeOption()) {
      // The script shows the seams, the straight ends and the divisions, but
      // neither the allowances nor the marks.
      const bool drawn_by_script =
          o_.seams || o_.seam_angle || o_.tangent_in || o_.tangent_out || o_.divisions;
      Fail(std::string("параметр ") + unshown + " действует только вместе с --json, --dxf, --pdf, --svg" +
           (drawn_by_script && !o_.seam_allowance && !o_.joint_allowance && !o_.marks && !o_.common_cut
                ? ", --script"
                : "") +
           " или --batch");
    } else if (const auto common = CommonCutConflict()) {
      Fail(*common);
    } else if (o_.seams && o_.seam_angle) {
      Fail("параметры --seams и --seam-angle не действуют вместе");
    } else if (const char* lone = LoneSheetOption()) {
      Fail(std::string("параметр ") + lone + " действует только вместе с --sheet");
    } else if (o_.batch && o_.script) {
      Fail("параметр --script не действует вместе с --batch");
    } else if (o_.batch && !o_.fields.empty()) {
      Fail("с --batch поля D RSR S BETA берутся из файла, а указано еще " + std::to_string(o_.fields.size()));
    } else if (const std::optional<std::string> cone = ConeUsageError(o_)) {
      Fail(*cone);
    } else if (!o_.batch && !o_.cone && o_.fields.size() != 4) {
      Fail("нужны четыре поля D RSR S BETA, указано " + std::to_string(o_.fields.size()));
    }
  }

  // What --common-cut does not go with, or nothing.
  std::optional<std::string> CommonCutConflict() const {
    if (!o_.common_cut) return std::nullopt;
    if (o_.marks == MatchMarks::kNotches) {
      return "параметр --common-cut не действует вместе с --marks notches: надрезы двух деталей на общем "
             "резе смотрят в разные стороны (возьмите --marks ticks)";
    }
    return std::nullopt;
  }

  // The first shape option that no output asked for shows, or null.
  const char* UnshownShapeOption() const {
    // From pipe the report shows the straight ends and the divisions, and
    // the seams, allowances and marks are refused before.
    if (o_.json || o_.flat_layouts() || o_.batch || o_.from_pipe) return nullptr;
    if (o_.seam_allowance) return "--seam-allowance";
    if (o_.joint_allowance) return "--joint-allowance";
    if (o_.marks) return "--marks";
    if (o_.common_cut) return "--common-cut";
    if (o_.outlet_diameter && !o_.solids()) return "--outlet-diameter";  // the solid is the cone's
    if (o_.script) return nullptr;
    if (o_.seams) return "--seams";
    if (o_.seam_angle) return "--seam-angle";
    // The solid shows the straight ends, not the seams or the marking.
    if (o_.tangent_in && !o_.solids()) return "--tangent-in";
    if (o_.tangent_out && !o_.solids()) return "--tangent-out";
    if (o_.divisions) return "--divisions";
    return nullptr;
  }

  // The preset's four field texts, S from the one field given, and its N
  // unless --segments chose another.
  void TakePreset() {
    if (o_.batch) {
      Fail("параметр --preset не действует вместе с --batch");
    } else if (o_.fields.size() > 1) {
      Fail("с --preset поля D, RSR и BETA берутся из типоразмера: укажите только S или ничего, указано " +
           std::to_string(o_.fields.size()));
    }
    // The standard's table gives the outer diameter and the axis radius;
    // read on another basis its figures would be another elbow.
    const bool other_d = o_.diameter_basis.value_or(DiameterBasis::kOuter) != DiameterBasis::kOuter;
    const bool other_r = o_.radius_basis.value_or(RadiusBasis::kAxis) != RadiusBasis::kAxis;
    if (!error_ && (other_d || other_r)) {
      Fail(std::string("параметр ") + (other_d ? "--diameter" : "--radius") +
           " не действует вместе с --preset: типоразмер задает наружный D и RSR по оси");
    }
    if (error_) return;
    const PresetFields preset = PresetFieldsOf(
        *o_.preset, o_.fields.empty() ? std::nullopt : std::optional<std::string>(o_.fields[0]));
    o_.fields = {preset.d, preset.rsr, preset.s, preset.beta};
    if (!o_.segments) o_.segments = preset.segments;
  }

  // Arguments are echoed with their control bytes escaped, so that the
  // message stays one line and sends nothing to the terminal.
  void Fail(std::string message) { error_ = UsageError{EscapeControlBytes(message)}; }

  const std::vector<std::string>& args_;
  std::size_t at_ = 0;
  Options o_;
  bool options_ended_ = false;
  std::string name_;
  std::optional<std::string> value_;
  std::set<const OptionRow*> given_;  // the value options seen so far
  std::optional<UsageError> error_;
};

}  // namespace

ElbowShape Options::Shape() const {
  ElbowShape shape;
  shape.segments = segments.value_or(shape.segments);
  shape.seams = seams.value_or(shape.seams);
  shape.seam_allowance = seam_allowance.value_or(shape.seam_allowance);
  shape.joint_allowance = joint_allowance.value_or(shape.joint_allowance);
  shape.root_gap = root_gap.value_or(shape.root_gap);
  if (seam_angle) {
    shape.seams = SeamPlacement::kAngle;
    shape.seam_angle = *seam_angle;
  }
  shape.tangent_in = tangent_in.value_or(shape.tangent_in);
  shape.tangent_out = tangent_out.value_or(shape.tangent_out);
  shape.divisions = divisions.value_or(shape.divisions);
  shape.marks = marks.value_or(shape.marks);
  shape.common_cut = common_cut;
  shape.diameter_basis = diameter_basis.value_or(shape.diameter_basis);
  shape.radius_basis = radius_basis.value_or(shape.radius_basis);
  shape.outlet_diameter = outlet_diameter.value_or(shape.outlet_diameter);
  return shape;
}

SheetOptions Options::Sheets() const {
  SheetOptions s;
  s.sheet = sheet.value_or(SheetSize{});
  s.gap = gap.value_or(s.gap);
  s.margin = margin.value_or(s.margin);
  s.max_plate = max_plate.value_or(s.max_plate);
  s.nest_seconds = nest_seconds.value_or(s.nest_seconds);
  return s;
}

std::variant<Options, UsageError> ParseOptions(const std::vector<std::string>& args) {
  return Parser(args).Parse();
}

}  // namespace otvod4::cli
