// The batch reader and its JSON Lines, in process: files as byte strings,
// read in chunks of any size, with the lines and messages they must give.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "cli/batch.h"
#include "cli/batch_rows.h"
#include "cli/json_report.h"
#include "cli/json_writer.h"
#include "cli/options.h"
#include "text_lines.h"

namespace otvod4::cli {
namespace {

// A batch file in memory, handed out `chunk` bytes a read; a read failure
// with `fail_errno` once `fail_at` bytes are out.
class MemoryStreams : public BatchStreams {
 public:
  // Each read hands out at most `chunk` bytes; the default 1 << 16 is 65536 bytes, enough to give
  // every small file in one read. `interactive` is what Interactive() reports, so a test can make
  // the batch treat the input as a pipe.
  explicit MemoryStreams(std::string input, std::size_t chunk = 1 << 16, bool interactive = false)
      : input_(std::move(input)), chunk_(chunk), interactive_(interactive) {}

  // Before serving, the read logs how much output exists, so a test can tell which lines were
  // written before which read. Once `fail_at` bytes are out, every later read returns -1 with
  // `fail_errno`; otherwise a return of 0 means all input is given.
  long Read(char* buffer, std::size_t size, int& error) override {
    written_at_read.push_back(out.size());
    if (fail_at && at_ >= *fail_at) {
      error = fail_errno;
      return -1;
    }
    // Example: a request of 65536 with chunk 2 and 5 bytes left gives 2; with 1 byte left it gives
    // 1.
    std::size_t n = std::min({size, chunk_, input_.size() - at_});
    // Clipping at `fail_at` makes the failing read start exactly at that byte: with fail_at 15 and
    // chunk 15, the first read gives 15 bytes and the second fails.
    if (fail_at) n = std::min(n, *fail_at - at_);
    std::memcpy(buffer, input_.data() + at_, n);
    at_ += n;
    return static_cast<long>(n);
  }
  bool Interactive() const override { return interactive_; }
  // Output is gathered whole; `writes` counts the calls, so a test can check how the batch groups
  // its writes. This stream never reports an output error.
  std::optional<OutputError> Write(std::string_view text) override {
    out.append(text);
    ++writes;
    return std::nullopt;
  }
  // The file-case test expects Close to have been called after every run.
  std::optional<OutputError> Close() override {
    closed = true;
    return std::nullopt;
  }
  // A message is stored with each '\r' turned into '\n', and the expected messages are compared in
  // that form.
  void Message(std::string_view text) override {
    std::string line(text);
    std::replace(line.begin(), line.end(), '\r', '\n');
    messages.push_back(line);
  }

  // Left empty, reads never fail; a test sets this and `fail_errno` to make a read fail.
  std::optional<std::size_t> fail_at;
  int fail_errno = EIO;
  std::string out;
  int writes = 0;
  bool closed = false;
  std::vector<std::string> messages;
  std::vector<std::size_t> written_at_read;  // bytes of output already written at each read

