// The whole execute command over random field texts, task, separator,
// segment count and snap mode.  It must stop at the first refusal or error in the order S,
// Beta, D, Rsr with that rule's own outcome; an accepted command gives the
// seven report lines in their fixed wording with every number in its form,
// and with the second task a script of 136 CR LF lines whose splines mirror
// about the axis and whose last line is the snap mode.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/execute.h"
#include "calc/input_rules.h"
#include "common/extended.h"
#include "common/number_text.h"
#include "common/settings_file.h"
#include "fuzz_check.h"
#include "layout/elbow_shape.h"
#include "script/development_script.h"

namespace {

using otvod4::ExecuteOutcome;
using otvod4::InputField;
using otvod4::InputOutcome;

// Assigned first thing in every LLVMFuzzerTestOneInput call, so each Check made during that run
// prints the bytes that produced it.
std::string_view input;  // the current input, printed with a failed check

// __LINE__ here always names this line, so only the `what` text tells one failed check from
// another.
void Check(bool condition, const char* what) {
  if (!condition) otvod4::fuzz::Fail(what, __FILE__, __LINE__, input);
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// An empty view passes. Callers that need at least one digit test for emptiness themselves (power,
// whole), or guarantee it (mantissa.size() >= 3).
bool AllDigits(std::string_view s) {
  for (const char c : s)
    if (!Digit(c)) return false;
  return true;
}

// A FixedText result at this precision and count of decimals: "-"? and
// either the fixed form with no more significant digits than the precision,
// or d[.ddd]E[-]ppp when the integer part has too many digits.
bool NumberForm(std::string_view t, int precision, int decimals, char separator) {
  // The sign is stripped so the digit checks below see only digits, separator and 'E'. It is
  // looked at again at the end, where a zero must not carry one.
  const bool negative = !t.empty() && t[0] == '-';
  if (negative) t.remove_prefix(1);
  // An 'E' selects the exponent form. For example, "1.2345E010" at precision 9 and 2 decimals
  // gives mantissa "1.2345" and power "010", which is padded to at least 2 digits, and 10 >= 9
  // passes.
  const auto e = t.find('E');
  if (e != std::string_view::npos) {
    const std::string_view mantissa = t.substr(0, e);
    std::string_view power = t.substr(e + 1);
    // The mantissa is normalised: exactly one leading digit from 1 to 9.
    if (mantissa.empty() || mantissa[0] < '1' || mantissa[0] > '9') return false;
    if (mantissa.size() > 1) {
      // A fraction needs the separator, at least one digit after it, and no trailing zero.
      // mantissa.size() - 1 counts its digits, which must not exceed the precision.
      if (mantissa[1] != separator || mantissa.size() < 3 || mantissa.back() == '0') return false;
      if (!AllDigits(mantissa.substr(2)) || static_cast<int>(mantissa.size()) - 1 > precision) return false;
    }
    // Only too many integer digits switch forms, so the power is at least the precision.
    if (power.empty() || !AllDigits(power) || static_cast<int>(power.size()) < std::max(decimals, 1))
      return false;
    // Leading zeros go. An all-zero power leaves nothing (npos is clamped to the size) and fails
    // just below.
    power.remove_prefix(std::min(power.find_first_not_of('0'), power.size()));
    // Four digits at most keeps stoi well inside int.
    return !power.empty() && power.size() <= 4 && std::stoi(std::string(power)) >= precision;
  }
  // The fixed form needs the separator and exactly `decimals` digits after it. For example,
  // "12.50" with 2 decimals has point 2 and 5 - 2 - 1 = 2 digits.
  const auto point = t.find(separator);
  if (point == std::string_view::npos || t.size() - point - 1 != static_cast<std::size_t>(decimals))
    return false;
  const std::string_view whole = t.substr(0, point);
  if (whole.empty() || !AllDigits(whole) || !AllDigits(t.substr(point + 1))) return false;
  // No leading zero in the integer part, except a lone "0".
  if (whole.size() > 1 && whole[0] == '0') return false;
  // More integer digits than the precision would have switched to the exponent form.
  if (static_cast<int>(whole.size()) > precision) return false;
  // Digits are counted from the first nonzero one. Past the precision only zeros may follow. At
  // precision 9, "1234567.890" passes, while "1234567.891" fails on its tenth digit.
  int significant = 0;
  bool zero = true;
  for (const char c : t) {
    if (c == separator) continue;
    if (c != '0') zero = false;
    if (!zero && ++significant > precision && c != '0') return false;
  }
  // `zero` still true means every digit was 0, so "-0.00" is refused.
  return !(negative && zero);  // no sign before a zero
}

// Matches `line` against a template whose '#' stand for numbers.
bool MatchesTemplate(std::string_view line, std::string_view pattern, int decimals, char separator) {
  // Splitting at each '#' gives one more piece than numbers. The front piece is the literal that
  // must open the line.
  std::vector<std::string_view> pieces;
  for (std::size_t at = 0;;) {
    const auto hash = pattern.find('#', at);
    pieces.push_back(pattern.substr(at, hash == std::string_view::npos ? std::string_view::npos : hash - at));
    if (hash == std::string_view::npos) break;
    at = hash + 1;
  }
  if (line.substr(0, pieces.front().size()) != pieces.front()) return false;
  std::size_t at = pieces.front().size();
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    const bool last = i + 1 == pieces.size();
    std::size_t end;
    // The last literal is anchored at the line's end, so the final number takes everything
    // between. When the pattern ends in '#', that literal is empty and the number runs to the end
    // of the line.
    if (last) {
      if (line.size() < at + pieces[i].size() || line.substr(line.size() - pieces[i].size()) != pieces[i])
        return false;
      end = line.size() - pieces[i].size();
    } else {
      // Between two numbers, the first occurrence of the next literal ends the current number.
      end = line.find(pieces[i], at);
      if (end == std::string_view::npos) return false;
    }
    // Every report number is held to precision 9 with the line's own decimal count.
    if (!NumberForm(line.substr(at, end - at), 9, decimals, separator)) return false;
    at = end + pieces[i].size();
  }
  // With no '#', this demands that the line be the literal exactly.
  return at == line.size();
}

// An empty text gives one empty part, and a trailing `by` gives a trailing empty part.
std::vector<std::string_view> Split(std::string_view text, std::string_view by) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const auto end = text.find(by, at);
    parts.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) return parts;
    at = end + by.size();
  }
}

