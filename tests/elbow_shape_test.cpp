// The general segmented elbow: the shape's texts and ranges, the segments'
// names and seams, and the calculation for N segments against its formula.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "calc/development_geometry.h"
#include "calc/execute.h"
#include "calc/report.h"
#include "layout/elbow_shape.h"
#include "requests.h"

namespace otvod4 {
namespace {

// Gives the refusal message, or else the value as std::to_string spells it. For a double that is
// six decimals, which is why the rows read "5.000000".
template <typename T>
std::string Outcome(const OrRefusal<T>& outcome) {
  if (const Refusal* refused = RefusalOf(outcome)) return refused->message;
  return std::to_string(std::get<T>(outcome));
}

TEST(ElbowShapeTexts, ReadWithTheFieldGrammarAndTheirRanges) {
  const struct {
    const char* text;
    const char* segments;
    const char* seam;
    const char* joint;
  } rows[] = {
      {"5", "5", "5.000000", "5.000000"},
      {" 12 ", "12", "12.000000", "12.000000"},
      {"2.", "2", "2.000000", "2.000000"},
      {"13", "число звеньев должно быть целым от 2 до 12", "13.000000", "13.000000"},
      {"1", "число звеньев должно быть целым от 2 до 12", "1.000000", "1.000000"},
      {"4.5", "число звеньев должно быть целым от 2 до 12", "4.500000", "4.500000"},
      {"-1", "число звеньев должно быть целым от 2 до 12",
       "припуск на продольный шов должен быть от 0 до 100 мм", "припуск на стык должен быть от 0 до 50 мм"},
      {"60", "число звеньев должно быть целым от 2 до 12", "60.000000",
       "припуск на стык должен быть от 0 до 50 мм"},
      {"100.5", "число звеньев должно быть целым от 2 до 12",
       "припуск на продольный шов должен быть от 0 до 100 мм", "припуск на стык должен быть от 0 до 50 мм"},
      {"", "число звеньев: «» не число", "припуск на продольный шов: «» не число",
       "припуск на стык: «» не число"},
      // A decimal comma is read as the point; both at once are no number.
      {"5,5", "число звеньев должно быть целым от 2 до 12", "5.500000", "5.500000"},
      {" 4,0 ", "4", "4.000000", "4.000000"},
      {"1,5.5", "число звеньев: «1,5.5» не число", "припуск на продольный шов: «1,5.5» не число",
       "припуск на стык: «1,5.5» не число"},
      {"1,,5", "число звеньев: «1,,5» не число", "припуск на продольный шов: «1,,5» не число",
       "припуск на стык: «1,,5» не число"},
  };
  // The same text goes through all three parsers, which share one grammar but each have their own
  // range and message.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Outcome(ParseSegmentCount(row.text)), row.segments);
    EXPECT_EQ(Outcome(ParseSeamAllowance(row.text)), row.seam);
    EXPECT_EQ(Outcome(ParseJointAllowance(row.text)), row.joint);
  }
  // The message names the field whose parser refused the text.
  EXPECT_EQ(Outcome(ParseJointAllowance("x")), "припуск на стык: «x» не число");
  EXPECT_EQ(Outcome(ParseSegmentCount("x")), "число звеньев: «x» не число");
}

TEST(ElbowShapeTexts, SeamPlacementsHaveOneSpellingEach) {
  const struct {
    SeamPlacement seams;
    const char* name;
    bool by_name;  // chosen by its name, not by a value of its own
    const char* text;
  } rows[] = {
      {SeamPlacement::kAlternate, "alternate", true, "швы чередуются"},
      {SeamPlacement::kInner, "inner", true, "все швы внутри"},
      {SeamPlacement::kOuter, "outer", true, "все швы снаружи"},
      {SeamPlacement::kSide, "side", true, "швы сбоку, чередуются"},
      {SeamPlacement::kAngle, "angle", false, "швы под углом"},
  };
  // Names round-trip through SeamPlacementFromName, except the angle placement, which is not
  // chosen by name.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SeamPlacementName(row.seams), row.name);
    EXPECT_EQ(SeamPlacementFromName(row.name), row.by_name ? std::optional(row.seams) : std::nullopt);
    EXPECT_EQ(SeamPlacementText(row.seams), row.text);
    ElbowShape shape;
    shape.seams = row.seams;
    if (row.by_name) {
      EXPECT_EQ(SeamPlacementText(shape), row.text);
    }
  }
  // Names are matched case-sensitively.
  EXPECT_EQ(SeamPlacementFromName("Inner"), std::nullopt);
  // The listed names leave out the angle placement.
  EXPECT_EQ(SeamPlacementNameList(), "alternate, inner, outer или side");
  ElbowShape angled;
  angled.seams = SeamPlacement::kAngle;
  angled.seam_angle = 45;
  // At 45° the next seam is half a turn on, at 225°, and the two alternate.
  EXPECT_EQ(SeamPlacementText(angled), "швы: шов на 45°, далее шов на 225°, чередуются");
}

