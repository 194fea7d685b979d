// A job's files as one set, end to end through the command line: a sheet
// job replaces the files of an earlier one of the same stem, removing the
// sheets it does not write, and a write that fails leaves the earlier set
// whole.  Also the labels option in the sheets' DXF and the refusals of the
// sheet path, word for word.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "exec_cli.h"
#include "export/tiling.h"
#include "layout/sheet_plan.h"
#include "temp_dir.h"

namespace otvod4 {
namespace {

struct Ran {
  int status = -1;
  std::string out, err;
};

class JobFiles : public ::testing::Test {
 protected:
  // The command line in the test's folder; `file_limit` > 0 caps the size
  // of every file it writes (RLIMIT_FSIZE), so that every write fails.
  Ran Cli(const std::vector<std::string>& args, rlim_t file_limit = 0) {
    const std::string out = dir_.File(".stdout"), err = dir_.File(".stderr");
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir_.path().c_str()) != 0 || !freopen(out.c_str(), "w", stdout) ||
          !freopen(err.c_str(), "w", stderr))
        _exit(127);
      ExecCli(args, file_limit);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Ran run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir_.Read(".stdout"), dir_.Read(".stderr")};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
  }

  // Every entry of the folder (hidden ones too) with its bytes.
  std::map<std::string, std::string> Folder() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      files[name] = entry.is_regular_file() ? dir_.Read(name) : std::string("<folder>");
    }
    return files;
  }

  static std::vector<std::string> Job(int quantity, bool dxf, bool svg) {
    std::vector<std::string> args = {"--quantity", std::to_string(quantity), "--sheet", "1500x6000"};
    if (dxf) args.push_back("--dxf");
    if (svg) args.push_back("--svg");
    for (const char* field : {"--", "530", "800", "3", "90"}) args.push_back(field);
    return args;
  }

  testing::TempDir dir_;
};

// Names that only look like the job's sheets, never touched.
const char* const kStrangers[] = {
    "530x800x3x90-sheet05.dxf",   "530x800x3x90-sheet5.dxf.bak",
    "530x800x3x90-n5-sheet3.dxf", "x530x800x3x90-sheet3.dxf",
    "530x800x3x90-sheet3.pdf",    "530x800x3x90-sheet.svg",
    "530x800x3x90-sheet3x.dxf",   "530x800x3x90.dxf",
};

std::string Sheet(int k, const char* extension) {
  return "530x800x3x90-sheet" + std::to_string(k) + "." + extension;
}

struct ConsecutiveJobs {
  const char* name;
  int first_quantity;
  int second_quantity;
  bool second_dxf, second_svg;
  std::vector<std::string> new_files;  // what the second job writes
  std::vector<std::string> kept;       // of the first job, left as they were
  std::vector<std::string> removed;
};

// 12 elbows take four 1500 × 6000 sheets, 2 one sheet.
TEST_F(JobFiles, ASecondJobLeavesExactlyItsOwnSetBesideTheStrangers) {
  const ConsecutiveJobs cases[] = {
      {"fewer sheets, both formats",
       12,
       2,
       true,
       true,
       {Sheet(1, "dxf"), Sheet(1, "svg")},
       {},
       {Sheet(2, "dxf"), Sheet(2, "svg"), Sheet(3, "dxf"), Sheet(3, "svg"), Sheet(4, "dxf"),
        Sheet(4, "svg")}},
      // The other format's sheet 1 may be this plan's, written by its own
      // save; those beyond the count cannot be.
      {"fewer sheets, DXF only",
       12,
       2,
       true,
       false,
       {Sheet(1, "dxf")},
       {Sheet(1, "svg")},
       {Sheet(2, "dxf"), Sheet(2, "svg"), Sheet(3, "dxf"), Sheet(3, "svg"), Sheet(4, "dxf"),
        Sheet(4, "svg")}},
      {"more sheets",
       2,
       12,
       true,
       true,
       {Sheet(1, "dxf"), Sheet(1, "svg"), Sheet(2, "dxf"), Sheet(2, "svg"), Sheet(3, "dxf"), Sheet(3, "svg"),
        Sheet(4, "dxf"), Sheet(4, "svg")},
       {},
       {}},
  };
  for (const ConsecutiveJobs& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) std::filesystem::remove(entry);
    for (const char* name : kStrangers) dir_.Write(name, std::string("stranger ") + name);
    ASSERT_EQ(Cli(Job(c.first_quantity, true, true)).status, 0);
    const auto before = Folder();

    std::vector<std::string> args = Job(c.second_quantity, c.second_dxf, c.second_svg);
    args.insert(args.begin(), "--json");
    const Ran run = Cli(args);
    ASSERT_EQ(run.status, 0) << run.err;

    std::string err;  // the JSON carries the standards' warnings itself
    std::string removed_json;
    for (const std::string& name : c.removed) {
      err += "otvod4-cli: удален устаревший файл: " + name + "\n";
      removed_json += (removed_json.empty() ? "" : ",") + ("\"" + name + "\"");
    }
    EXPECT_EQ(run.err, err);
    if (c.removed.empty()) {
      EXPECT_EQ(run.out.find("\"removed\""), std::string::npos);
    } else {
      EXPECT_NE(run.out.find("\"removed\":[" + removed_json + "]"), std::string::npos) << run.out;
    }

    std::set<std::string> expected(c.new_files.begin(), c.new_files.end());
    expected.insert(c.kept.begin(), c.kept.end());
    for (const char* name : kStrangers) expected.insert(name);
    std::set<std::string> now;
    for (const auto& [name, bytes] : Folder()) now.insert(name);
    EXPECT_EQ(now, expected);
    for (const std::string& name : c.kept) EXPECT_EQ(dir_.Read(name), before.at(name)) << name;
    for (const char* name : kStrangers) EXPECT_EQ(dir_.Read(name), std::string("stranger ") + name);
  }
}

