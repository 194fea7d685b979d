#include "export/export_input.h"

#include "calc/development_geometry.h"
#include "common/extended.h"
#include "script/development_script.h"

namespace otvod4 {

namespace {

constexpr std::size_t kStemMaxLength = kScriptNameMaxLength - 4;  // 50 − ".scr"
// A header line shows each text up to this many bytes: as much as a script
// name holds, so a text of 50 000 zeros does not widen the sheet.
constexpr std::size_t kHeaderTextMaxLength = kScriptNameMaxLength;

std::string_view HeaderText(std::string_view text, std::string& cut) {
  if (text.size() <= kHeaderTextMaxLength) return text;
  std::size_t end = kHeaderTextMaxLength;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // a whole character
  cut.assign(text.substr(0, end)).append("…");
  return cut;
}

// A field text as it stands in a layout's file name: without blanks, and
// with a 0 before a leading point, so that ".5" names no hidden file.
std::string NameText(std::string_view text) {
  std::string name;
  for (const char c : text)
    if (c != ' ' && c != '\t') name += c;
  const std::size_t sign = !name.empty() && (name[0] == '+' || name[0] == '-') ? 1 : 0;
  if (name.size() > sign && name[sign] == '.') name.insert(sign, "0");
  return name;
}

}  // namespace

OrRefusal<ExportInput> MakeExportInput(const ExecuteRequest& request, const ElbowParams& params,
                                       const ExecuteOutcome& outcome, const ElbowShape& shape) {
  if (auto refused = ElbowShapeRefusal(shape)) return *refused;
  ExportInput input;
  input.d = request.d;
  input.rsr = request.rsr;
  input.s = request.s;
  input.beta = request.beta;
  input.params = params;
  input.results = outcome.results;
  if (input.results.segments != shape.segments) {
    try {
      input.results = ComputeResults(params, shape.segments);
    } catch (const FloatOverflowError& error) {
      return Refusal{error.what()};
    }
  }
  OrRefusal<PatternLayout> layout =
      BuildPatternLayout(params, input.results, shape, InputsText(input.d, input.rsr, input.s, input.beta));
  if (const Refusal* refused = RefusalOf(layout)) return *refused;
  input.layout = std::move(std::get<PatternLayout>(layout));
  return input;
}

std::string InputsText(std::string_view d, std::string_view rsr, std::string_view s, std::string_view beta) {
  std::string cut[4];
  std::string text = "D = ";
  text.append(HeaderText(d, cut[0]))
      .append("  Rsr = ")
      .append(HeaderText(rsr, cut[1]))
      .append("  S = ")
      .append(HeaderText(s, cut[2]))
      .append("  Beta = ")
      .append(HeaderText(beta, cut[3]));
  return text;
}

std::string ExportFileName(std::string_view d, std::string_view rsr, std::string_view s,
                           std::string_view beta, std::string_view extension) {
  std::string name = FieldTextsStem(NameText(d), NameText(rsr), NameText(s), NameText(beta));
  if (name.size() > kStemMaxLength) name.resize(kStemMaxLength);
  name.append(extension);
  return name;
}

}  // namespace otvod4
