#pragma once
// The command line's options of an elbow cut from straight pipe
// (--from-pipe): which of them go together, and the values the core takes.
//
// --kerf, --bevel, --land, --pipe-length, --remnants,
// --allow-joint-at-pipe-end, the four pressure options and --csv mean
// something only from pipe.  From pipe the sheet's own options do not
// apply (--sheet, the seams and their allowances, the marks, --script), the
// pipe's files are not written by the sheet's writers (--pdf, --dxf,
// --svg), a land needs its bevel, and --quantity, --nest-seconds and
// --allow-joint-at-pipe-end need the stock (--pipe-length or --remnants).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "common/refusal.h"
#include "layout/mitre_pressure.h"
#include "layout/pipe_cut.h"
#include "layout/pipe_stock.h"

namespace otvod4::cli {

// Why the options cannot go together, in Russian, or nothing.
std::optional<std::string> PipeOptionFault(const Options& options);

// The four pressure texts, all or none (ParsePressureTexts).
OrRefusal<std::optional<PressureData>> PressureOf(const Options& options);

// The shop's cut options, the land read against the wall `wall` (mm): the
// one place the command line makes them.
OrRefusal<PipeCutOptions> PipeCutOptionsOf(const Options& options, double wall);

// A --pipe-length value: one stock length or several (layout/pipe_stock.h).
using otvod4::ParsePipeLengths;

// The stock plan's job of `elbows` on the options' stock and kerf, bounded
// by --nest-seconds.
PipeStockJob PipeStockJobOf(const Options& options, std::vector<StockElbow> elbows);

}  // namespace otvod4::cli
