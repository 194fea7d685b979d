// The reducing elbow's refusals, its names and the plain elbow it becomes
// when the outlet is as wide as the inlet.  Its geometry is held to a 3D
// model of the cone in reducing_check.py.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/json_report.h"
#include "cli/options.h"
#include "export/dxf_writer.h"
#include "export/export_input.h"
#include "layout/elbow_model.h"
#include "layout/reducing_elbow.h"
#include "requests.h"

namespace otvod4 {
namespace {

// Runs the execute step for four field texts and a shape, then derives the model from the
// parameters it filled and the angle it returned. A failed EXPECT does not stop the test, so a
// model is still derived and its checks still run.
ElbowModel Elbow(const char* d, const char* rsr, const char* s, const char* beta, const ElbowShape& shape) {
  ElbowParams params;
  const ExecuteRequest request = testing::Request(d, rsr, s, beta);
  const ExecuteOutcome outcome = ExecuteOnBases(request, shape, params);
  EXPECT_EQ(outcome.kind, ExecuteOutcome::Kind::kReport) << outcome.message;
  return DeriveElbow(request, params, outcome.beta_degrees, shape);
}

// Only the segment count and outlet are set; every other shape field keeps its default.
ElbowShape Reducing(int segments, double outlet) {
  ElbowShape shape;
  shape.segments = segments;
  shape.outlet_diameter = outlet;
  return shape;
}

// Both bases are covered: 530 typed as the outer diameter and 514 as the inner. Each time the
// outlet is the same number as the typed D, so it is given in the same basis.
TEST(ReducingElbow, AnOutletAsWideAsTheInletIsThePlainElbowByteForByte) {
  struct Case {
    const char* d;
    DiameterBasis basis;
  };
  for (const Case& c : {Case{"530", DiameterBasis::kOuter}, Case{"514", DiameterBasis::kInner}}) {
    ElbowShape plain;
    plain.segments = 5;
    plain.diameter_basis = c.basis;
    ElbowShape same = plain;
    same.outlet_diameter = std::stod(c.d);
    // The two models differ only in `outlet_diameter`, so any byte of difference in DXF, file name
    // or JSON would come from the outlet alone.
    const ElbowModel a = Elbow(c.d, "800", "8", "90", plain), b = Elbow(c.d, "800", "8", "90", same);
    EXPECT_FALSE(b.reducing);
    EXPECT_EQ(DxfText(a), DxfText(b));
    EXPECT_EQ(LayoutFileName(a, ".dxf"), LayoutFileName(b, ".dxf"));
    EXPECT_EQ(cli::JsonReport(a, "", {}), cli::JsonReport(b, "", {}));
  }
}

TEST(ReducingElbow, NamesItsOutletInTheFilesAndTellsItsConeInTheJson) {
  const ElbowModel e = Elbow("530", "800", "3", "90", Reducing(5, 325));
  ASSERT_FALSE(e.refused) << e.refused->message;
  ASSERT_TRUE(e.reducing);
  EXPECT_EQ(LayoutFileName(e, ".dxf"), "530x800x3x90-to325-n5.dxf");
  // Asserted first so the name loop below never indexes past the pieces.
  ASSERT_EQ(e.layout.pieces.size(), 5u);
  const std::vector<std::string> names{"I-1", "II-1", "II-2", "II-3", "I-2"};
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(e.layout.pieces[i].name, names[i]);
  const std::string json = cli::JsonReport(e, "", {});
  for (const char* member :
       {R"("reducing":{"outlet_D_typed":325,"outlet_D_outer":325,"Dn_inlet":527,)", R"("axis_deviation_mm":)",
        R"("end_diameters_mm":[530,)", R"("developed_radii_mm":[)", R"("developed_angle_deg":)",
        R"("generators_mm":[)"})
    EXPECT_NE(json.find(member), std::string::npos) << member << "\n" << json;
  // The pieces stand from the inlet down, the wide end up, each clear of
  // the next.
  for (std::size_t i = 1; i < e.layout.pieces.size(); ++i)
    EXPECT_GE(e.layout.pieces[i - 1].bottom - e.layout.pieces[i].top, kPieceGap - 1e-9);
}

// `why` is the full refusal message, compared exactly.
struct RefusalCase {
  const char* name;
  const char* d;
  const char* rsr;
  ElbowShape shape;
  std::string why;
};

// A 100 straight at the inlet on an otherwise valid reducing shape, so the straight alone is the
// cause of the refusal.
ElbowShape WithTangent() {
  ElbowShape shape = Reducing(4, 325);
  shape.tangent_in = 100;
  return shape;
}

// Notches in place of the default marks, with nothing else changed.
ElbowShape WithNotches() {
  ElbowShape shape = Reducing(4, 325);
  shape.marks = MatchMarks::kNotches;
  return shape;
}

class ReducingRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ReducingRefusal, NamesTheFieldAndTheRuleAndDrawsNothing) {
  const RefusalCase& c = GetParam();
  // Elbow expects the execute step to give a report, so each of these refusals must come from
  // deriving the model, not from the execute step.
  const ElbowModel e = Elbow(c.d, c.rsr, "3", "90", c.shape);
  ASSERT_TRUE(e.refused);
  EXPECT_EQ(e.refused->message, c.why);
  EXPECT_FALSE(e.drawn());
  EXPECT_FALSE(e.reducing);
}

// Shared opening of both steepness refusals; each row appends the specific reason and the same
// advice.
const std::string kSteep =
    "D на выходе: переход от D к D на выходе слишком крутой для этого Rsr и числа звеньев — ";

// S is 3 in every row, so 2S is 6.00. An outlet of exactly 6 is refused like 5.5, so the bound is
// strict. The two steep rows pair a tight Rsr of 300 with two segments: widening to 700 makes
// I-1's cuts cross, and widening to 1500 takes the segments off the arc.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReducingRefusal,
    ::testing::Values(
        RefusalCase{"two_walls", "530", "800", Reducing(4, 6), "D на выходе должен быть больше 2S = 6.00 мм"},
        RefusalCase{"under_two_walls", "530", "800", Reducing(4, 5.5),
                    "D на выходе должен быть больше 2S = 6.00 мм"},
        RefusalCase{"cuts_cross", "530", "300", Reducing(2, 700),
                    kSteep + "срезы звена I-1 пересекаются; увеличьте Rsr или число звеньев"},
        RefusalCase{"off_the_arc", "530", "300", Reducing(2, 1500),
                    kSteep + "звенья не укладываются на дугу Rsr; увеличьте Rsr или число звеньев"},
        RefusalCase{"straight_end", "530", "800", WithTangent(),
                    "D на выходе: прямые участки у отвода с переходом не строятся"},
        RefusalCase{"notches", "530", "800", WithNotches(),
                    "D на выходе: надрезы у отвода с переходом не строятся, выберите риски"}),
    [](const auto& row) { return std::string(row.param.name); });

