// An elbow cut from pipe: the options' texts and ranges, what the plan
// refuses, and its edge cases.  The geometry of a table of elbows is
// checked against an independent model in pipe_cut_check.py.
#include "layout/pipe_cut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "common/extended.h"

namespace otvod4 {
namespace {

std::string Outcome(const OrRefusal<double>& outcome) {
  if (const Refusal* refused = RefusalOf(outcome)) return refused->message;
  return std::to_string(std::get<double>(outcome));
}

ElbowParams Params(double d, double rsr, double s, double beta_degrees) {
  return {s, d, rsr, StoreDouble(static_cast<Extended>(beta_degrees) * kPi / 180)};
}

ElbowShape Shape(int segments) {
  ElbowShape shape;
  shape.segments = segments;
  return shape;
}

TEST(PipeCutTexts, ReadWithTheFieldGrammarAndTheirRanges) {
  const struct {
    const char* text;
    const char* kerf;
    const char* gap;
    const char* bevel;
    const char* land;  // on a wall of 8 mm
  } rows[] = {
      {"3", "3.000000", "3.000000", "3.000000", "3.000000"},
      {" 2,5 ", "2.500000", "2.500000", "2.500000", "2.500000"},
      {"-0", "0.000000", "0.000000", "0.000000", "0.000000"},
      {"6", "6.000000", "6.000000", "6.000000", "6.000000"},
      {"6.01", "6.010000", "зазор в корне шва должен быть от 0 до 6 мм", "6.010000", "6.010000"},
      {"8", "8.000000", "зазор в корне шва должен быть от 0 до 6 мм", "8.000000", "8.000000"},
      {"9", "9.000000", "зазор в корне шва должен быть от 0 до 6 мм", "9.000000",
       "притупление кромки должно быть от 0 до 8 мм (толщина стенки)"},
      {"10", "10.000000", "зазор в корне шва должен быть от 0 до 6 мм", "10.000000",
       "притупление кромки должно быть от 0 до 8 мм (толщина стенки)"},
      {"11", "ширина реза должна быть от 0 до 10 мм", "зазор в корне шва должен быть от 0 до 6 мм",
       "11.000000", "притупление кромки должно быть от 0 до 8 мм (толщина стенки)"},
      {"45", "ширина реза должна быть от 0 до 10 мм", "зазор в корне шва должен быть от 0 до 6 мм",
       "45.000000", "притупление кромки должно быть от 0 до 8 мм (толщина стенки)"},
      {"45.5", "ширина реза должна быть от 0 до 10 мм", "зазор в корне шва должен быть от 0 до 6 мм",
       "угол скоса кромки должен быть от 0 до 45°",
       "притупление кромки должно быть от 0 до 8 мм (толщина стенки)"},
      {"-1", "ширина реза должна быть от 0 до 10 мм", "зазор в корне шва должен быть от 0 до 6 мм",
       "угол скоса кромки должен быть от 0 до 45°",
       "притупление кромки должно быть от 0 до 8 мм (толщина стенки)"},
      {"x", "ширина реза: «x» не число", "зазор в корне шва: «x» не число", "угол скоса кромки: «x» не число",
       "притупление кромки: «x» не число"},
      {"1e400", "ширина реза: «1e400» не число", "зазор в корне шва: «1e400» не число",
       "угол скоса кромки: «1e400» не число", "притупление кромки: «1e400» не число"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Outcome(ParsePipeKerf(row.text)), row.kerf);
    EXPECT_EQ(Outcome(ParseRootGap(row.text)), row.gap);
    EXPECT_EQ(Outcome(ParseBevel(row.text)), row.bevel);
    EXPECT_EQ(Outcome(ParseLand(row.text, 8)), row.land);
  }
  EXPECT_EQ(Outcome(ParseLand("2.5", 2.25)),
            "притупление кромки должно быть от 0 до 2.25 мм (толщина стенки)");
}

// Options set directly (a batch row, the dialog) meet the same ranges, a
// value that is not a number among them.
TEST(PipeCutRefusal, NamesTheValueOutOfItsRange) {
  const ElbowParams params = Params(530, 800, 8, 90);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    PipeCutOptions options;
    const char* message;
  } rows[] = {
      {{-1, 0, 0, 0}, "ширина реза должна быть от 0 до 10 мм"},
      {{10.5, 0, 0, 0}, "ширина реза должна быть от 0 до 10 мм"},
      {{0, nan, 0, 0}, "зазор в корне шва должен быть от 0 до 6 мм"},
      {{0, 6.5, 0, 0}, "зазор в корне шва должен быть от 0 до 6 мм"},
      {{0, 0, 46, 0}, "угол скоса кромки должен быть от 0 до 45°"},
      {{0, 0, 30, 8.5}, "притупление кромки должно быть от 0 до 8 мм (толщина стенки)"},
      {{0, 0, 30, -0.5}, "притупление кромки должно быть от 0 до 8 мм (толщина стенки)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    const auto refused = PipeCutRefusal(params, Shape(4), row.options);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->message, row.message);
    const OrRefusal<PipeCutPlan> plan = BuildPipeCut(params, Shape(4), row.options);
    ASSERT_NE(RefusalOf(plan), nullptr);
    EXPECT_EQ(RefusalOf(plan)->message, row.message);
  }
  ElbowShape bad = Shape(13);
  ASSERT_TRUE(PipeCutRefusal(params, bad, {}).has_value());
  EXPECT_EQ(PipeCutRefusal(params, bad, {})->message, "число звеньев должно быть целым от 2 до 12");
}

// A single mitre of 90° leans its cut 45° at the throat: a 45° bevel there
// would run parallel to the outside surface and never come out on it.
TEST(PipeCutRefusal, ABevelThatNeverReachesTheOutside) {
  ElbowShape shape = Shape(2);
  shape.tangent_in = shape.tangent_out = 500;
  const ElbowParams params = Params(325, 180, 12, 90);
  const auto refused = PipeCutRefusal(params, shape, {0, 0, 45, 2});
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->message,
            "угол скоса кромки 45° не выходит на наружную поверхность у внутренней стороны отвода: рез там "
            "наклонён на 45°, скос должен быть меньше 45°");
  EXPECT_FALSE(PipeCutRefusal(params, shape, {0, 0, 40, 2}).has_value());
  // A land of the whole wall leaves nothing to bevel: no groove, no setback.
  const OrRefusal<PipeCutPlan> plan = BuildPipeCut(params, shape, {0, 0, 45, 12});
  ASSERT_EQ(RefusalOf(plan), nullptr);
  for (const PipeCutDivision& d : std::get<PipeCutPlan>(plan).divisions) EXPECT_EQ(d.bevel_setback, 0);
}

// A root gap eats the throat of a tight, shallow elbow; the first piece
// left without metal is named, and a straight end keeps an end piece's.
TEST(PipeCutRefusal, AGapThatLeavesNoMetalAtTheThroat) {
  const ElbowParams params = Params(100, 60.1, 10, 15);
  const auto refused = PipeCutRefusal(params, Shape(12), {0, 6, 0, 0});
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->message,
            "зазор в корне шва 6 мм не оставляет металла у внутренней стороны звена I-1: уменьшите зазор или "
            "увеличьте радиус отвода");
  EXPECT_FALSE(PipeCutRefusal(params, Shape(12), {0, 0, 0, 0}).has_value());
  ElbowShape single = Shape(2);
  single.tangent_in = 10;
  const auto outlet = PipeCutRefusal(params, single, {0, 6, 0, 0});
  ASSERT_TRUE(outlet.has_value());
  EXPECT_NE(outlet->message.find("звена I-2:"), std::string::npos) << outlet->message;
  single.tangent_out = 10;
  EXPECT_FALSE(PipeCutRefusal(params, single, {0, 6, 0, 0}).has_value());
}

