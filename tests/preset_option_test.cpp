// --preset read in process: which fields it fills, what it leaves to the
// user, and how a wrong use is told.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "cli/options.h"

namespace otvod4::cli {
namespace {

// One row of the table: the arguments given to ParseOptions, the four fields and segment count
// expected when they are accepted, and the exact usage message expected when they are refused;
// `segments` is not checked for a refused row and `message` is not checked for an accepted one.
struct PresetOptionCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> fields;  // empty: refused with `message`
  int segments;
  const char* message;
};

// The fixture adds nothing; it only lets each row run as its own named test.
class PresetOption : public ::testing::TestWithParam<PresetOptionCase> {};

// An empty `fields` sends the row down the refusal branch, so an accepted row must always list at
// least one field.
TEST_P(PresetOption, FillsTheFieldsAndTheSegmentCountOrSaysWhy) {
  const PresetOptionCase& c = GetParam();
  const auto parsed = ParseOptions(c.args);
  if (c.fields.empty()) {
    const auto* usage = std::get_if<UsageError>(&parsed);
    ASSERT_NE(usage, nullptr);
    EXPECT_EQ(usage->message, c.message);
    return;
  }
  const auto* options = std::get_if<Options>(&parsed);
  // The streamed text is built only when the assertion fails, so std::get runs only when the parse
  // did not give Options, and the failure then shows the usage message.
  ASSERT_NE(options, nullptr) << std::get<UsageError>(parsed).message;
  EXPECT_EQ(options->fields, c.fields);
  EXPECT_EQ(options->Shape().segments, c.segments);
  // Any accepted --preset must leave its preset attached to the options, not just copy its numbers
  // into the fields.
  ASSERT_NE(options->preset, nullptr);
}

// Each row's `name` becomes the test's name, so names must be unique identifiers. Worked rows:
// ost-36-21-77:1000:90 alone gives 1020, 1500, 8, 90 and 4 segments, while ost-36-21-77:500:60
// with "7.5" keeps the user's thickness in place of the table's. The two unknown-size rows show
// the name is matched without case but quoted in the message exactly as typed.
INSTANTIATE_TEST_SUITE_P(
    Uses, PresetOption,
    ::testing::Values(
        PresetOptionCase{
            "table_thickness", {"--preset", "ost-36-21-77:1000:90"}, {"1020", "1500", "8", "90"}, 4, ""},
        PresetOptionCase{
            "users_thickness", {"--preset=ost-36-21-77:500:60", "7.5"}, {"530", "750", "7.5", "60"}, 3, ""},
        PresetOptionCase{"thickness_after_dashes",
                         {"--json", "--preset", "ost-36-21-77:1400:45", "--", "14"},
                         {"1420", "2100", "14", "45"},
                         2,
                         ""},
        // --segments chooses another count (say, to satisfy a code) and keeps the size.
        PresetOptionCase{"segments_given",
                         {"--segments", "5", "--preset", "ost-36-21-77:1000:90"},
                         {"1020", "1500", "8", "90"},
                         5,
                         ""},
        // Read as the other name values: no case, no blanks around.
        PresetOptionCase{
            "name_in_capitals", {"--preset", " OST-36-21-77:600:30 "}, {"630", "900", "7", "30"}, 2, ""},
        PresetOptionCase{"given_twice",
                         {"--preset", "ost-36-21-77:600:30", "--preset", "ost-36-21-77:600:90"},
                         {},
                         0,
                         "параметр --preset указан больше одного раза"},
        PresetOptionCase{
            "unknown_size_echoed_as_typed",
            {"--preset", "OST-36-21-77:1100:90"},
            {},
            0,
            "неизвестный типоразмер «OST-36-21-77:1100:90»: есть ost-36-21-77:DU:ANGLE с DU 500, 600, "
            "800, 1000, 1200 или 1400 и ANGLE 30, 45, 60 или 90"},
        PresetOptionCase{
            "unknown_size",
            {"--preset", "ost-36-21-77:1100:90"},
            {},
            0,
            "неизвестный типоразмер «ost-36-21-77:1100:90»: есть ost-36-21-77:DU:ANGLE с DU 500, 600, "
            "800, 1000, 1200 или 1400 и ANGLE 30, 45, 60 или 90"},
        PresetOptionCase{"no_name", {"--preset"}, {}, 0, "параметру --preset нужно значение"},
        PresetOptionCase{"all_four_fields",
                         {"--preset", "ost-36-21-77:1000:90", "1020", "1500", "8", "90"},
                         {},
                         0,
                         "с --preset поля D, RSR и BETA берутся из типоразмера: укажите только S или ничего, "
                         "указано 4"},
        PresetOptionCase{"with_batch",
                         {"--preset", "ost-36-21-77:1000:90", "--batch", "rows.csv"},
                         {},
                         0,
                         "параметр --preset не действует вместе с --batch"}),
    [](const ::testing::TestParamInfo<PresetOptionCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace otvod4::cli
