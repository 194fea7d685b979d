#include "cli/batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <set>
#include <string>
#include <string_view>

#include "calc/execute.h"
#include "cli/json_report.h"
#include "cli/outputs.h"
#include "common/atomic_file.h"
#include "common/number_text.h"
#include "layout/elbow_script.h"

namespace otvod4::cli {
namespace {

constexpr std::size_t kFlushSize = 1 << 16;  // bytes of JSON Lines held before they go out

bool Blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

bool ReadsAsNumber(std::string_view text) {
  return ParseNumberText(text, '.').error == NumberTextError::kNone;
}

// A header names its columns: none of its first four fields is a number.
bool IsHeader(const RowFields& fields) {
  for (std::size_t i = 0; i < 4 && i < fields.count; ++i)
    if (ReadsAsNumber(fields.text[i])) return false;
  return true;
}

// A message that repeats a whole field text repeats at most its start.
std::string EchoIn(std::string message, std::string_view text) {
  if (text.size() <= kMaxEchoBytes) return message;
  if (const auto at = message.find(text); at != std::string::npos)
    message.replace(at, text.size(), Echo(text));
  return message;
}

// A row's optional column: empty or left out takes `fallback`.
template <typename T, typename Parse>
std::optional<Refusal> Column(const RowFields& fields, std::size_t index, Parse parse, T& value) {
  if (index >= fields.count || Blank(fields.text[index])) return std::nullopt;
  const OrRefusal<T> parsed = parse(fields.text[index]);
  if (const Refusal* refused = RefusalOf(parsed))
    return Refusal{EchoIn(refused->message, fields.text[index])};
  value = std::get<T>(parsed);
  return std::nullopt;
}

class Batch : private ByteSource {
 public:
  Batch(const Options& o, BatchStreams& streams, std::string_view input_name)
      : o_(o), streams_(streams), input_name_(input_name), interactive_(streams.Interactive()) {}

  BatchOutcome Run() {
    LineReader reader(*this);
    out_.reserve(kFlushSize + (1 << 14));
    bool first = true;
    BatchLine line;
    while (!outcome_.output_failed) {
      const LineReader::Status status = reader.Next(line);
      if (status == LineReader::Status::kEnd) break;
      if (status == LineReader::Status::kFailed) {
        Flush();
        streams_.Message("не удалось прочитать " + input_name_ + ": " + WriteFailureReason(reader.error()));
        outcome_.input_failed = true;
        break;
      }
      if (!line.too_long && Blank(line.text)) continue;
      if (first) {
        first = false;
        separator_ = SeparatorOf(line.text);
        SplitRow(line.text, separator_, fields_);
        if (!line.too_long && IsHeader(fields_)) {
          streams_.Message("строка " + std::to_string(line.number) + " взята как заголовок: «" +
                           EscapeControlBytes(Echo(line.text)) + "»");
          continue;
        }
      } else {
        SplitRow(line.text, separator_, fields_);
      }
      Row(line);
      if (out_.size() >= kFlushSize) Flush();
    }
    if (o_.sheet && !outcome_.output_failed && !outcome_.input_failed) SheetJob();
    Flush();
    if (!outcome_.output_failed) {
      if (const auto error = streams_.Close()) {
        streams_.Message("не удалось вывести результаты: " + error->reason);
        outcome_.output_failed = true;
      }
    }
    return outcome_;
  }

 private:
  // Reads for the line reader; a read that may wait sends the lines first.
  long Read(char* buffer, std::size_t size, int& error) override {
    if (interactive_) Flush();
    return streams_.Read(buffer, size, error);
  }

  // Why the row's fields cannot be read: too long, malformed, too few or
  // too many, or one of the four numbers not a number; or nothing.
  std::optional<std::string> FieldsRefusal(const BatchLine& line) const {
    if (line.too_long) {
      return "строка длиннее " + std::to_string(kMaxBatchLine) + " байт (1 МБ) и не читается";
    }
    if (fields_.malformed) return fields_.malformed->message;
    if (fields_.count < 4 || fields_.count > kMaxRowFields) {
      return "в строке должно быть от 4 до " + std::to_string(kMaxRowFields) + " полей через " +
             (separator_ == ';' ? "точку с запятой" : "запятую") + ", а их " +
             (fields_.count > kMaxRowFields ? "больше " + std::to_string(kMaxRowFields)
                                            : std::to_string(fields_.count));
    }
    for (std::size_t i = 0; i < 4; ++i) {
      if (!ReadsAsNumber(fields_.text[i])) {
        return "столбец " + std::to_string(i + 1) + " (" + std::string(ColumnName(i)) + "): «" +
               Echo(fields_.raw[i]) + "» не число";
      }
    }
    return std::nullopt;
  }