 private:
  std::string input_;
  // Bytes of `input_` already handed out; Read never moves it past the end of the input or past
  // `fail_at`.
  std::size_t at_ = 0;
  std::size_t chunk_;
  bool interactive_;
};

// The two options "--batch rows.csv" go in front of any extra arguments. std::get throws if
// parsing yields anything other than Options, so bad options fail the test loudly.
Options BatchOptions(std::vector<std::string> extra = {}) {
  extra.insert(extra.begin(), {"--batch", "rows.csv"});
  const auto parsed = ParseOptions(extra);
  return std::get<Options>(parsed);
}

// An expected line: a whole refused row (ending in '}'), or the start of an
// accepted row's object.
void ExpectLine(const std::string& line, const std::string& expected) {
  // A refused row is checked in full. An accepted row is checked only by its prefix (row number
  // and echoed inputs) and by ending in `"}`, so its computed fields stay unchecked.
  if (expected.ends_with('}')) {
    EXPECT_EQ(line, expected);
  } else {
    EXPECT_EQ(line.substr(0, expected.size()), expected) << line;
    EXPECT_TRUE(line.ends_with("\"}")) << line;
  }
}

// Prefixes of accepted rows 1 and 2 for 200,300,0.5,60: accepted inputs are echoed as numbers,
// while the refused lines in the cases echo them as strings.
constexpr const char* kRow1 = R"({"row":1,"inputs":{"D":200,"Rsr":300,"S":0.5,"Beta":60,)";
constexpr const char* kRow2 = R"({"row":2,"inputs":{"D":200,"Rsr":300,"S":0.5,"Beta":60,)";

// `lines` lists one entry per output line and `messages` lists what comes before the summary line,
// which the test adds itself. `refused` is the expected BatchOutcome::refused.
struct FileCase {
  const char* name;
  std::string file;
  std::vector<std::string> lines;
  std::vector<std::string> messages;
  bool refused;
};

// gtest prints a failing case by its name instead of dumping the file's bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// The line is "200,300,0.5," plus kMaxBatchLine bytes of '6' and a newline, so it is longer than
// the limit. Its echo keeps 200 of the '6' bytes followed by "…".
const std::string kLongLine = "200,300,0.5," + std::string(kMaxBatchLine, '6') + "\n";

// Row numbers count the file's lines, header and blank lines included: in "CR LF and blank rows"
// the only row is number 3, yet it is the only output line.
const FileCase kFiles[] = {
    {"commas with a header",
     "D,RSR,S,BETA\n200,300,0.5,60\n",
     {kRow2},
     {"строка 1 взята как заголовок: «D,RSR,S,BETA»"},
     false},
    {"semicolons with decimal commas",
     "D;RSR;S;BETA;N;ПРИПУСК\r\n530;800;4,5;90;5;2,5\r\n",
     {R"({"row":2,"inputs":{"D":530,"Rsr":800,"S":4.5,"Beta":90,)"},
     {"строка 1 взята как заголовок: «D;RSR;S;BETA;N;ПРИПУСК»"},
     false},
    {"a semicolon anywhere in the first row", "200;300;0,5;60\n200;300;0.5;60\n", {kRow1, kRow2}, {}, false},
    {"quoted fields",
     "\"200\",\"300\", \"0.5\" ,\"60\"\n\"200\";\"300\";\"0,5\";\"60\"\n",
     {kRow1, R"({"row":2,"inputs":{"D":"200","Rsr":"5\";\"60\"","S":"","Beta":""},)"
             R"("refused":"столбец 1 (D): после закрывающей кавычки идет «;\"300\";\"0»"})"},
     {"строка 2: столбец 1 (D): после закрывающей кавычки идет «;\"300\";\"0»"},
     true},
    {"a quoted separator and a doubled quote",
     "\"D,мм\",\"RSR \"\"ось\"\"\",S,BETA\n200,300,0.5,60\n",
     {kRow2},
     {"строка 1 взята как заголовок: «\"D,мм\",\"RSR \"\"ось\"\"\",S,BETA»"},
     false},
    {"a header's control bytes are told escaped",
     "D\x1b[31m\t,RSR,S,BETA\n200,300,0.5,60\n",
     {kRow2},
     {"строка 1 взята как заголовок: «D\\x1b[31m\\t,RSR,S,BETA»"},
     false},
    {"byte-order mark before a first data row",
     "\xEF\xBB\xBF"
     "200,300,0.5,60\n",
     {kRow1},
     {},
     false},
    {"byte-order mark before a header",
     "\xEF\xBB\xBF"
     "D;RSR;S;BETA\n200;300;0,5;60",
     {kRow2},
     {"строка 1 взята как заголовок: «D;RSR;S;BETA»"},
     false},
    {"lone CR line ends", "200,300,0.5,60\r200,300,0.5,60\r", {kRow1, kRow2}, {}, false},
    {"CR LF and blank rows",
     "\r\n   \r\n200,300,0.5,60\r\n\n",
     {R"({"row":3,"inputs":{"D":200,)"},
     {},
     false},
    {"a typo in the first row is a row",
     "2OO,300,0.5,60\n",
     {R"({"row":1,"inputs":{"D":"2OO","Rsr":"300","S":"0.5","Beta":"60"},"refused":"столбец 1 (D): «2OO» не число"})"},
     {"строка 1: столбец 1 (D): «2OO» не число"},
     true},
    {"a leading tab in the first row is a row",
     "\t200,300,0.5,60\n",
     {R"({"row":1,"inputs":{"D":"\u0009200","Rsr":"300","S":"0.5","Beta":"60"},"refused":"столбец 1 (D): «\u0009200» не число"})"},
     {"строка 1: столбец 1 (D): «\\t200» не число"},
     true},
    {"a header with one number in its first four is a row",
     "D,300,S,BETA\n",
     {R"({"row":1,"inputs":{"D":"D","Rsr":"300","S":"S","Beta":"BETA"},"refused":"столбец 1 (D): «D» не число"})"},
     {"строка 1: столбец 1 (D): «D» не число"},
     true},
    {"broken rows name their column",
     "200,300,0.5,60\n200,300,\"0.5,60\n200;300;0.5;60\n1,2,3,4,5,6,7,8,9,10,11,12,13,14\n200,300,0.5,60,4,-"
     "0\n",
     {kRow1,
      R"({"row":2,"inputs":{"D":"200","Rsr":"300","S":"0.5,60","Beta":""},"refused":"столбец 3 (S): нет закрывающей кавычки"})",
      R"({"row":3,"inputs":{"D":"200;300;0.5;60","Rsr":"","S":"","Beta":""},)"
      R"("refused":"в строке должно быть от 4 до 13 полей через запятую, а их 1"})",
      R"({"row":4,"inputs":{"D":"1","Rsr":"2","S":"3","Beta":"4"},)"
      R"("refused":"в строке должно быть от 4 до 13 полей через запятую, а их больше 13"})",
      R"({"row":5,"inputs":{"D":200,"Rsr":300,"S":0.5,"Beta":60,)"},
     {"строка 2: столбец 3 (S): нет закрывающей кавычки",
      "строка 3: в строке должно быть от 4 до 13 полей через запятую, а их 1",
      "строка 4: в строке должно быть от 4 до 13 полей через запятую, а их больше 13"},
     true},
    {"the quantity column is read and checked in every batch",
     "200,300,0.5,60,4,0,0,1000\n200,300,0.5,60,,,,0\n200,300,0.5,60,,,,2.5\n200,300,0.5,60,,,,\n",
     {kRow1,
      R"({"row":2,"inputs":{"D":"200","Rsr":"300","S":"0.5","Beta":"60"},)"
      R"("refused":"число отводов должно быть целым от 1 до 1000"})",
      R"({"row":3,"inputs":{"D":"200","Rsr":"300","S":"0.5","Beta":"60"},)"
      R"("refused":"число отводов должно быть целым от 1 до 1000"})",
      R"({"row":4,"inputs":{"D":200,"Rsr":300,"S":0.5,"Beta":60,)"},
     {"строка 2: число отводов должно быть целым от 1 до 1000",
      "строка 3: число отводов должно быть целым от 1 до 1000"},
     true},
    {"not UTF-8 is read as code page 1251",
     "200,300,\xc3\x28,60\n200,300,0.5,\xed\xa0\x80\xf0\x9f\x98\n",
     {R"({"row":1,"inputs":{"D":"200","Rsr":"300","S":"Г(","Beta":"60"},"refused":"столбец 3 (S): «Г(» не число"})",
      R"({"row":2,"inputs":{"D":"200","Rsr":"300","S":"0.5","Beta":"н Ђрџ�"},"refused":"столбец 4 (BETA): «н Ђрџ�» не число"})"},
     {"строка 1: столбец 3 (S): «Г(» не число", "строка 2: столбец 4 (BETA): «н Ђрџ�» не число"},
     true},
    {"a UTF-8 file keeps a later bad byte as U+FFFD",
     "Диаметр,RSR,S,BETA\n200,300,\xc3\x28,60\n",
     {R"({"row":2,"inputs":{"D":"200","Rsr":"300","S":"�(","Beta":"60"},"refused":"столбец 3 (S): «�(» не число"})"},
     {"строка 1 взята как заголовок: «Диаметр,RSR,S,BETA»", "строка 2: столбец 3 (S): «�(» не число"},
     true},
    {"a Russian spreadsheet's file: code page 1251, grouped thousands, empty rows",
     "\xc4\xe8\xe0\xec\xe5\xf2\xf0;R;S;\xd3\xe3\xee\xeb\r\n1\xa0"
     "020;1 500;4,5;90\r\n;;;;;;;\r\n ; ;\t;\r\n",
     {R"({"row":2,"inputs":{"D":1020,"Rsr":1500,"S":4.5,"Beta":90,)"},
     {"строка 1 взята как заголовок: «Диаметр;R;S;Угол»"},
     false},
    {"digit groups of three only",
     "1\xe2\x80\xaf"
     "020;1 500 250;10;90\n1 02;1500;10;90\n10 20;1500;10;90\n1020;1500 ;1,5.0;90\n",
     {R"({"row":1,"inputs":{"D":1020,"Rsr":1500250,"S":10,"Beta":90,)",
      R"({"row":2,"inputs":{"D":"1 02","Rsr":"1500","S":"10","Beta":"90"},"refused":"столбец 1 (D): «1 02» не число"})",
      R"({"row":3,"inputs":{"D":"10 20","Rsr":"1500","S":"10","Beta":"90"},"refused":"столбец 1 (D): «10 20» не число"})",
      R"({"row":4,"inputs":{"D":"1020","Rsr":"1500 ","S":"1,5.0","Beta":"90"},"refused":"столбец 3 (S): «1,5.0» не число"})"},
     {"строка 2: столбец 1 (D): «1 02» не число", "строка 3: столбец 1 (D): «10 20» не число",
      "строка 4: столбец 3 (S): «1,5.0» не число"},
     true},
    {"a long text is echoed to 200 bytes",
     "200," + std::string(300, 'x') + ",0.5,60\n",
     {R"({"row":1,"inputs":{"D":"200","Rsr":")" + std::string(200, 'x') + R"(…","S":"0.5","Beta":"60"},)" +
      R"("refused":"столбец 2 (RSR): «)" + std::string(200, 'x') + R"(…» не число"})"},
     {"строка 1: столбец 2 (RSR): «" + std::string(200, 'x') + "…» не число"},
     true},
    {"a line over 1 MB is refused and the next row read",
     kLongLine + "200,300,0.5,60\n",
     {R"({"row":1,"inputs":{"D":"200","Rsr":"300","S":"0.5","Beta":")" + std::string(200, '6') +
          R"(…"},)"
          R"("refused":"строка длиннее 1048576 байт (1 МБ) и не читается"})",
      kRow2},
     {"строка 1: строка длиннее 1048576 байт (1 МБ) и не читается"},
     true},
};

