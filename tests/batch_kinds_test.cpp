// A batch's rows of other kinds than the plain elbow: reducing elbows
// (OUTLET_D), reducers (KIND cone or eccentric with D2, LENGTH or
// HALF_ANGLE and FLAT_SIDE), and elbows cut from pipe with their cutter's
// drawings and solids.  Each accepted row gives the files and the JSON the
// single run gives for the same inputs; each refused one names its column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/options.h"
#include "command_run.h"
#include "temp_dir.h"
#include "text_lines.h"

namespace otvod4::cli {
namespace {

// A batch file held in memory. Read hands out the input in order from read_ and returns 0 once it
// is used up, which ends the batch. Output and messages are only collected, and neither Write nor
// Close ever reports an error.
class RowStreams : public BatchStreams {
 public:
  explicit RowStreams(std::string input) : input_(std::move(input)) {}
  // n is the smaller of the buffer size and what is left. For example, an 11-byte row read into a
  // 4096-byte buffer gives 11, then 0. The error argument is never set.
  long Read(char* buffer, std::size_t size, int&) override {
    const std::size_t n = std::min(size, input_.size() - read_);
    std::memcpy(buffer, input_.data() + read_, n);
    read_ += n;
    return static_cast<long>(n);
  }
  bool Interactive() const override { return false; }
  std::optional<OutputError> Write(std::string_view text) override {
    out.append(text);
    return std::nullopt;
  }
  std::optional<OutputError> Close() override { return std::nullopt; }
  void Message(std::string_view text) override { messages.emplace_back(text); }

  std::string out;
  std::vector<std::string> messages;

