#include "cli/batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "calc/execute.h"
#include "cli/batch_kinds.h"
#include "cli/cone_run.h"
#include "cli/json_report.h"
#include "cli/json_sheet_plan.h"
#include "cli/outputs.h"
#include "cli/pipe_job.h"
#include "cli/pipe_options.h"
#include "cli/pipe_report.h"
#include "cli/typed_fields.h"
#include "common/atomic_file.h"
#include "common/code_page_1251.h"
#include "common/figure_text.h"
#include "common/number_text.h"
#include "common/typed_number.h"
#include "export/export_input.h"
#include "export/pipe_csv.h"
#include "export/pipe_files.h"
#include "layout/elbow_model.h"
#include "layout/elbow_script.h"

namespace otvod4::cli {
namespace {

constexpr std::size_t kFlushSize = 1 << 16;  // bytes of JSON Lines held before they go out

bool Blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

bool ReadsAsNumber(std::string_view text) {
  return ReadTypedNumber(text).number.error == NumberTextError::kNone;
}

// A header names its columns: none of its first four fields is a number.
bool IsHeader(const RowFields& fields) {
  for (std::size_t i = 0; i < 4 && i < fields.count; ++i)
    if (ReadsAsNumber(fields.raw[i])) return false;
  return true;
}

// A row's optional column: empty or left out takes `fallback`.
template <typename T, typename Parse>
std::optional<Refusal> Column(const RowFields& fields, std::size_t index, Parse parse, T& value) {
  if (index >= fields.count || Blank(fields.raw[index])) return std::nullopt;
  const OrRefusal<T> parsed = parse(fields.raw[index]);
  if (const Refusal* refused = RefusalOf(parsed)) return Refusal{EchoIn(refused->message, fields.raw[index])};
  value = std::get<T>(parsed);
  return std::nullopt;
}

class Batch : private ByteSource {
 public:
  Batch(const Options& o, BatchStreams& streams, std::string_view input_name)
      : o_(o),
        shape_(o.Shape()),
        sheets_(o.Sheets()),
        streams_(streams),
        input_name_(input_name),
        interactive_(streams.Interactive()) {}

  BatchOutcome Run() {
    LineReader reader(*this);
    out_.reserve(kFlushSize + (1 << 14));
    bool first = true;
    BatchLine line;
    while (!outcome_.output_failed && !job_over_limit_) {
      const LineReader::Status status = reader.Next(line);
      if (status == LineReader::Status::kEnd) break;
      if (status == LineReader::Status::kFailed) {
        Flush();
        streams_.Message("не удалось прочитать " + input_name_ + ": " + WriteFailureReason(reader.error()));
        outcome_.input_failed = true;
        break;
      }
      if (!line.too_long && BlankRow(line.text)) continue;
      if (first) {
        first = false;
        separator_ = SeparatorOf(line.text);
        SplitRow(line.text, separator_, fields_);
        if (!line.too_long && IsHeader(fields_)) {
          streams_.Message("строка " + std::to_string(line.number) + " взята как заголовок: «" +
                           EscapeControlBytes(WellFormedUtf8(Echo(line.text))) + "»");
          continue;
        }
      } else {
        SplitRow(line.text, separator_, fields_);
      }
      Row(line);
      if (out_.size() >= kFlushSize) Flush();
    }
    if (!outcome_.output_failed && !outcome_.input_failed) Jobs();
    Flush();
    if (!outcome_.output_failed) {
      if (const auto error = streams_.Close()) {
        streams_.Message("не удалось вывести результаты: " + error->reason);
        outcome_.output_failed = true;
      }
    }
    outcome_.counts = counts_;
    streams_.Message(BatchSummaryText(counts_, o_.sheet.has_value(), o_.from_pipe && o_.stock()));
    return outcome_;
  }

 private:
  // Reads for the line reader; a read that may wait sends the lines first.
  long Read(char* buffer, std::size_t size, int& error) override {
    if (interactive_) Flush();
    return streams_.Read(buffer, size, error);
  }