class BatchFile : public ::testing::TestWithParam<FileCase> {};

// Every case runs with three chunk sizes, and all three must give the same lines, messages and
// counts.
TEST_P(BatchFile, GivesOneLinePerRowAndNamesTheHeader) {
  const FileCase& c = GetParam();
  // Whole, and a byte a read: a line end, a quote or a byte-order mark split
  // between two reads reads the same.
  for (const std::size_t chunk : {std::size_t{1} << 16, std::size_t{1}, std::size_t{2}}) {
    // Reading one or two bytes at a time is skipped for files over 100000 bytes; only the
    // over-1-MB case exceeds this.
    if (chunk < 3 && c.file.size() > 100000) continue;
    SCOPED_TRACE(chunk);
    MemoryStreams streams(c.file, chunk);
    // The label "файл rows.csv" is the name the batch uses in its messages, as the read-failure
    // test shows.
    const BatchOutcome outcome = RunBatch(BatchOptions(), streams, "файл rows.csv");
    const std::vector<std::string> lines = Lines(streams.out);
    // On a count mismatch the whole output is printed to show what came out.
    ASSERT_EQ(lines.size(), c.lines.size()) << streams.out;
    for (std::size_t i = 0; i < lines.size(); ++i) ExpectLine(lines[i], c.lines[i]);
    // The header and every refused row, then the batch's summary, counted
    // from the lines the case expects (a refused row's line is whole).
    const auto refused = static_cast<std::size_t>(
        std::count_if(c.lines.begin(), c.lines.end(), [](const std::string& l) { return l.ends_with('}'); }));
    // Example, "commas with a header": 1 line, 0 refused, giving "строк с отводами: 1, принято: 1,
    // отклонено: 0, записано файлов: 0". No case expects any file written.
    std::vector<std::string> messages = c.messages;
    messages.push_back("строк с отводами: " + std::to_string(c.lines.size()) +
                       ", принято: " + std::to_string(c.lines.size() - refused) +
                       ", отклонено: " + std::to_string(refused) + ", записано файлов: 0");
    EXPECT_EQ(streams.messages, messages);
    // The row count equals the output lines, so a header and blank lines are not counted as rows.
    EXPECT_EQ(outcome.counts.rows, c.lines.size());
    EXPECT_EQ(outcome.refused, c.refused);
    // A refused row is not a failure: none of the three failure flags may be set in any of these
    // cases.
    EXPECT_FALSE(outcome.input_failed || outcome.output_failed || outcome.write_failed);
    EXPECT_TRUE(streams.closed);
  }
}

