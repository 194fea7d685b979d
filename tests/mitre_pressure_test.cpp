// The pressure rules for mitre bends against examples worked by hand, one
// per equation, each checked twice: against the figures worked out step by
// step, and against the equations rearranged into a second form, so that a
// slip in the code's form of them shows.
#include "layout/mitre_pressure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace otvod4 {

// A failing comparison shows the codes and the texts.
void PrintTo(const StandardWarning& warning, std::ostream* os) {
  *os << warning.code << ": " << warning.text;
}

namespace {

// Used only by the second forms below to turn the cut angle from degrees into radians before
// std::tan.
constexpr double kPi = 3.14159265358979323846;

// The result of an accepted bend, by value (the outcome is a temporary);
// a refusal fails the test with its message.
MitrePressure Accepted(const OrRefusal<MitrePressure>& outcome) {
  // RefusalOf gives a pointer to the refusal when the outcome holds one. ADD_FAILURE records a
  // failure but lets the test run on, so a value-initialised MitrePressure is returned and the
  // checks that follow compare against it.
  if (const Refusal* refusal = RefusalOf(outcome)) {
    ADD_FAILURE() << refusal->message;
    return {};
  }
  // Reached only when no refusal was found, so std::get finds the MitrePressure alternative
  // instead of throwing.
  return std::get<MitrePressure>(outcome);
}

// The second form: with t = T − c, r2 = (D − T)/2,
//   (4a/4c)  Pm = Sa·E·t² / (r2·t + f·tg θ·r2·√(r2·t))
//   (4b)     Pm = 2·Sa·E·t·(R1 − r2) / (r2·(2·R1 − r2))
double CrotchSecondForm(const MitreBend& b, const PressureData& d, double f) {
  // The wall left after the corrosion allowance; for 530 × 8 with c = 1, t = 7.
  const double t = b.S - d.corrosion;
  // The mean radius of the pipe; (530 − 8)/2 = 261.
  const double r2 = (b.D - b.S) / 2;
  // The turn is shared by segments − 1 joints, and each joint's cut is half the angle between two
  // pieces. For 90° in 4 pieces, θ = 90/(2·3) = 15°, then converted to radians for std::tan.
  const double theta = b.beta_degrees / (2 * (b.segments - 1)) * kPi / 180;
  // The caller picks f, 0.643 for (4a) or 1.25 for (4c). With 530 × 8 and θ = 15°, the denominator
  // is 261·7 + 0.643·0.267949·261·42.74342, and the result is 1.790569.
  return d.allowable_stress * d.joint_efficiency * t * t /
         (r2 * t + f * std::tan(theta) * r2 * std::sqrt(r2 * t));
}

// Rsr stands for R1. For 530 × 10, Rsr 400, c 1: t = 9, r2 = 260, giving 2·137·9·140/(260·540) =
// 345240/140400 = 2.458974.
double IntradosSecondForm(const MitreBend& b, const PressureData& d) {
  const double t = b.S - d.corrosion;
  const double r2 = (b.D - b.S) / 2;
  return 2 * d.allowable_stress * d.joint_efficiency * t * (b.Rsr - r2) / (r2 * (2 * b.Rsr - r2));
}

// One hand-worked bend, with the figures the code must give for it.
struct EquationCase {
  const char* name;
  MitreBend bend;
  PressureData data;
  // The governing pressure is the lesser of the crotch and intrados pressures, as the 4b case
  // shows, and governing names the equation that gave it.
  double pm;  // worked by hand, MPa
  MitreEquation governing;
  double crotch;
  // The crotch equation is k4a or k4c, and it also picks f for the second form.
  MitreEquation crotch_equation;
  // Both intrados and min_r1 are empty for a single mitre (two pieces), as the 4c and 22.5° cases
  // expect.
  std::optional<double> intrados;
  std::optional<double> min_r1;
};

// Each EquationCase is one instance, named by the lambda at the instantiation.
class MitreEquationTest : public ::testing::TestWithParam<EquationCase> {};

TEST_P(MitreEquationTest, GivesTheHandWorkedPressureAndTheEquationThatGoverns) {
  const EquationCase& c = GetParam();
  const MitrePressure r = Accepted(MitreBendPressure(c.bend, c.data));
  // Tolerances are relative, 1e-12 of the expected value, so the hand figures are written to full
  // double precision.
  EXPECT_NEAR(r.pm, c.pm, 1e-12 * c.pm);
  EXPECT_EQ(r.governing, c.governing);
  EXPECT_NEAR(r.pm_crotch, c.crotch, 1e-12 * c.crotch);
  EXPECT_EQ(r.crotch_equation, c.crotch_equation);
  // The f for the second form follows the expected crotch equation, so the rearranged equation
  // checks the same branch the code is meant to take.
  const double f = c.crotch_equation == MitreEquation::k4c ? 1.25 : 0.643;
  EXPECT_NEAR(r.pm_crotch, CrotchSecondForm(c.bend, c.data, f), 1e-12 * c.crotch);
  // ASSERT, not EXPECT, so *r.pm_intrados is never read when the code gave none.
  ASSERT_EQ(r.pm_intrados.has_value(), c.intrados.has_value());
  if (c.intrados) {
    EXPECT_NEAR(*r.pm_intrados, *c.intrados, 1e-12 * *c.intrados);
    EXPECT_NEAR(*r.pm_intrados, IntradosSecondForm(c.bend, c.data), 1e-12 * *c.intrados);
  }
  ASSERT_EQ(r.min_r1.has_value(), c.min_r1.has_value());
  if (c.min_r1) {
    // An absolute 1e-9 tolerance, in mm, on radii of some hundreds of millimetres.
    EXPECT_NEAR(*r.min_r1, *c.min_r1, 1e-9);
  }
  // single_mitre must be set exactly when the bend has two pieces.
  EXPECT_EQ(r.single_mitre, c.bend.segments == 2);
}

// Each bend reads D, S, Rsr, Beta in degrees and the piece count. Each data row reads the design
// pressure, the allowable stress, the joint efficiency and the corrosion allowance, as the worked
// figures beside them show.
INSTANTIATE_TEST_SUITE_P(Examples, MitreEquationTest,
                         ::testing::Values(
                             // 530 × 8, Rsr 800, 90° in 4 pieces: θ = 15°, t = 7, r2 = 261,
                             // K = 137·7/261 = 3.674330; tg 15° = 0.267949, √(261·7) = 42.74342,
                             // 0.643·0.267949·42.74342 = 7.364321;
                             // (4a) 3.674330·7/14.364321 = 1.790569;
                             // (4b) 3.674330·539/669.5 = 2.958123;
                             // least R1 = 25·(2 + √3) + 265 = 358.3013 (1/tg 15° = 2 + √3).
                             EquationCase{"multiple_crotch_governs_4a",
                                          {530, 8, 800, 90, 4},
                                          {1.6, 137, 1, 1},
                                          1.7905689284409834,
                                          MitreEquation::k4a,
                                          1.7905689284409834,
                                          MitreEquation::k4a,
                                          2.9581233779425946,
                                          358.30127018922195},
                             // 530 × 10, Rsr 400, 90° in 12 pieces: θ = 90/22 = 4.090909°, t = 9,
                             // r2 = 260, K = 137·9/260 = 4.742308; tg θ = 0.0715214,
                             // √(260·9) = 48.37355, 0.643·0.0715214·48.37355 = 2.224616;
                             // (4a) 4.742308·9/11.224616 = 3.802426;
                             // (4b) 4.742308·140/270 = 2.458974, the lesser;
                             // least R1 = 25/0.0715214 + 265 = 614.5457.
                             EquationCase{"multiple_intrados_governs_4b",
                                          {530, 10, 400, 90, 12},
                                          {2.5, 137, 1, 1},
                                          2.458974358974359,
                                          MitreEquation::k4b,
                                          3.8024259131009845,
                                          MitreEquation::k4a,
                                          2.458974358974359,
                                          614.5456738776436},
                             // 219 × 6, a single mitre of 60°: θ = 30° > 22.5°, t = 5, r2 = 106.5,
                             // K = 120·0.85·5/106.5 = 4.788732; tg 30° = 0.577350,
                             // √(106.5·5) = 23.07596, 1.25·0.577350·23.07596 = 16.653641;
                             // (4c) 4.788732·5/21.653641 = 1.105757.
                             EquationCase{"single_steep_4c",
                                          {219, 6, 300, 60, 2},
                                          {2.5, 120, 0.85, 1},
                                          1.1057568681363057,
                                          MitreEquation::k4c,
                                          1.1057568681363057,
                                          MitreEquation::k4c,
                                          std::nullopt,
                                          std::nullopt},
                             // The same pipe at 45°: θ = 22.5° exactly, still (4a):
                             // 0.643·tg 22.5°·23.07596 = 0.643·0.414214·23.07596 = 6.146036;
                             // 4.788732·5/11.146036 = 2.148177.
                             EquationCase{"single_at_22_5_degrees_4a",
                                          {219, 6, 300, 45, 2},
                                          {2.5, 120, 0.85, 1},
                                          2.14817735726032,
                                          MitreEquation::k4a,
                                          2.14817735726032,
                                          MitreEquation::k4a,
                                          std::nullopt,
                                          std::nullopt}),
                         [](const auto& row) { return std::string(row.param.name); });

// Equation (5)'s allowance at its three bands and on both sides of their
// bounds: 25 mm up to 13 mm inclusive, 2t below 22 mm, 2t/3 + 30 from 22.
TEST(MitreRadiusAllowance, FollowsTheThreeBandsWithTheirBounds) {
  // The wall and the allowance A expected for it, in mm.
  struct Row {
    double wall;
    double a;
  };
  // The nextafter rows pin the bounds. A wall of 13 still gets 25, while one just above it gets 2t
  // ≈ 26. Just below 22 gives about 44, and 22 itself jumps to 2·22/3 + 30 = 44.667. The top band
  // gives 20 + 30 = 50 at a wall of 30.
  const Row rows[] = {
      {1, 25},
      {13, 25},
      {std::nextafter(13.0, 14.0), 26},
      {13.5, 27},
      {std::nextafter(22.0, 21.0), 44},
      {22, 44 + 2.0 / 3},
      {30, 50},
  };
  // The wall is printed with each failure, since the rows carry no names.
  for (const Row& row : rows) EXPECT_NEAR(MitreRadiusAllowance(row.wall), row.a, 1e-12) << "t = " << row.wall;
}

// The least R1 in a bend, one wall in each band, θ = 15°: A·(2 + √3) + D/2.
TEST(MitreBendPressure, LeastRadiusTakesTheAllowanceOfTheWallLeftAfterCorrosion) {
  struct Row {
    double s;
    double c;
    double a;
  };
  // The allowance follows the wall after corrosion, not S. 12 − 2 = 10 and 14 − 1 = 13 give 25 (13
  // is inclusive), 17 − 1 = 16 gives 32, 23 − 1 = 22 gives 44.667, and 33 − 3 = 30 gives 50.
  const Row rows[] = {{12, 2, 25}, {14, 1, 25}, {17, 1, 32}, {23, 1, 44 + 2.0 / 3}, {33, 3, 50}};
  for (const Row& row : rows) {
    // 90° in 4 pieces makes θ = 15°, so 1/tg θ = 2 + √3. D/2 = 265, and the large Rsr keeps the
    // bend clear of the radius refusal.
    const MitrePressure r = Accepted(MitreBendPressure({530, row.s, 2000, 90, 4}, {1, 137, 1, row.c}));
    ASSERT_TRUE(r.min_r1.has_value());
    EXPECT_NEAR(*r.min_r1, row.a * (2 + std::sqrt(3.0)) + 265, 1e-9) << "S = " << row.s;
  }
}

// One bend with the warnings it must raise.
struct WarningCase {
  const char* name;
  MitreBend bend;
  PressureData data;
  std::vector<StandardWarning> expected;  // with the decimal comma
};

// Codes compared against StandardWarning::code. The texts carry the clause, the equation and the
// figures.
const std::string kPressure = "asme-b31.3-mitre-pressure";
const std::string kAngle = "asme-b31.3-mitre-angle";
const std::string kRadius = "asme-b31.3-mitre-radius";

// Shares the WarningCase rows between the comma and point tests.
class MitreWarningTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(MitreWarningTest, NameTheClauseTheEquationAndTheFigures) {
  const WarningCase& c = GetParam();
  // Vector equality, so the warnings must come in the listed order, the pressure warning before
  // the radius or angle one. With no separator argument, the figures are written with the decimal
  // comma.
  EXPECT_EQ(Accepted(MitreBendPressure(c.bend, c.data)).warnings, c.expected);
}

// The window's texts have the point in every figure, the rest alike.
TEST_P(MitreWarningTest, WithAPointTheFiguresHaveThePoint) {
  // Builds the point form of each expected text from the comma form.
  const WarningCase& c = GetParam();
  std::vector<StandardWarning> expected = c.expected;
  for (StandardWarning& w : expected) {
    // Only a comma with a digit on each side is turned into a point. "Pm = 2,459" changes, while
    // the comma in "304.2.3, ур." is followed by a space and stays. The loop starts at 1 and stops
    // one short of the end, so i − 1 and i + 1 stay inside the text. The unsigned char casts keep
    // std::isdigit defined for the Cyrillic text's UTF-8 bytes.
    for (std::size_t i = 1; i + 1 < w.text.size(); ++i)
      if (w.text[i] == ',' && std::isdigit(static_cast<unsigned char>(w.text[i - 1])) &&
          std::isdigit(static_cast<unsigned char>(w.text[i + 1])))
        w.text[i] = '.';
  }
  // The same bend with '.' passed as the separator.
  EXPECT_EQ(Accepted(MitreBendPressure(c.bend, c.data, '.')).warnings, expected);
}

// The figures behind each warning are worked in the comments beside the cases.
INSTANTIATE_TEST_SUITE_P(
    Rules, MitreWarningTest,
    ::testing::Values(
        WarningCase{"complies", {530, 8, 800, 90, 4}, {1.6, 137, 1, 1}, {}},
        // Pm = 2.458974 by (4b) against 2.5; R1 400 against 614.5457.
        WarningCase{
            "pressure_by_4b_and_radius",
            {530, 10, 400, 90, 12},
            {2.5, 137, 1, 1},
            {{kPressure,
              "ASME B31.3 п. 304.2.3, ур. (4b): наибольшее допускаемое давление Pm = 2,459 МПа меньше "
              "расчётного 2,5 МПа"},
             {kRadius,
              "ASME B31.3 п. 304.2.3, ур. (5): радиус отвода R1 = 400 мм меньше наименьшего 614,55 мм "
              "(A / tg θ + D/2, A = 25 мм)"}}},
        // Pm = 1.790569 reads 1,791 as P does: one decimal more.
        WarningCase{
            "pressure_figures_kept_apart",
            {530, 8, 800, 90, 4},
            {1.791, 137, 1, 1},
            {{kPressure,
              "ASME B31.3 п. 304.2.3, ур. (4a): наибольшее допускаемое давление Pm = 1,7906 МПа меньше "
              "расчётного 1,791 МПа"}}},
        // 210 × 10, Rsr 150, c 0: r2 = 100, K = 100·10/100 = 10, (4b) 10·50/100
        // = 5 exactly, met by P = 5; (4a) 9.764.  Least R1 = 25/tg(15/22°) +
        // 105 = 2205.746.
        WarningCase{
            "pressure_exactly_met",
            {210, 10, 150, 15, 12},
            {5, 100, 1, 0},
            {{kRadius,
              "ASME B31.3 п. 304.2.3, ур. (5): радиус отвода R1 = 150 мм меньше наименьшего 2205,75 мм "
              "(A / tg θ + D/2, A = 25 мм)"}}},
        WarningCase{"pressure_just_enough", {530, 8, 800, 90, 4}, {1.79, 137, 1, 1}, {}},
        WarningCase{
            "single_steep_by_4c",
            {219, 6, 300, 60, 2},
            {2.5, 120, 0.85, 1},
            {{kPressure,
              "ASME B31.3 п. 304.2.3, ур. (4c): наибольшее допускаемое давление Pm = 1,106 МПа меньше "
              "расчётного 2,5 МПа"}}},
        // 120° in 3 pieces: θ = 30°; (4a) gives 1.124734 against 1.6; 4
        // pieces bring θ to 20°.
        WarningCase{
            "multiple_too_steep",
            {530, 8, 800, 120, 3},
            {1.6, 137, 1, 1},
            {{kPressure,
              "ASME B31.3 п. 304.2.3, ур. (4a): наибольшее допускаемое давление Pm = 1,125 МПа меньше "
              "расчётного 1,6 МПа"},
             {kAngle,
              "ASME B31.3 п. 304.2.3 (a): угол реза θ = 30° больше 22,5°, ур. (4a) и (4b) для "
              "многосекционного отвода неприменимы, нужно не меньше 4 звеньев"}}},
        WarningCase{"multiple_at_22_5_degrees", {530, 8, 800, 90, 3}, {1, 137, 1, 1}, {}},
        WarningCase{"multiple_just_over_22_5_degrees",
                    {530, 8, 800, 90.004, 3},
                    {1, 137, 1, 1},
                    {{kAngle,
                      "ASME B31.3 п. 304.2.3 (a): угол реза θ = 22,501° больше 22,5°, ур. (4a) и (4b) для "
                      "многосекционного отвода неприменимы, нужно не меньше 4 звеньев"}}},
        // The least R1 614.5457 read to two decimals is 614,55, as 614.5451 is.
        WarningCase{
            "radius_figures_kept_apart",
            {530, 10, 614.5451, 90, 12},
            {1, 137, 1, 1},
            {{kRadius,
              "ASME B31.3 п. 304.2.3, ур. (5): радиус отвода R1 = 614,545 мм меньше наименьшего 614,546 мм "
              "(A / tg θ + D/2, A = 25 мм)"}}},
        WarningCase{"radius_just_enough", {530, 10, 614.546, 90, 12}, {1, 137, 1, 1}, {}},
        // A single mitre has no R1 of its own: no radius warning at any Rsr.
        WarningCase{"single_has_no_least_radius", {530, 10, 300, 30, 2}, {1, 137, 1, 1}, {}}),
    [](const auto& row) { return std::string(row.param.name); });

// One field parser, one input text and its outcome.
struct ParseCase {
  const char* name;
  // Points to one of the four field parsers under test.
  OrRefusal<double> (*parse)(std::string_view);
  const char* text;
  // Either the value read or the Refusal with its exact message.
  OrRefusal<double> expected;
};

// Each ParseCase is one instance, named by the lambda at the instantiation.
class PressureParseTest : public ::testing::TestWithParam<ParseCase> {};

// Parser and input differ per case, so a single test serves all four fields.
TEST_P(PressureParseTest, ReadsTheValueOrNamesTheFieldAndItsRange) {
  const ParseCase& c = GetParam();
  // Compared whole with operator==, so a refusal must match word for word.
  const OrRefusal<double> got = c.parse(c.text);
  EXPECT_EQ(got, c.expected);
  // −0.0 == 0 holds, so equality cannot tell the zeros apart. The sign bit is checked so that "-0"
  // for corrosion comes back as +0.
  if (std::holds_alternative<double>(got) && std::get<double>(got) == 0) {
    EXPECT_FALSE(std::signbit(std::get<double>(got)));
  }
}

// The range refusals, shared by the parse cases and by the bend refusals below. Pressure must lie
// in (0, 100], stress in (0, 1000], efficiency in (0, 1] and corrosion in [0, 25].
const Refusal kPressureRange{"расчётное давление должно быть больше 0 и не больше 100 МПа"};
const Refusal kStressRange{"допускаемое напряжение должно быть больше 0 и не больше 1000 МПа"};
const Refusal kEfficiencyRange{"коэффициент качества сварного шва должен быть больше 0 и не больше 1"};
// Both bounds of the corrosion range are inclusive: "0" and "25" are read, while "26" and "-1" get
// this refusal.
const Refusal kCorrosionRange{"прибавка на коррозию должна быть от 0 до 25 мм"};

INSTANTIATE_TEST_SUITE_P(
    Fields, PressureParseTest,
    ::testing::Values(
        ParseCase{"pressure_comma", ParseDesignPressure, "1,6", 1.6},
        ParseCase{"pressure_top", ParseDesignPressure, " 100 ", 100.0},
        ParseCase{"pressure_zero", ParseDesignPressure, "0", kPressureRange},
        ParseCase{"pressure_over", ParseDesignPressure, "100.001", kPressureRange},
        ParseCase{"pressure_word", ParseDesignPressure, "MPa", Refusal{"расчётное давление: «MPa» не число"}},
        ParseCase{"stress_grouped", ParseAllowableStress, "1 000", 1000.0},
        ParseCase{"stress_negative", ParseAllowableStress, "-137", kStressRange},
        ParseCase{"stress_empty", ParseAllowableStress, "", Refusal{"допускаемое напряжение: «» не число"}},
        ParseCase{"stress_huge", ParseAllowableStress, "1e999",
                  Refusal{"допускаемое напряжение: «1e999» не число"}},
        ParseCase{"efficiency_one", ParseJointEfficiency, "1", 1.0},
        ParseCase{"efficiency_weld", ParseJointEfficiency, "0,85", 0.85},
        ParseCase{"efficiency_zero", ParseJointEfficiency, "0", kEfficiencyRange},
        ParseCase{"efficiency_over", ParseJointEfficiency, "1.1", kEfficiencyRange},
        ParseCase{"corrosion_none", ParseCorrosion, "0", 0.0},
        ParseCase{"corrosion_negative_zero", ParseCorrosion, "-0", 0.0},
        ParseCase{"corrosion_top", ParseCorrosion, "25", 25.0},
        ParseCase{"corrosion_over", ParseCorrosion, "26", kCorrosionRange},
        ParseCase{"corrosion_negative", ParseCorrosion, "-1", kCorrosionRange},
        ParseCase{"corrosion_two_separators", ParseCorrosion, "1,5.2",
                  Refusal{"прибавка на коррозию: «1,5.2» не число"}}),
    [](const auto& row) { return std::string(row.param.name); });

// The texts run in the order pressure, stress, efficiency, corrosion, and each may be absent.
TEST(ParsePressureTexts, TakesAllFourOrNoneAndNamesWhatIsMissing) {
  using Texts = PressureTexts;
  // The opening words shared by every refusal for missing values.
  const std::string kHead = "для проверки на давление нужны все четыре величины или ни одной: ";
  struct Row {
    const char* name;
    Texts texts;
    // An empty optional when no value is given, the data when all four are, otherwise the refusal.
    OrRefusal<std::optional<PressureData>> expected;
  };
  // One missing name takes "не задано", and several take "не заданы" with "и" before the last.
  // When all are given, only the first bad value in field order is named: pressure "0" speaks,
  // efficiency "2" does not.
  const Row rows[] = {
      {"none", {}, std::optional<PressureData>{}},
      {"all", {"1,6", "137", "0.85", "1"}, std::optional<PressureData>{PressureData{1.6, 137, 0.85, 1}}},
      {"one_missing",
       {"1,6", "137", std::nullopt, "1"},
       Refusal{kHead + "не задано коэффициент качества сварного шва"}},
      {"two_missing",
       {"1,6", std::nullopt, "1", std::nullopt},
       Refusal{kHead + "не заданы допускаемое напряжение и прибавка на коррозию"}},
      {"only_one",
       {std::nullopt, std::nullopt, std::nullopt, "1"},
       Refusal{kHead +
               "не заданы расчётное давление, допускаемое напряжение и коэффициент качества сварного шва"}},
      // Given but blank is given: read, and refused as no number.
      {"blank_given", {"1,6", "137", "", "1"}, Refusal{"коэффициент качества сварного шва: «» не число"}},
      {"first_bad_value_named", {"0", "137", "2", "1"}, kPressureRange},
  };
  // Compared whole, so both the value and the exact message must match.
  for (const Row& row : rows) EXPECT_EQ(ParsePressureTexts(row.texts), row.expected) << row.name;
}

// Rows that must be refused, each with the exact message it gets.
TEST(MitreBendPressure, RefusesWhatTheRulesCannotBeAppliedTo) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Valid data, so the rows that use it are refused for the bend alone.
  const PressureData good{1.6, 137, 1, 1};
  // θ = Beta/(2(N − 1)) must lie strictly between 0° and 90°. A 180° single cut gives exactly 90°,
  // and 0° or −30° gives no positive angle.
  const std::string kAngleRefusal =
      "проверка на давление: угол реза θ = Beta / (2(N − 1)) должен быть больше 0° и меньше 90°";
  const std::string kNotNumbers = "проверка на давление: размеры отвода или данные не числа";
  const std::string kWall =
      "проверка на давление: толщина стенки должна быть больше 0 и меньше наружного диаметра";
  // One refused bend and the message it must get.
  struct Row {
    const char* name;
    MitreBend bend;
    PressureData data;
    std::string message;
  };
  // Corrosion equal to the wall (8 and 8) already leaves no wall. An Rsr equal to r2 = 261 makes
  // R1 − r2 zero in (4b). One piece leaves no joint and a zero divisor in θ. A non-finite
  // dimension gets one shared message, while non-finite data get their own field's range message.
  const Row rows[] = {
      {"corrosion_eats_the_wall",
       {530, 8, 800, 90, 4},
       {1.6, 137, 1, 8},
       "прибавка на коррозию 8 мм не меньше толщины стенки 8 мм: стенки для давления не остаётся"},
      {"corrosion_beyond_the_wall",
       {530, 2.5, 800, 90, 4},
       {1.6, 137, 1, 3},
       "прибавка на коррозию 3 мм не меньше толщины стенки 2,5 мм: стенки для давления не остаётся"},
      {"no_turn", {530, 8, 800, 0, 4}, good, kAngleRefusal},
      {"backwards_turn", {530, 8, 800, -30, 4}, good, kAngleRefusal},
      {"single_cut_at_90_degrees", {530, 8, 800, 180, 2}, good, kAngleRefusal},
      {"radius_at_mean_radius",
       {530, 8, 261, 90, 4},
       good,
       "проверка на давление: радиус отвода R1 = 261 мм должен быть больше среднего радиуса трубы r2 = 261 "
       "мм, "
       "иначе ур. (4b) не ограничивает давление"},
      {"radius_at_half_mean_radius",
       {530, 8, 130.5, 90, 4},
       good,
       "проверка на давление: радиус отвода R1 = 130,5 мм должен быть больше среднего радиуса трубы r2 = 261 "
       "мм, "
       "иначе ур. (4b) не ограничивает давление"},
      {"one_piece",
       {530, 8, 800, 90, 1},
       good,
       "проверка на давление: в отводе должно быть не меньше 2 звеньев"},
      {"no_wall", {530, 0, 800, 90, 4}, good, kWall},
      {"wall_as_thick_as_the_pipe", {530, 530, 800, 90, 4}, good, kWall},
      {"diameter_nan", {nan, 8, 800, 90, 4}, good, kNotNumbers},
      {"radius_infinite", {530, 8, inf, 90, 4}, good, kNotNumbers},
      {"angle_nan", {530, 8, 800, nan, 4}, good, kNotNumbers},
      {"stress_out_of_range", {530, 8, 800, 90, 4}, {1.6, 0, 1, 1}, kStressRange.message},
      {"efficiency_nan", {530, 8, 800, 90, 4}, {1.6, 137, nan, 1}, kEfficiencyRange.message},
      {"pressure_infinite", {530, 8, 800, 90, 4}, {inf, 137, 1, 1}, kPressureRange.message},
      {"corrosion_negative", {530, 8, 800, 90, 4}, {1.6, 137, 1, -1}, kCorrosionRange.message},
  };
  // Each row must be refused with its exact message.
  for (const Row& row : rows) {
    const OrRefusal<MitrePressure> outcome = MitreBendPressure(row.bend, row.data);
    const Refusal* refusal = RefusalOf(outcome);
    // ASSERT, so refusal is never dereferenced when null.
    ASSERT_NE(refusal, nullptr) << row.name;
    EXPECT_EQ(refusal->message, row.message) << row.name;
  }
}