  void Row(const BatchLine& line) {
    const long number = line.number;
    request_.separator = '.';
    std::string* texts[] = {&request_.d, &request_.rsr, &request_.s, &request_.beta};
    for (std::size_t i = 0; i < 4; ++i) {
      texts[i]->assign(i < fields_.count ? fields_.text[i] : std::string());
    }
    if (const auto refused = FieldsRefusal(line)) return Refused(number, *refused);
    ElbowShape shape = o_.Shape();
    int quantity = o_.quantity.value_or(1);
    for (const auto& refused : {Column(fields_, 4, ParseSegmentCount, shape.segments),
                                Column(fields_, 5, ParseSeamAllowance, shape.seam_allowance),
                                Column(fields_, 6, ParseJointAllowance, shape.joint_allowance),
                                Column(fields_, 7, ParseQuantity, quantity)}) {
      if (refused) return Refused(number, refused->message);
    }
    request_.segments = shape.segments;
    ElbowParams params;
    const ExecuteOutcome outcome = ExecuteShaped(request_, shape, params);
    if (outcome.kind != ExecuteOutcome::Kind::kReport) return Refused(number, OutcomeText(outcome));
    if (o_.sheet) return JoinJob(number, shape, params, outcome, quantity);
    WriteRow(number, shape, params, outcome);
  }

  // With --sheet every row joins the one job, `quantity` times; its files
  // are the job's sheets.
  void JoinJob(long number, const ElbowShape& shape, const ElbowParams& params, const ExecuteOutcome& outcome,
               int quantity) {
    OrRefusal<ExportInput> made = MakeExportInput(request_, params, outcome, shape);
    if (const Refusal* refused = RefusalOf(made)) return Refused(number, refused->message);
    job_.push_back(JobElbowOf(std::get<ExportInput>(made), quantity));
    AppendJsonReport(out_, params, outcome, shape, {}, number);
    out_ += '\n';
  }

  // The row's own layout files, then its JSON line.
  void WriteRow(long number, const ElbowShape& shape, const ElbowParams& params,
                const ExecuteOutcome& outcome) {
    OutputFiles files;
    auto job = PrepareLayouts(o_, shape, request_, params, outcome);
    if (const Refusal* refused = RefusalOf(job)) return Refused(number, refused->message);
    if (auto& prepared = std::get<std::optional<LayoutJob>>(job)) {
      // Two rows of one batch with the same texts and shape would write the
      // same files: the later one carries its row number instead.
      if (!stems_.insert(prepared->stem).second) {
        prepared->stem += "-row" + std::to_string(number);
        stems_.insert(prepared->stem);
      }
      WriteLayoutFiles(o_, *prepared, files);
    }
    for (const auto& failure : files.failed)
      streams_.Message("строка " + std::to_string(number) + ": " + FileWriteFailedMessage(failure));
    outcome_.write_failed = outcome_.write_failed || !files.failed.empty();
    AppendJsonReport(out_, params, outcome, shape, files.written, number, files.failed);
    out_ += '\n';
  }

  // The accepted rows nested together; the last line of the output.
  void SheetJob() {
    if (job_.empty()) return;
    OrRefusal<SheetPlan> planned = PlanSheets(job_, o_.Sheets());
    if (const Refusal* refused = RefusalOf(planned)) {
      streams_.Message(refused->message);
      outcome_.refused = true;
      return;
    }
    const SheetPlan& plan = std::get<SheetPlan>(planned);
    OutputFiles files;
    WriteSheetFiles(o_, plan, JobStem(), nullptr, files);
    for (const auto& failure : files.failed) streams_.Message(FileWriteFailedMessage(failure));
    for (const auto& path : files.removed) streams_.Message(RemovedFileLine(path));
    outcome_.write_failed = outcome_.write_failed || !files.failed.empty();
    AppendJsonSheetPlan(out_, plan, files.written, files.removed);
    out_ += '\n';
  }

  // The job's files are named after the batch file, without its folder and
  // extension; "batch" for standard input.
  std::string JobStem() const {
    if (*o_.batch == "-") return "batch";
    std::string name = *o_.batch;
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return name.empty() ? "batch" : name;
  }

  // The row's four texts as the file gave them, each cut for the echo.
  void Refused(long number, const std::string& message) {
    outcome_.refused = true;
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
  BatchStreams& streams_;
  std::string input_name_;
  bool interactive_;
  char separator_ = ',';
  RowFields fields_;
  ExecuteRequest request_;  // reused, so that its texts keep their buffers
  BatchOutcome outcome_;
  std::string out_;
  std::vector<JobElbow> job_;    // with --sheet: every accepted row
  std::set<std::string> stems_;  // of the files this batch has written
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
