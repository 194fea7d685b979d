#include "cli/batch.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/execute.h"
#include "cli/json_report.h"
#include "cli/outputs.h"
#include "cli/standard_streams.h"
#include "common/atomic_file.h"
#include "common/error_text.h"
#include "common/number_text.h"
#include "layout/elbow_script.h"

namespace otvod4::cli {
namespace {

constexpr std::size_t kFlushSize = 1 << 16;  // bytes of JSON Lines held before they go out

void Split(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    fields.push_back(
        line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return;
    start = comma + 1;
  }
}

bool Blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// A row's optional column: empty or left out takes `fallback`.
template <typename T, typename Parse>
std::optional<Refusal> Column(const std::vector<std::string_view>& fields, std::size_t index, Parse parse,
                              T& value) {
  if (index >= fields.size() || Blank(fields[index])) return std::nullopt;
  const OrRefusal<T> parsed = parse(fields[index]);
  if (const Refusal* refused = RefusalOf(parsed)) return *refused;
  value = std::get<T>(parsed);
  return std::nullopt;
}

class Batch {
 public:
  explicit Batch(const Options& o) : o_(o) {}

  BatchOutcome Run(std::istream& in) {
    std::string line;
    std::vector<std::string_view> fields;
    out_.reserve(kFlushSize + (1 << 14));
    long number = 0;
    bool seen_row = false;
    while (!outcome_.output_failed && std::getline(in, line)) {
      ++number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (Blank(line)) continue;
      Split(line, fields);
      if (!seen_row && ParseNumberText(fields[0], '.').error != NumberTextError::kNone) {
        seen_row = true;  // the header
        continue;
      }
      seen_row = true;
      Row(number, fields);
      if (out_.size() >= kFlushSize) Flush();
    }
    Flush();
    if (!outcome_.output_failed) {
      if (const auto error = CloseStandardOutput()) {
        PrintMessage("не удалось вывести результаты: " + error->reason);
        outcome_.output_failed = true;
      }
    }
    return outcome_;
  }

 private:
  void Row(long number, const std::vector<std::string_view>& fields) {
    request_.separator = '.';
    std::string* texts[] = {&request_.d, &request_.rsr, &request_.s, &request_.beta};
    for (std::size_t i = 0; i < 4; ++i) texts[i]->assign(i < fields.size() ? fields[i] : std::string_view());
    if (fields.size() < 4 || fields.size() > 7) {
      return Refused(number, "в строке должно быть от 4 до 7 полей через запятую, а их " +
                                 std::to_string(fields.size()));
    }
    ElbowShape shape = o_.Shape();
    for (const auto& refused : {Column(fields, 4, ParseSegmentCount, shape.segments),
                                Column(fields, 5, ParseSeamAllowance, shape.seam_allowance),
                                Column(fields, 6, ParseJointAllowance, shape.joint_allowance)}) {
      if (refused) return Refused(number, refused->message);
    }
    request_.segments = shape.segments;
    ElbowParams params;
    const ExecuteOutcome outcome = ExecuteShaped(request_, shape, params);
    if (outcome.kind == ExecuteOutcome::Kind::kRefused) return Refused(number, outcome.message);
    if (outcome.kind == ExecuteOutcome::Kind::kError) return Refused(number, ErrorBoxText(outcome.message));

    OutputFiles files;
    auto job = PrepareLayouts(o_, shape, request_, params, outcome);
    if (const Refusal* refused = RefusalOf(job)) return Refused(number, refused->message);
    if (const auto& prepared = std::get<std::optional<LayoutJob>>(job))
      WriteLayoutFiles(o_, *prepared, files);
    for (const auto& failure : files.failed) PrintMessage(FileWriteFailedMessage(failure));
    outcome_.write_failed = outcome_.write_failed || !files.failed.empty();
    AppendJsonReport(out_, request_, params, outcome, shape, files.written, number);
    out_ += '\n';
  }

  void Refused(long number, const std::string& message) {
    outcome_.refused = true;
    AppendJsonRefusal(out_, request_, message, number);
    out_ += '\n';
  }

  void Flush() {
    if (out_.empty() || outcome_.output_failed) return;
    if (const auto error = WriteStandardOutput(out_)) {
      PrintMessage("не удалось вывести результаты: " + error->reason);
      outcome_.output_failed = true;
    }
    out_.clear();
  }

  const Options& o_;
  ExecuteRequest request_;  // reused, so that its texts keep their buffers
  BatchOutcome outcome_;
  std::string out_;
};

}  // namespace

BatchOutcome RunBatch(const Options& o) {
  Batch batch(o);
  if (*o.batch == "-") return batch.Run(std::cin);
  std::ifstream file(*o.batch, std::ios::binary);
  if (!file) {
    // The reasons of a failed write serve a failed read too, but for the
    // file itself: a missing input is a file not found.
    const int error = errno;
    PrintMessage("не удалось открыть файл " + *o.batch + ": " +
                 (error == ENOENT ? std::string("файл не найден") : WriteFailureReason(error)));
    BatchOutcome failed;
    failed.refused = true;
    return failed;
  }
  return batch.Run(file);
}

}  // namespace otvod4::cli
