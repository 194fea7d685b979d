#include "cli/command.h"

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calc/execute.h"
#include "cli/batch.h"
#include "cli/cone_run.h"
#include "cli/json_report.h"
#include "cli/option_table.h"
#include "cli/options.h"
#include "cli/outputs.h"
#include "cli/pipe_job.h"
#include "cli/pipe_report.h"
#include "cli/standard_streams.h"
#include "cli/typed_fields.h"
#include "common/atomic_file.h"
#include "common/error_text.h"
#include "common/number_text.h"
#include "common/settings_file.h"
#include "export/export_input.h"
#include "layout/elbow_model.h"
#include "layout/elbow_script.h"
#include "layout/pattern_layout.h"
#include "layout/root_gap.h"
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

// Every outcome that decides how a run ends: Tell, the one place that
// turns each into what the user reads on standard error and the exit code.
struct NoSettings {};  // --script without --osmode and without Kav_ini.txt
struct NotDelivered {  // a text for standard output that could not be written
  const char* what;    // "справку", "версию", "отчет"
  cli::OutputError error;
};
using WriteFailures = std::vector<FileWriteError>;  // told; the report is still printed
using Failure = std::variant<cli::UsageError, NoSettings, ExecuteOutcome, Refusal, WriteFailures,
                             NotDelivered, cli::BatchOutcome>;

ExitCode Tell(const Failure& failure) {
  struct {
    ExitCode operator()(const cli::UsageError& usage) const {
      cli::PrintMessage(usage.message + "\n" + kUsageHint);
      return kExitUsage;
    }
    ExitCode operator()(NoSettings) const {
      cli::PrintMessage(kSettingsMissingMessage);
      return kExitNoSettings;
    }
    ExitCode operator()(const ExecuteOutcome& outcome) const {
      cli::PrintMessage(cli::CommandLineOutcomeText(outcome));
      return kExitInput;
    }
    ExitCode operator()(const Refusal& refusal) const {
      cli::PrintMessage(refusal.message);
      return kExitInput;
    }
    ExitCode operator()(const WriteFailures& failures) const {
      for (const FileWriteError& failure : failures) cli::PrintMessage(FileWriteFailedMessage(failure));
      return failures.empty() ? kExitOk : kExitWrite;
    }
    ExitCode operator()(const NotDelivered& output) const {
      cli::PrintMessage(std::string("не удалось вывести ") + output.what + ": " + output.error.reason);
      return kExitWrite;
    }
    // The batch has told every row and failure itself.
    ExitCode operator()(const cli::BatchOutcome& batch) const {
      if (batch.input_failed || batch.output_failed || batch.write_failed) return kExitWrite;
      return batch.refused ? kExitInput : kExitOk;
    }
  } tell;
  return std::visit(tell, failure);
}

// Prints the text on standard output; `what` names it when it cannot be
// delivered.
ExitCode Print(std::string_view text, const char* what) {
  auto error = cli::WriteStandardOutput(text);
  if (!error) error = cli::CloseStandardOutput();
  return error ? Tell(NotDelivered{what, *error}) : kExitOk;
}

std::string VersionText() { return std::string("otvod4-cli ") + OTVOD4_VERSION + "\nЛицензия MIT\n"; }

// The request of the four typed fields, or why one of them is no number.
OrRefusal<ExecuteRequest> RequestFor(const cli::Options& o) {
  constexpr const char* kNames[] = {"D", "RSR", "S", "BETA"};
  std::string texts[4];
  for (std::size_t i = 0; i < 4; ++i) {
    OrRefusal<std::string> field = cli::ReadFieldText(o.fields[i]);
    if (const Refusal* refused = RefusalOf(field))
      return Refusal{cli::EscapeControlBytes(std::string(kNames[i]) + ": " + refused->message)};
    texts[i] = std::get<std::string>(std::move(field));
  }
  ExecuteRequest request = RequestForFields(texts[0], texts[1], texts[2], texts[3],
                                            o.script ? Task::kCalculationAndScript : Task::kCalculation);
  request.separator = '.';
  return request;
}