void CheckReport(const std::string& report, char separator) {
  // Each of the seven report lines with its decimal count: the first two have 2 decimals, the area
  // and weight lines have 3.
  static const struct {
    const char* pattern;
    int decimals;
  } kLines[] = {
      {"A = #; B = #; h1 = #; h2 = #; h3 = #;", 2},
      {"h4 = #; h5 = #; h6 = #; h7 = #;", 2},
      {"Заготовка I: площадь # кв. м; вес (кг): стальная - #; алюминиевая - #; медная - #.", 3},
      {"Развертка I: площадь полная # кв. м; вес (кг): стальная - #; алюминиевая - #; медная - #", 3},
      {"Заготовка II: площадь # кв. м; вес (кг): стальная - #; алюминиевая - #; медная - #.", 3},
      {"Развертка II: площадь полная # кв. м; вес (кг): стальная - #; алюминиевая - #; медная - #", 3},
      {"Отвод: площадь полная # кв. м; вес (кг): стальной - #; алюминиевый - #; медный - #.", 3},
  };
  Check(report.find('\n') == std::string::npos, "the report breaks lines with CR alone");
  const auto lines = Split(report, "\r");
  // Exactly seven parts means six CRs and none at the end, since a final CR would add an eighth,
  // empty part.
  Check(lines.size() == 7, "seven report lines");
  for (std::size_t i = 0; i < 7; ++i)
    Check(MatchesTemplate(lines[i], kLines[i].pattern, kLines[i].decimals, separator),
          "report line wording and numbers");
}

// "x,y": each a FixedText(…, 10, 4) or, where `zero_x` / `zero_y`, the literal 0.
bool PointLine(std::string_view line, bool zero_x, bool zero_y) {
  // The decimal point is always '.' here, so the first comma can only be the x,y separator.
  const auto comma = line.find(',');
  if (comma == std::string_view::npos) return false;
  const std::string_view x = line.substr(0, comma), y = line.substr(comma + 1);
  // Each coordinate has precision 10 and 4 decimals, for example "12.3456".
  return (zero_x ? x == "0" : NumberForm(x, 10, 4, '.')) && (zero_y ? y == "0" : NumberForm(y, 10, 4, '.'));
}

