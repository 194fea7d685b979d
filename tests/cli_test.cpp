// The command line end to end: the real binary in a scratch working folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace otvod4 {
namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

class Cli : public ::testing::Test {
 protected:
  Outcome Start(const std::vector<std::string>& args) {
    const std::string out = dir_.File(".stdout"), err = dir_.File(".stderr");
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir_.path().c_str()) != 0) _exit(127);
      const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int in = open("/dev/null", O_RDONLY);
      dup2(o, 1);
      dup2(e, 2);
      dup2(in, 0);
      std::vector<char*> argv{const_cast<char*>(OTVOD4_CLI)};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(OTVOD4_CLI, argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Outcome run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = dir_.Read(".stdout");
    run.err = dir_.Read(".stderr");
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
  }

  testing::TempDir dir_;
};

TEST_F(Cli, PrintsTheSevenReportLines) {
  const Outcome run = Start({"--", "200", "300", "0.5", "60"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind("A = 52.23; B = 626.75; h1 = 35.31; h2 = 37.67; h3 = 44.10;\nh4 = 52.90;", 0), 0u);
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 7);
  EXPECT_EQ(run.out.find('\r'), std::string::npos);
}

TEST_F(Cli, WritesTheScriptWithTheGivenSnapMode) {
  const Outcome run = Start({"--script", "--osmode", "4133", "--", "530", "800", "3", "90"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string script = dir_.Read("530x800x3x90.scr");
  EXPECT_EQ(std::count(script.begin(), script.end(), '\n'), 136);
  EXPECT_EQ(script.substr(script.size() - 15), "_osmode\r\n4133\r\n");
}

TEST_F(Cli, ScriptTakesTheSnapModeFromTheSettingsFile) {
  // Without a settings file (or --osmode) the script is not written at all.
  Outcome run = Start({"--script", "200", "300", "0.5", "60"});
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, "Не найден файл Kav_ini.txt!\nЕще раз прочтите описание\nработы программы.\n");
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(std::filesystem::exists(dir_.File("200x300x0.5x60.scr")));

  dir_.Write("Kav_ini.txt", "12345678901\r\n");
  run = Start({"--script", "200", "300", "0.5", "60"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string script = dir_.Read("200x300x0.5x60.scr");
  EXPECT_EQ(script.substr(script.size() - 12), "1234567890\r\n");
}

// The user must learn that no script exists; the report is still printed.
TEST_F(Cli, ScriptThatCannotBeWrittenIsReported) {
  std::filesystem::create_directory(dir_.File("200x300x0.5x60.scr"));
  const Outcome run = Start({"--script", "--osmode", "0", "200", "300", "0.5", "60"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err.rfind("Не удалось записать файл 200x300x0.5x60.scr:\n", 0), 0u) << run.err;
  EXPECT_EQ(run.out.rfind("A = 52.23;", 0), 0u);
}

struct ExitCase {
  std::vector<std::string> args;
  int status;
  const char* err;  // exact standard error, or nullptr to skip
};

TEST_F(Cli, ExitCodesAndMessages) {
  const ExitCase cases[] = {
      {{"--", "200", "300", "0.05", "60"}, 1, "Толщина материала\nдолжна быть не менее 0.1 мм!\n"},
      {{"--", "-5", "300", "0.5", "60"}, 1, "Необходимо увеличить\nдиаметр отвода!\n"},
      {{"--", "200", "300", "abc", "60"}, 1, "'abc' is not a valid floating point value.\n"},
      {{"--", "", "300", "0.5", "60"}, 1, "'' is not a valid floating point value.\n"},
      {{"1e309", "300", "0.5", "60"}, 1, "Floating point overflow.\n"},
      {{"1e300", "1e300", "1", "60"}, 1, "Floating point overflow.\n"},
      {{"200", "300", "0.5"}, 2, nullptr},
      {{"200", "300", "0.5", "60", "1"}, 2, nullptr},
      {{"--bogus", "200", "300", "0.5", "60"}, 2, nullptr},
      {{"-5", "300", "0.5", "60"}, 2, nullptr},  // options end only at --
      {{"--paper", "A5", "200", "300", "0.5", "60"}, 2, nullptr},
      {{"--osmode"}, 2, nullptr},
      {{"--help"}, 0, ""},
      {{"--version"}, 0, ""},
  };
  for (const auto& c : cases) {
    const Outcome run = Start(c.args);
    std::string joined;
    for (const auto& a : c.args) joined += "'" + a + "' ";
    EXPECT_EQ(run.status, c.status) << joined << run.err;
    if (c.err) {
      EXPECT_EQ(run.err, c.err) << joined;
    }
    if (c.status == 1) {
      EXPECT_EQ(run.out, "") << joined;
    }
  }
}

TEST_F(Cli, JsonCarriesFullPrecision) {
  const Outcome run = Start({"--json", "200", "300", "0.5", "60"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.front(), '{');
  EXPECT_NE(run.out.find("\"Dn\":199.5,"), std::string::npos);
  EXPECT_NE(run.out.find("\"B\":626.7477343911637,"), std::string::npos);
  EXPECT_NE(run.out.find("\"report\":\"A = 52.23; B = 626.75;"), std::string::npos);
}

}  // namespace
}  // namespace otvod4

namespace otvod4 {
namespace {

// The layouts need no settings file and take the script's stem.
TEST_F(Cli, WritesTheCuttingAndPrintingLayouts) {
  const Outcome run =
      Start({"--dxf", "--pdf", "--paper", "Letter", "--svg", "--", "200", "300", "0.5", "60"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(dir_.Read("200x300x0.5x60.dxf").substr(0, 12), "  0\r\nSECTION");
  EXPECT_EQ(dir_.Read("200x300x0.5x60.pdf").substr(0, 5), "%PDF-");
  EXPECT_NE(dir_.Read("200x300x0.5x60.svg").find("<svg"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("200x300x0.5x60.scr")));
}

TEST_F(Cli, LayoutThatCannotBeWrittenIsReportedAndTheOthersStillWritten) {
  std::filesystem::create_directory(dir_.File("200x300x0.5x60.pdf"));
  const Outcome run = Start({"--dxf", "--pdf", "200", "300", "0.5", "60"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err.rfind("Не удалось записать файл 200x300x0.5x60.pdf:\n", 0), 0u) << run.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_.File("200x300x0.5x60.dxf")));
  EXPECT_EQ(run.out.rfind("A = 52.23;", 0), 0u);
}

}  // namespace
}  // namespace otvod4