// gtest parameter names may hold only letters, digits and '_', so every other byte becomes '_':
// "commas with a header" becomes "commas_with_a_header".
INSTANTIATE_TEST_SUITE_P(Files, BatchFile, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<FileCase>& row) {
                           std::string name = row.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// The sixth and seventh columns, "-0" and "-0.0", must both come out as plain 0.
TEST(BatchRows, NegativeZeroAllowanceIsWrittenZero) {
  MemoryStreams streams("200,300,0.5,60,4,-0,-0.0\n");
  RunBatch(BatchOptions(), streams, "файл rows.csv");
  EXPECT_NE(streams.out.find(R"("seam_allowance":0,"joint_allowance":0,)"), std::string::npos) << streams.out;
}

// A 500-byte sixth column is refused. The whole output is that one line: it echoes only the four
// main columns, and the bad text is shown as 200 bytes plus "…".
TEST(BatchRows, OptionalColumnsEchoAtMost200Bytes) {
  MemoryStreams streams("200,300,0.5,60,4," + std::string(500, 'y') + "\n");
  RunBatch(BatchOptions(), streams, "файл rows.csv");
  EXPECT_EQ(streams.out, R"({"row":1,"inputs":{"D":"200","Rsr":"300","S":"0.5","Beta":"60"},)"
                         R"("refused":"припуск на продольный шов: «)" +
                             std::string(200, 'y') + "…» не число\"}\n");
}