// A deep bevel on a short piece runs past its other end on the outside
// throat: the bevel is at fault, not the gap, and a thicker land cures it.
TEST(PipeCutRefusal, BevelsThatMeetOnTheOutside) {
  const ElbowParams params = Params(108, 170, 12, 45);
  const auto refused = PipeCutRefusal(params, Shape(12), {0, 1, 37.5, 1.6});
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->message,
            "скос кромки 37.5° с притуплением 1.6 мм снимает всю наружную сторону звена I-1 у внутренней "
            "стороны отвода: уменьшите скос или увеличьте притупление");
  EXPECT_FALSE(PipeCutRefusal(params, Shape(12), {0, 1, 37.5, 10}).has_value());
}

TEST(PipeDivisions, AutoTakesTheFewestMultipleOfFourWithAStepOfFiftyAtMost) {
  ElbowShape shape = Shape(4);
  shape.divisions = kAutoDivisions;
  EXPECT_EQ(PipeDivisions(shape, 190.98), 12);  // 599.98 mm round
  EXPECT_EQ(PipeDivisions(shape, 200), 16);
  EXPECT_EQ(PipeDivisions(shape, 1020), 68);
  EXPECT_EQ(PipeDivisions(shape, 6400), 404);  // beyond the sheet's 400
  EXPECT_EQ(PipeDivisions(shape, 1e9), kMaxPipeAutoDivisions);
  shape.divisions = 24;
  EXPECT_EQ(PipeDivisions(shape, 1020), 24);
}

