// The manual pages state the input rules in the rules' own words, all four
// in the order they run, on lines of their own.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calc/input_rules.h"
#include "read_file.h"

namespace otvod4 {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ManualPages, StateTheInputRulesAsTheRulesDo) {
  const std::string pages[] = {
      std::string(OTVOD4_MAN_SOURCE) + "/otvod4.1",
      std::string(OTVOD4_MAN_SOURCE) + "/ru/otvod4.1",
      std::string(OTVOD4_MAN_BUILT) + "/otvod4-cli.1",
      std::string(OTVOD4_MAN_BUILT) + "/ru/otvod4-cli.1",
  };
  for (const std::string& page : pages) {
    SCOPED_TRACE(page);
    const std::string text = testing::ReadFile(page);
    ASSERT_FALSE(text.empty());
    const std::vector<std::string> lines = Lines(text);
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != kInputRuleTexts[0]) ++at;
    ASSERT_LT(at + std::size(kInputRuleTexts), lines.size() + 1) << "no line " << kInputRuleTexts[0];
    for (std::size_t i = 0; i < std::size(kInputRuleTexts); ++i) EXPECT_EQ(lines[at + i], kInputRuleTexts[i]);
    // Set as lines, not filled into a paragraph.
    EXPECT_EQ(lines[at - 1], ".nf");
    EXPECT_EQ(lines[at + std::size(kInputRuleTexts)], ".fi");
    // The diameter's rule was once written as "at least 0.2 × S".
    EXPECT_EQ(text.find("0.2\\ \\(mu"), std::string::npos);
  }
}

}  // namespace
}  // namespace otvod4