  // Why the row cannot be split into its fields: too long, malformed, too
  // few or too many; or nothing.
  std::optional<Refusal> LineRefusal(const BatchLine& line) {
    if (line.too_long) {
      return Refusal{"строка длиннее " + std::to_string(kMaxBatchLine) + " байт (" +
                     ShortFigureText(static_cast<double>(kMaxBatchLine) / (1 << 20)) + " МБ) и не читается"};
    }
    if (fields_.malformed) return fields_.malformed;
    if (fields_.count < 4 || fields_.count > kMaxRowFields) {
      return Refusal{"в строке должно быть от 4 до " + std::to_string(kMaxRowFields) + " полей через " +
                     (separator_ == ';' ? "точку с запятой" : "запятую") + ", а их " +
                     (fields_.count > kMaxRowFields ? "больше " + std::to_string(kMaxRowFields)
                                                    : std::to_string(fields_.count))};
    }
    return std::nullopt;
  }

  // Why one of the elbow's four numbers is not a number, or nothing.
  std::optional<Refusal> FieldsRefusal() {
    for (std::size_t i = 0; i < 4; ++i) {
      OrRefusal<std::string> field = ReadFieldText(fields_.raw[i]);
      if (const Refusal* refused = RefusalOf(field)) return Refusal{ColumnLabel(i) + ": " + refused->message};
      typed_[i] = std::get<std::string>(std::move(field));
    }
    return std::nullopt;
  }

  void Row(const BatchLine& line) {
    const long number = line.number;
    ++counts_.rows;
    if (const auto refused = LineRefusal(line)) return Refused(number, refused->message);
    const OrRefusal<RowKind> kind = RowKindOf(fields_);
    if (const Refusal* refused = RefusalOf(kind)) return Refused(number, refused->message);
    if (std::get<RowKind>(kind) != RowKind::kElbow) return ConeRow(number, std::get<RowKind>(kind));
    ElbowRow(number);
  }

  void ElbowRow(long number) {
    request_.separator = '.';
    if (const auto refused = FieldsRefusal()) return Refused(number, refused->message);
    std::string* texts[] = {&request_.d, &request_.rsr, &request_.s, &request_.beta};
    for (std::size_t i = 0; i < 4; ++i) texts[i]->swap(typed_[i]);
    ElbowShape shape = shape_;
    int quantity = o_.quantity.value_or(1);
    for (const auto& refused :
         {Column(fields_, 4, ParseSegmentCount, shape.segments),
          Column(fields_, 5, ParseSeamAllowance, shape.seam_allowance),
          Column(fields_, 6, ParseJointAllowance, shape.joint_allowance),
          Column(fields_, 7, ParseQuantity, quantity), ElbowRowColumns(fields_, shape)}) {
      if (refused) return Refused(number, refused->message);
    }
    ElbowParams params;
    const ExecuteOutcome outcome = ExecuteShaped(request_, shape, params);
    if (outcome.kind != ExecuteOutcome::Kind::kReport)
      return Refused(number, CommandLineOutcomeText(outcome));
    const ElbowModel elbow = DeriveElbow(request_, params, outcome.beta_degrees, shape, ElbowUseOf(o_));
    if (const auto refused = ReducingRowRefusal(o_, elbow)) return Refused(number, refused->message);
    if (o_.from_pipe) return PipeRow(number, elbow, quantity);
    if (o_.sheet) return JoinJob(number, elbow, outcome, quantity);
    WriteRow(number, elbow, outcome);
  }

  // A reducer row: its files and its JSON line as --cone gives them.
  void ConeRow(long number, RowKind kind) {
    ElbowShape shape = shape_;
    int quantity = 1;
    for (const auto& refused : {Column(fields_, 5, ParseSeamAllowance, shape.seam_allowance),
                                Column(fields_, 6, ParseJointAllowance, shape.joint_allowance),
                                Column(fields_, 7, ParseQuantity, quantity)}) {
      if (refused) return Refused(number, refused->message);
    }
    const OrRefusal<ConeInput> input = ConeRowInput(o_, fields_, kind, shape);
    if (const Refusal* refused = RefusalOf(input)) return Refused(number, refused->message);
    const ConeInput& in = std::get<ConeInput>(input);
    ConeRun run = RunCone(o_, in, UniqueStem(ConeStem(in), number, o_.flat_layouts()), number);
    if (run.refused)
      return Refused(number, EchoIn(run.refused->message, in.length ? *in.length : *in.half_angle));
    TellWritten(number, run.written.size(), run.failed);
    out_ += run.output;
  }

  // Two rows of one batch with the same texts and shape would write the
  // same files: the later one carries its row number instead.
  std::string UniqueStem(std::string stem, long number, bool writes) {
    if (!writes) return stem;
    if (!stems_.insert(stem).second) {
      stem += "-row" + std::to_string(number);
      stems_.insert(stem);
    }
    return stem;
  }