// The file is two 15-byte rows and each read gives 15 bytes, so row 1 comes whole and the second
// read fails. Row 1 must still be written and counted in the summary.
TEST(BatchRows, ReadFailureIsAnInputFailureAfterTheRowsBeforeIt) {
  const std::string file = "200,300,0.5,60\n200,300,0.5,60\n";
  // Each errno must be told by its own reason after the file's label.
  for (const auto& [error, reason] :
       {std::pair{EIO, "ошибка ввода-вывода"}, std::pair{EISDIR, "это папка"}}) {
    MemoryStreams streams(file, 15);
    streams.fail_at = 15;
    streams.fail_errno = error;
    const BatchOutcome outcome = RunBatch(BatchOptions(), streams, "файл rows.csv");
    EXPECT_TRUE(outcome.input_failed);
    ASSERT_EQ(Lines(streams.out).size(), 1u);
    ExpectLine(Lines(streams.out)[0], kRow1);
    EXPECT_EQ(streams.messages, (std::vector<std::string>{
                                    std::string("не удалось прочитать файл rows.csv: ") + reason,
                                    "строк с отводами: 1, принято: 1, отклонено: 0, записано файлов: 0"}));
  }
}

// The row is 15 bytes and reads give 10. The first read gives "200,300,0." with no line end, so
// nothing is written before the second read. The second read completes row 1, whose line must be
// out before the third read begins.
TEST(BatchRows, InteractiveInputGetsEveryLineBeforeTheNextRead) {
  // A co-process writes one row and waits for its line.
  const std::string file = "200,300,0.5,60\n200,300,0.5,60\n";
  MemoryStreams pipe(file, 10, /*interactive=*/true);
  RunBatch(BatchOptions(), pipe, "стандартный ввод");
  ASSERT_GE(pipe.written_at_read.size(), 3u);
  EXPECT_EQ(pipe.written_at_read[0], 0u);
  EXPECT_EQ(pipe.written_at_read[1], 0u);  // the first read gave no whole line yet
  // The third read must see exactly the first output line, newline included, already written.
  EXPECT_EQ(pipe.written_at_read[2], pipe.out.find('\n') + 1);

  // A regular file is read on without a write between.
  MemoryStreams regular(file, 15);
  // With 15-byte reads of a regular file, both rows' lines must go out in a single Write.
  RunBatch(BatchOptions(), regular, "файл rows.csv");
  EXPECT_EQ(regular.writes, 1);
}

