/*
 * Execute runs the input rules over one ElbowParams in turn and returns at the first that does not
 * accept, with its kind, message and field. Only when all four accept does ExecuteAccepted compute
 * the results, the report and, when asked, the script. RequestForFields builds a request from bare
 * field texts, and OutcomeText turns an outcome that is not a report into one line.
 */
#include "calc/execute.h"

#include <utility>

#include "calc/development_geometry.h"
#include "calc/report.h"
#include "common/error_text.h"
#include "common/extended.h"
#include "script/development_script.h"

namespace otvod4 {

ExecuteRequest RequestForFields(std::string d, std::string rsr, std::string s, std::string beta, Task task) {
  ExecuteRequest request;
  request.d = std::move(d);
  request.rsr = std::move(rsr);
  request.s = std::move(s);
  request.beta = std::move(beta);
  request.task = task;
  return request;
}

ExecuteOutcome ExecuteAccepted(const ExecuteRequest& request, const ElbowParams& params, int segments) {
  ExecuteOutcome outcome;
  // The sum is formed in the extended format and compared exactly, before the computation, so the
  // flag stays set even when the computation then fails: S = 2, D = 466 and Rsr = 2000 hit the
  // trigger.
  const Extended sum = static_cast<Extended>(params.S) + params.D + params.Rsr;
  outcome.credit_revealed = sum == kCreditTriggerSum;
  try {
    outcome.results = ComputeResults(params, segments);
  } catch (const FloatOverflowError& error) {
    outcome.kind = ExecuteOutcome::Kind::kError;
    outcome.message = error.what();
    return outcome;
  }
  outcome.report = BuildReport(outcome.results, request.separator);
  if (request.task == Task::kCalculationAndScript && segments == kDefaultSegments) {
    // The name is built from the field texts as typed, not from the parsed values.
    outcome.script_name = ScriptFileName(request.d, request.rsr, request.s, request.beta);
    outcome.script_text = ScriptText(outcome.results.dev, request.saved_osmode);
  }
  return outcome;
}

ExecuteOutcome Execute(const ExecuteRequest& request, ElbowParams& params, int segments) {
  using Rule = InputOutcome (*)(std::string_view, char, ElbowParams&);
  const struct {
    Rule rule;
    const std::string& text;
  } rules[] = {
      {ObrabS, request.s},
      {ObrabBeta, request.beta},
      {ObrabD, request.d},
      {ObrabRsr, request.rsr},
  };
  double beta_degrees = 0;
  for (const auto& step : rules) {
    const InputOutcome input = step.rule(step.text, request.separator, params);
    if (step.rule == ObrabBeta) beta_degrees = input.value;
    if (input.accepted()) continue;
    ExecuteOutcome outcome;
    // Any kind other than a refusal is reported as an error, and params keep every value stored up
    // to this point.
    outcome.kind = input.kind == InputOutcome::Kind::kRefused ? ExecuteOutcome::Kind::kRefused
                                                              : ExecuteOutcome::Kind::kError;
    outcome.message = input.message;
    outcome.focus = input.field;
    return outcome;
  }
  ExecuteOutcome outcome = ExecuteAccepted(request, params, segments);
  outcome.beta_degrees = beta_degrees;
  return outcome;
}

ExecuteOutcome Execute(const ExecuteRequest& request) {
  ElbowParams params;
  return Execute(request, params);
}

std::string OutcomeText(const ExecuteOutcome& outcome) {
  return outcome.kind == ExecuteOutcome::Kind::kError ? ErrorBoxText(outcome.message) : outcome.message;
}

}  // namespace otvod4
