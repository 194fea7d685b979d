#pragma once
// The manual page's OPTIONS section, made from the option table as --help
// is: the spellings, their order and the placeholders come from the table,
// the paragraph of each option from its help text (Russian) or from its
// English paragraph here.  The build writes the manual pages with it.
#include <string>
#include <string_view>
#include <vector>

namespace otvod4::cli {

enum class ManualLanguage { kEnglish, kRussian };

// Every option as ".TP", the line naming it (".B \-\-json",
// ".BI \-\-paper \" NAME\"", ".BR \-h \", \" \-\-help"), then its
// paragraph; the section heading is the page's own.
std::string ManualOptionsSection(ManualLanguage language);

// The options of the table that have no English paragraph, and the
// paragraphs that name no option of the table: both empty when the two
// tables agree.
std::vector<std::string_view> OptionsWithoutManualText();
std::vector<std::string_view> ManualTextsWithoutOption();

}  // namespace otvod4::cli