// The outlet text is read like the other fields: blanks trimmed and a comma taken as the decimal
// point. Zero is refused by its lower bound, and text that is not a number is quoted back.
TEST(ReducingElbow, ReadsItsOutletAsTheFieldsAreTyped) {
  EXPECT_EQ(std::get<double>(ParseOutletDiameter(" 325,5 ")), 325.5);
  EXPECT_EQ(std::get<Refusal>(ParseOutletDiameter("0")).message, "D на выходе должен быть больше 0 мм");
  EXPECT_EQ(std::get<Refusal>(ParseOutletDiameter("x")).message, "D на выходе: «x» не число");
}

// `why` gives the usage message, or an empty string whenever the parse did not give a UsageError,
// so "" below means the arguments were accepted.
TEST(ReducingElbow, CommandLineRefusesItWithoutALayoutAndTakesSheets) {
  auto why = [](std::vector<std::string> args) {
    const auto parsed = cli::ParseOptions(args);
    const auto* error = std::get_if<cli::UsageError>(&parsed);
    return error ? error->message : std::string();
  };
  EXPECT_EQ(why({"--outlet-diameter", "325", "--", "530", "800", "3", "90"}),
            "параметр --outlet-diameter действует только вместе с --json, --dxf, --pdf, --svg или --batch");
  EXPECT_EQ(why({"--outlet-diameter", "325", "--dxf", "--sheet", "1500x3000", "--", "530", "800", "3", "90"}),
            "");
  const auto parsed = cli::ParseOptions({"--outlet-diameter", "325", "--dxf", "--", "530", "800", "3", "90"});
  ASSERT_TRUE(std::holds_alternative<cli::Options>(parsed));
  EXPECT_EQ(std::get<cli::Options>(parsed).Shape().outlet_diameter, 325);
}

}  // namespace
}  // namespace otvod4