std::string Negated(std::string_view t) {
  // Texts of only '0' and '.' keep no sign, which matches NumberForm's rule. This also keeps t[0]
  // from being read on an empty text.
  if (t.find_first_not_of("0.") == std::string_view::npos) return std::string(t);  // a zero has no sign
  return t[0] == '-' ? std::string(t.substr(1)) : "-" + std::string(t);
}

void CheckScript(const std::string& script, const std::string& osmode) {
  Check(script.size() >= 2 && script.substr(script.size() - 2) == "\r\n", "the script ends with CR LF");
  // The final CR LF is dropped before splitting, so no empty last part inflates the count.
  auto lines = Split(std::string_view(script).substr(0, script.size() - 2), "\r\n");
  // 2 opening lines, six splines of 17 lines (102), a _pline and a _line of 6 lines each, four
  // two-point _line blocks of 4 lines (16), and 4 closing lines together make 136.
  Check(static_cast<int>(lines.size()) == otvod4::kScriptLineCount, "136 script lines");
  // A cursor shared by the helpers. The calls below must follow the script's fixed order, since
  // each consumes its lines from here.
  std::size_t at = 0;
  auto literal = [&](const char* text) { Check(lines[at++] == text, "script command line"); };
  auto spline = [&] {
    literal("_spline");
    // Thirteen points. The seventh (k == 6) lies on the axis with x literally 0.
    for (std::size_t k = 0; k < 13; ++k) Check(PointLine(lines[at + k], k == 6, false), "spline point");
    // Points k and 12 - k share y and have opposite x, compared as text through Negated.
    for (std::size_t k = 0; k < 6; ++k) {
      const std::string_view right = lines[at + k];
      const auto comma = right.find(',');
      Check(lines[at + 12 - k] == Negated(right.substr(0, comma)) + std::string(right.substr(comma)),
            "the spline mirrors about the axis");
    }
    // The point checks above index from `at` without moving it, so the cursor skips the thirteen
    // points only here.
    at += 13;
    for (int k = 0; k < 3; ++k) literal("");
  };
  // Each flag in `on_axis` requires that point's y to be the literal 0.
  auto points = [&](const char* command, std::vector<bool> on_axis) {
    literal(command);
    for (const bool axis : on_axis) Check(PointLine(lines[at++], false, axis), "outline point");
    literal("");
  };
  literal("_osmode");
  literal("0");
  spline();
  points("_pline", {false, true, true, false});
  spline();
  points("_line", {false, true, true, false});
  spline();
  spline();
  points("_line", {false, false});
  points("_line", {false, false});
  spline();
  spline();
  points("_line", {false, false});
  points("_line", {false, false});
  literal("_zoom");
  literal("_all");
  literal("_osmode");
  // The last line must equal the snap mode read from the settings bytes.
  Check(lines[at++] == osmode, "the snap mode is the last line");
}

InputField FieldOf(int step) {
  // Index 0 to 3 follows the rule order S, Beta, D, Rsr, the same order as `rules` in
  // LLVMFuzzerTestOneInput.
  static const InputField kOrder[] = {InputField::kS, InputField::kBeta, InputField::kD, InputField::kRsr};
  return kOrder[step];
}

const char* RefusalOf(InputField field) {
  switch (field) {
    case InputField::kS:
      return otvod4::kThicknessMessage;
    case InputField::kBeta:
      return otvod4::kAngleMessage;
    case InputField::kD:
      return otvod4::kDiameterMessage;
    case InputField::kRsr:
      return otvod4::kRadiusMessage;
  }
  // Reached only for a value outside the four cases.
  return "";
}

}  // namespace

