// Under a Russian locale the C library writes and reads a decimal comma.
// The report, the script, the field grammar and the stroke face's table
// must not notice.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/execute.h"
#include "common/decimal_separator.h"
#include "layout/stroke_font.h"
#include "requests.h"

namespace otvod4 {
namespace {

ExecuteOutcome DefaultElbowWithScript() {
  return Execute(testing::Request("200", "300", "0.5", "60", Task::kCalculationAndScript, "4133"));
}

TEST(Locale, RussianLocaleChangesNoNumberText) {
  const ExecuteOutcome in_c = DefaultElbowWithScript();

  const std::string saved = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr)
      << "the ru_RU.UTF-8 locale is not installed (tools/install-deps.sh generates it)";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  EXPECT_STREQ(probe, "0,5");  // the locale is really in force

  const ExecuteOutcome in_ru = DefaultElbowWithScript();
  std::setlocale(LC_ALL, saved.c_str());

  ASSERT_EQ(in_ru.kind, ExecuteOutcome::Kind::kReport);
  EXPECT_EQ(in_ru.report, in_c.report);
  EXPECT_EQ(in_ru.script_text, in_c.script_text);
  EXPECT_NE(in_ru.report.find("A = 52.23;"), std::string::npos);
}

TEST(Locale, SystemSeparatorComesFromTheEnvironment) {
  const char* saved = std::getenv("LC_ALL");
  const std::string saved_value = saved ? saved : "";
  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  EXPECT_EQ(SystemDecimalSeparator(), ',');
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(SystemDecimalSeparator(), '.');
  if (saved) {
    setenv("LC_ALL", saved_value.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

// The window reads the single-stroke face's table under the user's locale,
// at its start (ctest runs each test in a process of its own, so the table
// is first read here).  With strtod the first ".36" stopped the reading and
// the window never came up.
TEST(Locale, RussianLocaleReadsTheStrokeFaceAsInC) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr);
  const std::vector<Stroke> a = TextStrokes("A", {0, 0}, 10, false);
  const double width = StrokeTextWidth("AB", 1);
  std::setlocale(LC_ALL, saved.c_str());

  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(a[0].size(), 3u);
  EXPECT_DOUBLE_EQ(a[0][1].x, 3.6);  // the apex: ".36 1"
  EXPECT_DOUBLE_EQ(a[0][1].y, 10);
  EXPECT_DOUBLE_EQ(a[1][0].x, 1.3);  // the bar: ".13 .36"
  EXPECT_DOUBLE_EQ(a[1][0].y, 3.6);
  EXPECT_DOUBLE_EQ(width, 0.72 + kStrokeSpacing + 0.66);
}

}  // namespace
}  // namespace otvod4
