#pragma once
// The execute command: the four field texts and the task in, one outcome
// out.  The window and the command line both run it.
//
//   1. ObrabS, ObrabBeta, ObrabD, ObrabRsr, stopping at the first refusal or error;
//   2. the credit trigger: S + D + Rsr equal to kCreditTriggerSum reveals the
//      credit line (and the command goes on: a real elbow may hit the sum);
//   3. the development, areas and weights (an overflow is an error);
//   4. the report;
//   5. with the second task (and four segments), the script's file name
//      and text.
//
// Writing the script file is left to the caller (SaveScriptFile), after it
// has shown the report.
#include <string>

#include "calc/development_geometry.h"
#include "calc/input_rules.h"
#include "common/development.h"
#include "common/elbow_params.h"
#include "common/saved_osmode.h"

namespace otvod4 {

enum class Task {
  kCalculation,           // "расчет развертки"
  kCalculationAndScript,  // "расчет и файл 2D развертки"
};

struct ExecuteRequest {
  std::string d, rsr, s, beta;  // the field texts exactly as typed
  Task task = Task::kCalculation;
  SavedOsmode saved_osmode;  // only the script reads it
  char separator = '.';
};

// The request for the four field texts D, Rsr, S and Beta as typed, with
// `task` and everything else at its default.
ExecuteRequest RequestForFields(std::string d, std::string rsr, std::string s, std::string beta,
                                Task task = Task::kCalculation);

struct ExecuteOutcome {
  enum class Kind {
    kReport,   // results, report (and script) are set
    kRefused,  // `message` for the plain message box, focus and selection to `focus`
    kError,    // `message` is the error's text; the error box shows ErrorBoxText(message)
  };
  Kind kind = Kind::kReport;
  std::string message;
  InputField focus = InputField::kD;
  bool credit_revealed = false;
  // Beta as its rule accepted it, in degrees (ElbowParams::Beta holds it in
  // radians by then): the figure a report of the inputs gives back.
  double beta_degrees = 0;
  Results results;
  std::string report;       // lines joined by \r
  std::string script_name;  // second task only
  std::string script_text;
};

// The words of an outcome that is no report, for a front end that tells
// it in a line of text: a refusal's message as it is, an error's as the
// error box gives it (ErrorBoxText: with its full stop).
std::string OutcomeText(const ExecuteOutcome& outcome);

inline constexpr int kCreditTriggerSum = 2468;
inline constexpr const char* kCreditText = "Разработчики otvod4 благодарят вас за работу с программой!";

// Runs the whole command on `params`, the values that live for the run,
// for an elbow of `segments` (2 … 12, checked by the caller).  The window's
// script is the four-segment one, so with another N no script is made
// here; the layout's ExecuteShaped draws the script of any shape.
ExecuteOutcome Execute(const ExecuteRequest& request, ElbowParams& params, int segments = kDefaultSegments);
ExecuteOutcome Execute(const ExecuteRequest& request);

// Steps 2 to 5, for inputs that the four rules have accepted into `params`.
ExecuteOutcome ExecuteAccepted(const ExecuteRequest& request, const ElbowParams& params,
                               int segments = kDefaultSegments);

}  // namespace otvod4
