// otvod4-cli: the calculator for scripts and terminals.  It runs the very
// execute command of the window on the four field texts and prints the
// report (or JSON); on request it writes the script and the cutting and
// printing layouts into the working directory.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "calc/execute.h"
#include "cli/json_report.h"
#include "cli/options.h"
#include "cli/outputs.h"
#include "common/atomic_file.h"
#include "common/decimal_separator.h"
#include "common/error_text.h"
#include "common/settings_file.h"
#include "script/development_script.h"

namespace {

enum ExitCode {
  kExitOk = 0,
  kExitInput = 1,
  kExitUsage = 2,
  kExitWrite = 3,
  kExitNoSettings = 4,
};

// Window texts break their lines with a lone carriage return; a terminal
// wants a line feed.
void PrintLines(std::ostream& out, std::string text) {
  for (char& c : text)
    if (c == '\r') c = '\n';
  out << text << '\n';
}

int Run(const std::vector<std::string>& args) {
  using namespace otvod4;
  const cli::ParsedOptions parsed = cli::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "otvod4-cli: " << parsed.error << "\n\n" << cli::kUsage;
    return kExitUsage;
  }
  const cli::Options& o = parsed.options;
  if (o.help) {
    std::cout << cli::kUsage;
    return kExitOk;
  }
  if (o.version) {
    std::cout << "otvod4-cli " << OTVOD4_VERSION << '\n';
    return kExitOk;
  }

  ExecuteRequest request;
  request.d = o.fields[0];
  request.rsr = o.fields[1];
  request.s = o.fields[2];
  request.beta = o.fields[3];
  request.task = o.script ? Task::kCalculationAndScript : Task::kCalculation;

  // Only the script needs the snap mode, and it comes from the settings file
  // exactly as the window reads it at start.
  if (o.script) {
    if (o.osmode) {
      request.saved_osmode = *o.osmode;
    } else {
      const SettingsLoad settings = LoadSettingsFile();
      if (settings.status == SettingsStatus::kMissing) {
        PrintLines(std::cerr, kSettingsMissingMessage);
        return kExitNoSettings;
      }
      request.saved_osmode = settings.osmode;
    }
  }
  SetDecimalSeparator('.');
  request.separator = DecimalSeparator();

  ElbowParams params;
  const ExecuteOutcome outcome = Execute(request, params);
  switch (outcome.kind) {
    case ExecuteOutcome::Kind::kRefused:
      PrintLines(std::cerr, outcome.message);
      return kExitInput;
    case ExecuteOutcome::Kind::kError:
      PrintLines(std::cerr, ErrorBoxText(outcome.message));
      return kExitInput;
    case ExecuteOutcome::Kind::kReport:
      break;
  }
  if (outcome.credit_revealed) std::cerr << kCreditText << '\n';

  std::vector<std::string> files;
  int status = kExitOk;
  auto record = [&](const std::string& name, const std::optional<FileWriteError>& error) {
    if (error) {
      PrintLines(std::cerr, FileWriteFailedMessage(*error));
      status = kExitWrite;
    } else {
      files.push_back(name);
    }
  };
  if (o.script) record(outcome.script_name, SaveScriptFile(outcome.script_name, outcome.script_text));
  std::vector<FileWriteError> failures;
  cli::WriteLayoutFiles(o, request, params, outcome, files, failures);
  for (const auto& failure : failures) record(failure.path, failure);

  if (o.json) {
    std::cout << cli::JsonReport(request, params, outcome, files) << '\n';
  } else {
    PrintLines(std::cout, outcome.report);
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return Run(std::vector<std::string>(argv + 1, argv + argc));
}
