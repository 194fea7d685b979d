// The option parser and its table, in process: the rules an argument list
// is held to, the help made from the table, and the manual page's option
// list against the same table.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "cli/option_manual.h"
#include "cli/option_table.h"
#include "cli/options.h"
#include "read_file.h"

namespace otvod4::cli {
namespace {

// The four positional fields D, RSR, S and BETA of a valid elbow; WithFields puts them after the
// options under test.
const std::vector<std::string> kFields = {"200", "300", "0.5", "60"};

std::vector<std::string> WithFields(std::vector<std::string> args) {
  args.insert(args.end(), kFields.begin(), kFields.end());
  return args;
}

// An accepted list maps to a fixed string rather than failing, so EXPECT_EQ against a message
// prints something readable when the parser wrongly accepts.
std::string UsageErrorOf(const std::vector<std::string>& args) {
  const auto parsed = ParseOptions(args);
  if (const auto* error = std::get_if<UsageError>(&parsed)) return error->message;
  return "(accepted)";
}

// The spaced and "=" spellings count toward the same option, and even a repeat of the same value
// (5 then 5, 1 then 1) is refused, so the rule concerns repetition, not conflicting values.
TEST(OptionParser, RefusesAValueOptionGivenTwice) {
  const struct {
    std::vector<std::string> args;
    const char* why;
  } cases[] = {
      {WithFields({"--json", "--segments", "5", "--segments", "6"}),
       "параметр --segments указан больше одного раза"},
      {WithFields({"--json", "--segments", "5", "--segments=5"}),
       "параметр --segments указан больше одного раза"},
      {WithFields({"--pdf", "--paper", "A3", "--paper", "A4"}), "параметр --paper указан больше одного раза"},
      {{"--batch", "a", "--batch", "b"}, "параметр --batch указан больше одного раза"},
      {WithFields({"--script", "--osmode=1", "--osmode", "2"}),
       "параметр --osmode указан больше одного раза"},
      {WithFields({"--json", "--seams", "inner", "--seams", "zigzag"}),
       "параметр --seams указан больше одного раза"},
      {WithFields({"--json", "--seam-allowance", "1", "--seam-allowance", "1"}),
       "параметр --seam-allowance указан больше одного раза"},
      {WithFields({"--json", "--joint-allowance", "1", "--joint-allowance", "2"}),
       "параметр --joint-allowance указан больше одного раза"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(UsageErrorOf(c.args), c.why);
  }
}

// One rule for every typed length: a decimal comma reads as the point, and
// thousands grouped with a space, a no-break space or a narrow no-break
// space read as the number; a bad grouping is refused in Russian.
TEST(OptionParser, EveryNumberOptionTakesADecimalCommaAndGroupedThousands) {
  // The UTF-8 bytes of the no-break space and the narrow no-break space named above.
  const std::string nbsp = "\xC2\xA0", narrow = "\xE2\x80\xAF";
  const struct {
    std::vector<std::string> typed, as_point;
  } cases[] = {
      {{"--sheet", "1500,5x6000"}, {"--sheet", "1500.5x6000"}},
      {{"--sheet", "1" + nbsp + "500x6" + narrow + "000"}, {"--sheet", "1500x6000"}},
      {{"--sheet", "1 500 х 6 000,25"}, {"--sheet", "1500x6000.25"}},
      {{"--sheet", "1500x3000", "--gap", "6,5"}, {"--sheet", "1500x3000", "--gap", "6.5"}},
      {{"--sheet", "1500x3000", "--margin", "12,5"}, {"--sheet", "1500x3000", "--margin", "12.5"}},
      {{"--sheet", "1500x3000", "--max-plate", "1" + nbsp + "200,5"},
       {"--sheet", "1500x3000", "--max-plate", "1200.5"}},
      {{"--sheet", "1500x3000", "--nest-seconds", "0,5"}, {"--sheet", "1500x3000", "--nest-seconds", "0.5"}},
      {{"--sheet", "1500x3000", "--quantity", "1 000"}, {"--sheet", "1500x3000", "--quantity", "1000"}},
      {{"--json", "--tangent-in", "1 200,5"}, {"--json", "--tangent-in", "1200.5"}},
      {{"--json", "--tangent-out", "2,25"}, {"--json", "--tangent-out", "2.25"}},
      {{"--json", "--seam-angle", "22,5"}, {"--json", "--seam-angle", "22.5"}},
      {{"--json", "--seam-allowance", "2,5"}, {"--json", "--seam-allowance", "2.5"}},
      {{"--json", "--joint-allowance", "1,5"}, {"--json", "--joint-allowance", "1.5"}},
      {{"--root-gap", "2,5"}, {"--root-gap", "2.5"}},
      {{"--pdf", "--calibration", "98,6x100,4"}, {"--pdf", "--calibration", "98.6x100.4"}},
      {{"--pdf", "--calibration", "99,5"}, {"--pdf", "--calibration", "99.5X99.5"}},
  };
  // Each typed list must parse to an Options equal as a whole to its point-spelled twin, so the
  // grouping and comma rules may change nothing else.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed[1] + " " + c.typed.back());
    const auto typed = ParseOptions(WithFields(c.typed));
    const auto as_point = ParseOptions(WithFields(c.as_point));
    ASSERT_TRUE(std::holds_alternative<Options>(typed)) << UsageErrorOf(WithFields(c.typed));
    ASSERT_TRUE(std::holds_alternative<Options>(as_point)) << UsageErrorOf(WithFields(c.as_point));
    EXPECT_EQ(std::get<Options>(typed), std::get<Options>(as_point));
  }
  // Grouping is refused when a group is not three digits ("1 50", "10 00", the four-digit group
  // after the no-break space), and so are mixed or doubled separators ("6,5.0", "1,5,0");
  // --root-gap is range-checked at 0 to 6 mm in both the spaced and "=" forms.
  const struct {
    std::vector<std::string> args;
    std::string why;
  } refused[] = {
      {{"--sheet", "1 50x6000"},
       "размер листа «1 50x6000» не читается: нужно ШИРИНАxДЛИНА в мм, например 1500x6000"},
      {{"--sheet", "1500x3000", "--gap", "6,5.0"}, "зазор между деталями: «6,5.0» не число"},
      {{"--sheet", "1500x3000", "--margin", "10 00"}, "отступ от края листа: «10 00» не число"},
      {{"--sheet", "1500x3000", "--max-plate", "1" + nbsp + "2000"},
       "наибольший размер заготовки: «1" + nbsp + "2000» не число"},
      {{"--json", "--tangent-in", "1,5,0"}, "прямой участок: «1,5,0» не число"},
      {{"--json", "--seam-angle", "1 80"}, "угол продольного шва: «1 80» не число"},
      {{"--root-gap", "x"}, "зазор в корне шва: «x» не число"},
      {{"--root-gap", "6,01"}, "зазор в корне шва должен быть от 0 до 6 мм"},
      {{"--root-gap=-1"}, "зазор в корне шва должен быть от 0 до 6 мм"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(UsageErrorOf(WithFields(c.args)), c.why);
  }
}

// The standard's figures are its outer diameter and axis radius: a preset
// read on other bases would quietly be another elbow (D 1028, Rsr 986 for
// DU 1000 at 90° on the mean and heel bases).
TEST(OptionParser, PresetTakesOnlyTheBasesOfItsTable) {
  // With a preset, the single field after "--" is the wall S; naming a non-table basis is refused,
  // even though nothing else is wrong with the list.
  EXPECT_EQ(UsageErrorOf({"--json", "--preset", "ost-36-21-77:1000:90", "--diameter", "mean", "--", "8"}),
            "параметр --diameter не действует вместе с --preset: типоразмер задает наружный D и RSR по оси");
  EXPECT_EQ(UsageErrorOf({"--json", "--preset", "ost-36-21-77:1000:90", "--radius", "heel", "--", "8"}),
            "параметр --radius не действует вместе с --preset: типоразмер задает наружный D и RSR по оси");
  // Naming the table's own bases (outer, axis) is accepted, and the preset fills D, RSR and BETA
  // around the given S.
  const auto outer = ParseOptions(
      {"--json", "--preset", "ost-36-21-77:1000:90", "--diameter", "outer", "--radius", "axis", "--", "8"});
  ASSERT_TRUE(std::holds_alternative<Options>(outer));
  EXPECT_EQ(std::get<Options>(outer).fields, (std::vector<std::string>{"1020", "1500", "8", "90"}));
}

// Unlike value options, a flag given twice is taken as given once.
TEST(OptionParser, TakesARepeatedFlagOnce) {
  const auto parsed = ParseOptions(WithFields({"--json", "--json", "--dxf", "--dxf"}));
  ASSERT_TRUE(std::holds_alternative<Options>(parsed));
  EXPECT_TRUE(std::get<Options>(parsed).json);
  EXPECT_TRUE(std::get<Options>(parsed).dxf);
}

// Name values are matched without regard to case, with surrounding spaces trimmed, in both the
// spaced and "=" forms.
TEST(OptionParser, ReadsNameValuesWithoutCaseOrSurroundingBlanks) {
  const struct {
    const char* paper;
    Paper expected;
  } papers[] = {
      {"A3", Paper::kA3},
      {"a3", Paper::kA3},
      {"  a3 ", Paper::kA3},
      {"LETTER", Paper::kLetter},
      {"Roll-610", Paper::kRoll610},
      {" ROLL-914", Paper::kRoll914},
  };
  for (const auto& c : papers) {
    SCOPED_TRACE(c.paper);
    const auto parsed = ParseOptions(WithFields({"--pdf", "--paper", c.paper}));
    ASSERT_TRUE(std::holds_alternative<Options>(parsed))
        << UsageErrorOf(WithFields({"--pdf", "--paper", c.paper}));
    EXPECT_EQ(std::get<Options>(parsed).paper, c.expected);
  }
  const struct {
    const char* seams;
    SeamPlacement expected;
  } seams[] = {
      {"inner", SeamPlacement::kInner},
      {"Inner", SeamPlacement::kInner},
      {" OUTER  ", SeamPlacement::kOuter},
      {"AlTeRnAtE", SeamPlacement::kAlternate},
  };
  for (const auto& c : seams) {
    SCOPED_TRACE(c.seams);
    const auto parsed = ParseOptions(WithFields({"--json", std::string("--seams=") + c.seams}));
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    EXPECT_EQ(std::get<Options>(parsed).seams, c.expected);
  }
}

// Only spaces are trimmed: a leading tab, an inner blank, a trailing character or an empty value
// after '=' is refused. An all-space value is refused too, and the message echoes the value as
// typed.
TEST(OptionParser, RefusesNameValuesThatAreNotNames) {
  const struct {
    std::vector<std::string> args;
    const char* why;
  } cases[] = {
      {WithFields({"--pdf", "--paper", "a 3"}),
       "неизвестный формат бумаги «a 3» (A4, A3, A2, A1, A0, Letter, roll-610 или roll-914)"},
      {WithFields({"--pdf", "--paper", "\tA3"}),
       "неизвестный формат бумаги «\\tA3» (A4, A3, A2, A1, A0, Letter, roll-610 или roll-914)"},
      {WithFields({"--pdf", "--paper="}),
       "неизвестный формат бумаги «» (A4, A3, A2, A1, A0, Letter, roll-610 или roll-914)"},
      {WithFields({"--json", "--seams", "inner-"}),
       "неизвестное расположение швов «inner-» (alternate, inner, outer или side)"},
      {WithFields({"--json", "--seams", "   "}),
       "неизвестное расположение швов «   » (alternate, inner, outer или side)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(UsageErrorOf(c.args), c.why);
  }
}

// The echoed argument stays on one line: \n, \r and \t are written as those escapes and other
// control bytes (ESC, DEL, NUL) as \xNN, while non-ASCII UTF-8 such as «ё» passes unchanged.
TEST(OptionParser, EchoesControlBytesEscapedOnOneLine) {
  const struct {
    std::vector<std::string> args;
    const char* why;
  } cases[] = {
      {WithFields({"--bo\ngus"}),
       "неизвестный параметр «--bo\\ngus» (поля, начинающиеся с '-', пишите после --)"},
      {WithFields({"--\x1b[31mred"}),
       "неизвестный параметр «--\\x1b[31mred» (поля, начинающиеся с '-', пишите после --)"},
      {WithFields({"--pdf", "--paper", "A3\r\n"}),
       "неизвестный формат бумаги «A3\\r\\n» (A4, A3, A2, A1, A0, Letter, roll-610 или roll-914)"},
      {WithFields({"--json", "--segments", "5\x7f"}), "число звеньев: «5\\x7f» не число"},
      {WithFields({"--json", "--seams", std::string("in\0ner", 6)}),
       "неизвестное расположение швов «in\\x00ner» (alternate, inner, outer или side)"},
      {{"--osmode", "--\tx"}, "параметру --osmode нужно значение, а за ним идет параметр «--\\tx»"},
      {{"200", "300", "0.5", "60", "--json\x01"},
       "неизвестный параметр «--json\\x01» (поля, начинающиеся с '-', пишите после --)"},
      {WithFields({"--bad«ё»"}),
       "неизвестный параметр «--bad«ё»» (поля, начинающиеся с '-', пишите после --)"},
  };
  // The NUL case is built with an explicit length of 6, since a plain literal would end at the
  // NUL. The --osmode case shows that a following argument starting with "--" is taken as the next
  // option, not as the value; the "--json\x01" case shows that options are still read after the
  // fields.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(UsageErrorOf(c.args), c.why);
  }
}

// FindOption must return this very row for each spelling, so no earlier row shadows a name.
// Placeholders go with value kinds and only with them, the help and manual placeholders are both
// present or both absent, and only the end-of-options row has no apply function.
TEST(OptionParser, ReadsEverySpellingOfTheTable) {
  for (const OptionRow& row : OptionTable()) {
    SCOPED_TRACE(std::string(row.name));
    EXPECT_EQ(FindOption(row.name), &row);
    if (!row.short_name.empty()) {
      EXPECT_EQ(FindOption(row.short_name), &row);
    }
    EXPECT_EQ(row.kind == OptionKind::kValue || row.kind == OptionKind::kValues, !row.placeholder.empty());
    EXPECT_EQ(row.placeholder.empty(), row.man_placeholder.empty());
    EXPECT_EQ(row.apply == nullptr, row.kind == OptionKind::kEndOfOptions);
  }
  // Spellings are matched whole: a prefix such as "--jso" and a lone "-" find nothing.
  EXPECT_EQ(FindOption("--jso"), nullptr);
  EXPECT_EQ(FindOption("-"), nullptr);
}

// The help must start with the usage line (rfind at 0 tests a prefix). Each row's spelling, "\n  "
// plus short name, long name and placeholder and then two spaces, must occur exactly once, and the
// first line of the row's help must follow it.
TEST(OptionHelp, ListsEveryOptionOnceWithItsPlaceholder) {
  const std::string usage = UsageText();
  EXPECT_EQ(usage.rfind("Использование: otvod4-cli [параметры] [--] D RSR S BETA\n", 0), 0u);
  for (const OptionRow& row : OptionTable()) {
    std::string spelt = "\n  ";
    if (!row.short_name.empty()) spelt.append(row.short_name).append(", ");
    spelt.append(row.name);
    if (!row.placeholder.empty()) spelt.append(" ").append(row.placeholder);
    spelt += "  ";
    SCOPED_TRACE(spelt);
    const std::size_t at = usage.find(spelt);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(usage.find(spelt, at + 1), std::string::npos);
    const std::string first_line(row.help.substr(0, row.help.find('\n')));
    EXPECT_NE(usage.find(first_line, at), std::string::npos);
  }
  // Continuation lines are indented by 20 columns. A spelling too long for that column, such as
  // "--joint-allowance ММ", is followed by just two spaces before its text.
  EXPECT_NE(usage.find("\n  --seams ВИД       продольные швы звеньев: alternate (по умолчанию:\n"
                       "                    чередуются, первое звено внутри), inner (все внутри)\n"),
            std::string::npos);
  EXPECT_NE(usage.find("\n  --joint-allowance ММ  припуск на стык звеньев, от 0 до 50 мм, по линиям\n"
                       "                    разметки на каждой из двух кромок стыка: нахлест L -\n"
                       "                    припуск L/2\n"),
            std::string::npos);
  EXPECT_NE(usage.find("(--paper=A3)"), std::string::npos);
  EXPECT_NE(usage.find("без Kav_ini.txt.\n"), std::string::npos);
}

// The --seams placeholder of the help and of the manual page lists the
// names the seam placements' one table gives, in its order.
TEST(OptionHelp, NamesTheSeamPlacementsOfTheirTable) {
  // Builds "a|b|c" from the seam table in its order, skipping rows whose name
  // SeamPlacementFromName does not read back, so only readable names are listed.
  std::string names;
  for (const SeamPlacementRow& row : kSeamPlacementRows) {
    if (!SeamPlacementFromName(row.name)) continue;
    names += (names.empty() ? "" : "|") + std::string(row.name);
  }
  const OptionRow* seams = FindOption("--seams");
  ASSERT_NE(seams, nullptr);
  EXPECT_EQ(seams->man_placeholder, names);
}

// A text as roff sets it: a minus is "\-".
std::string RoffMinus(std::string_view text) {
  // Each '-' becomes the two characters backslash-minus and every other character is copied, so
  // the result can be searched for in the generated roff.
  std::string out;
  for (const char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

// The English manual page's paragraph of `option`, without its naming line.
std::string EnglishParagraph(const std::string& option) {
  // Walks the items separated by ".TP\n", each starting four characters after its marker. The
  // option must be preceded by a space and followed by a space or the end of the naming line, so "
  // \-\-seam" does not match the line of " \-\-seam\-angle". Returns the rest of the item from its
  // first newline, or empty if no item names it.
  const std::string section = ManualOptionsSection(ManualLanguage::kEnglish);
  const std::string name = " " + RoffMinus(option);
  for (std::size_t at = section.find(".TP\n"); at != std::string::npos;) {
    const std::size_t next = section.find(".TP\n", at + 1);
    const std::string item =
        section.substr(at + 4, next == std::string::npos ? std::string::npos : next - at - 4);
    const std::string naming = item.substr(0, item.find('\n'));
    if (naming.find(name + " ") != std::string::npos || naming.ends_with(name))
      return item.substr(naming.size());
    at = next;
  }
  return {};
}

// One word option against its table: every row's word, as typed and in
// upper case, reads back as the row's value and is named back from it (the
// JSON's, the kept options' and the files' word, where it is written); no
// two rows share a word; the option's help, its English manual paragraph
// and the refusal of an unknown word name them all.
template <typename Rows, typename Value, typename Name>
void ExpectWordsReadBack(const std::string& option, const Rows& rows, std::optional<Value> Options::*member,
                         Name name) {
  // Collecting the words lets the size check at the end catch two rows that share a word.
  std::set<std::string> words;
  const OptionRow* help = FindOption(option);
  ASSERT_NE(help, nullptr);
  const std::string manual = EnglishParagraph(option);
  ASSERT_FALSE(manual.empty());
  // One refusal of an unknown word is made up front; each row's word must then appear in its list
  // of accepted names.
  const std::string refusal = UsageErrorOf(WithFields({"--json", "--pdf", "--dxf", option + "=bogus"}));
  for (const auto& row : rows) {
    const std::string word(row.name);
    SCOPED_TRACE(option + " " + word);
    words.insert(word);
    std::string upper = word;
    // toupper is given the byte as unsigned char, since a negative char value would be outside its
    // accepted range.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Each word is tried as the table spells it and in upper case padded with spaces, so case
    // folding and trimming hold for every row.
    for (const std::string& typed : {word, " " + upper + " "}) {
      const auto parsed = ParseOptions(WithFields({"--json", "--pdf", "--dxf", option + "=" + typed}));
      const Options* options = std::get_if<Options>(&parsed);
      ASSERT_NE(options, nullptr) << typed;
      // The pointer to member picks the option's optional field, which must hold exactly the row's
      // value.
      EXPECT_EQ((*options).*member, std::optional<Value>(row.value)) << typed;
    }
    // A null pointer as Name means the option has no naming function; if constexpr keeps the call
    // from being compiled in that case.
    if constexpr (!std::is_null_pointer_v<Name>) {
      EXPECT_EQ(std::string(name(row.value)), word);
    }
    EXPECT_NE(help->help.find(word), std::string_view::npos);
    EXPECT_NE(manual.find(RoffMinus(word)), std::string::npos) << manual;
    EXPECT_NE(refusal.find(word), std::string::npos) << refusal;
  }
  EXPECT_EQ(words.size(), std::size(rows));
}

TEST(OptionWords, EveryRowOfTheWordTablesReadsBackAsItsValue) {
  // Each word option is checked against its rows, the Options member it fills and the function
  // that names a value back; --labels passes nullptr.
  ExpectWordsReadBack("--diameter", kDiameterBasisRows, &Options::diameter_basis, DiameterBasisName);
  ExpectWordsReadBack("--radius", kRadiusBasisRows, &Options::radius_basis, RadiusBasisName);
  ExpectWordsReadBack("--marks", kMatchMarksRows, &Options::marks, MatchMarksName);
  ExpectWordsReadBack("--labels", kDxfLabelsRows, &Options::labels, nullptr);  // written nowhere
  ExpectWordsReadBack("--paper", kPaperRows, &Options::paper,
                      [](Paper paper) { return PaperSizeOf(paper).name; });
  // --seams is checked against kNamedSeamPlacementRows, whereas the placeholder test above filters
  // kSeamPlacementRows by what reads back.
  ExpectWordsReadBack("--seams", kNamedSeamPlacementRows, &Options::seams, SeamPlacementName);
}

// The OPTIONS section of the manual page: each ".TP" is followed by the
// line naming the option, ".B --json", ".BI --paper \" NAME\"" or
// ".BR -h \", \" --help".
std::map<std::string, std::string> ManPageOptions() {
  // The page path comes from a build macro; a file that fails to open leaves the map empty, which
  // the caller asserts against.
  std::ifstream in(OTVOD4_MAN_PAGE);
  std::map<std::string, std::string> options;  // spelling -> placeholder
  std::string line;
  bool in_options = false;
  bool after_tp = false;
  while (std::getline(in, line)) {
    // Any ".SH" line switches the state: on only for exactly ".SH OPTIONS", off for every other
    // section.
    if (line.rfind(".SH", 0) == 0) in_options = line == ".SH OPTIONS";
    if (!in_options) continue;
    // Only the line straight after ".TP" is parsed; after_tp is set at the loop's end so it
    // applies to the next line read.
    if (after_tp) {
      // Drops the font macro (.B, .BI, .BR) up to its first space, then turns roff minuses back
      // into '-'.
      std::string text = line.substr(line.find(' ') + 1);
      for (std::size_t at; (at = text.find("\\-")) != std::string::npos;) text.replace(at, 2, "-");
      std::vector<std::string> names;
      std::string placeholder;
      std::istringstream words(text);
      std::string word;
      // std::quoted reads a quoted stretch as one word: in `-h ", " --help` the words are "-h", ",
      // " and "--help", and in `--paper " NAME"` the quoted word " NAME" is trimmed to NAME.
      while (words >> std::quoted(word)) {
        const std::size_t first = word.find_first_not_of(' ');
        if (first == std::string::npos || word == ", ") continue;
        word = word.substr(first, word.find_last_not_of(' ') - first + 1);
        // Words starting with '-' are spellings and any other word is the placeholder; when there
        // are several, the last one wins.
        if (word.rfind("-", 0) == 0) {
          names.push_back(word);
        } else {
          placeholder = word;
        }
      }
      // Every spelling on the line maps to the same placeholder, and a flag's spellings map to an
      // empty one.
      for (const std::string& name : names) options[name] = placeholder;
    }
    after_tp = line == ".TP";
  }
  return options;
}

// The page the build installs is its template with the OPTIONS section
// made from the table now, not an older one; the English paragraphs and
// the table name the same options.
TEST(OptionManual, IsItsTemplateWithTheSectionOfTheTable) {
  // Both lists must be empty: every option has English manual text, and every manual text belongs
  // to an option.
  EXPECT_TRUE(OptionsWithoutManualText().empty());
  EXPECT_TRUE(ManualTextsWithoutOption().empty());
  std::string page = testing::ReadFile(OTVOD4_MAN_TEMPLATE);
  const std::size_t at = page.find("\n@OPTIONS@\n");
  ASSERT_NE(at, std::string::npos);
  // Replaces the "@OPTIONS@" line, keeping the newline before it, with the generated section; the
  // installed page must then equal the result byte for byte.
  page.replace(at + 1, std::string("@OPTIONS@\n").size(), ManualOptionsSection(ManualLanguage::kEnglish));
  EXPECT_EQ(testing::ReadFile(OTVOD4_MAN_PAGE), page);
}

// The command-line references in both languages have a row for every
// option of the table, and none for an option that is not there.
TEST(OptionReference, HasARowForEveryOptionOfTheTable) {
  // Rows are the reference's table lines that start with "| `-"; the text taken runs from after
  // that backtick to the next backtick.
  for (const char* language : {"ru", "en"}) {
    SCOPED_TRACE(language);
    const std::string reference = testing::ReadFile(std::string(OTVOD4_DOCS) + "/" + language + "/cli.md");
    ASSERT_FALSE(reference.empty());
    std::vector<std::string> rows;
    for (std::size_t at = reference.find("\n| `-"); at != std::string::npos;
         at = reference.find("\n| `-", at + 1)) {
      const std::size_t start = at + 4;
      rows.push_back(reference.substr(start, reference.find('`', start) - start));
    }
    std::vector<std::string> table;
    // The comparison is between vectors, so the reference must list the options in table order,
    // each under its short name when it has one.
    for (const OptionRow& row : OptionTable())
      table.push_back(std::string(row.short_name.empty() ? row.name : row.short_name));
    EXPECT_EQ(rows, table);
  }
}

TEST(OptionManual, DocumentsEveryOptionOfTheTableWithItsPlaceholder) {
  // Both spellings of a row map to its manual placeholder; comparing maps checks the set of
  // spellings and their placeholders, not their order on the page.
  const std::map<std::string, std::string> documented = ManPageOptions();
  ASSERT_FALSE(documented.empty());
  std::map<std::string, std::string> table;
  for (const OptionRow& row : OptionTable()) {
    table[std::string(row.name)] = std::string(row.man_placeholder);
    if (!row.short_name.empty()) table[std::string(row.short_name)] = std::string(row.man_placeholder);
  }
  EXPECT_EQ(documented, table);
}

}  // namespace
}  // namespace otvod4::cli
