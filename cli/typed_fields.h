#pragma once
// The four field texts D, RSR, S and BETA as a person types them on the
// command line or a spreadsheet writes them into a batch row: read as
// common/typed_number.h says (a decimal comma, thousands grouped with a
// space or a no-break space) and handed to the execute command in the
// fields' own grammar, so that "1 020" and "0,5" run exactly as "1020" and
// "0.5" do, script name and all.  Every refusal is in Russian.
#include <string>
#include <string_view>

#include "calc/execute.h"
#include "common/refusal.h"

namespace otvod4::cli {

// `typed` in the fields' grammar, or why it is no number:
//   "1 020" → "1020";  "abc" → "«abc» не число";  "1e309" → "«1e309» слишком большое число".
// The echo of the typed text is at most kMaxEchoBytes long.
OrRefusal<std::string> ReadFieldText(std::string_view typed);

// The outcome's message as the command line tells it: the window's texts,
// but a result beyond the double range ("Floating point overflow") in
// Russian.
std::string CommandLineOutcomeText(const ExecuteOutcome& outcome);

}  // namespace otvod4::cli