  // The files a row wrote and could not write, counted and told.
  void TellWritten(long number, std::size_t written, const std::vector<FileWriteError>& failed) {
    for (const auto& failure : failed)
      streams_.Message("строка " + std::to_string(number) + ": " + FileWriteFailedMessage(failure));
    counts_.files += written;
    outcome_.write_failed = outcome_.write_failed || !failed.empty();
  }

  // With --sheet every row joins the one job, `quantity` times; its files
  // are the job's sheets.  A job past the piece limit is refused at the row
  // that takes it there, and the rest of the file is not read.
  void JoinJob(long number, const ElbowModel& elbow, const ExecuteOutcome& outcome, int quantity) {
    if (elbow.refused) return Refused(number, elbow.refused->message);
    AddToJob(JobElbowOf(elbow, quantity), number);
    AppendJsonReport(out_, elbow, outcome.report, {}, number);
    out_ += '\n';
    if (job_pieces_ > kMaxJobPieces) {
      streams_.Message("строка " + std::to_string(number) + ": в задании уже " + std::to_string(job_pieces_) +
                       " деталей, а раскраивается не больше " + std::to_string(kMaxJobPieces) +
                       "; остальные строки не читаются");
      outcome_.refused = true;
      job_over_limit_ = true;
    }
  }

  // The job keeps one kind of elbow once, with the rows it came from and
  // their quantities, and counts the pieces it will place.
  void AddToJob(JobElbow elbow, long number) {
    const auto same = [&](const JobElbow& e) {
      return e.stem == elbow.stem && e.params.D == elbow.params.D && e.params.Rsr == elbow.params.Rsr &&
             e.params.S == elbow.params.S && e.params.Beta == elbow.params.Beta && e.shape == elbow.shape;
    };
    const auto [at, added] = job_kinds_.try_emplace(elbow.stem, job_.size());
    const std::size_t pieces = added ? 0 : job_copy_pieces_[at->second];
    if (!added && same(job_[at->second])) {
      JobElbow& kind = job_[at->second];
      kind.quantity += elbow.quantity;
      kind.rows.push_back({number, elbow.quantity});
      job_pieces_ += pieces * static_cast<std::size_t>(elbow.quantity);
      return;
    }
    // A sheet too small for the elbow is told when the job is planned.
    const OrRefusal<std::size_t> per_copy = PiecesPerCopy(elbow, sheets_);
    const std::size_t* count = std::get_if<std::size_t>(&per_copy);
    elbow.rows = {{number, elbow.quantity}};
    job_pieces_ += (count ? *count : 0) * static_cast<std::size_t>(elbow.quantity);
    job_copy_pieces_.push_back(count ? *count : 0);
    job_.push_back(std::move(elbow));
  }

  // From pipe every row is an elbow cut from pipe: with the stock it joins
  // the one stock plan of the job, `quantity` times (pipes of different D
  // or S are never shared), and writes only its solid; without it, it
  // writes its own files as the single run does.
  void PipeRow(long number, const ElbowModel& elbow, int quantity) {
    auto derived = PipeElbowFor(o_, elbow);
    if (const auto* usage = std::get_if<UsageError>(&derived)) return Refused(number, usage->message);
    if (const auto* refused = std::get_if<Refusal>(&derived)) return Refused(number, refused->message);
    PipeJob job;
    job.pipe = std::get<PipeElbow>(std::move(derived));
    const PipeElbow& pipe = job.pipe;
    PipeFormats formats{.csv = o_.csv, .dxf = o_.dxf, .pdf = o_.pdf, .stl = o_.stl, .obj = o_.obj};
    if (o_.stock()) {
      stock_elbows_.push_back(StockElbowOf(pipe.cut, LayoutFileName(elbow, ""), quantity));
      stock_rows_.push_back(number);
      stock_cuts_.push_back(pipe.cut);
      // The cut table needs the joints and pieces only; the cutter's
      // drawings the marking too.
      if (!o_.dxf) stock_cuts_.back().divisions.clear();
      // The cut table and the cutter's drawings are the job's.
      formats.csv = formats.dxf = formats.pdf = false;
    }
    OutputFiles files;
    const bool writes = formats.csv || formats.dxf || formats.pdf || formats.stl || formats.obj;
    const std::string stem = UniqueStem(LayoutFileName(elbow, ""), number, writes);
    if (auto refused = WritePipeFiles(o_, stem, elbow, job, files, formats))
      return Refused(number, refused->message);
    TellWritten(number, files.written.size(), files.failed);
    for (const auto& path : files.removed) streams_.Message(RemovedFileLine(path));
    const JsonPipe members{&pipe};
    AppendJsonReport(out_, elbow, PipeReportText(elbow, pipe), files.written, number, files.failed, nullptr,
                     files.removed, &members);
    out_ += '\n';
  }