// Only the script needs the snap mode: from --osmode, or else from the
// settings file exactly as the window reads it at start.  False when the
// settings file is missing.  A settings file that
// is there but cannot be read gives the window's empty snap mode, and the
// user is told that the script will not restore snapping.
bool TakeSnapMode(const cli::Options& o, ExecuteRequest& request) {
  if (!o.script) return true;
  if (o.osmode) {
    request.saved_osmode = *o.osmode;
    return true;
  }
  const SettingsLoad settings = LoadSettingsFile();
  if (settings.status == SettingsStatus::kMissing) return false;
  if (settings.status == SettingsStatus::kUnreadable) {
    const std::string reason = settings.error_code != 0 ? WriteFailureReason(settings.error_code)
                                                        : std::string("это не обычный файл");
    cli::PrintMessage(std::string("не удалось прочитать файл ") + kSettingsFileName + ": " + reason +
                      "; сценарий не восстановит режим привязки (последняя строка пуста)");
  }
  request.saved_osmode = settings.osmode;
  return true;
}

void WriteScript(const cli::Options& o, const ExecuteOutcome& outcome, cli::OutputFiles& files) {
  if (o.script) files.Record(outcome.script_name, SaveScriptFile(outcome.script_name, outcome.script_text));
}

// The report for a terminal (line feeds in place of the window's carriage
// returns) or the JSON object, each ending in a line feed.
std::string ReportText(const cli::Options& o, const ElbowModel& elbow, const ExecuteOutcome& outcome,
                       const cli::OutputFiles& files, const SheetPlan* plan) {
  if (o.json)
    return cli::JsonReport(elbow, outcome.report, files.written, files.failed, plan, files.removed) + '\n';
  std::string text = outcome.report + '\n';
  std::replace(text.begin(), text.end(), '\r', '\n');
  // The report's seven lines are for 12 divisions; the files may be marked with others.
  if (const std::string divisions = DivisionsReportText(elbow.shape(), elbow.results.dev.B);
      !divisions.empty())
    text += divisions + '\n';
  if (const std::string gap = RootGapReportText(elbow.params, elbow.results, elbow.shape(), '.');
      !gap.empty())
    text += gap + '\n';
  if (elbow.layout.common.asked)
    text += "Общий рез: " + CommonCutText(elbow.segments, elbow.layout.common) + ".\n";
  if (plan) {
    text += '\n';
    for (const std::string& line : PlanSummaryLines(*plan)) text += line + '\n';
  }
  for (const std::string& path : files.removed) text += cli::RemovedFileLine(path) + '\n';
  return text;
}

// The sheet plan of the one elbow, `--quantity` times.
OrRefusal<SheetPlan> PlanFor(const cli::Options& o, const ElbowModel& elbow) {
  if (elbow.refused) return *elbow.refused;
  return PlanSheets({JobElbowOf(elbow, o.quantity.value_or(1))}, o.Sheets());
}

// The match marks that do not fit their pieces.
int MarksLeftOut(const ElbowModel& elbow) {
  const ElbowCuts* cuts = elbow.cuts();
  return elbow.shape().marks == MatchMarks::kNone || !cuts ? 0 : cuts->marks_left_out;
}

// The standards' warnings and the marks left out, beside the report on
// standard error (the JSON carries them itself).
void TellWarnings(const ElbowModel& elbow) {
  for (const StandardWarning& warning : elbow.warnings) cli::PrintMessage(warning.text);
  if (const int left_out = MarksLeftOut(elbow); left_out > 0)
    cli::PrintMessage("метки стыковки: " + MarksLeftOutText(left_out));
}