// The text report names the removed files after the plan, as standard
// error does.
TEST_F(JobFiles, TheTextReportNamesTheRemovedFiles) {
  ASSERT_EQ(Cli(Job(12, true, false)).status, 0);
  const Ran run = Cli(Job(2, true, false));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\nудален устаревший файл: 530x800x3x90-sheet2.dxf\nудален устаревший файл: "
                         "530x800x3x90-sheet3.dxf\nудален устаревший файл: 530x800x3x90-sheet4.dxf\n"),
            std::string::npos)
      << run.out;
}

// A write that fails, whether for the size of the files or a folder under
// one name of the new set, changes nothing of the old set and leaves no
// temporary file.
TEST_F(JobFiles, AFailedWriteLeavesTheEarlierSetWhole) {
  struct Case {
    const char* name;
    rlim_t file_limit;
    const char* folder;  // made under a name of the new set
  } cases[] = {{"files cut short by the size limit", 2000, nullptr},
               {"a folder under the new SVG's name", 0, "530x800x3x90-sheet1.svg"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      std::filesystem::remove_all(entry);
    ASSERT_EQ(Cli(Job(12, true, !c.folder)).status, 0);
    if (c.folder) std::filesystem::create_directory(dir_.File(c.folder));
    const auto before = Folder();
    ASSERT_EQ(before.size(), c.folder ? 5u : 8u);

    const Ran run = Cli(Job(2, true, true), c.file_limit);
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(run.err.find("удален"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("otvod4-cli: Не удалось записать файл 530x800x3x90-sheet1.dxf:\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(Folder(), before);
  }
}

// Every DXF and SVG of a sheet job follows --labels: the names as TEXT
// entities, as engraving lines on ENGRAVE, or not at all.
TEST_F(JobFiles, SheetsFilesFollowTheLabelsOption) {
  struct Case {
    const char* labels;
    bool texts, strokes;
  } cases[] = {{"text", true, false}, {"strokes", false, true}, {"none", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.labels);
    const Ran run =
        Cli({"--labels", c.labels, "--sheet", "1500x3000", "--dxf", "--svg", "--", "200", "300", "1", "60"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string dxf = dir_.Read("200x300x1x60-sheet1.dxf");
    std::size_t texts = 0;
    for (auto at = dxf.find("  0\r\nTEXT\r\n"); at != std::string::npos;
         at = dxf.find("  0\r\nTEXT\r\n", at + 1))
      ++texts;
    EXPECT_EQ(texts > 0, c.texts) << texts;
    EXPECT_EQ(dxf.find("  8\r\nENGRAVE\r\n") != std::string::npos, c.strokes);
    EXPECT_EQ(dxf.find("  2\r\nENGRAVE\r\n") != std::string::npos, c.strokes);  // the layer's table entry
    EXPECT_EQ(dxf.find("  2\r\nTEXT\r\n") != std::string::npos, c.texts);
    const std::string svg = dir_.Read("200x300x1x60-sheet1.svg");
    EXPECT_EQ(svg.find("<text ") != std::string::npos, c.texts);
    EXPECT_EQ(svg.find("<g id=\"engrave\"") != std::string::npos, c.strokes);
  }
}

// The PDF's page limit names what makes the pages: the cutting plan's
// pages do not shrink with the paper, and the largest paper has no larger.
TEST(PdfPageLimit, RefusalNamesTheCause) {
  Tiling a4;
  a4.paper = PaperSizeOf(Paper::kA4);
  a4.tiles.resize(600);
  Tiling plan_pages;
  plan_pages.paper = PaperSizeOf(Paper::kA0);
  plan_pages.tiles.resize(3);
  Tiling roll = a4;
  roll.paper = PaperSizeOf(Paper::kRoll914);
  struct Case {
    Tiling plan;
    std::size_t sheets;
    const char* message;
  } cases[] = {
      {a4, 0, "шаблон занял бы больше 500 листов A4: выберите бумагу больше"},
      {a4, 20, "шаблон занял бы больше 500 листов A4: выберите бумагу больше"},
      {plan_pages, 497,
       "шаблон занял бы больше 500 листов A0: страниц раскроя на листах — 497 (по одной на лист); разделите "
       "задание на части или запишите PDF без раскроя на листах"},
      {plan_pages, 4800,
       "шаблон занял бы больше 500 листов A0: страниц раскроя на листах — больше 500 (по одной на лист); "
       "разделите задание на части или запишите PDF без раскроя на листах"},
      {roll, 0,
       "шаблон занял бы больше 500 листов рулон 914 мм: это самая большая бумага; режьте по DXF или SVG"},
  };
  for (const Case& c : cases) {
    const auto refused = TilingRefusal(WithPlanPages(c.plan, c.sheets));
    ASSERT_TRUE(refused) << c.message;
    EXPECT_EQ(refused->message, c.message);
  }
  EXPECT_FALSE(TilingRefusal(WithPlanPages(plan_pages, 496)));
}

// A sheet is shown as it was typed, never rounded to a size it is not.
TEST(SheetSizeText, ShowsTheFiguresAsTyped) {
  const std::pair<SheetSize, const char*> cases[] = {
      {{0.001, 0.001}, "0.001 × 0.001"},
      {{1500, 6000}, "1500 × 6000"},
      {{1500.5, 6000.25}, "1500.5 × 6000.25"},
      {{0.0001, 100000}, "0.0001 × 100000"},
  };
  for (const auto& [size, text] : cases) EXPECT_EQ(SheetSizeText(size), text);
}

}  // namespace
}  // namespace otvod4