  // The accepted rows' elbows planned on the stock together; the last line.
  void StockJob() {
    if (stock_elbows_.empty()) return;
    const PipeStockJob job = PipeStockJobOf(o_, std::move(stock_elbows_));
    const OrRefusal<StockPlan> planned = PlanPipeStock(job);
    if (const Refusal* refused = RefusalOf(planned)) {
      streams_.Message(refused->message);
      outcome_.refused = true;
      return;
    }
    const StockPlan& plan = std::get<StockPlan>(planned);
    OutputFiles files;
    if (o_.csv || o_.dxf) {
      PipeStockView view{&job, &plan, {}};
      for (const PipeCutPlan& cut : stock_cuts_) view.cuts.push_back(&cut);
      const PipeFileSources sources{nullptr, &view, nullptr, nullptr, nullptr};
      for (const WrittenFile& file :
           WritePipeFileSet(JobStem(), {.csv = o_.csv, .dxf = o_.dxf}, sources, {}, &files.removed))
        files.Record(file.path, file.error);
    }
    counts_.files += files.written.size();
    counts_.pipes = plan.pipes.size();
    for (const auto& failure : files.failed) streams_.Message(FileWriteFailedMessage(failure));
    for (const auto& path : files.removed) streams_.Message(RemovedFileLine(path));
    outcome_.write_failed = outcome_.write_failed || !files.failed.empty();
    AppendJsonStockJob(out_, job, plan, stock_rows_, files.written);
    out_ += '\n';
  }

  // The row's own layout files, then its JSON line.
  void WriteRow(long number, const ElbowModel& elbow, const ExecuteOutcome& outcome) {
    OutputFiles files;
    auto job = PrepareLayouts(o_, elbow);
    if (const Refusal* refused = RefusalOf(job)) return Refused(number, refused->message);
    if (auto& prepared = std::get<std::optional<LayoutJob>>(job)) {
      prepared->stem = UniqueStem(std::move(prepared->stem), number, true);
      WriteLayoutFiles(o_, *prepared, files);
    }
    TellWritten(number, files.written.size(), files.failed);
    AppendJsonReport(out_, elbow, outcome.report, files.written, number, files.failed);
    out_ += '\n';
  }

  // The job of all the rows, when the options make one: the sheets, or the
  // stock pipes.
  void Jobs() {
    if (o_.sheet) SheetJob();
    if (o_.from_pipe && o_.stock()) StockJob();
  }

  // The accepted rows nested together; the last line of the output.
  void SheetJob() {
    if (job_.empty() || job_over_limit_) return;
    OrRefusal<SheetPlan> planned = PlanSheets(job_, sheets_);
    if (const Refusal* refused = RefusalOf(planned)) {
      streams_.Message(refused->message);
      outcome_.refused = true;
      return;
    }
    const SheetPlan& plan = std::get<SheetPlan>(planned);
    OutputFiles files;
    WriteSheetFiles(o_, plan, JobStem(), nullptr, files);
    counts_.files += files.written.size();
    counts_.sheets = plan.sheets.size();
    for (const auto& failure : files.failed) streams_.Message(FileWriteFailedMessage(failure));
    for (const auto& path : files.removed) streams_.Message(RemovedFileLine(path));
    outcome_.write_failed = outcome_.write_failed || !files.failed.empty();
    AppendJsonSheetPlan(out_, plan, files.written, files.removed);
    out_ += '\n';
  }

  // The job's files are named after the batch file as layouts are named
  // (JobFileStem); "batch" for standard input.
  std::string JobStem() const { return *o_.batch == "-" ? "batch" : JobFileStem(*o_.batch); }

  // The row's four texts as the file gave them, each cut for the echo.
  void Refused(long number, const std::string& message) {
    outcome_.refused = true;
    ++counts_.refused;
    // The row's line on standard error: one line, its control bytes escaped.
    std::string line = message;
    std::replace(line.begin(), line.end(), '\r', ' ');
    streams_.Message("строка " + std::to_string(number) + ": " + EscapeControlBytes(WellFormedUtf8(line)));
    std::array<std::string, 4> echoed;
    for (std::size_t i = 0; i < 4; ++i) echoed[i] = i < fields_.count ? Echo(fields_.raw[i]) : std::string();
    AppendJsonRefusal(out_, {echoed[0], echoed[1], echoed[2], echoed[3]}, message, number);
    out_ += '\n';
  }