// An elbow cut from pipe: its cut plan (and stock plan) formed once from
// the derived elbow, the cut table, and the report or the JSON.
ExitCode RunFromPipe(const cli::Options& o, const ElbowModel& elbow) {
  auto prepared = cli::PreparePipeJob(o, elbow);
  if (const auto* usage = std::get_if<cli::UsageError>(&prepared)) return Tell(*usage);
  if (const auto* refused = std::get_if<Refusal>(&prepared)) return Tell(*refused);
  const cli::PipeJob& job = std::get<cli::PipeJob>(prepared);
  cli::OutputFiles files;
  if (auto refused = cli::WritePipeFiles(o, LayoutFileName(elbow, ""), elbow, job, files))
    return Tell(*refused);
  const ExitCode written = Tell(files.failed);
  for (const std::string& path : files.removed) cli::PrintMessage(cli::RemovedFileLine(path));
  std::string report = cli::PipeReportText(elbow, job.pipe);
  if (job.stock) report += cli::StockReportText(*job.stock_job, *job.stock);
  if (o.json) {
    const cli::JsonPipe pipe{&job.pipe, job.stock_job ? &*job.stock_job : nullptr,
                             job.stock ? &*job.stock : nullptr};
    report =
        cli::JsonReport(elbow, report, files.written, files.failed, nullptr, files.removed, &pipe) + '\n';
  } else {
    for (const std::string& path : files.removed) report += cli::RemovedFileLine(path) + '\n';
    TellWarnings(elbow);
  }
  const ExitCode printed = Print(report, "отчет");
  return printed != kExitOk ? printed : written;
}

// A reducer's run: its refusal, or its files, its warnings (the JSON
// carries them itself) and its figures.
ExitCode TellCone(const cli::Options& o, const cli::ConeRun& run) {
  if (run.refused) return Tell(*run.refused);
  const ExitCode written = Tell(run.failed);
  if (!o.json) {
    if (run.note) cli::PrintMessage(*run.note);
    for (const StandardWarning& warning : run.warnings) cli::PrintMessage(warning.text);
  }
  const ExitCode printed = Print(run.output, "отчет");
  return printed != kExitOk ? printed : written;
}

// The runs that are not one elbow's: the help, the version, a batch, a
// reducer; nothing for an elbow.
std::optional<ExitCode> RunOtherThanElbow(const cli::Options& o) {
  if (o.help) return Print(cli::UsageText(), "справку");
  if (o.version) return Print(VersionText(), "версию");
  if (o.batch) return Tell(cli::RunBatch(o));
  if (o.cone) return TellCone(o, cli::RunCone(o));
  return std::nullopt;
}

}  // namespace

namespace otvod4::cli {

int RunCommand(const std::vector<std::string>& args) {
  const auto parsed = cli::ParseOptions(args);
  if (const auto* usage = std::get_if<cli::UsageError>(&parsed)) return Tell(*usage);
  const cli::Options& o = std::get<cli::Options>(parsed);
  if (const std::optional<ExitCode> other = RunOtherThanElbow(o)) return *other;

  OrRefusal<ExecuteRequest> typed = RequestFor(o);
  if (const Refusal* refused = RefusalOf(typed)) return Tell(*refused);
  ExecuteRequest& request = std::get<ExecuteRequest>(typed);
  if (!TakeSnapMode(o, request)) return Tell(NoSettings{});
  const ElbowShape shape = o.Shape();
  ElbowParams params;
  const ExecuteOutcome outcome = ExecuteShaped(request, shape, params);
  if (outcome.kind != ExecuteOutcome::Kind::kReport) return Tell(outcome);
  // The one elbow every output below reads.
  const ElbowModel elbow = DeriveElbow(request, params, outcome.beta_degrees, shape, cli::ElbowUseOf(o));
  if (o.from_pipe) return RunFromPipe(o, elbow);
  // A layout that cannot be made refuses the input before anything is written.
  const auto layouts = cli::PrepareLayouts(o, elbow);
  if (const Refusal* refused = RefusalOf(layouts)) return Tell(*refused);

  const auto& job = std::get<std::optional<cli::LayoutJob>>(layouts);
  std::optional<SheetPlan> plan;
  if (o.sheet) {
    OrRefusal<SheetPlan> planned = PlanFor(o, elbow);
    if (const Refusal* refused = RefusalOf(planned)) return Tell(*refused);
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
  const ExitCode written = Tell(files.failed);
  for (const std::string& path : files.removed) cli::PrintMessage(cli::RemovedFileLine(path));
  // The report's seven lines stay as they are; the standards' warnings go
  // beside them on standard error (the JSON carries them itself).
  if (!o.json) TellWarnings(elbow);

  const ExitCode printed = Print(ReportText(o, elbow, outcome, files, plan ? &*plan : nullptr), "отчет");
  return printed != kExitOk ? printed : written;
}

}  // namespace otvod4::cli
