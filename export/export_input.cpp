#include "export/export_input.h"

#include "calc/development_geometry.h"
#include "common/extended.h"
#include "script/development_script.h"

namespace otvod4 {

namespace {
constexpr std::size_t kStemMaxLength = kScriptNameMaxLength - 4;  // 50 − ".scr"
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
  std::string inputs = InputsText(input.d, input.rsr, input.s, input.beta);
  for (const std::string& basis : {DiameterBasisText(shape.diameter_basis, input.d, params.D),
                                   RadiusBasisText(shape.radius_basis, input.rsr, params.Rsr)}) {
    if (!basis.empty()) inputs += "; " + basis;
  }
  OrRefusal<PatternLayout> layout = BuildPatternLayout(params, input.results, shape, inputs);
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

}  // namespace otvod4