  void Flush() {
    if (out_.empty() || outcome_.output_failed) return;
    if (const auto error = streams_.Write(out_)) {
      streams_.Message("не удалось вывести результаты: " + error->reason);
      outcome_.output_failed = true;
    }
    out_.clear();
  }

  const Options& o_;
  const ElbowShape shape_;     // the options' shape, resolved once; a row may change its columns'
  const SheetOptions sheets_;  // the options' sheet plan
  BatchStreams& streams_;
  std::string input_name_;
  bool interactive_;
  char separator_ = ',';
  RowFields fields_;
  ExecuteRequest request_;            // reused, so that its texts keep their buffers
  std::array<std::string, 4> typed_;  // the row's four texts in the fields' grammar
  BatchCounts counts_;
  BatchOutcome outcome_;
  std::string out_;
  std::vector<JobElbow> job_;                     // with --sheet: each kind of elbow of the accepted rows
  std::map<std::string, std::size_t> job_kinds_;  // the index in job_ of each stem
  std::vector<std::size_t> job_copy_pieces_;      // the pieces one copy of each kind is placed as
  std::size_t job_pieces_ = 0;                    // of the whole job
  bool job_over_limit_ = false;                   // the job was refused and the reading stopped
  std::set<std::string> stems_;                   // of the files this batch has written
  std::vector<StockElbow> stock_elbows_;          // from pipe with the stock: each accepted row's elbow
  std::vector<long> stock_rows_;                  // the row of each
  std::deque<PipeCutPlan> stock_cuts_;            // the cut plan of each, for the cut table
};

// The process's streams: the batch file (or standard input) by its
// descriptor, standard output and standard error.
class ProcessStreams : public BatchStreams {
 public:
  explicit ProcessStreams(int fd) : fd_(fd) {
    struct stat info {};
    interactive_ = ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode);
  }
  ~ProcessStreams() override {
    if (fd_ > 2) ::close(fd_);
  }
  ProcessStreams(const ProcessStreams&) = delete;
  ProcessStreams& operator=(const ProcessStreams&) = delete;

  long Read(char* buffer, std::size_t size, int& error) override {
    while (true) {
      const ssize_t got = ::read(fd_, buffer, size);
      if (got >= 0) return static_cast<long>(got);
      if (errno == EINTR) continue;
      error = errno;
      return -1;
    }
  }
  bool Interactive() const override { return interactive_; }
  std::optional<OutputError> Write(std::string_view text) override { return WriteStandardOutput(text); }
  std::optional<OutputError> Close() override { return CloseStandardOutput(); }
  void Message(std::string_view text) override { PrintMessage(text); }

 private:
  int fd_;
  bool interactive_ = false;
};

}  // namespace

std::string BatchSummaryText(const BatchCounts& counts, bool sheets, bool pipes) {
  std::string text = "строк с отводами: " + std::to_string(counts.rows) +
                     ", принято: " + std::to_string(counts.rows - counts.refused) +
                     ", отклонено: " + std::to_string(counts.refused) +
                     ", записано файлов: " + std::to_string(counts.files);
  if (sheets) text += ", листов: " + std::to_string(counts.sheets);
  if (pipes) text += ", труб: " + std::to_string(counts.pipes);
  return text;
}

BatchOutcome RunBatch(const Options& o, BatchStreams& streams, std::string_view input_name) {
  return Batch(o, streams, input_name).Run();
}

BatchOutcome RunBatch(const Options& o) {
  if (*o.batch == "-") {
    ProcessStreams streams(0);
    return RunBatch(o, streams, "стандартный ввод");
  }
  const int fd = ::open(o.batch->c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // The reasons of a failed write serve a failed read too, but for the
    // file itself: a missing input is a file not found.
    const int error = errno;
    PrintMessage("не удалось открыть файл " + *o.batch + ": " +
                 (error == ENOENT ? std::string("файл не найден") : WriteFailureReason(error)));
    BatchOutcome failed;
    failed.input_failed = true;
    return failed;
  }
  ProcessStreams streams(fd);
  return RunBatch(o, streams, "файл " + *o.batch);
}

}  // namespace otvod4::cli
