// otvod4-cli: the calculator for scripts and terminals.  It runs the very
// execute command of the window on the four field texts and prints the
// report (or JSON); on request it writes the script and the cutting and
// printing layouts into the working directory.
#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calc/execute.h"
#include "cli/batch.h"
#include "cli/json_report.h"
#include "cli/option_table.h"
#include "cli/options.h"
#include "cli/outputs.h"
#include "cli/standard_streams.h"
#include "common/atomic_file.h"
#include "common/error_text.h"
#include "common/number_text.h"
#include "common/settings_file.h"
#include "layout/elbow_script.h"
#include "layout/standards.h"
#include "script/development_script.h"

namespace {

using namespace otvod4;

enum ExitCode {
  kExitOk = 0,
  kExitInput = 1,
  kExitUsage = 2,
  kExitWrite = 3,  // an output file, the report on standard output, or reading the batch file
  kExitNoSettings = 4,
};

constexpr const char* kUsageHint = "Попробуйте «otvod4-cli --help».";

// Prints the text on standard output; `what` names it in the message when
// it cannot be delivered.
ExitCode Print(std::string_view text, const char* what) {
  auto error = cli::WriteStandardOutput(text);
  if (!error) error = cli::CloseStandardOutput();
  if (error) {
    cli::PrintMessage(std::string("не удалось вывести ") + what + ": " + error->reason);
    return kExitWrite;
  }
  return kExitOk;
}

std::string VersionText() { return std::string("otvod4-cli ") + OTVOD4_VERSION + "\nЛицензия MIT\n"; }

ExecuteRequest RequestFor(const cli::Options& o) {
  ExecuteRequest request = RequestForFields(o.fields[0], o.fields[1], o.fields[2], o.fields[3],
                                            o.script ? Task::kCalculationAndScript : Task::kCalculation);
  request.separator = '.';
  request.segments = o.Shape().segments;
  return request;
}

// Only the script needs the snap mode: from --osmode, or else from the
// settings file exactly as the window reads it at start.  False when the
// settings file is missing (its message is printed).  A settings file that
// is there but cannot be read gives the window's empty snap mode, and the
// user is told that the script will not restore snapping.
bool TakeSnapMode(const cli::Options& o, ExecuteRequest& request) {
  if (!o.script) return true;
  if (o.osmode) {
    request.saved_osmode = *o.osmode;
    return true;
  }
  const SettingsLoad settings = LoadSettingsFile();
  if (settings.status == SettingsStatus::kMissing) {
    cli::PrintMessage(kSettingsMissingMessage);
    return false;
  }
  if (settings.status == SettingsStatus::kUnreadable) {
    const std::string reason = settings.error_code != 0 ? WriteFailureReason(settings.error_code)
                                                        : std::string("это не обычный файл");
    cli::PrintMessage(std::string("не удалось прочитать файл ") + kSettingsFileName + ": " + reason +
                      "; сценарий не восстановит режим привязки (последняя строка пуста)");
  }
  request.saved_osmode = settings.osmode;
  return true;
}

// The execute command's report, or nothing when it refused an input or
// failed (its message is printed).
std::optional<ExecuteOutcome> Calculate(const ExecuteRequest& request, const ElbowShape& shape,
                                        ElbowParams& params) {
  ExecuteOutcome outcome = ExecuteShaped(request, shape, params);
  switch (outcome.kind) {
    case ExecuteOutcome::Kind::kRefused:
      cli::PrintMessage(outcome.message);
      return std::nullopt;
    case ExecuteOutcome::Kind::kError:
      cli::PrintMessage(ErrorBoxText(outcome.message));
      return std::nullopt;
    case ExecuteOutcome::Kind::kReport:
      break;
  }
  return outcome;
}

void WriteScript(const cli::Options& o, const ExecuteOutcome& outcome, cli::OutputFiles& files) {
  if (o.script) files.Record(outcome.script_name, SaveScriptFile(outcome.script_name, outcome.script_text));
}

// Every file that could not be written is told; true when there was none.
bool TellFailures(const cli::OutputFiles& files) {
  for (const auto& failure : files.failed) cli::PrintMessage(FileWriteFailedMessage(failure));
  return files.failed.empty();
}

// The report for a terminal (line feeds in place of the window's carriage
// returns) or the JSON object, each ending in a line feed.
std::string ReportText(const cli::Options& o, const ElbowParams& params, const ExecuteOutcome& outcome,
                       const cli::OutputFiles& files, const SheetPlan* plan) {
  if (o.json) return cli::JsonReport(params, outcome, o.Shape(), files.written, files.failed, plan) + '\n';
  std::string text = outcome.report + '\n';
  std::replace(text.begin(), text.end(), '\r', '\n');
  if (plan) {
    text += '\n';
    for (const std::string& line : PlanSummaryLines(*plan)) text += line + '\n';
  }
  return text;
}

// The sheet plan of the one elbow, `--quantity` times.
OrRefusal<SheetPlan> PlanFor(const cli::Options& o, const ExecuteRequest& request, const ElbowParams& params,
                             const ExecuteOutcome& outcome, const std::optional<cli::LayoutJob>& job) {
  std::optional<ExportInput> own;
  if (!job) {
    OrRefusal<ExportInput> made = MakeExportInput(request, params, outcome, o.Shape());
    if (const Refusal* refused = RefusalOf(made)) return *refused;
    own = std::move(std::get<ExportInput>(made));
  }
  const ExportInput& input = job ? job->input : *own;
  return PlanSheets({JobElbowOf(input, o.quantity.value_or(1))}, o.Sheets());
}

int Batch(const cli::Options& o) {
  const cli::BatchOutcome batch = cli::RunBatch(o);
  if (batch.input_failed || batch.output_failed || batch.write_failed) return kExitWrite;
  return batch.refused ? kExitInput : kExitOk;
}

int Run(const std::vector<std::string>& args) {
  const auto parsed = cli::ParseOptions(args);
  if (const auto* usage = std::get_if<cli::UsageError>(&parsed)) {
    cli::PrintMessage(usage->message + "\n" + kUsageHint);
    return kExitUsage;
  }
  const cli::Options& o = std::get<cli::Options>(parsed);
  if (o.help) return Print(cli::UsageText(), "справку");
  if (o.version) return Print(VersionText(), "версию");

  if (o.batch) return Batch(o);

  ExecuteRequest request = RequestFor(o);
  if (!TakeSnapMode(o, request)) return kExitNoSettings;
  ElbowParams params;
  const std::optional<ExecuteOutcome> calculated = Calculate(request, o.Shape(), params);
  if (!calculated) return kExitInput;
  const ExecuteOutcome& outcome = *calculated;
  // A layout that cannot be made refuses the input before anything is written.
  const auto layouts = cli::PrepareLayouts(o, o.Shape(), request, params, outcome);
  if (const Refusal* refused = RefusalOf(layouts)) {
    cli::PrintMessage(refused->message);
    return kExitInput;
  }

  const auto& job = std::get<std::optional<cli::LayoutJob>>(layouts);
  std::optional<SheetPlan> plan;
  if (o.sheet) {
    OrRefusal<SheetPlan> planned = PlanFor(o, request, params, outcome, job);
    if (const Refusal* refused = RefusalOf(planned)) {
      cli::PrintMessage(refused->message);
      return kExitInput;
    }
    plan = std::move(std::get<SheetPlan>(planned));
    if (const auto refused = cli::SheetPdfRefusal(*plan, job ? &*job : nullptr)) {
      cli::PrintMessage(refused->message);
      return kExitInput;
    }
  }

  cli::OutputFiles files;
  WriteScript(o, outcome, files);
  if (plan) {
    // Named as the job's one elbow is (JobElbowOf), -n5 and all.
    cli::WriteSheetFiles(o, *plan, plan->elbows.front().stem, job ? &*job : nullptr, files);
  } else if (job) {
    cli::WriteLayoutFiles(o, *job, files);
  }
  const bool all_written = TellFailures(files);
  // The report's seven lines stay as they are; the standards' warnings go
  // beside them on standard error (the JSON carries them itself).
  if (!o.json) {
    for (const StandardWarning& warning : SectorAngleWarnings(outcome.beta_degrees, o.Shape().segments))
      cli::PrintMessage(warning.text);
  }

  const ExitCode printed = Print(ReportText(o, params, outcome, files, plan ? &*plan : nullptr), "отчет");
  return all_written ? printed : kExitWrite;
}

}  // namespace

int main(int argc, char** argv) {
  cli::ClaimStandardStreams();
  return Run(std::vector<std::string>(argv + 1, argv + argc));
}
