// The sector-angle warnings and the ОСТ 36-21-77 presets, checked against
// the program's own geometry: the table is not only copied but verified.
#include "layout/standards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calc/development_geometry.h"
#include "calc/execute.h"

namespace otvod4 {
namespace {

struct WarningCase {
  const char* name;
  double beta;
  int segments;
  std::vector<StandardWarning> expected;
};

const std::string k32569 = "gost-32569-sector-angle";
const std::string k34347 = "gost-34347-sector-angle";

class SectorAngleWarningsTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(SectorAngleWarningsTest, NameEachExceededLimitWithItsClauseAndTheSmallestCompliantCount) {
  const WarningCase& c = GetParam();
  EXPECT_EQ(SectorAngleWarnings(c.beta, c.segments), c.expected);
}

// The window's texts: the same warnings with a point in the angles (the
// comma after a clause stays).
TEST_P(SectorAngleWarningsTest, WithAPointTheAnglesHaveThePoint) {
  const WarningCase& c = GetParam();
  std::vector<StandardWarning> expected = c.expected;
  for (StandardWarning& warning : expected)
    warning.text = std::regex_replace(warning.text, std::regex("([0-9]),([0-9])"), "$1.$2");
  EXPECT_EQ(SectorAngleWarnings(c.beta, c.segments, '.'), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Elbows, SectorAngleWarningsTest,
    ::testing::Values(
        // 90° in 4 pieces: 30°, above 22.5° but not above 30°.
        WarningCase{"ninety_in_four",
                    90,
                    4,
                    {{k32569,
                      "ГОСТ 32569-2013 п. 6.4.4: угол сектора 30° больше допустимых 22,5°, нужно не меньше 5 "
                      "звеньев"}}},
        // Exactly 22.5° is allowed.
        WarningCase{"ninety_in_five", 90, 5, {}},
        WarningCase{"ninety_in_three",
                    90,
                    3,
                    {{k32569,
                      "ГОСТ 32569-2013 п. 6.4.4: угол сектора 45° больше допустимых 22,5°, нужно не меньше 5 "
                      "звеньев"},
                     {k34347,
                      "ГОСТ 34347-2017 п. 5.7.3: угол сектора 45° больше допустимых 30°, нужно не меньше 4 "
                      "звеньев"}}},
        // A single mitre: the sector angle is the whole bend.
        WarningCase{"forty_five_mitre",
                    45,
                    2,
                    {{k32569,
                      "ГОСТ 32569-2013 п. 6.4.4: угол сектора 45° больше допустимых 22,5°, нужно не меньше 3 "
                      "звеньев"},
                     {k34347,
                      "ГОСТ 34347-2017 п. 5.7.3: угол сектора 45° больше допустимых 30°, нужно не меньше 3 "
                      "звеньев"}}},
        // Exactly 30° is allowed by the second code.
        WarningCase{"thirty_mitre",
                    30,
                    2,
                    {{k32569,
                      "ГОСТ 32569-2013 п. 6.4.4: угол сектора 30° больше допустимых 22,5°, нужно не меньше 3 "
                      "звеньев"}}},
        WarningCase{"sixty_seven_and_a_half_in_four", 67.5, 4, {}}, WarningCase{"fifteen_mitre", 15, 2, {}},
        WarningCase{"ninety_in_twelve", 90, 12, {}},
        // A hair above the bound: the angle is written with the digits that
        // tell it from the limit.
        WarningCase{"just_above_the_bound",
                    90.004,
                    5,
                    {{k32569,
                      "ГОСТ 32569-2013 п. 6.4.4: угол сектора 22,501° больше допустимых 22,5°, нужно не "
                      "меньше 6 звеньев"}}},
        WarningCase{
            "a_fraction_of_a_degree",
            90.000004,
            5,
            {{k32569,
              "ГОСТ 32569-2013 п. 6.4.4: угол сектора 22,500001° больше допустимых 22,5°, нужно не меньше 6 "
              "звеньев"}}},
        // An angle that does not divide evenly: 80/3 = 26.666…°.
        WarningCase{
            "eighty_in_four",
            80,
            4,
            {{k32569,
              "ГОСТ 32569-2013 п. 6.4.4: угол сектора 26,6667° больше допустимых 22,5°, нужно не меньше 5 "
              "звеньев"}}}),
    [](const ::testing::TestParamInfo<WarningCase>& row) { return std::string(row.param.name); });

TEST(SmallestCompliantSegments, IsTheFirstCountWhoseSectorAngleIsAtMostTheLimit) {
  EXPECT_EQ(SmallestCompliantSegments(90, 22.5), 5);
  EXPECT_EQ(SmallestCompliantSegments(90, 30), 4);
  EXPECT_EQ(SmallestCompliantSegments(90.004, 22.5), 6);
  EXPECT_EQ(SmallestCompliantSegments(22.5, 22.5), 2);
  EXPECT_EQ(SmallestCompliantSegments(15, 22.5), 2);
}

TEST(Ost362177Table, HoldsEverySizeAtEveryAngleWithItsSource) {
  std::set<std::pair<int, int>> sizes;
  for (const StandardBend& b : Ost362177Bends()) {
    sizes.insert({b.du, b.angle});
    EXPECT_EQ(2 * b.r, 3 * b.du) << PresetName(b) << ": R = 1.5 Dу";
    EXPECT_STREQ(b.source, "https://atl-nn.com/product/koleno-ost-36-21-77/") << PresetName(b);
    EXPECT_GE(b.thickness_count, 2) << PresetName(b);
    EXPECT_EQ(b.h_sector == 0, b.segments == 2) << PresetName(b) << ": only a mitre has no sector";
  }
  std::set<std::pair<int, int>> expected;
  for (int du : {500, 600, 800, 1000, 1200, 1400})
    for (int angle : {30, 45, 60, 90}) expected.insert({du, angle});
  EXPECT_EQ(sizes, expected);
  EXPECT_EQ(Ost362177Bends().size(), expected.size());
}

// The program's own figures for each standard bend, from the fields the
// preset gives, through the input rules as the window and the command line
// run them, and the development geometry:
//   - the centre-to-end length Rsr · tan(Beta/2), from the intersection of
//     the inlet and outlet axes to an end face along the axis;
//   - the standard's H, which is the length of a piece along its shortest
//     surface line, the one on the throat (inner) side of the bend, measured
//     on the pipe's outside: the type-I surface line at φ = 0 on the outside
//     diameter for a half-sector, and twice it for a sector (a type-II piece
//     is two type-I developments joined).  The neutral layer does not enter:
//     the pieces are cut from pipe, and H is measured on it.
// The standard rounds to whole millimetres, so every H agrees within 1 mm;
// L agrees within 1 mm except where the table says its printed value is
// off by more, and there it is off by more than 1 mm and at most 2.5 mm.
class Ost362177Geometry : public ::testing::TestWithParam<StandardBend> {};

TEST_P(Ost362177Geometry, AgreesWithTheProgramsCentreToEndLengthAndPieceHeights) {
  const StandardBend& b = GetParam();
  const PresetFields fields = PresetFieldsOf(b);
  ExecuteRequest request;
  request.d = fields.d;
  request.rsr = fields.rsr;
  request.s = fields.s;
  request.beta = fields.beta;
  ElbowParams params;
  const ExecuteOutcome outcome = Execute(request, params, fields.segments);
  ASSERT_EQ(outcome.kind, ExecuteOutcome::Kind::kReport) << outcome.message;

  // The half-sector's angle the table gives is the type-I piece's turn.
  EXPECT_DOUBLE_EQ(b.end_angle, b.angle / (2.0 * (b.segments - 1)));

  const long double centre_to_end = params.Rsr * std::tan(static_cast<long double>(params.Beta) / 2);
  const long double l_off = std::fabs(centre_to_end - b.l);
  if (b.l_within_1mm) {
    EXPECT_LE(l_off, 1) << "L " << b.l << " against " << static_cast<double>(centre_to_end);
  } else {
    EXPECT_GT(l_off, 1) << "L " << b.l << " is marked off but agrees";
    EXPECT_LE(l_off, 2.5) << "L " << b.l << " against " << static_cast<double>(centre_to_end);
  }

  const long double tangent = HalfTurnTangent(params, b.segments);
  const long double half_sector = SurfaceLineLength(params.Rsr, 1, params.D, tangent);
  EXPECT_LE(std::fabs(half_sector - b.h_end), 1)
      << "H " << b.h_end << " against " << static_cast<double>(half_sector);
  if (b.h_sector > 0) {
    EXPECT_LE(std::fabs(2 * half_sector - b.h_sector), 1)
        << "H " << b.h_sector << " against " << static_cast<double>(2 * half_sector);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRow, Ost362177Geometry,
                         ::testing::ValuesIn(Ost362177Bends().begin(), Ost362177Bends().end()),
                         [](const ::testing::TestParamInfo<StandardBend>& row) {
                           return "du" + std::to_string(row.param.du) + "_" + std::to_string(row.param.angle);
                         });

// The development's ordinates are the same surface lines on the neutral
// circle, so the one formula serves both.
TEST(SurfaceLineLength, GivesTheOrdinatesOnTheNeutralCircle) {
  ExecuteRequest request;
  request.d = "1020";
  request.rsr = "1500";
  request.s = "10";
  request.beta = "90";
  ElbowParams params;
  const ExecuteOutcome outcome = Execute(request, params);
  ASSERT_EQ(outcome.kind, ExecuteOutcome::Kind::kReport);
  const Development& dev = outcome.results.dev;
  const long double tangent = HalfTurnTangent(params, 4);
  EXPECT_EQ(static_cast<double>(SurfaceLineLength(params.Rsr, 1, dev.Dn, tangent)), dev.h[0]);
  EXPECT_EQ(static_cast<double>(SurfaceLineLength(params.Rsr, -1, dev.Dn, tangent)), dev.h[6]);
}

const std::string kSizes =
    "есть ost-36-21-77:DU:ANGLE с DU 500, 600, 800, 1000, 1200 или 1400 и ANGLE 30, 45, 60 или 90";

struct PresetCase {
  const char* name;
  const char* text;
  int dn;  // 0: refused
  int r;
  int segments;
};

class FindPresetTest : public ::testing::TestWithParam<PresetCase> {};

TEST_P(FindPresetTest, FindsTheRowOrNamesWhatExists) {
  const PresetCase& c = GetParam();
  const auto found = FindPreset(c.text);
  if (c.dn == 0) {
    const Refusal* refused = RefusalOf(found);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->message, std::string("неизвестный типоразмер «") + c.text + "»: " + kSizes);
    return;
  }
  ASSERT_EQ(RefusalOf(found), nullptr) << RefusalOf(found)->message;
  const StandardBend& b = *std::get<const StandardBend*>(found);
  EXPECT_EQ(b.dn, c.dn);
  EXPECT_EQ(b.r, c.r);
  EXPECT_EQ(b.segments, c.segments);
  EXPECT_EQ(PresetName(b), c.text);
}

INSTANTIATE_TEST_SUITE_P(Names, FindPresetTest,
                         ::testing::Values(PresetCase{"du1000_90", "ost-36-21-77:1000:90", 1020, 1500, 4},
                                           PresetCase{"du500_30", "ost-36-21-77:500:30", 530, 750, 2},
                                           PresetCase{"du1400_60", "ost-36-21-77:1400:60", 1420, 2100, 3},
                                           PresetCase{"du800_45", "ost-36-21-77:800:45", 820, 1200, 2},
                                           PresetCase{"unknown_bore", "ost-36-21-77:900:90", 0, 0, 0},
                                           PresetCase{"unknown_angle", "ost-36-21-77:1000:75", 0, 0, 0},
                                           PresetCase{"no_angle", "ost-36-21-77:1000", 0, 0, 0},
                                           PresetCase{"one_part_too_many", "ost-36-21-77:1000:90:1", 0, 0, 0},
                                           PresetCase{"upper_case_family", "OST-36-21-77:1000:90", 0, 0, 0},
                                           PresetCase{"other_family", "gost-17375:1000:90", 0, 0, 0},
                                           PresetCase{"leading_zero", "ost-36-21-77:01000:90", 0, 0, 0},
                                           PresetCase{"signed_bore", "ost-36-21-77:+1000:90", 0, 0, 0},
                                           PresetCase{"decimal_angle", "ost-36-21-77:1000:90.0", 0, 0, 0},
                                           PresetCase{"blank_inside", "ost-36-21-77: 1000:90", 0, 0, 0},
                                           PresetCase{"empty", "", 0, 0, 0}),
                         [](const ::testing::TestParamInfo<PresetCase>& row) {
                           return std::string(row.param.name);
                         });

TEST(PresetFieldsOf, TakesTheUsersThicknessOrTheTablesFirst) {
  const auto found = FindPreset("ost-36-21-77:1000:90");
  ASSERT_EQ(RefusalOf(found), nullptr);
  const StandardBend& b = *std::get<const StandardBend*>(found);

  const PresetFields standard = PresetFieldsOf(b);
  EXPECT_EQ(standard.d, "1020");
  EXPECT_EQ(standard.rsr, "1500");
  EXPECT_EQ(standard.s, "8");
  EXPECT_EQ(standard.beta, "90");
  EXPECT_EQ(standard.segments, 4);

  EXPECT_EQ(PresetFieldsOf(b, "12.5").s, "12.5");
  EXPECT_EQ(PresetTitle(b), "ОСТ 36-21-77 Dу 1000, 90°: D 1020, R 1500, N = 4");
}

}  // namespace
}  // namespace otvod4
