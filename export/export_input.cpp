#include "export/export_input.h"

#include "script/development_script.h"

namespace otvod4 {

namespace {
constexpr std::size_t kStemMaxLength = kScriptNameMaxLength - 4;  // 50 − ".scr"
}  // namespace

ExportInput MakeExportInput(const ExecuteRequest& request, const ElbowParams& params,
                            const ExecuteOutcome& outcome) {
  ExportInput input;
  input.d = request.d;
  input.rsr = request.rsr;
  input.s = request.s;
  input.beta = request.beta;
  input.params = params;
  input.results = outcome.results;
  return input;
}

std::string ExportFileName(std::string_view d, std::string_view rsr, std::string_view s,
                           std::string_view beta, std::string_view extension) {
  std::string name = FieldTextsStem(d, rsr, s, beta);
  if (name.size() > kStemMaxLength) name.resize(kStemMaxLength);
  name.append(extension);
  return name;
}

std::string ExportRefusal(const ExportInput& input) {
  return PatternLayoutRefusal(input.params, input.results.dev);
}

std::optional<FileWriteError> RefusalAsWriteError(const std::string& path, const ExportInput& input) {
  std::string why = ExportRefusal(input);
  if (why.empty()) return std::nullopt;
  return FileWriteError{path, std::move(why)};
}

}  // namespace otvod4
