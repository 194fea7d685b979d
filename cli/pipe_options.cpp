/*
 * Checks which command line options may go with --from-pipe and makes the values the pipe core
 * takes from them. PipeOptionFault runs its checks in a fixed order and returns the message of the
 * first fault only; each helper gives the first offending option in its own listed order, or null.
 * PressureOf, PipeCutOptionsOf and PipeStockJobOf convert option values, and PressureOf is called
 * both here, to report bad pressure texts as a fault, and again when the pipe elbow is derived.
 */
#include "cli/pipe_options.h"

#include <utility>

#include "layout/sheet_plan.h"

namespace otvod4::cli {
namespace {

// The first option that means something only from pipe, or null.
const char* PipeOnlyOption(const Options& o) {
  // The order of these tests decides which option is named when several are given together.
  if (o.kerf) return "--kerf";
  if (o.bevel) return "--bevel";
  if (o.land) return "--land";
  if (!o.pipe_lengths.empty()) return "--pipe-length";
  if (o.remnants) return "--remnants";
  if (o.joint_at_pipe_end) return "--allow-joint-at-pipe-end";
  if (o.design_pressure) return "--design-pressure";
  if (o.allowable_stress) return "--allowable-stress";
  if (o.joint_efficiency) return "--joint-efficiency";
  if (o.corrosion) return "--corrosion";
  if (o.csv) return "--csv";
  return nullptr;
}

// The layout a pipe has none of: its drawing is the cutter's DXF.
const char* PipeLayoutOption(const Options& o) { return o.svg ? "--svg" : nullptr; }

// The wrap-around templates of a batch's stock job: each row's band would
// show a stock plan made only once every row is read.
const char* BatchPipeFileOption(const Options& o) {
  // Only a batch that has stock and asks for a PDF is refused here; without --batch the same
  // options pass.
  if (!o.batch || !o.stock()) return nullptr;
  if (o.pdf) return "--pdf";
  return nullptr;
}

// The sheet's options that a pipe has nothing for, or null.
const char* SheetOnlyOption(const Options& o) {
  if (o.sheet) return "--sheet";
  if (o.script) return "--script";
  if (o.seams) return "--seams";
  if (o.seam_angle) return "--seam-angle";
  if (o.seam_allowance) return "--seam-allowance";
  if (o.joint_allowance) return "--joint-allowance";
  if (o.marks) return "--marks";
  if (o.common_cut) return "--common-cut";
  if (o.outlet_diameter) return "--outlet-diameter";
  return nullptr;
}

// The stock plan's options given without the stock, or null.
const char* StockOptionAlone(const Options& o) {
  // Either stock option, a pipe length or remnants, allows all three of the options below.
  if (o.stock()) return nullptr;
  if (o.quantity) return "--quantity";
  if (o.nest_seconds) return "--nest-seconds";
  if (o.joint_at_pipe_end) return "--allow-joint-at-pipe-end";
  return nullptr;
}

std::string Option(const char* name) { return std::string("параметр ") + name; }

}  // namespace

std::optional<std::string> PipeOptionFault(const Options& o) {
  // Without --from-pipe only the pipe's own options are faults; the sheet's options then need no
  // check.
  if (!o.from_pipe) {
    if (const char* option = PipeOnlyOption(o))
      return Option(option) + " действует только вместе с --from-pipe";
    return std::nullopt;
  }
  // From pipe the checks run in this order: --svg, a batch's PDF, the sheet's options, a land
  // without its bevel, stock options alone, then the pressure texts.
  if (const char* option = PipeLayoutOption(o)) return Option(option) + " не действует вместе с --from-pipe";
  if (const char* option = BatchPipeFileOption(o))
    return Option(option) + " с --from-pipe и запасом труб действует для одного отвода, не для --batch";
  if (const char* option = SheetOnlyOption(o)) return Option(option) + " не действует вместе с --from-pipe";
  // For example --from-pipe --land given without --bevel stops here, even with a valid land.
  if (o.land && !o.bevel) return Option("--land") + " действует только вместе с --bevel";
  if (const char* option = StockOptionAlone(o))
    return Option(option) + " с --from-pipe действует только вместе с --pipe-length или --remnants";
  const OrRefusal<std::optional<PressureData>> pressure = PressureOf(o);
  // ParsePressureTexts's own message is returned as the fault, so the pressure texts are checked
  // before any elbow is derived.
  if (const Refusal* refused = RefusalOf(pressure)) return refused->message;
  return std::nullopt;
}

OrRefusal<std::optional<PressureData>> PressureOf(const Options& o) {
  return ParsePressureTexts({o.design_pressure, o.allowable_stress, o.joint_efficiency, o.corrosion});
}

OrRefusal<PipeCutOptions> PipeCutOptionsOf(const Options& o, double wall) {
  PipeCutOptions options;
  // An absent option keeps the value PipeCutOptions starts with.
  options.kerf = o.kerf.value_or(options.kerf);
  options.bevel = o.bevel.value_or(options.bevel);
  if (o.land) {
    // The land text is read against the wall, and its refusal is passed on as it is.
    const OrRefusal<double> land = ParseLand(*o.land, wall);
    if (const Refusal* refused = RefusalOf(land)) return *refused;
    options.land = std::get<double>(land);
  }
  return options;
}

PipeStockJob PipeStockJobOf(const Options& o, std::vector<StockElbow> elbows) {
  PipeStockJob job;
  job.elbows = std::move(elbows);
  // Without --kerf the stock job's kerf is 0, while PipeCutOptionsOf keeps PipeCutOptions's own
  // starting value.
  job.kerf = o.kerf.value_or(0);
  job.stock_lengths = o.pipe_lengths;
  // Each remnant length becomes one entry whose two other fields are zero; no --remnants gives
  // none.
  for (double length : o.remnants.value_or(std::vector<double>{})) job.remnants.push_back({length, 0, 0});
  job.joint_at_pipe_end = o.joint_at_pipe_end;
  // Without --nest-seconds the plan is bounded by kDefaultNestSeconds.
  job.seconds = o.nest_seconds.value_or(kDefaultNestSeconds);
  return job;
}

}  // namespace otvod4::cli