// Input: D, Rsr, S and Beta, a byte of options (1: the script, 2: the comma
// as separator, the bits above: 0 for four segments, else 2 to 12 in turn)
// and the settings file's bytes, separated by line feeds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  input = std::string_view(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  // Exactly five parts, each ended by a line feed. Missing ones become empty, so "1\n2" gives "1",
  // "2" and three empty parts, with no settings.
  for (int i = 0; i < 5; ++i) {
    const auto end = input.find('\n', at);
    parts.push_back(input.substr(std::min(at, input.size()),
                                 end == std::string_view::npos ? std::string_view::npos : end - at));
    at = end == std::string_view::npos ? input.size() : end + 1;
  }
  // Whatever follows the fifth line feed, line feeds included.
  const std::string_view settings = input.substr(at);

  otvod4::ExecuteRequest request = otvod4::RequestForFields(std::string(parts[0]), std::string(parts[1]),
                                                            std::string(parts[2]), std::string(parts[3]));
  // Only the first byte of the fifth part counts. An empty part gives 0.
  const unsigned options = parts[4].empty() ? 0 : static_cast<unsigned char>(parts[4][0]);
  request.task = (options & 1) != 0 ? otvod4::Task::kCalculationAndScript : otvod4::Task::kCalculation;
  request.separator = (options & 2) != 0 ? ',' : '.';
  const unsigned segments = options >> 2;  // 0: the usual four
  // A value of 1 in the upper bits gives kMinSegments. Larger values wrap every kMaxSegments -
  // kMinSegments + 1 steps.
  const int n = segments == 0 ? otvod4::kDefaultSegments
                              : otvod4::kMinSegments + static_cast<int>(segments - 1) %
                                                           (otvod4::kMaxSegments - otvod4::kMinSegments + 1);
  request.saved_osmode = otvod4::ReadSavedOsmode(settings);

  otvod4::ElbowParams accepted;
  const ExecuteOutcome outcome = otvod4::Execute(request, accepted, n);

  // The rules one by one, in their order: the first that does not accept decides.
  otvod4::ElbowParams params;
  using Rule = InputOutcome (*)(std::string_view, char, otvod4::ElbowParams&);
  // The four rules are re-run here on their own to predict Execute's outcome.
  const Rule rules[] = {otvod4::ObrabS, otvod4::ObrabBeta, otvod4::ObrabD, otvod4::ObrabRsr};
  const std::string* texts[] = {&request.s, &request.beta, &request.d, &request.rsr};
  for (int step = 0; step < 4; ++step) {
    // All rules share `params`, so each later rule sees what the earlier ones stored.
    const InputOutcome rule = rules[step](*texts[step], request.separator, params);
    if (rule.accepted()) continue;
    // A failure that is not a refusal must surface as an error: not a valid float, or an overflow.
    const bool refused = rule.kind == InputOutcome::Kind::kRefused;
    Check(outcome.kind == (refused ? ExecuteOutcome::Kind::kRefused : ExecuteOutcome::Kind::kError),
          "the first failing rule decides the kind");
    Check(outcome.focus == FieldOf(step) && rule.field == FieldOf(step),
          "the focus goes to the failing field");
    Check(outcome.message == rule.message, "the failing rule's message");
    Check(refused ? outcome.message == RefusalOf(outcome.focus)
                  : outcome.message == otvod4::NotValidFloatMessage(*texts[step]) ||
                        outcome.message == otvod4::kFloatOverflowMessage,
          "the message belongs to the field");
    Check(outcome.report.empty() && outcome.script_text.empty() && outcome.script_name.empty(),
          "nothing is built after a failed input");
    // The first failing rule settles the case, so later fields are never consulted.
    return 0;
  }

  // With all four inputs accepted, the only error left is an overflow in the calculation.
  if (outcome.kind == ExecuteOutcome::Kind::kError) {
    Check(outcome.message == otvod4::kFloatOverflowMessage, "accepted inputs can only overflow");
    Check(outcome.report.empty() && outcome.script_text.empty(), "no report after an overflow");
    return 0;
  }
  Check(outcome.kind == ExecuteOutcome::Kind::kReport, "accepted inputs give a report");
  CheckReport(outcome.report, request.separator);
  // A script exists only for the second task at the default segment count.
  if (request.task == otvod4::Task::kCalculation || n != otvod4::kDefaultSegments) {
    Check(outcome.script_name.empty() && outcome.script_text.empty(),
          "a script with the second task for four segments only");
    return 0;
  }
  std::string name = request.d + "x" + request.rsr + "x" + request.s + "x" + request.beta + ".scr";
  // The cut counts bytes. For example, four 15-byte texts make 63 bytes, which are cut to 50.
  if (name.size() > 50) name.resize(50);
  Check(outcome.script_name == name, "the script is named after the field texts, cut to 50 bytes");
  CheckScript(outcome.script_text, request.saved_osmode);
  return 0;
}