 private:
  std::string input_;
  std::size_t read_ = 0;
};

// One row of a batch run by itself. The test appends the newline itself, so `row` is exactly one
// line with no header. `refused` chooses which of the two checks below applies to `expected`.
struct RowCase {
  const char* name;
  std::vector<std::string> options;  // beside --batch
  const char* row;
  // Accepted: a text the row's line holds; refused: its message.
  const char* expected;
  bool refused;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class BatchKindRow : public ::testing::TestWithParam<RowCase> {};

// The options must parse, and the parse's usage message is shown if they do not. The batch then
// gets the single row as its whole input and must write at least one output line, whether the row
// is accepted or refused.
TEST_P(BatchKindRow, IsAcceptedOrRefusedNamingItsColumn) {
  const RowCase& c = GetParam();
  std::vector<std::string> args = {"--batch", "rows.csv"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const auto parsed = ParseOptions(args);
  ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<UsageError>(parsed).message;
  RowStreams streams(std::string(c.row) + "\n");
  const BatchOutcome outcome = RunBatch(std::get<Options>(parsed), streams, "файл rows.csv");
  const std::vector<std::string> lines = Lines(streams.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(outcome.refused, c.refused);
  if (c.refused) {
    // A refused row is reported twice. It becomes a message prefixed with its line number ("строка
    // 1: ") and a JSON member "refused" closing the row's line. For example, unknown_kind must
    // give a line holding "refused":"столбец 10 (KIND): «tube» — нужен elbow, cone или
    // eccentric"}.
    EXPECT_EQ(streams.messages.front(), std::string("строка 1: ") + c.expected);
    EXPECT_NE(lines[0].find(std::string(R"("refused":")") + c.expected + "\"}"), std::string::npos)
        << lines[0];
  } else {
    // An accepted row must leave exactly one message, and its text is shown when the count
    // differs.
    EXPECT_EQ(streams.messages.size(), 1u) << streams.messages.front();
    EXPECT_NE(lines[0].find(c.expected), std::string::npos) << lines[0];
    // A plain elbow's line has no reducing members.
    if (std::string(c.row).find(",,,,,530") != std::string::npos) {
      EXPECT_EQ(lines[0].find("\"reducing\""), std::string::npos) << lines[0];
    }
  }
}

// Fields follow the column order of the header used further down: D, RSR, S, BETA, SEGMENTS,
// SEAM_ALLOWANCE, JOINT_ALLOWANCE, QUANTITY, OUTLET_D, KIND, LENGTH, HALF_ANGLE, FLAT_SIDE.
// Semicolons work as separators too, and KIND and FLAT_SIDE are matched without regard to case or
// surrounding blanks. In the last case, the trailing ",,," makes 14 fields: 13 values and one
// empty field past them.
const RowCase kRows[] = {
    {"reducing_elbow", {}, "530,800,3,90,5,,,,325", R"("reducing":{"outlet_D_typed":325,)", false},
    {"outlet_equal_to_d_is_the_plain_elbow", {}, "530,800,3,90,,,,,530", R"("files":[],"report")", false},
    {"outlet_equal_to_d_joins_a_sheet_job",
     {"--sheet", "1500x3000"},
     "530,800,3,90,,,,,530",
     R"("Dn":527,)",
     false},
    {"cone_by_length",
     {},
     "530,,3,,,,,,325,cone,400",
     R"({"row":1,"kind":"cone","piece":"конус","S":3,)",
     false},
    {"cone_by_half_angle", {}, "530;;3;;;;;;325;cone;;20", R"("half_angle":20,)", false},
    {"eccentric_kind_in_any_case_with_blanks",
     {},
     "530,,3,,,,,,325, Eccentric ,400,,TOP",
     R"("kind":"eccentric","piece":"конус","flat_side":"top",)",
     false},
    {"cone_takes_the_row_s_allowances", {}, "530,,3,,,5,,,325,cone,400", R"({"row":1,"kind":"cone",)", false},
    {"kind_elbow_is_the_plain_elbow",
     {},
     "200,300,0.5,60,,,,,,elbow",
     R"({"row":1,"inputs":{"D":200,)",
     false},
    {"unknown_kind",
     {},
     "530,,3,,,,,,325,tube,400",
     "столбец 10 (KIND): «tube» — нужен elbow, cone или eccentric",
     true},
    {"cone_with_a_bend_radius",
     {},
     "530,800,3,,,,,,325,cone,400",
     "столбец 2 (RSR): у перехода его нет: оставьте столбец пустым",
     true},
    {"cone_with_segments",
     {},
     "530,,3,,5,,,,325,cone,400",
     "столбец 5 (SEGMENTS): у перехода его нет: оставьте столбец пустым",
     true},
    {"cone_without_d2", {}, "530,,3,,,,,,,cone,400", "столбец 9 (OUTLET_D): у перехода нужен D2", true},
    {"cone_without_slope",
     {},
     "530,,3,,,,,,325,cone",
     "столбец 11 (LENGTH): у перехода нужен LENGTH или HALF_ANGLE",
     true},
    {"cone_with_both_slopes",
     {},
     "530,,3,,,,,,325,cone,400,20",
     "столбец 12 (HALF_ANGLE): LENGTH и HALF_ANGLE не даются вместе",
     true},
    {"flat_side_of_a_concentric_cone",
     {},
     "530,,3,,,,,,325,cone,400,,top",
     "столбец 13 (FLAT_SIDE): действует только в строке KIND eccentric",
     true},
    {"unknown_flat_side",
     {},
     "530,,3,,,,,,325,eccentric,400,,left",
     "столбец 13 (FLAT_SIDE): «left» — нужен bottom или top",
     true},
    {"cone_d_not_a_number", {}, "530,,3x,,,,,,325,cone,400", "столбец 3 (S): «3x» не число", true},
    {"cone_d2_not_a_number", {}, "530,,3,,,,,,3 25,cone,400", "столбец 9 (OUTLET_D): «3 25» не число", true},
    {"cone_length_not_a_number", {}, "530,,3,,,,,,325,cone,4OO", "столбец 11 (LENGTH): «4OO» не число", true},
    {"cone_d2_equal_to_d", {}, "530,,3,,,,,,530,cone,400", "D2 равен D: это не переход", true},
    {"cone_half_angle_of_90",
     {},
     "530,,3,,,,,,325,cone,,90",
     "полуугол конуса должен быть больше 0° и меньше 90°",
     true},
    {"cone_bad_quantity",
     {},
     "530,,3,,,,,0,325,cone,400",
     "число отводов должно быть целым от 1 до 1000",
     true},
    {"length_in_an_elbow_row",
     {},
     "530,800,3,90,,,,,,,400",
     "столбец 11 (LENGTH): действует только в строке перехода (KIND cone или eccentric)",
     true},
    {"outlet_not_a_number",
     {},
     "530,800,3,90,,,,,x",
     "столбец 9 (OUTLET_D): D на выходе: «x» не число",
     true},
    {"outlet_zero",
     {},
     "530,800,3,90,,,,,0",
     "столбец 9 (OUTLET_D): D на выходе должен быть больше 0 мм",
     true},
    {"reducing_elbow_on_sheets",
     {"--sheet", "1500x3000"},
     "530,800,3,90,5,,,,325",
     "столбец 9 (OUTLET_D): отвод с переходом на листах не раскладывается (--sheet)",
     true},
    {"reducing_elbow_from_pipe",
     {"--from-pipe"},
     "530,800,3,90,5,,,,325",
     "столбец 9 (OUTLET_D): отвод с переходом не режется из трубы (--from-pipe)",
     true},
    {"reducing_elbow_solid", {"--stl"}, "530,800,3,90,5,,,,325", R"("530x800x3x90-to325-n5.stl")", false},
    {"cone_on_sheets",
     {"--sheet", "1500x3000"},
     "530,,3,,,,,,325,cone,400",
     "столбец 10 (KIND): переход не раскладывается в задании на листах (--sheet)",
     true},
    {"cone_from_pipe",
     {"--from-pipe"},
     "530,,3,,,,,,325,cone,400",
     "столбец 10 (KIND): переход не режется из трубы (--from-pipe)",
     true},
    {"cone_solid", {"--obj"}, "530,,3,,,,,,325,cone,400", R"("530x3-cone325x400.obj")", false},
    {"fourteen_fields",
     {},
     "530,,3,,,,,,325,cone,400,,,",
     "в строке должно быть от 4 до 13 полей через запятую, а их больше 13",
     true},
};

// Each test is named after its case, so every name must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, BatchKindRow, ::testing::ValuesIn(kRows),
                         [](const auto& row) { return std::string(row.param.name); });

// The single run's files and JSON line for `args`, in a folder of its own.
struct SingleRun {
  std::vector<std::string> files;
  std::string json;
};

// The folder's entries, sorted so that comparisons do not depend on the directory's iteration
// order. Entries named stdout or stderr and names ending in ".csv.in" are left out.
std::vector<std::string> FilesIn(const testing::TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name != "stdout" && name != "stderr" && !name.ends_with(".csv.in")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Every file of `single` is in `batch` byte for byte, named `prefix` + its
// name less `strip` (a job's files are named after the batch file).
void ExpectSameFiles(const testing::TempDir& single, const testing::TempDir& batch,
                     const std::string& strip = "", const std::string& prefix = "") {
  // Checks in one direction only. The batch folder may hold more files, such as the batch file
  // itself, but every file of the single run must appear there. The assertion stops a single run
  // that wrote nothing from passing without a file being checked. For example, with strip
  // "530x800x3x90-n5-" and prefix "order-", "530x800x3x90-n5-cuts.csv" is looked for as
  // "order-cuts.csv".
  const std::vector<std::string> names = FilesIn(single);
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    std::string in_batch = name;
    if (!strip.empty() && in_batch.starts_with(strip)) in_batch = prefix + in_batch.substr(strip.size());
    ASSERT_TRUE(std::filesystem::exists(batch.File(in_batch))) << in_batch;
    // EXPECT_TRUE on the comparison keeps a failure report to the two names instead of printing
    // both files' contents.
    EXPECT_TRUE(single.Read(name) == batch.Read(in_batch))
        << name << " differs from the batch's " << in_batch;
  }
}

// The row's line is the single run's JSON object with the row number first.
void ExpectRowJson(const std::string& line, long row, const std::string& single) {
  // The single run's object must open with "{". That brace is replaced by {"row":N, and everything
  // after it must match. The batch line gets a newline added so it can be compared with the single
  // run's output, which ends in one. For example, row 2 and {"inputs":…}\n give
  // {"row":2,"inputs":…}\n.
  ASSERT_TRUE(single.starts_with("{")) << single;
  EXPECT_EQ(line + "\n", "{\"row\":" + std::to_string(row) + "," + single.substr(1));
}

// The shape options of an elbow (here --segments) do not name a reducer's
// files: the cone row is the single --cone run, which refuses them.
TEST(BatchKinds, RowsWriteTheSingleRunsFilesAndJson) {
  const testing::TempDir batch;
  batch.Write("rows.csv",
              "D;RSR;S;BETA;SEGMENTS;SEAM_ALLOWANCE;JOINT_ALLOWANCE;QUANTITY;OUTLET_D;KIND;LENGTH;HALF_ANGLE;"
              "FLAT_SIDE\n"
              "530;800;3;90;;;;;325\n"
              "530;;3;;;5;;;325;eccentric;400;;top\n"
              "530;;3;;;;;;325;cone;;20\n");
  // --segments 5 applies to the batch as a whole. Only the elbow row takes it, and the reducer
  // rows' single runs below are given none.
  const CommandRun run = RunIn(batch, {"--segments", "5", "--dxf", "--svg", "--batch", "rows.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u);
  // Each row's single-run equivalent. OUTLET_D becomes --outlet-diameter, KIND becomes --cone with
  // D2, and "eccentric" adds --eccentric. Column 6 becomes --seam-allowance. "--" ends the options
  // before the positional D, RSR, S and BETA, or D and S for a reducer.
  const std::vector<std::string> rows[] = {
      {"--segments", "5", "--outlet-diameter", "325", "--dxf", "--svg", "--json", "--", "530", "800", "3",
       "90"},
      {"--cone", "325", "--length", "400", "--eccentric", "--flat-side", "top", "--seam-allowance", "5",
       "--dxf", "--svg", "--json", "--", "530", "3"},
      {"--cone", "325", "--half-angle", "20", "--dxf", "--svg", "--json", "--", "530", "3"},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const testing::TempDir single;
    const CommandRun one = RunIn(single, rows[i]);
    ASSERT_EQ(one.status, 0) << one.err;
    ExpectSameFiles(single, batch);
    ExpectRowJson(lines[i], static_cast<long>(i) + 2, one.out);
  }
  // Seven files: rows.csv plus a DXF and an SVG for each of the three rows.
  EXPECT_EQ(FilesIn(batch).size(), 7u);  // the batch file and two files a row
}

// Without the stock every row writes the single run's cut table, cutter's
// drawing, templates and solid; with it the job writes the cut table and a
// drawing per stock pipe, and each row its solid.
TEST(BatchKinds, FromPipeRowsWriteTheCutterDrawingsAndSolids) {
  {
    // The row has no header and no quantity, and no stock length is given. The files therefore
    // keep the names the single run gives them, and the row's JSON is row 1.
    const testing::TempDir batch;
    batch.Write("order.csv", "530,800,3,90,5\n");
    const CommandRun run = RunIn(batch, {"--from-pipe", "--csv", "--dxf", "--stl", "--batch", "order.csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const testing::TempDir single;
    const CommandRun one = RunIn(single, {"--from-pipe", "--segments", "5", "--csv", "--dxf", "--stl",
                                          "--json", "--", "530", "800", "3", "90"});
    ASSERT_EQ(one.status, 0) << one.err;
    ExpectSameFiles(single, batch);
    ExpectRowJson(Lines(run.out).at(0), 1, one.out);
  }
  {
    const testing::TempDir batch;
    // Column 8 gives a quantity of 3, matched below by --quantity 3.
    batch.Write("order.csv", "530,800,3,90,5,,,3\n");
    const CommandRun run = RunIn(
        batch, {"--from-pipe", "--pipe-length", "6000", "--csv", "--dxf", "--obj", "--batch", "order.csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    // With a stock length, the cut table and the pipe drawing belong to the job. They are named
    // after the batch file, here "order", not after the elbow.
    EXPECT_NE(run.out.find(R"("files":["order-cuts.csv","order-pipe1.dxf"])"), std::string::npos) << run.out;
    const testing::TempDir single;
    const CommandRun one =
        RunIn(single, {"--from-pipe", "--segments", "5", "--pipe-length", "6000", "--quantity", "3", "--csv",
                       "--dxf", "--obj", "--", "530", "800", "3", "90"});
    ASSERT_EQ(one.status, 0) << one.err;
    // The single run's names start with the elbow stem. In the batch they must start with "order-"
    // instead.
    ExpectSameFiles(single, batch, "530x800x3x90-n5-", "order-");
  }
}

// The templates of a stock job would show a plan made after every row.
TEST(BatchKinds, FromPipeTemplatesOfAStockJobAreRefused) {
  // --pdf together with --from-pipe and a stock length is refused when parsing a --batch. Without
  // --pipe-length, the same options parse.
  const auto parsed = ParseOptions({"--from-pipe", "--pipe-length", "6000", "--pdf", "--batch", "order.csv"});
  ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
  EXPECT_EQ(std::get<UsageError>(parsed).message,
            "параметр --pdf с --from-pipe и запасом труб действует для одного отвода, не для --batch");
  EXPECT_TRUE(
      std::holds_alternative<Options>(ParseOptions({"--from-pipe", "--pdf", "--batch", "order.csv"})));
}

}  // namespace
}  // namespace otvod4::cli
