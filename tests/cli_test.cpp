// The command line end to end: the real binary in a scratch working folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "exec_cli.h"
#include "temp_dir.h"

namespace otvod4 {
namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

// Where the program's standard output goes.
enum class Stdout {
  kFile,          // a file in the scratch folder, read back into Outcome::out
  kFull,          // /dev/full: every write fails with "no space"
  kClosed,        // no descriptor 1 at all (`>&-`)
  kFileTooLarge,  // the file, but a file size limit stops it part-way
  kClosedPipe     // a pipe whose reader is gone, with SIGPIPE ignored
};

class Cli : public ::testing::Test {
 protected:
  Outcome Start(const std::vector<std::string>& args, Stdout stdout_to = Stdout::kFile) {
    const std::string out = dir_.File(".stdout"), err = dir_.File(".stderr");
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir_.path().c_str()) != 0) _exit(127);
      const int o =
          open(stdout_to == Stdout::kFull ? "/dev/full" : out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int in = open(stdin_path_.c_str(), O_RDONLY);
      dup2(o, 1);
      dup2(e, 2);
      dup2(in, 0);
      for (const int fd : {o, e, in})
        if (fd > 2) close(fd);
      if (stdout_to == Stdout::kClosed) close(1);
      if (stdout_to == Stdout::kClosedPipe) {
        int ends[2];
        if (pipe(ends) != 0) _exit(127);
        dup2(ends[1], 1);
        close(ends[0]);
        close(ends[1]);
        signal(SIGPIPE, SIG_IGN);  // kept across exec: the write fails with EPIPE
      }
      ExecCli(args, stdout_to == Stdout::kFileTooLarge ? kFileSizeLimit : 0);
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

  // Below the report, above any message on standard error.
  static constexpr rlim_t kFileSizeLimit = 300;

  testing::TempDir dir_;
  std::string stdin_path_ = "/dev/null";  // what the program reads on standard input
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
  EXPECT_EQ(run.err,
            "otvod4-cli: Не найден файл Kav_ini.txt!\nЕще раз прочтите описание\nработы программы.\n");
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(std::filesystem::exists(dir_.File("200x300x0.5x60.scr")));

  dir_.Write("Kav_ini.txt", "12345678901\r\n");
  run = Start({"--script", "200", "300", "0.5", "60"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string script = dir_.Read("200x300x0.5x60.scr");
  EXPECT_EQ(script.substr(script.size() - 12), "1234567890\r\n");
}

// --osmode once let a line break through, and the script ran a command of
// the user's text: the option's text now obeys the settings file's rules
// for the first line, so the script is always 136 CR LF lines.
TEST_F(Cli, OsmodeLetsLineBreaksIntoTheScript) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string last_line;
  } cases[] = {
      {"line feed ends it", {"--osmode", "1\n_erase\r\n"}, "1"},
      {"CR LF ends it", {"--osmode", "33\r\n_erase"}, "33"},
      {"lone CR skipped", {"--osmode", "1\r2"}, "12"},
      {"Ctrl-Z ends it",
       {"--osmode", std::string("41\x1a"
                                "99")},
       "41"},
      {"ten bytes at most", {"--osmode", "12345678901"}, "1234567890"},
      {"blanks kept", {"--osmode", " 4\t"}, " 4\t"},
      {"empty", {"--osmode", ""}, ""},
      {"after =, a dash is kept", {"--osmode=-1"}, "-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--script", "--", "530", "800", "3", "90"});
    const Outcome run = Start(args);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string script = dir_.Read("530x800x3x90.scr");
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = script.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_EQ(lines, 136u);
    EXPECT_EQ(std::count(script.begin(), script.end(), '\n'), 136);
    EXPECT_EQ(std::count(script.begin(), script.end(), '\r'), 136);
    const std::string tail = "_zoom\r\n_all\r\n_osmode\r\n" + c.last_line + "\r\n";
    EXPECT_EQ(script.substr(script.size() - std::min(script.size(), tail.size())), tail);
  }
}

// The user must learn that no script exists; the report is still printed.
TEST_F(Cli, ScriptThatCannotBeWrittenIsReported) {
  std::filesystem::create_directory(dir_.File("200x300x0.5x60.scr"));
  const Outcome run = Start({"--script", "--osmode", "0", "200", "300", "0.5", "60"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err.rfind("otvod4-cli: Не удалось записать файл 200x300x0.5x60.scr:\n", 0), 0u) << run.err;
  EXPECT_EQ(run.out.rfind("A = 52.23;", 0), 0u);
}

// A report that cannot be delivered used to vanish with exit 0.
TEST_F(Cli, ReportLostWithExitZeroWhenStandardOutputCannotBeWritten) {
  const std::string report = Start({"--", "200", "300", "0.5", "60"}).out;
  ASSERT_GT(report.size(), kFileSizeLimit);
  const struct {
    const char* name;
    std::vector<std::string> args;
    Stdout stdout_to;
    std::string err;  // exact
  } cases[] = {
      {"closed",
       {"--", "200", "300", "0.5", "60"},
       Stdout::kClosed,
       "otvod4-cli: не удалось вывести отчет: стандартный вывод закрыт\n"},
      {"closed, JSON",
       {"--json", "--", "200", "300", "0.5", "60"},
       Stdout::kClosed,
       "otvod4-cli: не удалось вывести отчет: стандартный вывод закрыт\n"},
      {"no space",
       {"--", "200", "300", "0.5", "60"},
       Stdout::kFull,
       "otvod4-cli: не удалось вывести отчет: нет места на диске\n"},
      {"no space for the help",
       {"--help"},
       Stdout::kFull,
       "otvod4-cli: не удалось вывести справку: нет места на диске\n"},
      {"no space for the version",
       {"--version"},
       Stdout::kFull,
       "otvod4-cli: не удалось вывести версию: нет места на диске\n"},
      {"file stops growing part-way",
       {"--", "200", "300", "0.5", "60"},
       Stdout::kFileTooLarge,
       std::string("otvod4-cli: не удалось вывести отчет: ") + WriteFailureReason(EFBIG) + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = Start(c.args, c.stdout_to);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, c.err);
    if (c.stdout_to == Stdout::kFileTooLarge) {
      EXPECT_EQ(run.out, report.substr(0, kFileSizeLimit));
    } else {
      EXPECT_EQ(run.out, "");
    }
  }
}

// With descriptor 1 closed, the files the command opens must not take its
// number and receive the report.
TEST_F(Cli, ClosedStandardOutputLeavesTheFilesWhole) {
  dir_.Write("Kav_ini.txt", "4133\r\n");
  const Outcome run = Start({"--script", "--dxf", "--", "200", "300", "0.5", "60"}, Stdout::kClosed);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "otvod4-cli: не удалось вывести отчет: стандартный вывод закрыт\n");
  EXPECT_EQ(dir_.Read("Kav_ini.txt"), "4133\r\n");
  const std::string script = dir_.Read("200x300x0.5x60.scr");
  EXPECT_EQ(std::count(script.begin(), script.end(), '\n'), 136);
  EXPECT_EQ(script.find("Заготовка I: площадь"), std::string::npos);
  EXPECT_EQ(dir_.Read("200x300x0.5x60.dxf").find("Заготовка I: площадь"), std::string::npos);
}

struct ExitCase {
  std::vector<std::string> args;
  int status;
  const char* err;  // exact standard error, or nullptr to skip
};

