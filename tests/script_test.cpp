#include "script/development_script.h"

#include <gtest/gtest.h>

#include <charconv>
#include <vector>

#include "calc/execute.h"
#include "common/fixed_text.h"
#include "read_file.h"
#include "requests.h"

namespace otvod4 {
namespace {

ExecuteOutcome WithScript(const char* d, const char* rsr, const char* s, const char* beta,
                          const char* osmode) {
  return Execute(testing::Request(d, rsr, s, beta, Task::kCalculationAndScript, osmode));
}

// Splits on CR LF; checks that every line ends with it and nothing follows.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF at byte " << at;
    if (end == std::string::npos) break;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST(Script, DefaultElbowLines) {
  const ExecuteOutcome out = WithScript("200", "300", "0.5", "60", "4133");
  ASSERT_EQ(out.kind, ExecuteOutcome::Kind::kReport);
  EXPECT_EQ(out.script_name, "200x300x0.5x60.scr");
  const std::vector<std::string> lines = Lines(out.script_text);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kScriptLineCount));

  const Development& d = out.results.dev;
  const std::string six_a = FixedText(6 * static_cast<long double>(d.A), 10, 4);
  EXPECT_EQ(six_a, "313.3739");  // 6·A = π × (D − S) / 2
  EXPECT_EQ(lines[3], six_a + "," + FixedText(d.h[0], 10, 4));
  EXPECT_EQ(lines[9], "0," + FixedText(d.h[6], 10, 4));
  EXPECT_EQ(lines[15], "-" + lines[3]);
  EXPECT_EQ(lines[21], "313.3739,0");
  EXPECT_EQ(lines[22], "-313.3739,0");

  const std::vector<std::string> head = {"_osmode", "0", "_spline"};
  const std::vector<std::string> tail = {"_zoom", "_all", "_osmode", "4133"};
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), head);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()), tail);

  // The commands stand where the drawing expects them.
  const std::pair<int, const char*> commands[] = {
      {2, "_spline"}, {19, "_pline"}, {25, "_spline"}, {42, "_line"},    {48, "_spline"}, {65, "_spline"},
      {82, "_line"},  {86, "_line"},  {90, "_spline"}, {107, "_spline"}, {124, "_line"},  {128, "_line"}};
  for (const auto& [index, command] : commands)
    EXPECT_EQ(lines[static_cast<std::size_t>(index)], command) << "line " << index + 1;

  // Every spline's middle point is the literal "0," and its three empty lines follow.
  for (const std::size_t spline : {2u, 25u, 48u, 65u, 90u, 107u}) {
    EXPECT_EQ(lines[spline + 7].rfind("0,", 0), 0u) << "spline at line " << spline + 1;
    for (std::size_t e = 14; e <= 16; ++e) EXPECT_EQ(lines[spline + e], "") << "line " << spline + e + 1;
  }
}

// The pieces share their facing edges a gap h1 apart, and each type-II piece
// is symmetric about its centre line.
TEST(Script, LayoutOfThePieces) {
  const ExecuteOutcome out = WithScript("530", "800", "3", "90", "");
  const std::vector<std::string> lines = Lines(out.script_text);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kScriptLineCount));
  auto y = [&](int line) {  // the y text of a point line, read without the C locale
    const std::string& text = lines[static_cast<std::size_t>(line)];
    double value = 0;
    std::from_chars(text.data() + text.find(',') + 1, text.data() + text.size(), value);
    return value;
  };
  const double h1 = out.results.dev.h[0];
  const double h7 = out.results.dev.h[6];
  for (int p = 0; p < 13; ++p) {
    EXPECT_NEAR(y(49 + p), y(26 + p) - h1, 2e-4);                  // spline 3 = spline 2 moved down by h1
    EXPECT_NEAR(y(49 + p) + y(66 + p), -2 * (2 * h1 + h7), 2e-4);  // II-1 about y = −(2·h1 + h7)
    EXPECT_NEAR(y(91 + p), y(66 + p) - h1, 2e-4);                  // spline 5 = spline 4 moved down by h1
    EXPECT_NEAR(y(91 + p) + y(108 + p), -2 * (4 * h1 + 2 * h7), 2e-4);
  }
  EXPECT_EQ(lines.back(), "");  // an empty snap mode leaves the last line empty
}

TEST(Script, WholeFileIsUnchanged) {
  const ExecuteOutcome out = WithScript("530", "800", "3", "90", "4133");
  EXPECT_EQ(out.script_name, "530x800x3x90.scr");
  EXPECT_EQ(out.script_text, testing::ReadFile(std::string(OTVOD4_TEST_DATA) + "/530x800x3x90.scr"));
}

TEST(Script, FileNameFollowsTheTextsAndIsCutTo50) {
  EXPECT_EQ(ScriptFileName("200.0", "300", "0.5", "60"), "200.0x300x0.5x60.scr");
  EXPECT_EQ(ScriptFileName(" 200", "+300", "5e-1", "60"), " 200x+300x5e-1x60.scr");
  const std::string long_d(40, '2');
  EXPECT_EQ(ScriptFileName(long_d, "300", "0.5", "60"), long_d + "x300x0.5x6");
  EXPECT_EQ(ScriptFileName(long_d, "300", "0.5", "60").size(), 50u);
  EXPECT_EQ(ScriptFileName("2000000000000", "3000000000000", "0.5", "60.00000000000"),
            "2000000000000x3000000000000x0.5x60.00000000000.scr");  // exactly 50: nothing cut
}

TEST(Script, SameInputsGiveTheSameFileAndTheNumbersIgnoreTheTextForm) {
  const ExecuteOutcome a = WithScript("200", "300", "0.5", "60", "1");
  const ExecuteOutcome b = WithScript("200.0", "300", "0.5", "60", "1");
  EXPECT_EQ(a.script_text, b.script_text);
  EXPECT_NE(a.script_name, b.script_name);
}

TEST(Script, SnapModeBytesAreWrittenAsTheyAre) {
  const ExecuteOutcome out = WithScript("200", "300", "0.5", "60", "\xEF\xBB\xBF 41\t");
  const std::string& text = out.script_text;
  EXPECT_EQ(text.substr(text.size() - 9), "\xEF\xBB\xBF 41\t\r\n");
}

}  // namespace
}  // namespace otvod4
