// Under a Russian locale the C library writes and reads a decimal comma.
// The report, the script and the field grammar must not notice.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/execute.h"
#include "common/decimal_separator.h"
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

}  // namespace
}  // namespace otvod4