TEST(ElbowSegments, AreNamedFromInletToOutletWithTheirSeams) {
  const struct {
    ElbowShape shape;
    const char* expected;
  } rows[] = {
      {{2, SeamPlacement::kAlternate}, "I-1 in|I-2 out|"},
      {{4, SeamPlacement::kAlternate}, "I-1 in|II-1 out|II-2 in|I-2 out|"},
      {{5, SeamPlacement::kInner}, "I-1 in|II-1 in|II-2 in|II-3 in|I-2 in|"},
      {{3, SeamPlacement::kOuter}, "I-1 out|II-1 out|I-2 out|"},
  };
  for (const auto& row : rows) {
    std::string got;
    // Segments run from inlet to outlet. The two ends are type I, numbered I-1 and I-2, and the
    // middle ones are II-1, II-2 and so on.
    for (const SegmentPlace& s : ElbowSegments(row.shape)) {
      // type_ii must agree with the "II-" prefix of the name.
      EXPECT_EQ(s.type_ii, s.name.starts_with("II-"));
      got += s.name + (s.seam_inside ? " in|" : " out|");
    }
    EXPECT_EQ(got, row.expected);
  }
  // The braces set only the segment count, to 5.
  const auto five = ElbowSegments({5});
  // The text counts segments from 1, so index 1 reads as segment 2 of 5.
  EXPECT_EQ(SegmentPlaceText(five[1], 5), "звено 2 из 5");
}

// Each end segment turns the axis by Beta / (2(N − 1)), so that the whole
// elbow turns by Beta, and the elbow counts 2(N − 1) type-I developments.
TEST(SegmentedElbow, HeightsFollowTheTurnOfAnEndSegment) {
  ElbowParams p;
  p.D = 530;
  p.Rsr = 800;
  p.S = 3;
  p.Beta = static_cast<double>(90 * 3.14159265358979323846264338327950288L / 180);
  for (int n : {2, 3, 4, 5, 12}) {
    SCOPED_TRACE(n);
    const Results r = ComputeResults(p, n);
    EXPECT_EQ(r.segments, n);
    // An elbow of N segments counts 2(N − 1) type-I developments.
    EXPECT_EQ(r.type_i_count(), 2 * (n - 1));
    const long double t = std::tan(static_cast<long double>(p.Beta) / (2 * (n - 1)));
    // With 12 divisions, h[3] is at φ = π/2, where the cosine term vanishes and the height is Rsr
    // · t.
    EXPECT_DOUBLE_EQ(r.dev.h[3], static_cast<double>(p.Rsr * t));
    EXPECT_DOUBLE_EQ(r.dev.B, ComputeResults(p).dev.B) << "the width does not depend on N";
  }
  // Two end segments and N − 2 middle ones, each twice an end's turn,
  // turn the axis by Beta: the core's slope is that of Beta / (2(N − 1)).
  for (int n : {2, 3, 7}) {
    SCOPED_TRACE(n);
    // The arctangent of the half-turn tangent is one end segment's turn. 2(N − 1) such turns must
    // add up to Beta; for N = 7 that is 12 · 7.5° = 90°.
    const long double end_turn = std::atan(HalfTurnTangent(p, n));
    EXPECT_NEAR(static_cast<double>((2 + 2 * (n - 2)) * end_turn), p.Beta, 1e-15);
  }
}

TEST(SegmentedElbow, FourSegmentsAreTheClassicElbowToTheBit) {
  ExecuteRequest request = testing::Request("530", "800", "3", "90", Task::kCalculationAndScript, "4133");
  const ExecuteOutcome classic = Execute(request);
  ElbowParams params;
  // Asking for four segments explicitly must give the classic report and script unchanged.
  const ExecuteOutcome four = Execute(request, params, 4);
  EXPECT_EQ(four.report, classic.report);
  EXPECT_EQ(four.script_text, classic.script_text);
  EXPECT_FALSE(four.script_text.empty());
}

TEST(SegmentedElbow, ReportCountsTheWholeElbowForNSegmentsAndNoScriptIsMade) {
  ExecuteRequest request = testing::Request("530", "800", "3", "90", Task::kCalculationAndScript, "4133");
  ElbowParams params;
  // Other segment counts still report, but leave the script name and text empty.
  const ExecuteOutcome five = Execute(request, params, 5);
  ASSERT_EQ(five.kind, ExecuteOutcome::Kind::kReport);
  EXPECT_TRUE(five.script_name.empty());
  EXPECT_TRUE(five.script_text.empty());
  const std::string& report = five.report;
  // Six carriage returns separate seven report lines.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\r'), 6);
  // The last line, after the last '\r', totals the whole elbow.
  const std::string last = report.substr(report.rfind('\r') + 1);
  // Eight type-I developments, each turning the axis by 90°/8.
  EXPECT_EQ(last,
            "Отвод: площадь полная 2.108 кв. м; вес (кг): стальной - 49.636; алюминиевый - 17.135; медный - "
            "55.642.");
  // Cuts the type-I development line, from its heading up to the line for blank II.
  const std::string development =
      report.substr(report.find("Развертка I:"), report.find("\rЗаготовка II") - report.find("Развертка I:"));
  EXPECT_EQ(development,
            "Развертка I: площадь полная 0.263 кв. м; вес (кг): стальная - 6.204; алюминиевая - 2.142; "
            "медная - 6.955");
}

}  // namespace
}  // namespace otvod4
