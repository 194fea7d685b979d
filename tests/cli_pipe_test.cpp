// The command line from pipe: which options go together (each usage error
// names its option or field), the run of a standard sector bend on stock
// pipes with its cut table, and a cut plan that cannot be made.  Run in
// process in a scratch folder; the figures are checked against a model of
// their own in cli_pipe_check.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "command_run.h"
#include "temp_dir.h"

namespace otvod4::cli {
namespace {

constexpr const char* kHint = "Попробуйте «otvod4-cli --help».\n";

std::vector<std::string> Args(std::vector<std::string> options) {
  for (const char* field : {"--", "530", "800", "8", "90"}) options.emplace_back(field);
  return options;
}

struct UsageCase {
  std::vector<std::string> options;
  std::string message;
};

TEST(PipeOptions, AreUsageErrorsOutOfPlaceOrOutOfRange) {
  const UsageCase cases[] = {
      {{"--kerf", "3"}, "параметр --kerf действует только вместе с --from-pipe"},
      {{"--pipe-length", "6000"}, "параметр --pipe-length действует только вместе с --from-pipe"},
      {{"--corrosion", "1"}, "параметр --corrosion действует только вместе с --from-pipe"},
      {{"--csv"}, "параметр --csv действует только вместе с --from-pipe"},
      {{"--allow-joint-at-pipe-end"},
       "параметр --allow-joint-at-pipe-end действует только вместе с --from-pipe"},
      {{"--from-pipe", "--svg"}, "параметр --svg не действует вместе с --from-pipe"},
      {{"--from-pipe", "--script"}, "параметр --script не действует вместе с --from-pipe"},
      {{"--from-pipe", "--sheet", "1500x6000"}, "параметр --sheet не действует вместе с --from-pipe"},
      {{"--from-pipe", "--seams", "inner"}, "параметр --seams не действует вместе с --from-pipe"},
      {{"--from-pipe", "--marks", "ticks"}, "параметр --marks не действует вместе с --from-pipe"},
      {{"--from-pipe", "--land", "2"}, "параметр --land действует только вместе с --bevel"},
      {{"--from-pipe", "--quantity", "3"},
       "параметр --quantity с --from-pipe действует только вместе с --pipe-length или --remnants"},
      {{"--from-pipe", "--allow-joint-at-pipe-end"},
       "параметр --allow-joint-at-pipe-end с --from-pipe действует только вместе с --pipe-length или "
       "--remnants"},
      {{"--from-pipe", "--gap", "6"}, "параметр --gap действует только вместе с --sheet"},
      {{"--from-pipe", "--kerf", "11"}, "ширина реза должна быть от 0 до 10 мм"},
      {{"--from-pipe", "--bevel", "50"}, "угол скоса кромки должен быть от 0 до 45°"},
      {{"--from-pipe", "--bevel", "30", "--land", "9"},
       "притупление кромки должно быть от 0 до 8 мм (толщина стенки)"},
      {{"--from-pipe", "--pipe-length", "0"}, "длина трубы должна быть больше 0 и не больше 100 м"},
      {{"--from-pipe", "--pipe-length", "6000,,9000"}, "длины труб: «6000,,9000» — пропущена длина"},
      {{"--from-pipe", "--remnants", "2400,0"},
       "остаток трубы «0»: длина должна быть больше 0 и не больше 100 м"},
      {{"--from-pipe", "--design-pressure", "1.6", "--allowable-stress", "137"},
       "для проверки на давление нужны все четыре величины или ни одной: не заданы коэффициент качества "
       "сварного шва и прибавка на коррозию"},
      {{"--from-pipe", "--design-pressure", "1.6", "--allowable-stress", "137", "--joint-efficiency", "1.1",
        "--corrosion", "1"},
       "коэффициент качества сварного шва должен быть больше 0 и не больше 1"},
      {{"--from-pipe", "--kerf", "1", "--kerf", "2"}, "параметр --kerf указан больше одного раза"},
  };
  for (const UsageCase& c : cases) {
    const testing::TempDir dir;
    const CommandRun run = RunIn(dir, Args(c.options));
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.err, "otvod4-cli: " + c.message + "\n" + kHint);
    EXPECT_EQ(run.out, "");
  }
}

std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();  // an empty last field
    rows.push_back(fields);
  }
  return rows;
}