// A single mitre reads no R1, so an Rsr that would refuse a multiple mitre
// is no reason to refuse it.
TEST(MitreBendPressure, SingleMitreIgnoresTheRadius) {
  // Rsr 100 is below r2 = 261, which refuses a bend of four pieces, yet two pieces at 60° (θ =
  // 30°) pass.
  const MitrePressure r = Accepted(MitreBendPressure({530, 8, 100, 60, 2}, {1.6, 137, 1, 1}));
  EXPECT_FALSE(r.pm_intrados.has_value());
  EXPECT_FALSE(r.min_r1.has_value());
}

// Every accepted elbow of the program's range, thin and thick, gives a
// finite positive pressure and finite figures: no NaN reaches the JSON.
TEST(MitreBendPressure, EveryAcceptedElbowGivesFiniteFigures) {
  // 11 piece counts × 5 angles × 4 walls × 2 allowances give 440 bends. Pressure 100 and stress
  // 1000 sit at the top of their ranges.
  for (int n = 2; n <= 12; ++n) {
    for (const double beta : {15.0, 22.5, 45.0, 60.0, 90.0}) {
      for (const double s : {0.1, 3.0, 40.0, 400.0}) {
        for (const double c : {0.0, 0.05}) {
          // Rsr sits just past D/2 + S, the least radius the input rules accept, so it always
          // exceeds r2 = 510 − s/2.
          const MitreBend bend{1020, s, 510 + s + 0.001, beta, n};
          const MitrePressure r = Accepted(MitreBendPressure(bend, {100, 1000, 1, c}));
          // The loop values are printed, since the loop has no names.
          EXPECT_TRUE(std::isfinite(r.pm) && r.pm > 0) << n << " " << beta << " " << s;
          EXPECT_TRUE(std::isfinite(r.theta_degrees) && std::isfinite(r.pm_crotch));
          // Intrados and least-radius figures exist only for multiple mitres, so an absent one
          // passes.
          EXPECT_TRUE(!r.pm_intrados || (std::isfinite(*r.pm_intrados) && *r.pm_intrados > 0));
          EXPECT_TRUE(!r.min_r1 || std::isfinite(*r.min_r1));
        }
      }
    }
  }
}

}  // namespace
}  // namespace otvod4