TEST(BatchRows, LineReaderKeepsMemoryFlatForAHugeLine) {
  // 8 MB of commas in one line: the reader keeps at most 1 MB of it.
  class Commas : public ByteSource {
   public:
    // The source serves 8 MiB of commas, then "\n1,2,3,4" once when the commas run out, then 0 for
    // end of input.
    long Read(char* buffer, std::size_t size, int&) override {
      const std::size_t n = std::min(size, left_);
      std::memset(buffer, ',', n);
      left_ -= n;
      if (n == 0 && !tail_done_) {
        tail_done_ = true;
        std::memcpy(buffer, "\n1,2,3,4", 8);
        return 8;
      }
      return static_cast<long>(n);
    }

   private:
    // 8 << 20 is 8388608 bytes of commas, eight times the 1 MB line limit.
    std::size_t left_ = std::size_t{8} << 20;
    bool tail_done_ = false;
  } commas;
  LineReader reader(commas);
  BatchLine line;
  // The huge line still comes back as a line, marked too_long and cut to kMaxBatchLine bytes.
  ASSERT_EQ(reader.Next(line), LineReader::Status::kLine);
  EXPECT_TRUE(line.too_long);
  EXPECT_EQ(line.text.size(), kMaxBatchLine);
  RowFields fields;
  SplitRow(line.text, ',', fields);
  EXPECT_EQ(fields.count, kMaxRowFields + 1);  // split no further than "more than seven"
  ASSERT_EQ(reader.Next(line), LineReader::Status::kLine);
  // The line after the cut one keeps its own number and text, so reading goes on past the cut.
  EXPECT_EQ(line.number, 2);
  EXPECT_EQ(line.text, "1,2,3,4");
  EXPECT_FALSE(line.too_long);
  EXPECT_EQ(reader.Next(line), LineReader::Status::kEnd);
}

TEST(JsonString, WritesEveryIllFormedSequenceAsReplacement) {
  const struct {
    std::string bytes, json;
  } cases[] = {
      {"plain \"q\" \\", R"("plain \"q\" \\")"},
      {"Привет", "\"Привет\""},
      {"\xc3\x28", "\"\xEF\xBF\xBD(\""},             // a lead byte without its continuation
      {"\xc0\xaf", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},  // an overlong slash: two bytes, two replacements
      {"\xed\xa0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
      {"\xf0\x9f\x98", "\"\xEF\xBF\xBD\""},                          // a truncated emoji: one maximal part
      {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},                  // the whole emoji
      {"\xf4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // above U+10FFFF
      {"a\x1b[0m", "\"a\\u001b[0m\""},
      {"\xff", "\"\xEF\xBF\xBD\""},
  };
  // Each case writes into an empty string, so the output must be the quoted JSON string and
  // nothing more.
  for (const auto& c : cases) {
    std::string out;
    AppendJsonString(out, c.bytes);
    EXPECT_EQ(out, c.json);
  }
}

TEST(JsonReport, FailedFilesAreListedWithTheirReasons) {
  ElbowParams params;
  // The report is built for 200,300,0.5,60 with default parameters: Execute gives the outcome, and
  // DeriveElbow takes its beta_degrees.
  const ExecuteRequest request = RequestForFields("200", "300", "0.5", "60");
  const ExecuteOutcome outcome = Execute(request, params);
  const ElbowModel elbow = DeriveElbow(request, params, outcome.beta_degrees, ElbowShape{});
  std::string out;
  // One written file and one failed file with its reason; the expected text puts the written file
  // list first, immediately followed by "failed".
  AppendJsonReport(out, elbow, outcome.report, {"200x300x0.5x60.svg"}, 3,
                   {{"200x300x0.5x60.dxf", "нет места на диске"}});
  EXPECT_NE(out.find(R"("files":["200x300x0.5x60.svg"],"failed":[{"file":"200x300x0.5x60.dxf",)"
                     R"("reason":"нет места на диске"}],)"),
            std::string::npos)
      << out;
  out.clear();
  // Called without a failed list, the report must have no "failed" key at all, not even an empty
  // one.
  AppendJsonReport(out, elbow, outcome.report, {}, 3);
  EXPECT_EQ(out.find("\"failed\""), std::string::npos);
}

}  // namespace
}  // namespace otvod4::cli