// Without gap, kerf or straight ends the outside marking is the sheet's
// formula on the outside diameter to the last bit, the quarter points
// exactly on the throat, sides and heel; the pieces share their cuts, and
// the pipe is 2(N − 1)·Rsr·tan α long.
TEST(PipeCutPlan, BareElbowOnTheOutsideDiameter) {
  const ElbowParams params = Params(530, 800, 3, 90);
  const OrRefusal<PipeCutPlan> outcome = BuildPipeCut(params, Shape(4), {});
  ASSERT_EQ(RefusalOf(outcome), nullptr);
  const PipeCutPlan& plan = std::get<PipeCutPlan>(outcome);
  const Extended t = HalfTurnTangent(params, 4);
  ASSERT_EQ(plan.divisions.size(), 13U);
  EXPECT_EQ(plan.divisions[0].height, StoreDouble(SurfaceLineLength(800, 1, 530, t)));
  EXPECT_EQ(plan.divisions[3].height, StoreDouble(SurfaceLineLength(800, 0, 530, t)));
  EXPECT_EQ(plan.divisions[6].height, StoreDouble(SurfaceLineLength(800, -1, 530, t)));
  EXPECT_EQ(plan.divisions[9].height, plan.divisions[3].height);
  EXPECT_EQ(plan.divisions[12].height, plan.divisions[0].height);
  EXPECT_EQ(plan.divisions[3].torch_angle, 0);
  EXPECT_DOUBLE_EQ(plan.divisions[0].torch_angle, 15);
  EXPECT_DOUBLE_EQ(plan.divisions[6].torch_angle, -15);
  EXPECT_EQ(plan.alpha, 15);
  ASSERT_EQ(plan.pieces.size(), 4U);
  ASSERT_EQ(plan.joints.size(), 3U);
  EXPECT_EQ(plan.pieces[1].name, "II-1");
  EXPECT_TRUE(plan.pieces[1].turned);
  EXPECT_FALSE(plan.pieces[2].turned);
  EXPECT_EQ(plan.pieces[1].centre, StoreDouble(2 * SurfaceLineLength(800, 0, 530, t)));
  EXPECT_EQ(plan.joints[0].before, "I-1");
  EXPECT_EQ(plan.joints[0].after, "II-1");
  EXPECT_EQ(plan.joints[2].after, "I-2");
  EXPECT_EQ(PipeCutJointText(plan.joints[1], 3), "рез 2 из 3, между II-1 и II-2");
  // Shared cuts, no kerf: a cut is the end of one piece and the start of
  // the next.
  for (std::size_t k = 0; k < plan.joints.size(); ++k) {
    EXPECT_EQ(plan.joints[k].middle.side, plan.pieces[k].end);
    EXPECT_EQ(plan.pieces[k + 1].start, plan.pieces[k].end);
    EXPECT_EQ(plan.joints[k].middle.side_far, plan.joints[k].middle.side);
  }
  EXPECT_EQ(plan.total_length, StoreDouble(6 * 800 * t));
  EXPECT_EQ(plan.gap_removed, 0);
  EXPECT_EQ(plan.kerf_removed, 0);
  EXPECT_FALSE(plan.thick_wall);
  EXPECT_FALSE(plan.outside_template_note);
}

// A wall of exactly 5 % of D is not yet thick; above it, the note asks for
// the outside template unless the faces are bevelled.
TEST(PipeCutPlan, ThickWallNoteAboveFivePercent) {
  const struct {
    double s;
    double bevel;
    bool thick;
    bool note;
  } rows[] = {{10, 0, false, false}, {10.5, 0, true, true}, {10.5, 30, true, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.s);
    const OrRefusal<PipeCutPlan> outcome =
        BuildPipeCut(Params(200, 400, row.s, 90), Shape(3), {0, 0, row.bevel, 2});
    ASSERT_EQ(RefusalOf(outcome), nullptr);
    EXPECT_EQ(std::get<PipeCutPlan>(outcome).thick_wall, row.thick);
    EXPECT_EQ(std::get<PipeCutPlan>(outcome).outside_template_note, row.note);
  }
}

}  // namespace
}  // namespace otvod4
