#include "export/export_input.h"

#include <charconv>

#include "calc/development_geometry.h"
#include "common/extended.h"
#include "script/development_script.h"

namespace otvod4 {

namespace {

constexpr std::size_t kStemMaxLength = kScriptNameMaxLength - 4;  // 50 − ".scr"

// The shortest decimal text that reads back as `value`, with a point.
std::string Shortest(double value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// One part of a layout's name per field of the shape: its text, or nothing
// when the field has its default.  A new field of the shape is a new row.
struct NamePart {
  std::string (*text)(const ElbowShape& shape, const ElbowShape& defaults);
};

constexpr NamePart kNameParts[] = {
    {[](const ElbowShape& s, const ElbowShape& d) {
      return s.segments == d.segments ? std::string() : "-n" + std::to_string(s.segments);
    }},
    {[](const ElbowShape& s, const ElbowShape& d) {
      return s.seams == d.seams ? std::string() : "-" + std::string(SeamPlacementName(s.seams));
    }},
    {[](const ElbowShape& s, const ElbowShape& d) {
      return s.seam_allowance == d.seam_allowance ? std::string() : "-s" + Shortest(s.seam_allowance);
    }},
    {[](const ElbowShape& s, const ElbowShape& d) {
      return s.joint_allowance == d.joint_allowance ? std::string() : "-j" + Shortest(s.joint_allowance);
    }},
};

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
  std::string text = "D = ";
  text.append(d).append("  Rsr = ").append(rsr).append("  S = ").append(s).append("  Beta = ").append(beta);
  return text;
}

std::string ExportFileName(std::string_view d, std::string_view rsr, std::string_view s,
                           std::string_view beta, std::string_view extension) {
  std::string name = FieldTextsStem(d, rsr, s, beta);
  if (name.size() > kStemMaxLength) name.resize(kStemMaxLength);
  name.append(extension);
  return name;
}

std::string LayoutFileStem(std::string_view d, std::string_view rsr, std::string_view s,
                           std::string_view beta, const ElbowShape& shape) {
  std::string stem = ExportFileName(d, rsr, s, beta, "");
  const ElbowShape defaults;
  for (const NamePart& part : kNameParts) stem += part.text(shape, defaults);
  return stem;
}

std::string LayoutFileName(const ExportInput& input, std::string_view extension) {
  std::string name = LayoutFileStem(input.d, input.rsr, input.s, input.beta, input.layout.shape);
  name.append(extension);
  return name;
}

}  // namespace otvod4
