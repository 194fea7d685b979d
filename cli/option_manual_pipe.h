#pragma once
// The manual page's English paragraphs of the options of an elbow cut from
// pipe, in roff, looked up by cli/option_manual.cpp as its own.
#include <span>
#include <string_view>

namespace otvod4::cli {

struct ManualText {
  std::string_view name;  // the option's long spelling, as in the table
  std::string_view roff;  // its paragraph in the manual page, roff
};

std::span<const ManualText> PipeManualTexts();

}  // namespace otvod4::cli
