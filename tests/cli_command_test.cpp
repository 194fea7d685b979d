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
        // The solid is made from the elbow's figures, not from its pieces.
        CountCase{"solid_files", With({"--json", "--stl", "--obj", "--segments", "5", "--tangent-in", "200"}),
                  0},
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

// The solid files are layout files: named as the others, listed in the JSON
// among the written ones, and written with the others as one set, so a
// solid that cannot be written keeps the DXF of the same run from being
// put in place, and says why.
TEST(SolidFiles, AreWrittenAndToldAsTheOtherLayoutFiles) {
  const testing::TempDir dir;
  const std::vector<std::string> args =
      With({"--json", "--dxf", "--stl", "--obj", "--segments", "5", "--tangent-in", "200"});
  const CommandRun run = RunIn(dir, args);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string stem = "530x800x3x90-n5-t200-0";
  for (const char* end : {".dxf", ".stl", ".obj"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.File(stem + end))) << stem << end;
    EXPECT_NE(run.out.find("\"" + stem + end + "\""), std::string::npos) << run.out;
  }

  const testing::TempDir blocked;
  std::filesystem::create_directory(blocked.File(stem + ".stl"));
  const CommandRun failed = RunIn(blocked, args);
  EXPECT_EQ(failed.status, 3);
  EXPECT_NE(failed.err.find("Не удалось записать файл " + stem + ".stl:"), std::string::npos) << failed.err;
  EXPECT_NE(failed.err.find("не записан, так как не записан файл " + stem + ".stl"), std::string::npos)
      << failed.err;
  EXPECT_FALSE(std::filesystem::exists(blocked.File(stem + ".dxf")));
  EXPECT_FALSE(std::filesystem::exists(blocked.File(stem + ".obj")));
}

// A solid alone shows the straight ends, but neither the seams nor the
// marking: those are refused as they are without any file that shows them.
TEST(SolidFiles, ShowTheStraightEndsButNotTheSeams) {
  const testing::TempDir dir;
  EXPECT_EQ(RunIn(dir, With({"--stl", "--tangent-out", "50"})).status, 0);
  const CommandRun seams = RunIn(dir, With({"--stl", "--seams", "inner"}));
  EXPECT_EQ(seams.status, 2);
  EXPECT_NE(
      seams.err.find("параметр --seams действует только вместе с --json, --dxf, --pdf, --svg, --script или "
                     "--batch"),
      std::string::npos)
      << seams.err;
}

}  // namespace
}  // namespace otvod4::cli