// The standard sector bend of ОСТ 36-21-77 DU 1000, 90°, three of them on
// 11.7 m pipes: one pipe, every joint a mitre, the elbows parted square.
TEST(FromPipe, PlansTheStandardBendOnStockAndWritesItsCutTable) {
  const testing::TempDir dir;
  const CommandRun run =
      RunIn(dir, {"--from-pipe", "--preset", "ost-36-21-77:1000:90", "--kerf", "3", "--pipe-length", "11700",
                  "--quantity", "3", "--json", "--csv", "--", "10"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.builds, 0);  // the sheet's pieces are never drawn for a pipe
  const std::string csv_name = "1020x1500x10x90-cuts.csv";
  EXPECT_NE(run.out.find("\"files\":[\"" + csv_name + "\"]"), std::string::npos);
  EXPECT_NE(run.out.find("\"stock_plan\":{\"pipes\":[{\"length\":11700,\"kind\":\"stock\""),
            std::string::npos);
  EXPECT_NE(run.out.find("\"lower_bound\":1,\"proven\":true"), std::string::npos);
  const auto rows = CsvRows(dir.Read(csv_name));
  ASSERT_EQ(rows.size(), 1u + 3 * 4);  // the header, then 3 mitres and a square cut an elbow
  EXPECT_EQ(rows[0].front(), "труба");
  int mitres = 0;
  double side = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 11u);
    EXPECT_EQ(rows[i][0], "1");
    EXPECT_EQ(rows[i][1], std::to_string(i));
    mitres += rows[i][2] == "косой";
    EXPECT_GT(std::stod(rows[i][4]), side);  // along the side line the cuts come one after the other
    side = std::stod(rows[i][4]);
    EXPECT_EQ(rows[i][7], "3");
  }
  EXPECT_EQ(mitres, 9);
  EXPECT_EQ(rows[4][9], "отвод 1 I-2");
  EXPECT_EQ(rows[4][10], "отвод 2 I-1");
  EXPECT_EQ(rows[12][10], "");  // the offcut
}

TEST(FromPipe, TheReportGivesThePipeTheCutsAndTheLengthItNeeds) {
  const testing::TempDir dir;
  const CommandRun run = RunIn(dir, Args({"--from-pipe", "--kerf", "3", "--tangent-in", "100"}));
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* line :
       {"Отвод из трубы 530×8 (наружный диаметр × стенка), Rsr = 800 мм по оси, угол 90°, звеньев 4\n",
        "Угол реза от поперечного сечения α = 15°\n", "Ширина реза 3 мм, зазор в корне шва 0 мм\n",
        "  I-1: 385.37 / 314.36 / 243.35, прямой участок 100\n",
        "  II-1 от 317.47 до 746.18, повернуть на 180°\n", "Прямые участки: у I-1 100 мм, у I-2 0 мм\n"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line;
  }
  // 2(N − 1)·Rsr·tg α + (N − 1)·k / cos α + the straight end.
  EXPECT_NE(run.out.find("Длина трубы на отвод: 1395.47 мм (на резы 9.32 мм, за вычетом зазоров 0 мм)\n"),
            std::string::npos);
}

TEST(FromPipe, RefusesAPieceLongerThanEveryStockPipeAndWritesNothing) {
  const testing::TempDir dir;
  const CommandRun run = RunIn(dir, Args({"--from-pipe", "--pipe-length", "300", "--csv"}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(
      run.err,
      "otvod4-cli: детали I-1 … I-2 отвода 530x800x8x90 не помещаются ни на одну трубу: нужно 1286.16 мм "
      "трубы, а самая длинная — 300.00 мм\n");
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(std::filesystem::exists(dir.File("530x800x8x90-cuts.csv")));
}

// The land is read against each row's own wall: a row it is too thick for
// is refused, and the batch goes on with the others.
TEST(FromPipe, ABatchRefusesTheRowWhoseWallIsThinnerThanTheLand) {
  const testing::TempDir dir;
  dir.Write("order.csv", "530,800,8,90\n219,330,6,90\n");
  const CommandRun run = RunIn(
      dir, {"--from-pipe", "--bevel", "30", "--land", "7", "--pipe-length", "6000", "--batch", "order.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "otvod4-cli: строка 2: притупление кромки должно быть от 0 до 6 мм (толщина стенки)\n"
            "otvod4-cli: строк с отводами: 2, принято: 1, отклонено: 1, записано файлов: 0, труб: 1\n");
  EXPECT_NE(
      run.out.find(
          "\n{\"job\":{\"stock_plan\":{\"pipes\":[{\"length\":6000,\"kind\":\"stock\",\"D\":530,\"S\":8,"),
      std::string::npos);
}

}  // namespace
}  // namespace otvod4::cli
