#pragma once
// The command line's options, one row each: the parser, --help and the
// manual page's option list all read this table.
//
// To add an option: add its field to `Options` (cli/options.h), add one
// row to the table in cli/option_table.cpp (spellings, placeholder in the
// help and in the manual page, help lines, how it is applied), give it its
// English paragraph of the manual page in cli/option_manual.cpp (the build
// makes both pages' OPTIONS from these; a test refuses a row without one),
// give it its row in docs/ru/cli.md and docs/en/cli.md (a test compares
// them with the table), and, if it needs another option, add that rule to
// the combination check in cli/options.cpp.
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "common/refusal.h"

namespace otvod4::cli {

enum class OptionKind {
  kFlag,          // no value: --json
  kValue,         // one value, given at most once: --paper A3, --paper=A3
  kValues,        // one value, given as often as wanted: --pipe-length 6000 --pipe-length 9000
  kEndOfOptions,  // "--": every later argument is a field text
};

struct OptionRow {
  std::string_view name;        // the long spelling, "--paper"
  std::string_view short_name;  // "-h", or empty
  OptionKind kind = OptionKind::kFlag;
  std::string_view placeholder;      // the value's name in --help, "ИМЯ"
  std::string_view man_placeholder;  // the value's name in the manual page, "NAME"
  std::string_view help;             // lines of --help, separated by '\n'
  // Takes the option into the options: a flag gets an empty value.  When
  // the value is refused, the refusal says why, in Russian.
  std::optional<Refusal> (*apply)(Options& options, std::string_view value) = nullptr;
};

std::span<const OptionRow> OptionTable();

// The row spelt `name` (long or short), or null.
const OptionRow* FindOption(std::string_view name);

// How a name value is compared: blanks (spaces) around it dropped, Latin
// letters in lower case, so "  A3 " and "Inner" are taken as "a3" and
// "inner".
std::string NameKey(std::string_view text);

// `pattern` with every "{}" replaced by the next of `parts` ("{}" stays
// where the parts run out): the help's and the manual page's paragraphs
// name the words' tables and the limits from their constants, and keep
// their own line breaks.
//   Filled("от {} до {} мм", {"0", "50"}) → "от 0 до 50 мм"
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> parts);

// The whole --help text.
std::string UsageText();

}  // namespace otvod4::cli
