// The command line derives each elbow once: however many files a run asks
// for, the elbow's pieces are built one time, and a run that writes no file
// builds none (the report and the JSON read the pieces' cuts in closed
// form).  Counted in process, in a scratch folder, with
// standard output and error in files there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/command.h"
#include "command_run.h"
#include "layout/pattern_outline.h"
#include "temp_dir.h"

namespace otvod4::cli {
namespace {

struct CountCase {
  const char* name;
  std::vector<std::string> args;
  long builds;  // of the pieces, in the whole run
};

class PieceBuilds : public ::testing::TestWithParam<CountCase> {};

TEST_P(PieceBuilds, AreOneForTheElbowAndOneForEachFigureOfItsOwn) {
  const testing::TempDir dir;
  const CountCase& c = GetParam();
  const CommandRun run = RunIn(dir, c.args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.builds, c.builds) << run.out;
}

// The report and the JSON alone build no pieces (the match marks left out
// are counted without them).  The script draws the true development without
// allowances (a figure of its own, and none for the classic four-segment
// script); a sheet job cuts every kind of elbow it plans from its own
// origin, with the straight ends it cuts apart.
const std::vector<std::string> kElbow{"--", "530", "800", "3", "90"};

std::vector<std::string> With(std::vector<std::string> options) {
  options.insert(options.end(), kElbow.begin(), kElbow.end());
  return options;
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, PieceBuilds,
    ::testing::Values(
        CountCase{"report", With({"--segments", "5"}), 0},
        CountCase{"json", With({"--json", "--segments", "5"}), 0},
        CountCase{"every_layout", With({"--json", "--dxf", "--svg", "--pdf", "--segments", "5"}), 1},
        CountCase{"every_layout_and_script",
                  With({"--json", "--dxf", "--svg", "--pdf", "--script", "--osmode", "0", "--segments", "5"}),
                  2},
        CountCase{"classic_script", With({"--json", "--dxf", "--script", "--osmode", "0"}), 1},
        CountCase{"marks_left_out", With({"--dxf", "--marks", "notches", "--segments", "12"}), 1},
        CountCase{"sheet_job", With({"--json", "--sheet", "1500x6000", "--segments", "5", "--quantity", "3"}),
                  1},
        CountCase{"sheet_job_with_files",
                  With({"--json", "--dxf", "--pdf", "--sheet", "1500x6000", "--segments", "5"}), 2}),
    [](const auto& row) { return std::string(row.param.name); });

// A batch that writes no file builds no row's pieces, and a sheet job cuts
// each kind once however many rows share it.
TEST(PieceBuilds, AreOneForEveryBatchRowAndOneForEachKindOfASheetJob) {
  const testing::TempDir dir;
  dir.Write("job.csv", "530,800,3,90,5\n530,800,3,90,5\n530,800,3,90,5\n200,300,0.5,60\n");
  const CommandRun rows = RunIn(dir, {"--batch", "job.csv"});
  ASSERT_EQ(rows.status, 0) << rows.err;
  EXPECT_EQ(rows.builds, 0);
  const CommandRun job = RunIn(dir, {"--batch", "job.csv", "--sheet", "1500x6000"});
  ASSERT_EQ(job.status, 0) << job.err;
  EXPECT_EQ(job.builds, 2);
}

}  // namespace
}  // namespace otvod4::cli