TEST_F(Cli, ExitCodesAndMessages) {
  const ExitCase cases[] = {
      {{"--", "200", "300", "0.05", "60"},
       1,
       "otvod4-cli: Толщина материала\nдолжна быть не менее 0.1 мм!\n"},
      {{"--", "200", "300", "0.5", "100"},
       1,
       "otvod4-cli: Необходимо изменить угол,\nвеличина угла от 15 до 90 градусов!\n"},
      {{"--", "-5", "300", "0.5", "60"}, 1, "otvod4-cli: Необходимо увеличить\nдиаметр отвода!\n"},
      {{"--", "200", "100", "0.5", "60"}, 1, "otvod4-cli: Необходимо увеличить\nсредний радиус отвода!\n"},
      // Every refusal of a number is in Russian and names its field.
      {{"--", "200", "300", "abc", "60"}, 1, "otvod4-cli: S: «abc» не число\n"},
      {{"--", "", "300", "0.5", "60"}, 1, "otvod4-cli: D: «» не число\n"},
      {{"--", "200", "300", "0,5.1", "60"}, 1, "otvod4-cli: S: «0,5.1» не число\n"},
      {{"--", "1 02", "300", "0.5", "60"}, 1, "otvod4-cli: D: «1 02» не число\n"},
      {{"--", "200", "300", "0.5", "6\x1b"}, 1, "otvod4-cli: BETA: «6\\x1b» не число\n"},
      {{"1e309", "300", "0.5", "60"}, 1, "otvod4-cli: D: «1e309» слишком большое число\n"},
      {{"1e300", "1e300", "1", "60"},
       1,
       "otvod4-cli: переполнение: с такими размерами результат больше наибольшего числа (около 1.8e308)\n"},
      {{"--help"}, 0, ""},
      {{"-h"}, 0, ""},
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

// A usage error is one line saying why and a pointer to the help, never
// the whole help; nothing is computed or written.
TEST_F(Cli, UsageErrorsAreTwoLines) {
  const struct {
    std::vector<std::string> args;
    const char* why;
  } cases[] = {
      {{"200", "300", "0.5"}, "нужны четыре поля D RSR S BETA, указано 3"},
      {{"200", "300", "0.5", "60", "1"}, "нужны четыре поля D RSR S BETA, указано 5"},
      {{"--bogus", "200", "300", "0.5", "60"},
       "неизвестный параметр «--bogus» (поля, начинающиеся с '-', пишите после --)"},
      {{"-5", "300", "0.5", "60"}, "неизвестный параметр «-5» (поля, начинающиеся с '-', пишите после --)"},
      {{"--pdf", "--paper", "A5", "200", "300", "0.5", "60"},
       "неизвестный формат бумаги «A5» (A4, A3, A2, A1, A0, Letter, roll-610 или roll-914)"},
      {{"--segments", "13", "200", "300", "0.5", "60"}, "число звеньев должно быть целым от 2 до 12"},
      {{"--segments", "five", "200", "300", "0.5", "60"}, "число звеньев: «five» не число"},
      {{"--json", "--seams", "zigzag", "200", "300", "0.5", "60"},
       "неизвестное расположение швов «zigzag» (alternate, inner, outer или side)"},
      {{"--dxf", "--seam-allowance", "101", "200", "300", "0.5", "60"},
       "припуск на продольный шов должен быть от 0 до 100 мм"},
      {{"--seams", "inner", "200", "300", "0.5", "60"},
       "параметр --seams действует только вместе с --json, --dxf, --pdf, --svg, --script или --batch"},
      {{"--joint-allowance", "2", "200", "300", "0.5", "60"},
       "параметр --joint-allowance действует только вместе с --json, --dxf, --pdf, --svg или --batch"},
      {{"--marks", "ticks", "--script", "200", "300", "0.5", "60"},
       "параметр --marks действует только вместе с --json, --dxf, --pdf, --svg или --batch"},
      {{"--common-cut", "--seams", "side", "200", "300", "0.5", "60"},
       "параметр --common-cut действует только вместе с --json, --dxf, --pdf, --svg или --batch"},
      {{"--dxf", "--common-cut", "--marks", "notches", "200", "300", "0.5", "60"},
       "параметр --common-cut не действует вместе с --marks notches: надрезы двух деталей на общем резе "
       "смотрят в разные стороны (возьмите --marks ticks)"},
      {{"--divisions", "24", "200", "300", "0.5", "60"},
       "параметр --divisions действует только вместе с --json, --dxf, --pdf, --svg, --script или --batch"},
      {{"--json", "--divisions", "50", "200", "300", "0.5", "60"},
       "число делений должно быть кратным 4 от 12 до 96 или auto"},
      {{"--json", "--tangent-in", "10001", "200", "300", "0.5", "60"},
       "прямой участок должен быть от 0 до 10000 мм"},
      {{"--json", "--seam-angle", "361", "200", "300", "0.5", "60"},
       "угол продольного шва должен быть от 0 до 360°"},
      {{"--json", "--seams", "side", "--seam-angle", "10", "200", "300", "0.5", "60"},
       "параметры --seams и --seam-angle не действуют вместе"},
      {{"--json", "--marks", "dots", "200", "300", "0.5", "60"},
       "неизвестный вид меток «dots» (none, ticks или notches)"},
      {{"--diameter", "inside", "200", "300", "0.5", "60"},
       "неизвестный вид диаметра «inside» (outer, inner или mean)"},
      {{"--radius", "centre", "200", "300", "0.5", "60"},
       "неизвестный вид радиуса «centre» (axis, throat или heel)"},
      {{"--batch", "rows.csv", "--script"}, "параметр --script не действует вместе с --batch"},
      {{"--batch", "rows.csv", "200", "300", "0.5", "60"},
       "с --batch поля D RSR S BETA берутся из файла, а указано еще 4"},
      {{"--osmode"}, "параметру --osmode нужно значение"},
      {{"--script", "--osmode", "--", "200", "300", "0.5", "60"},
       "параметру --osmode нужно значение, а за ним идет параметр «--»"},
      {{"--osmode", "--script", "200", "300", "0.5", "60"},
       "параметру --osmode нужно значение, а за ним идет параметр «--script»"},
      {{"--pdf", "--paper", "--svg", "200", "300", "0.5", "60"},
       "параметру --paper нужно значение, а за ним идет параметр «--svg»"},
      {{"--json=yes", "200", "300", "0.5", "60"}, "параметр --json не принимает значения"},
      {{"--paper", "A3", "200", "300", "0.5", "60"}, "параметр --paper действует только вместе с --pdf"},
      {{"--calibration", "98", "--dxf", "200", "300", "0.5", "60"},
       "параметр --calibration действует только вместе с --pdf"},
      {{"--labels", "strokes", "--pdf", "200", "300", "0.5", "60"},
       "параметр --labels действует только вместе с --dxf или --svg"},
      {{"--labels", "lines", "--dxf", "200", "300", "0.5", "60"},
       "неизвестный вид подписей «lines» (text, strokes или none)"},
      {{"--calibration", "89.9", "--pdf", "200", "300", "0.5", "60"},
       "калибровка: измеренная длина должна быть от 90 до 110 мм"},
      {{"--calibration", "100x110,5", "--pdf", "200", "300", "0.5", "60"},
       "калибровка: измеренная длина должна быть от 90 до 110 мм"},
      {{"--calibration", "98;101", "--pdf", "200", "300", "0.5", "60"}, "калибровка: «98;101» не число"},
      {{"--calibration", "98x", "--pdf", "200", "300", "0.5", "60"}, "калибровка: «» не число"},
      {{"--calibration", "99,101", "--pdf", "200", "300", "0.5", "60"},
       "калибровка: «99,101»: две длины пишутся через x: 99x101 (запятая в длине отделяет десятые и сотые)"},
      {{"--calibration", "98.6,100.4", "--pdf", "200", "300", "0.5", "60"},
       "калибровка: «98.6,100.4»: две длины пишутся через x: 98.6x100.4 (запятая в длине отделяет десятые и "
       "сотые)"},
      {{"--calibration", "98,125x100", "--pdf", "200", "300", "0.5", "60"},
       "калибровка: «98,125»: в измеренной длине не больше двух знаков после запятой"},
      {{"--preset", "ost-36-21-77:1000:90", "--diameter", "mean", "--radius", "heel", "--", "8"},
       "параметр --diameter не действует вместе с --preset: типоразмер задает наружный D и RSR по оси"},
      {{"--preset", "ost-36-21-77:1000:90", "--radius", "throat", "--", "8"},
       "параметр --radius не действует вместе с --preset: типоразмер задает наружный D и RSR по оси"},
      {{"--osmode", "4133", "200", "300", "0.5", "60"},
       "параметр --osmode действует только вместе с --script"},
      {{"--sheet", "1500", "200", "300", "0.5", "60"},
       "размер листа «1500» не читается: нужно ШИРИНАxДЛИНА в мм, например 1500x6000"},
      {{"--sheet", "0x3000", "200", "300", "0.5", "60"},
       "размер листа «0x3000»: ширина и длина должны быть больше 0 и не больше 100 м"},
      {{"--sheet", "1500x200000", "200", "300", "0.5", "60"},
       "размер листа «1500x200000»: ширина и длина должны быть больше 0 и не больше 100 м"},
      {{"--sheet", "1500x3000", "--gap", "0", "200", "300", "0.5", "60"},
       "зазор между деталями должен быть больше 0 и не больше 100 м"},
      {{"--sheet", "1500x3000", "--margin=-5", "200", "300", "0.5", "60"},
       "отступ от края листа должен быть больше 0 и не больше 100 м"},
      {{"--sheet", "1500x3000", "--gap", "six", "200", "300", "0.5", "60"},
       "зазор между деталями: «six» не число"},
      {{"--sheet", "1500x3000", "--quantity", "1001", "200", "300", "0.5", "60"},
       "число отводов должно быть целым от 1 до 1000"},
      {{"--sheet", "1500x3000", "--quantity", "0", "200", "300", "0.5", "60"},
       "число отводов должно быть целым от 1 до 1000"},
      {{"--sheet", "1500x3000", "--nest-seconds", "0", "200", "300", "0.5", "60"},
       "время раскроя должно быть больше 0 и не больше 3600 с"},
      {{"--quantity", "4", "200", "300", "0.5", "60"},
       "параметр --quantity действует только вместе с --sheet"},
      {{"--dxf", "--gap", "6", "200", "300", "0.5", "60"},
       "параметр --gap действует только вместе с --sheet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const Outcome run = Start(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, std::string("otvod4-cli: ") + c.why + "\nПопробуйте «otvod4-cli --help».\n");
    EXPECT_EQ(run.out, "");
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

TEST_F(Cli, HelpAndVersion) {
  const Outcome help = Start({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Использование: otvod4-cli [параметры] [--] D RSR S BETA\n", 0), 0u);
  EXPECT_NE(help.out.find("\n  -h, --help "), std::string::npos);
  EXPECT_NE(help.out.find("не больше 10 байт"), std::string::npos);
  EXPECT_NE(help.out.find("3 - не удалось записать файл, вывести отчет или прочитать файл\n--batch"),
            std::string::npos);
  EXPECT_EQ(Start({"-h"}).out, help.out);

  const Outcome version = Start({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("otvod4-cli ") + OTVOD4_VERSION + "\nЛицензия MIT\n");
  EXPECT_EQ(version.err, "");
}

// A Russian keyboard and spreadsheet: "0,5" and "1 020" (a space, U+00A0 or
// U+202F between the thousands) run as "0.5" and "1020" do, report, JSON
// and file names alike.
TEST_F(Cli, FieldsTakeADecimalCommaAndGroupedThousands) {
  const Outcome plain = Start({"--json", "--dxf", "--", "1020", "1500", "10.5", "90"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  for (const char* d : {"1 020",
                        "1\xC2\xA0"
                        "020",
                        "1\xE2\x80\xAF"
                        "020"}) {
    std::filesystem::remove(dir_.File("1020x1500x10.5x90.dxf"));
    const Outcome typed = Start({"--json", "--dxf", "--", d, "1500", "10,5", "90"});
    EXPECT_EQ(typed.status, 0) << typed.err;
    EXPECT_EQ(typed.out, plain.out) << d;
    EXPECT_TRUE(std::filesystem::exists(dir_.File("1020x1500x10.5x90.dxf"))) << d;
  }
}

// The automatic divisions take a step of exactly 50 mm: B = 600 gives 12
// (a "<" for "<=" gave 16).  The text report says which divisions its
// heights are for whenever the layout's are other than 12; the plain
// elbow's report keeps its seven lines.
TEST_F(Cli, AutoDivisionsAndTheReportLineThatNamesThem) {
  const Outcome exact =
      Start({"--json", "--divisions", "auto", "--", "191.9859317102744", "1000", "1", "60"});
  ASSERT_EQ(exact.status, 0) << exact.err;
  EXPECT_NE(exact.out.find("\"B\":600,"), std::string::npos) << exact.out;
  EXPECT_NE(exact.out.find("\"divisions\":12,"), std::string::npos);

  const Outcome twelve =
      Start({"--divisions", "auto", "--dxf", "--", "191.9859317102744", "1000", "1", "60"});
  EXPECT_EQ(twelve.out, Start({"--", "191.9859317102744", "1000", "1", "60"}).out);
  EXPECT_EQ(std::count(twelve.out.begin(), twelve.out.end(), '\n'), 7);

  const Outcome wide = Start({"--divisions", "auto", "--dxf", "--", "2020", "3000", "10", "90"});
  ASSERT_EQ(wide.status, 0) << wide.err;
  EXPECT_TRUE(
      wide.out.ends_with("\nРазметка: 128 делений, шаг 49.33 мм (A и h1 - h7 выше - для 12 делений).\n"))
      << wide.out;
  const Outcome json = Start({"--json", "--divisions", "auto", "--", "2020", "3000", "10", "90"});
  EXPECT_NE(json.out.find("\"divisions\":128,"), std::string::npos);
  const Outcome chosen = Start({"--divisions", "24", "--dxf", "--", "1020", "1500", "10", "90"});
  EXPECT_NE(chosen.out.find("\nРазметка: 24 деления, шаг "), std::string::npos) << chosen.out;
}

TEST_F(Cli, JsonCarriesFullPrecision) {
  const Outcome run = Start({"--json", "200", "300", "0.5", "60"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.front(), '{');
  EXPECT_NE(run.out.find("\"Dn\":199.5,"), std::string::npos);
  EXPECT_NE(run.out.find("\"B\":626.7477343911637,"), std::string::npos);
  EXPECT_NE(
      run.out.find("\"report\":\"A = 52.23; B = 626.75; h1 = 35.31; h2 = 37.67; h3 = 44.10;\\nh4 = 52.90;"),
      std::string::npos);
  EXPECT_EQ(run.out.find("\\r"), std::string::npos);
}

// The number after "\"key\":" in the JSON text (the first such key).
std::string JsonNumber(const std::string& json, const std::string& key) {
  const std::string quoted = "\"" + key + "\":";
  const auto at = json.find(quoted);
  if (at == std::string::npos) return "";
  const auto begin = at + quoted.size();
  return json.substr(begin, json.find_first_of(",}", begin) - begin);
}

// The elbow's area of a huge elbow is past the double range but well inside
// the extended one the report computes it in: the JSON once said null.
TEST_F(Cli, JsonGivesTheReportsFigureWhereTheAreaPassesTheDoubleRange) {
  const Outcome run = Start({"--json", "--", "1e154", "1e154", "1", "60"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("null"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Отвод: площадь полная 3.32368528E302 кв. м;"), std::string::npos);

  const std::string areas = run.out.substr(run.out.find("\"areas_mm2\":"));
  const std::string elbow = JsonNumber(areas, "elbow");
  EXPECT_EQ(elbow, "3.3236852833402976733e+308");
  // The very value the report formats: six times the stored type-I area, in
  // the extended format.
  const long double development_i = std::strtod(JsonNumber(areas, "development_I").c_str(), nullptr);
  EXPECT_EQ(std::strtold(elbow.c_str(), nullptr), 6 * development_i);
  // Within the double range the text stays the double's shortest one.
  EXPECT_EQ(JsonNumber(areas, "blank_II"), "1.6618426416701486e+308");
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

// The layouts of one command are one set: a file that cannot be written
// keeps the others from replacing theirs, and each is told.
TEST_F(Cli, LayoutThatCannotBeWrittenIsReportedAndNoneOfTheSetWritten) {
  std::filesystem::create_directory(dir_.File("200x300x0.5x60.pdf"));
  const Outcome run = Start({"--dxf", "--pdf", "200", "300", "0.5", "60"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err,
            "otvod4-cli: Не удалось записать файл 200x300x0.5x60.dxf:\nне записан, так как не записан файл "
            "200x300x0.5x60.pdf; прежние файлы не изменены\n"
            "otvod4-cli: Не удалось записать файл 200x300x0.5x60.pdf:\nэто папка\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.File("200x300x0.5x60.dxf")));
  EXPECT_EQ(run.out.rfind("A = 52.23;", 0), 0u);
}

// The general elbow: five named pieces that close into the elbow, the
// report's whole-elbow line for five segments.
TEST_F(Cli, WritesTheLayoutsOfAFiveSegmentElbow) {
  const Outcome run = Start({"--segments", "5", "--seams", "alternate", "--seam-allowance", "5", "--dxf",
                             "--pdf", "--svg", "--", "530", "800", "3", "90"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\nОтвод: площадь полная 2.108 кв. м;"), std::string::npos) << run.out;
  const std::string dxf = dir_.Read("530x800x3x90-n5-s5.dxf");
  for (const char* piece : {"I-1", "II-1", "II-2", "II-3", "I-2"})
    EXPECT_NE(dxf.find("POLYLINE\r\n  8\r\n" + std::string(piece) + "\r\n"), std::string::npos) << piece;
  EXPECT_EQ(dir_.Read("530x800x3x90-n5-s5.pdf").substr(0, 5), "%PDF-");
  EXPECT_NE(dir_.Read("530x800x3x90-n5-s5.svg").find("<path id=\"II-3\""), std::string::npos);
}

// A fitter's order as the drawing gives it: inside diameter, throat
// radius, spigots, marking fine enough for a large elbow, side seams.
TEST_F(Cli, ElbowOrderedOnItsBasesWithStraightEndsAndSideSeams) {
  const Outcome run = Start({"--osmode",
                             "0",
                             "--diameter",
                             "inner",
                             "--radius",
                             "throat",
                             "--tangent-in",
                             "200",
                             "--tangent-out",
                             "200",
                             "--divisions",
                             "auto",
                             "--seams",
                             "side",
                             "--segments",
                             "5",
                             "--dxf",
                             "--svg",
                             "--script",
                             "--json",
                             "--",
                             "1004",
                             "1000",
                             "8",
                             "90"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (
      const char* member :
      {R"("inputs":{"D":1020,"Rsr":1510,"S":8,)",
       R"("bases":{"diameter":"inner","radius":"throat","D_typed":1004,"R_typed":1000,"D_outer":1020,"Rsr_axis":1510})",
       R"("straight_ends_mm":[200,200],"centre_to_end_mm":[1710,1710],"divisions":64,)",
       R"("seam":"side","marks":"none",)", R"({"name":"I-1","type":"I","place":1,"seam":"side",)",
       R"("files":["1004x1000x8x90.scr","1004x1000x8x90-Dinner-Rthroat-n5-side-t200-200-dauto.dxf",)"
       R"("1004x1000x8x90-Dinner-Rthroat-n5-side-t200-200-dauto.svg"])"})
    EXPECT_NE(run.out.find(member), std::string::npos) << member << "\n" << run.out;
  // 33 ordinates for 64 divisions, h1 first and the heel's height last.
  const auto ordinates = run.out.find("\"ordinates\":[");
  ASSERT_NE(ordinates, std::string::npos);
  const std::string list = run.out.substr(ordinates, run.out.find(']', ordinates) - ordinates);
  EXPECT_EQ(std::count(list.begin(), list.end(), ','), 32);
  EXPECT_NE(list.find("[199.70801684917663,"), std::string::npos) << list;
  const std::string script = dir_.Read("1004x1000x8x90.scr");
  // _osmode; I-1 and I-2 a spline and a polyline each; three type-II pieces
  // of two splines and two lines; _zoom _all _osmode.
  EXPECT_EQ(std::count(script.begin(), script.end(), '_'), 1 + 4 + 3 * 4 + 3);
  const std::string dxf = dir_.Read("1004x1000x8x90-Dinner-Rthroat-n5-side-t200-200-dauto.dxf");
  EXPECT_NE(
      dxf.find("D = 1004  Rsr = 1000  S = 8  Beta = 90; D \xE2\xED\xF3\xF2\xF0\xE5\xED\xED\xE8\xE9 1004"),
      std::string::npos);
}

TEST_F(Cli, JsonDescribesTheShapeAndEveryPiece) {
  const Outcome run = Start(
      {"--json", "--segments", "3", "--seams", "inner", "--joint-allowance", "2", "200", "300", "0.5", "60"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(
      run.out.find(
          R"("segments":3,"seams":"inner","seam_allowance":0,"joint_allowance":2,"root_gap":0,"pieces":[)"
          R"({"name":"I-1","type":"I","place":1,"seam":"inner","width":626.7477343911637,)"),
      std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(R"({"name":"II-1","type":"II","place":2,"seam":"inner",)"), std::string::npos);
  EXPECT_NE(run.out.find(R"({"name":"I-2","type":"I","place":3,"seam":"inner",)"), std::string::npos);
  // Four type-I developments make the three-segment elbow, in area and weight.
  EXPECT_NE(run.out.find(R"("development_I":50380.96478644444,)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"("elbow":201523.85914577777})"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"("development_I":{"steel":0.19774528678679443,)"), std::string::npos);
  EXPECT_NE(run.out.find(R"("elbow":{"steel":0.7909811471471777,"aluminium":0.2730648291425289,)"
                         R"("copper":0.8867049802414222})"),
            std::string::npos);
}

// The hidden credit belongs to the window: an elbow whose S + D + Rsr hits
// the trigger gets its report and not a word more, in either form.
TEST_F(Cli, CreditTriggerPrintsNothingMore) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"1000", "1467.5", "0.5", "60"},
        std::vector<std::string>{"--json", "1000", "1467.5", "0.5", "60"}}) {
    const Outcome run = Start(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("credit"), std::string::npos);
    EXPECT_EQ(run.out.find("благодар"), std::string::npos);
  }
}

// Every piece's cut with its allowances beside its development, and the
// elbow's: the type-II development twice the type-I one, the cut larger.
TEST_F(Cli, JsonGivesTheCutPiecesTrueSize) {
  const Outcome run = Start({"--json", "--segments", "3", "--seam-allowance", "10", "--joint-allowance", "5",
                             "530", "800", "3", "90"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& out = run.out;
  const auto first = out.find(R"({"name":"I-1")");
  const auto second = out.find(R"({"name":"II-1")");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  const std::string piece_i = out.substr(first, second - first);
  const std::string piece_ii = out.substr(second);
  const double development_i =
      std::stod(JsonNumber(piece_i.substr(piece_i.find("\"area_mm2\"")), "development"));
  const double cut_i = std::stod(JsonNumber(piece_i.substr(piece_i.find("\"area_mm2\"")), "cut"));
  const double development_ii =
      std::stod(JsonNumber(piece_ii.substr(piece_ii.find("\"area_mm2\"")), "development"));
  EXPECT_EQ(JsonNumber(out, "development_I"),
            JsonNumber(piece_i.substr(piece_i.find("\"area_mm2\"")), "development"));
  EXPECT_EQ(development_ii, 2 * development_i);
  EXPECT_GT(cut_i, development_i * 1.01);
  EXPECT_NE(piece_i.find(R"("weights_kg":{"development":{"steel":)"), std::string::npos) << piece_i;
  const std::string elbow = out.substr(out.find("\"elbow_cut\":"));
  EXPECT_EQ(elbow.rfind(R"("elbow_cut":{"area_mm2":{"development":)", 0), 0u) << elbow;
  EXPECT_EQ(JsonNumber(elbow, "development"), JsonNumber(out.substr(out.find("\"areas_mm2\"")), "elbow"));
  EXPECT_EQ(out.find("cut_refused"), std::string::npos);
}

TEST_F(Cli, JsonSaysWhyAnElbowHasNoCut) {
  const Outcome run = Start({"--json", "--seam-allowance", "5", "2.1", "3", "1", "60"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(
                R"("cut_refused":"припуск на продольный шов 5.00 мм больше ширины развертки B = 3.46 мм")"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("elbow_cut"), std::string::npos);
}

// The codes' sector-angle limits warn and change nothing else: the report
// keeps its seven lines on standard output, the exit code stays 0, the
// warnings go to standard error; the JSON lists them instead.
TEST_F(Cli, WarnsOfTheSectorAngleBesideTheReport) {
  const struct {
    std::vector<std::string> args;
    const char* err;
    const char* json_warnings;
  } cases[] = {
      {{"530", "800", "3", "90"},
       "otvod4-cli: ГОСТ 32569-2013 п. 6.4.4: угол сектора 30° больше допустимых 22,5°, нужно не меньше 5 "
       "звеньев\n",
       R"("warnings":[{"code":"gost-32569-sector-angle","text":"ГОСТ 32569-2013 п. 6.4.4: угол сектора 30° )"
       R"(больше допустимых 22,5°, нужно не меньше 5 звеньев"}])"},
      {{"--segments", "5", "530", "800", "3", "90"}, "", R"("warnings":[])"},
      {{"--segments", "3", "530", "800", "3", "90"},
       "otvod4-cli: ГОСТ 32569-2013 п. 6.4.4: угол сектора 45° больше допустимых 22,5°, нужно не меньше 5 "
       "звеньев\n"
       "otvod4-cli: ГОСТ 34347-2017 п. 5.7.3: угол сектора 45° больше допустимых 30°, нужно не меньше 4 "
       "звеньев\n",
       R"("warnings":[{"code":"gost-32569-sector-angle",)"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    Outcome run = Start(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 7);

    args.insert(args.begin(), "--json");
    run = Start(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(c.json_warnings), std::string::npos) << run.out;
  }
}

// A standard size fills the fields: the file names and the JSON follow it.
TEST_F(Cli, PresetFillsTheFieldsFromTheStandardsTable) {
  Outcome run = Start({"--json", "--dxf", "--preset", "ost-36-21-77:1000:90", "--", "10"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind(R"({"inputs":{"D":1020,"Rsr":1500,"S":10,"Beta":90,)", 0), 0u) << run.out;
  EXPECT_NE(run.out.find(R"("segments":4,)"), std::string::npos);
  EXPECT_NE(run.out.find(R"("files":["1020x1500x10x90.dxf"])"), std::string::npos) << run.out;

  run = Start({"--preset", "ost-36-21-77:1000:75"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err.rfind(
                "otvod4-cli: неизвестный типоразмер «ost-36-21-77:1000:75»: есть ost-36-21-77:DU:ANGLE", 0),
            0u)
      << run.err;
}

// A layout that cannot be made refuses the input: exit 1, its message,
// and no file at all.
TEST_F(Cli, LayoutThatCannotBeMadeRefusesTheInput) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--dxf", "--svg", "40000", "60000", "10", "60"},
       "otvod4-cli: развертка больше 100 м и не выводится в файл раскроя\n"},
      {{"--dxf", "--pdf", "3000", "5000", "10", "90"},
       "otvod4-cli: шаблон занял бы больше 500 листов A4: выберите бумагу больше\n"},
  };
  for (const auto& c : cases) {
    const Outcome run = Start(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
  }
}

// Standard output cut into its lines, without their line feeds.
std::vector<std::string> OutputLines(const std::string& out) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t end = out.find('\n', at);
    lines.push_back(out.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// A Russian spreadsheet's export as it is saved: code page 1251, CR LF,
// semicolons, decimal commas, a no-break space between the thousands and
// an empty row of separators at the end.  The header comes out in
// Cyrillic, the rows as numbers, and the summary ends standard error.
TEST_F(Cli, BatchReadsASpreadsheetsCodePage1251Export) {
  dir_.Write("job.csv",
             "\xc4\xe8\xe0\xec\xe5\xf2\xf0;\xd0\xe0\xe4\xe8\xf3\xf1;S;\xd3\xe3\xee\xeb\r\n"
             "1\xa0"
             "020;1\xa0"
             "500;10;90\r\n530;800;3,5;90\r\n1\xa0"
             "02;800;3;90\r\n;;;;;;;\r\n");
  const Outcome run = Start({"--batch", "job.csv", "--sheet", "3000x12000", "--dxf"});
  EXPECT_EQ(run.status, 1) << run.err;
  const std::vector<std::string> lines = OutputLines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_EQ(lines[0].rfind(R"({"row":2,"inputs":{"D":1020,"Rsr":1500,"S":10,"Beta":90,)", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind(R"({"row":3,"inputs":{"D":530,"Rsr":800,"S":3.5,"Beta":90,)", 0), 0u) << lines[1];
  // With --dxf alone every file written is one sheet's.
  const auto dxf =
      std::count_if(std::filesystem::directory_iterator(dir_.path()), std::filesystem::directory_iterator(),
                    [](const auto& entry) { return entry.path().extension() == ".dxf"; });
  ASSERT_GT(dxf, 0);
  const std::string sheets = std::to_string(dxf);
  EXPECT_EQ(run.err,
            "otvod4-cli: строка 1 взята как заголовок: «Диаметр;Радиус;S;Угол»\n"
            "otvod4-cli: строка 4: столбец 1 (D): «1\u00a002» не число\n"
            "otvod4-cli: строк с отводами: 3, принято: 2, отклонено: 1, записано файлов: " +
                sheets + ", листов: " + sheets + "\n");
}

TEST_F(Cli, BatchStreamsJsonLinesAndGoesOnPastRefusedRows) {
  dir_.Write("rows.csv",
             "D,RSR,S,BETA,SEGMENTS,SEAM_ALLOWANCE,JOINT_ALLOWANCE\n"
             "200,300,0.5,60\n"
             "\n"
             "530,800,3,90,5,5\r\n"
             "200,300,0.05,60\n"
             "1,2\n"
             "200,300,0.5,60,13\n"
             "200,300,0.5,60,,,3\n");
  const Outcome run = Start({"--batch", "rows.csv", "--seams", "outer"});
  EXPECT_EQ(run.status, 1) << run.err;
  const std::vector<std::string> lines = OutputLines(run.out);
  ASSERT_EQ(lines.size(), 6u) << run.out;
  EXPECT_EQ(lines[0].rfind(R"({"row":2,"inputs":{"D":200,"Rsr":300,"S":0.5,"Beta":60,)", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(R"("segments":4,"seams":"outer","seam_allowance":0,"joint_allowance":0,)"),
            std::string::npos);
  EXPECT_NE(lines[0].find(R"("report":"A = 52.23; B = 626.75;)"), std::string::npos);
  EXPECT_EQ(lines[1].rfind(R"({"row":4,"inputs":{"D":530,)", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find(R"("segments":5,"seams":"outer","seam_allowance":5,"joint_allowance":0,)"),
            std::string::npos);
  EXPECT_EQ(lines[2], R"({"row":5,"inputs":{"D":"200","Rsr":"300","S":"0.05","Beta":"60"},)"
                      R"("refused":"Толщина материала\nдолжна быть не менее 0.1 мм!"})");
  EXPECT_EQ(lines[3], R"({"row":6,"inputs":{"D":"1","Rsr":"2","S":"","Beta":""},)"
                      R"("refused":"в строке должно быть от 4 до 13 полей через запятую, а их 2"})");
  EXPECT_EQ(lines[4], R"({"row":7,"inputs":{"D":"200","Rsr":"300","S":"0.5","Beta":"60"},)"
                      R"("refused":"число звеньев должно быть целым от 2 до 12"})");
  EXPECT_NE(lines[5].find(R"("segments":4,"seams":"outer","seam_allowance":0,"joint_allowance":3,)"),
            std::string::npos)
      << lines[5];
  // Every refused row is told on standard error too, on one line, and the
  // batch ends with what it did.
  EXPECT_EQ(
      run.err,
      "otvod4-cli: строка 1 взята как заголовок: «D,RSR,S,BETA,SEGMENTS,SEAM_ALLOWANCE,JOINT_ALLOWANCE»\n"
      "otvod4-cli: строка 5: Толщина материала должна быть не менее 0.1 мм!\n"
      "otvod4-cli: строка 6: в строке должно быть от 4 до 13 полей через запятую, а их 2\n"
      "otvod4-cli: строка 7: число звеньев должно быть целым от 2 до 12\n"
      "otvod4-cli: строк с отводами: 6, принято: 3, отклонено: 3, записано файлов: 0\n");
}

// Opened without blocking, a FIFO under the settings file's name is "another
// failure": an empty snap mode at once, no message, no wait.
TEST_F(Cli, FifoNamedKavIniHangsTheScript) {
  ASSERT_EQ(mkfifo(dir_.File("Kav_ini.txt").c_str(), 0644), 0);
  const Outcome run = Start({"--script", "--", "200", "300", "0.5", "60"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string script = dir_.Read("200x300x0.5x60.scr");
  EXPECT_TRUE(script.ends_with("_osmode\r\n\r\n")) << script.substr(script.size() - 20);
}

// The sheet plan: a file per sheet with the sheet's outline, the plan in
// the JSON, the same bytes on a second run, and a sheet too small refused
// before anything is written.
TEST_F(Cli, SheetPlanWritesAFilePerSheetTheSameOnEveryRun) {
  const std::vector<std::string> args = {"--segments", "5",     "--quantity", "4",      "--sheet",
                                         "1500x6000",  "--dxf", "--svg",      "--json", "--",
                                         "530",        "800",   "3",          "90"};
  const Outcome run = Start(args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(
      run.out.find(R"("files":["530x800x3x90-n5-sheet1.dxf","530x800x3x90-n5-sheet1.svg",)"
                   R"("530x800x3x90-n5-sheet2.dxf","530x800x3x90-n5-sheet2.svg"],"sheets":[{"width":1500,)"
                   R"("length":6000,"thickness":3,"utilisation":)"),
      std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(R"(,"utilisation":0.46)"), std::string::npos);
  // 8 430 673 mm² of pieces over two sheets less the last one's free
  // 4334 mm: 1500 × (12 000 − 4334.4) mm².
  EXPECT_NE(run.out.find(R"(,"utilisation_remnant_as_stock":0.733)"), std::string::npos);
  EXPECT_NE(
      run.out.find(R"(,"strip_sheets":2,"shelf_sheets":2,"sheets_lower_bound":2,"nest_cut_short":false,)"),
      std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("530x800x3x90-n5.dxf")));
  const std::string dxf = dir_.Read("530x800x3x90-n5-sheet1.dxf");
  EXPECT_NE(dxf.find("POLYLINE\r\n  8\r\nSHEET\r\n"), std::string::npos);
  const std::string svg = dir_.Read("530x800x3x90-n5-sheet2.svg");
  const Outcome again = Start(args);
  EXPECT_EQ(again.out, run.out);
  EXPECT_EQ(dir_.Read("530x800x3x90-n5-sheet1.dxf"), dxf);
  EXPECT_EQ(dir_.Read("530x800x3x90-n5-sheet2.svg"), svg);

  const Outcome small =
      Start({"--sheet", "300x400", "--dxf", "--segments", "5", "--", "530", "800", "3", "90"});
  EXPECT_EQ(small.status, 1);
  EXPECT_EQ(
      small.err,
      "otvod4-cli: деталь II-1 (1656 × 423 мм) не помещается на лист 300 × 400 даже по частям: нужен лист "
      "шириной не меньше 443.09 мм\n");
  EXPECT_EQ(dir_.Read("530x800x3x90-n5-sheet1.dxf"), dxf);  // nothing written

  // The four-segment elbow's sheets are named apart from the five's.
  ASSERT_EQ(Start({"--sheet", "1500x6000", "--dxf", "--", "530", "800", "3", "90"}).status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir_.File("530x800x3x90-sheet1.dxf")));
  EXPECT_EQ(dir_.Read("530x800x3x90-n5-sheet1.dxf"), dxf);
}

// The PDF's cutting-plan pages count in its page limit, and a plan that
// would take the PDF over it is refused before any file is written.
TEST_F(Cli, SheetPlanPagesOverThePdfLimitRefuseBeforeAnyFile) {
  const Outcome run = Start({"--sheet", "500x1800", "--quantity", "200", "--pdf", "--dxf", "--nest-seconds",
                             "0.5", "--", "530", "800", "3", "90"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(
      run.err,
      "otvod4-cli: шаблон занял бы больше 500 листов A4: страниц раскроя на листах — больше 500 (по одной "
      "на лист); разделите задание на части или запишите PDF без раскроя на листах\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

TEST_F(Cli, BatchWithSheetNestsAllRowsAsOneJob) {
  dir_.Write("job.csv", "D,RSR,S,BETA,N\n530,800,3,90,5\n325,500,3,60,4\n");
  const Outcome run = Start({"--batch", "job.csv", "--sheet", "1500x6000", "--quantity", "3", "--dxf"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string last = run.out.substr(run.out.rfind("\n{") + 1);
  EXPECT_EQ(last.rfind(R"({"job":{"files":["job-sheet1.dxf","job-sheet2.dxf"],"sheets":[)", 0), 0u) << last;
  EXPECT_NE(
      last.find(R"({"elbow":"325x500x3x60","row":3,"copy":3,"name":"I-2","layer":"325x500x3x60-row3_I-2",)"),
      std::string::npos);
  EXPECT_NE(dir_.Read("job-sheet1.dxf").find("\r\n530x800x3x90-n5-row2_II-3\r\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("530x800x3x90.dxf")));
}

// A batch file named ".hidden.csv" gave hidden sheets: the job's files are
// named as layouts are, without a leading point or blanks.
TEST_F(Cli, BatchJobFilesAreNamedAsLayoutsAre) {
  const struct {
    const char* batch;
    const char* first_sheet;
  } cases[] = {
      {".hidden.csv", "hidden-sheet1.dxf"},
      {"order 12.csv", "order12-sheet1.dxf"},
      {"..csv", "batch-sheet1.dxf"},
  };
  for (const auto& c : cases) {
    dir_.Write(c.batch, "200,300,1,60\n");
    const Outcome run = Start({"--batch", c.batch, "--sheet", "1500x3000", "--dxf"});
    EXPECT_EQ(run.status, 0) << c.batch << ": " << run.err;
    EXPECT_NE(run.out.find(std::string(R"({"job":{"files":[")") + c.first_sheet + "\"]"), std::string::npos)
        << run.out;
    EXPECT_TRUE(std::filesystem::exists(dir_.File(c.first_sheet))) << c.batch;
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(!name.starts_with(".") || name.ends_with(".csv")) << name;
  }
}

// The JSON says whether the nesting ran out of time, as the text report
// does: never with all the time there is, always with next to none.
TEST_F(Cli, SheetPlanJsonSaysWhenTheNestingWasCutShort) {
  const struct {
    const char* seconds;
    bool cut_short;
  } cases[] = {{"3600", false}, {"0.0001", true}};
  for (const auto& c : cases) {
    const Outcome json = Start({"--sheet", "1500x3000", "--quantity", "6", "--nest-seconds", c.seconds,
                                "--json", "--", "325", "500", "3", "60"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find(std::string(R"(,"nest_cut_short":)") + (c.cut_short ? "true" : "false") + ","),
              std::string::npos)
        << c.seconds;
    const Outcome text = Start({"--sheet", "1500x3000", "--quantity", "6", "--nest-seconds", c.seconds, "--",
                                "325", "500", "3", "60"});
    EXPECT_EQ(text.out.find("раскрой не закончен за отведенное время") != std::string::npos, c.cut_short)
        << c.seconds;
  }
}

// A row's QUANTITY counts its elbows in the job; an empty one takes
// --quantity, and a bad one refuses its row while the others are nested.
TEST_F(Cli, BatchQuantityColumnCountsEachRowsElbows) {
  dir_.Write(
      "job.csv",
      "D,RSR,S,BETA,N,SEAM,JOINT,QUANTITY\n530,800,3,90,5,,,2\n325,500,3,60,4\n200,300,0.5,60,4,0,0,1001\n");
  const Outcome run = Start({"--batch", "job.csv", "--sheet", "1500x6000", "--quantity", "3", "--dxf"});
  EXPECT_EQ(run.status, 1) << run.err;
  const std::vector<std::string> lines = OutputLines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_EQ(lines[2], R"({"row":4,"inputs":{"D":"200","Rsr":"300","S":"0.5","Beta":"60"},)"
                      R"("refused":"число отводов должно быть целым от 1 до 1000"})");
  const std::string& job = lines[3];
  EXPECT_NE(job.find(R"({"elbow":"530x800x3x90-n5","row":2,"copy":2,"name":"I-1",)"), std::string::npos)
      << job;
  EXPECT_EQ(job.find(R"({"elbow":"530x800x3x90-n5","row":2,"copy":3,)"), std::string::npos) << job;
  EXPECT_NE(job.find(R"({"elbow":"325x500x3x60","row":3,"copy":3,"name":"I-1",)"), std::string::npos) << job;
  EXPECT_EQ(job.find(R"("elbow":"200x300x0.5x60")"), std::string::npos) << job;
}

TEST_F(Cli, BatchWritesEachRowsLayoutsAndExitsZeroWhenAllAreAccepted) {
  dir_.Write("rows.csv", "200,300,0.5,60\n530,800,3,90,2\n");
  const Outcome run = Start({"--batch", "rows.csv", "--dxf"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(R"("files":["200x300x0.5x60.dxf"])"), std::string::npos);
  EXPECT_NE(dir_.Read("530x800x3x90-n2.dxf").find("POLYLINE\r\n  8\r\nI-2\r\n"), std::string::npos);
}

// A folder or a file whose read fails half-way once ended the batch as its
// end did: exit 0, no line, no word.  Every failure to read is exit 3.
TEST_F(Cli, BatchReadErrorsEndedTheBatchInSilence) {
  std::filesystem::create_directory(dir_.File("rows"));
  const struct {
    const char* file;
    std::string err;
  } cases[] = {
      {"rows",
       "otvod4-cli: не удалось прочитать файл rows: это папка\n"
       "otvod4-cli: строк с отводами: 0, принято: 0, отклонено: 0, записано файлов: 0\n"},
      {"/proc/self/mem",
       "otvod4-cli: не удалось прочитать файл /proc/self/mem: ошибка ввода-вывода\n"
       "otvod4-cli: строк с отводами: 0, принято: 0, отклонено: 0, записано файлов: 0\n"},
      {"no-such.csv", "otvod4-cli: не удалось открыть файл no-such.csv: файл не найден\n"},
  };
  for (const auto& c : cases) {
    const Outcome run = Start({"--batch", c.file});
    EXPECT_EQ(run.status, 3) << c.file;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

// A row whose DXF could not be written said so without its row, and its
// JSON listed only the files that were written.
TEST_F(Cli, BatchRowNamesTheFileItCouldNotWrite) {
  dir_.Write("rows.csv", "530,800,3,90\n200,300,0.5,60\n");
  std::filesystem::create_directory(dir_.File("200x300x0.5x60.dxf"));
  const Outcome run = Start({"--batch", "rows.csv", "--dxf"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err,
            "otvod4-cli: строка 2: Не удалось записать файл 200x300x0.5x60.dxf:\nэто папка\n"
            "otvod4-cli: строк с отводами: 2, принято: 2, отклонено: 0, записано файлов: 1\n");
  EXPECT_NE(run.out.find(R"("files":[],"failed":[{"file":"200x300x0.5x60.dxf","reason":"это папка"}],)"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(R"("files":["530x800x3x90.dxf"],"report")"), std::string::npos);
}

// Under `| head -1` with SIGPIPE ignored the reason was the system's
// English text.
TEST_F(Cli, ClosedReaderIsToldInRussian) {
  dir_.Write("rows.csv", "200,300,0.5,60\n");
  for (const auto& args : {std::vector<std::string>{"--batch", "rows.csv"},
                           std::vector<std::string>{"--", "200", "300", "0.5", "60"}}) {
    const Outcome run = Start(args, Stdout::kClosedPipe);
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find(": вывод закрыт читающей программой\n"), std::string::npos) << run.err;
  }
}

// A program that writes one row and waits for its line waited for ever:
// the lines were held until 64 KiB collected.
TEST_F(Cli, BatchFromAPipeAnswersEachRowAtOnce) {
  int to_child[2], from_child[2];
  ASSERT_EQ(pipe(to_child), 0);
  ASSERT_EQ(pipe(from_child), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(to_child[0], 0);
    dup2(from_child[1], 1);
    for (const int fd : {to_child[0], to_child[1], from_child[0], from_child[1]}) close(fd);
    execl(OTVOD4_CLI, OTVOD4_CLI, "--batch", "-", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(to_child[0]);
  close(from_child[1]);
  auto line_within = [&](int seconds) {
    std::string line;
    char c = 0;
    while (line.empty() || line.back() != '\n') {
      pollfd ready{from_child[0], POLLIN, 0};
      if (poll(&ready, 1, seconds * 1000) != 1 || read(from_child[0], &c, 1) != 1) return line;
      line += c;
    }
    return line;
  };
  for (const char* row : {"200,300,0.5,60\n", "530;800;3;90\n"}) {
    ASSERT_EQ(write(to_child[1], row, std::strlen(row)), static_cast<ssize_t>(std::strlen(row)));
    const std::string line = line_within(10);
    EXPECT_TRUE(line.ends_with("\"}\n")) << "no line for " << row << ": " << line;
  }
  close(to_child[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  close(from_child[0]);
  EXPECT_EQ(WEXITSTATUS(status), 1);  // the second row's semicolons are no commas
}

// 50 000 leading zeros in a text made the sheet's header 100 m wide.
TEST_F(Cli, LongFieldTextIsCutInTheSheetHeader) {
  const Outcome run = Start({"--svg", "--", std::string(50000, '0') + "200", "300", "0.5", "60"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string svg = dir_.Read(std::string(46, '0') + ".svg");
  EXPECT_NE(svg.find("D = " + std::string(50, '0') + "…  Rsr = 300"), std::string::npos);
}

// A settings file that is there but cannot be read gives the window's empty
// snap mode; the user is now told that snapping will not come back.
TEST_F(Cli, UnreadableSettingsFileIsToldInOneLine) {
  std::filesystem::create_directory(dir_.File("Kav_ini.txt"));
  const Outcome run = Start({"--script", "--", "200", "300", "0.5", "60"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "otvod4-cli: не удалось прочитать файл Kav_ini.txt: это не обычный файл; сценарий не восстановит "
            "режим привязки (последняя строка пуста)\n");
  EXPECT_TRUE(dir_.Read("200x300x0.5x60.scr").ends_with("_osmode\r\n\r\n"));
}

// `--batch -` reads the rows from standard input.  Only a first row whose
// D is not a number is a header: a later one is a row, and refused; so is a
// row with more fields than the format has.
TEST_F(Cli, BatchFromStandardInputRefusesLaterNonNumbersAndSurplusFields) {
  dir_.Write("rows.csv",
             "D,RSR,S,BETA\n"
             "200,300,0.5,60\n"
             "D,RSR,S,BETA\n"
             "200,300,0.5,60,4,0,0,9,,,,,,1\n"
             "x200,300,0.5,60\n");
  stdin_path_ = dir_.File("rows.csv");
  const Outcome run = Start({"--batch", "-"});
  EXPECT_EQ(run.status, 1) << run.err;
  const std::vector<std::string> lines = OutputLines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_EQ(lines[0].rfind(R"({"row":2,"inputs":{"D":200,"Rsr":300,"S":0.5,"Beta":60,)", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], R"({"row":3,"inputs":{"D":"D","Rsr":"RSR","S":"S","Beta":"BETA"},)"
                      R"("refused":"столбец 1 (D): «D» не число"})");
  EXPECT_EQ(lines[2], R"({"row":4,"inputs":{"D":"200","Rsr":"300","S":"0.5","Beta":"60"},)"
                      R"("refused":"в строке должно быть от 4 до 13 полей через запятую, а их больше 13"})");
  EXPECT_EQ(lines[3], R"({"row":5,"inputs":{"D":"x200","Rsr":"300","S":"0.5","Beta":"60"},)"
                      R"("refused":"столбец 1 (D): «x200» не число"})");
  EXPECT_EQ(run.err,
            "otvod4-cli: строка 1 взята как заголовок: «D,RSR,S,BETA»\n"
            "otvod4-cli: строка 3: столбец 1 (D): «D» не число\n"
            "otvod4-cli: строка 4: в строке должно быть от 4 до 13 полей через запятую, а их больше 13\n"
            "otvod4-cli: строка 5: столбец 1 (D): «x200» не число\n"
            "otvod4-cli: строк с отводами: 4, принято: 1, отклонено: 3, записано файлов: 0\n");
}

TEST_F(Cli, LabelsGoIntoTheDxfAsTextsStrokesOrNotAtAll) {
  struct Case {
    const char* mode;
    bool text, engrave;
  } cases[] = {{"text", true, false}, {"strokes", false, true}, {"none", false, false}};
  for (const Case& c : cases) {
    const Outcome run = Start({"--dxf", "--labels", c.mode, "--", "200", "300", "0.5", "60"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string dxf = dir_.Read("200x300x0.5x60.dxf");
    EXPECT_EQ(dxf.find("\r\nTEXT\r\n  8\r\n") != std::string::npos, c.text) << c.mode;
    EXPECT_EQ(dxf.find("  8\r\nENGRAVE\r\n") != std::string::npos, c.engrave) << c.mode;
  }
}

// Rows that differ in their shape write files of their own; rows that would
// write the same files are told apart by the later row's number, and the
// JSON names the files as written.
TEST_F(Cli, BatchRowsNeverOverwriteEachOthersFiles) {
  dir_.Write("rows.csv",
             "D,RSR,S,BETA,N,SEAM,JOINT\n"
             "530,800,3,90\n"
             "530,800,3,90,5\n"
             "530,800,3,90,6\n"
             "530,800,3,90,5,5,2\n"
             "530,800,3,90,5\n"
             "530,800,3,90,4,0,0\n"
             "530,800,3,90,5,7.5\n");
  const Outcome run = Start({"--batch", "rows.csv", "--dxf", "--svg"});
  ASSERT_EQ(run.status, 0) << run.err;
  const char* stems[] = {"530x800x3x90",          "530x800x3x90-n5",      "530x800x3x90-n6",
                         "530x800x3x90-n5-s5-j2", "530x800x3x90-n5-row6", "530x800x3x90-row7",
                         "530x800x3x90-n5-s7.5"};
  std::size_t at = 0;
  for (const char* stem : stems) {
    const std::string files = std::string(R"("files":[")") + stem + R"(.dxf",")" + stem + R"(.svg"])";
    const std::size_t found = run.out.find(files, at);
    EXPECT_NE(found, std::string::npos) << files << "\n" << run.out;
    if (found != std::string::npos) at = found;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir_.File(std::string(stem) + ".dxf"))) << stem;
  }
  std::size_t written = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    written += entry.path().extension() == ".dxf";
  EXPECT_EQ(written, std::size(stems));
  // The seam side of all segments is part of the name as well.
  const Outcome outer = Start({"--dxf", "--seams", "outer", "--", "530", "800", "3", "90"});
  EXPECT_EQ(outer.status, 0) << outer.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_.File("530x800x3x90-outer.dxf")));
}

}  // namespace
}  // namespace otvod4
