// The cone reducer's refusals and warnings, each with its exact message,
// and what the layout carries.  The geometry itself is checked against an
// independent model of the surface in cone_check.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "cli/cone_run.h"
#include "cli/options.h"
#include "layout/cone_layout.h"
#include "layout/cone_reducer.h"
#include "temp_dir.h"

namespace otvod4 {
namespace {

// Only the fields a test varies are set, so the shape (allowances, marks, diameter basis) keeps
// ConeRequest's own defaults. The rows below pass exactly one of length and half_angle and leave
// the other as nullopt.
ConeRequest Request(double d, double d2, double s, std::optional<double> length,
                    std::optional<double> half_angle = std::nullopt, bool eccentric = false) {
  ConeRequest r;
  r.d = d;
  r.d2 = d2;
  r.s = s;
  r.length = length;
  r.half_angle = half_angle;
  r.eccentric = eccentric;
  return r;
}

// What the reducer or its layout says, or "" when both are made.
std::string Outcome(const ConeRequest& request) {
  // Derivation runs first, and its refusal wins. BuildConeLayout only ever sees a derived reducer,
  // so a layout refusal can only appear for a request that derivation accepted.
  const OrRefusal<ConeReducer> cone = DeriveConeReducer(request);
  if (const Refusal* refused = RefusalOf(cone)) return refused->message;
  // The variant holds a ConeReducer here, because RefusalOf returned null just above.
  const OrRefusal<PatternLayout> layout = BuildConeLayout(std::get<ConeReducer>(cone));
  if (const Refusal* refused = RefusalOf(layout)) return refused->message;
  return "";
}

// Taking the request by value lets a table row wrap a fresh Request(...) directly, with no named
// variable.
ConeRequest WithAllowances(ConeRequest r, double seam, double joint) {
  r.shape.seam_allowance = seam;
  r.shape.joint_allowance = joint;
  return r;
}

// Each row pairs a request with the exact text expected, where "" means both derivation and layout
// succeed. The row's name is streamed on a mismatch so the failing rule is identifiable. Length 0
// and −5 are both refused, as are half-angles 0 and 90, so both ranges are open at the ends.
TEST(ConeReducer, RefusesEachRuleNamingItsField) {
  const struct {
    const char* name;
    ConeRequest request;
    const char* message;
  } rows[] = {
      {"same diameters", Request(530, 530, 3, 400), "D2 равен D: это не переход"},
      {"same on the inner basis",
       [] {
         // d2 starts at 530 and is then set equal to d. The refusal therefore shows that equality
         // is judged on the diameters as given, on the inner basis too.
         ConeRequest r = Request(524, 530, 3, 400);
         r.shape.diameter_basis = DiameterBasis::kInner;
         r.d2 = 524;
         return r;
       }(),
       "D2 равен D: это не переход"},
      {"thin wall", Request(530, 325, 0.05, 400), "толщина S должна быть не менее 0.1 мм"},
      {"D not above 2S", Request(6, 325, 3, 400), "диаметр D должен быть больше 2S = 6 мм"},
      {"D2 not above 2S", Request(530, 6, 3, 400), "диаметр D2 перехода должен быть больше 2S = 6 мм"},
      {"zero length", Request(530, 325, 3, 0), "длина L перехода должна быть больше 0 мм"},
      {"negative length", Request(530, 325, 3, -5), "длина L перехода должна быть больше 0 мм"},
      {"half-angle 90", Request(530, 325, 3, std::nullopt, 90),
       "полуугол конуса должен быть больше 0° и меньше 90°"},
      {"half-angle 0", Request(530, 325, 3, std::nullopt, 0),
       "полуугол конуса должен быть больше 0° и меньше 90°"},
      {"apex in the wall by length", Request(530, 20, 3, 1),
       "длина L = 1 мм слишком мала: вершина конуса попадает в стенку малого конца (стенка в плоскости "
       "торца S/cos α = 765.38 мм не меньше радиуса малого торца 10.00 мм)"},
      {"apex in the wall by half-angle", Request(530, 20, 3, std::nullopt, 89, true),
       "полуугол 89° слишком велик: вершина конуса попадает в стенку малого конца (стенка в плоскости "
       "торца S/cos α = 171.90 мм не меньше радиуса малого торца 10.00 мм)"},
      {"seam allowance round the development", WithAllowances(Request(57, 32, 3, 20), 100, 0),
       "припуск на продольный шов 100.00 мм не помещается: развертка с ним заходит на свой другой край"},
      {"joint allowance past the small end", WithAllowances(Request(57, 32, 3, 20), 0, 30),
       "припуск на стык 30.00 мм не меньше расстояния от вершины развертки до малого конца 27.10 мм"},
      {"development beyond the drawing's limit", Request(530, 325, 3, 1e6),
       "развертка больше 100 м и не выводится в файл раскроя"},
      {"huge diameters", Request(1e300, 1e299, 3, 400),
       "развертка больше 100 м и не выводится в файл раскроя"},
      {"almost flat", Request(530, 325, 3, std::nullopt, 1e-300),
       "развертка больше 100 м и не выводится в файл раскроя"},
      {"accepted", Request(530, 325, 3, 400), ""},
      {"accepted eccentric", Request(325, 530, 3, std::nullopt, 25, true), ""},
  };
  // A refusal from either step, or "" for success, is compared as a whole string, so any change in
  // wording or rounding in a message fails its row.
  for (const auto& row : rows) EXPECT_EQ(Outcome(row.request), row.message) << row.name;
}

// The rows place the threshold: 30° gives no warning and 30.5° gives one, so only angles strictly
// above 30° warn. Eccentric reducers warn the same way (45° warns, 14° does not).
TEST(ConeReducer, WarnsOverThirtyDegrees) {
  const struct {
    double half_angle;
    bool eccentric;
    std::size_t warnings;
  } rows[] = {{30, false, 0}, {30.5, false, 1}, {45, true, 1}, {14, true, 0}};
  for (const auto& row : rows) {
    const auto cone = DeriveConeReducer(Request(530, 325, 3, std::nullopt, row.half_angle, row.eccentric));
    ASSERT_FALSE(RefusalOf(cone));
    const ConeReducer& c = std::get<ConeReducer>(cone);
    // ASSERT rather than EXPECT, so a row with the wrong count stops before warnings[0] is read.
    ASSERT_EQ(c.warnings.size(), row.warnings) << row.half_angle;
    if (row.warnings == 0) continue;
    EXPECT_EQ(c.warnings[0].code, kConeHalfAngleCode);
    // The int cast turns 30.5 into "30", so ".5" is appended for that row only; 45 stays "45".
    // This rebuilds the degrees exactly as the message prints them.
    EXPECT_EQ(c.warnings[0].text, "полуугол конуса " + std::to_string(static_cast<int>(row.half_angle)) +
                                      (row.half_angle == 30.5 ? ".5" : "") +
                                      "° больше 30°: переход без тороидальной отбортовки требует особого "
                                      "расчета на прочность (ASME VIII-1, UG-32(g) и 1-5(g))");
  }
}

// The half-angle and the length give the same reducer, either way round.
TEST(ConeReducer, HalfAngleAndLengthAgree) {
  // The length derived from a 20° half-angle is fed back as the length. The recovered half-angle
  // must match to 1e-12 and the developed angle to 1e-9, for concentric and eccentric alike.
  for (const bool eccentric : {false, true}) {
    const auto by_angle = DeriveConeReducer(Request(530, 325, 3, std::nullopt, 20, eccentric));
    const double length = std::get<ConeReducer>(by_angle).length;
    const auto by_length = DeriveConeReducer(Request(530, 325, 3, length, std::nullopt, eccentric));
    EXPECT_NEAR(std::get<ConeReducer>(by_length).half_angle, 20, 1e-12);
    EXPECT_NEAR(std::get<ConeReducer>(by_length).developed_angle,
                std::get<ConeReducer>(by_angle).developed_angle, 1e-9);
  }
}

// Match marks at the three quarter divisions off the seam, on both ends; a
// reducer too short for two ticks leaves them out and counts them.
TEST(ConeReducer, MatchMarksWhereTheyFit) {
  // Read by rows: at 400 mm ticks give 12 guides and nothing is left out. At 7 mm ticks give no
  // guides and 6 are counted as left out, while notches still fit. Notches are left out, all 6 of
  // them, only at 1.5 mm. Notches never add guides.
  const struct {
    double length;
    MatchMarks marks;
    std::size_t guides;
    int left_out;
  } rows[] = {
      {400, MatchMarks::kTicks, 12, 0}, {400, MatchMarks::kNotches, 0, 0}, {7, MatchMarks::kTicks, 0, 6},
      {7, MatchMarks::kNotches, 0, 0},  {1.5, MatchMarks::kNotches, 0, 6},
  };
  for (const auto& row : rows) {
    // D 60, D2 58 and S 0.5 keep the same cone across every row, so only the length decides
    // whether the marks fit.
    ConeRequest r = Request(60, 58, 0.5, row.length);
    r.shape.marks = row.marks;
    const auto cone = DeriveConeReducer(r);
    ASSERT_FALSE(RefusalOf(cone)) << row.length;
    const auto layout = BuildConeLayout(std::get<ConeReducer>(cone));
    ASSERT_FALSE(RefusalOf(layout)) << row.length;
    // The first piece carries the guides and the left-out count; its name is checked as well.
    const PatternPiece& piece = std::get<PatternLayout>(layout).pieces.front();
    EXPECT_EQ(piece.guides.size(), row.guides) << row.length;
    EXPECT_EQ(piece.marks_left_out, row.left_out) << row.length;
    EXPECT_EQ(piece.name, "конус");
  }
}

// Any parse result other than cli::UsageError yields "", so an empty expectation means the
// arguments were accepted.
std::string UsageErrorOf(const std::vector<std::string>& args) {
  const auto parsed = cli::ParseOptions(args);
  if (const auto* error = std::get_if<cli::UsageError>(&parsed)) return error->message;
  return "";
}

// Rows cover options that need --cone or --eccentric, the exclusive pair --length/--half-angle,
// and the options --cone excludes. They also check the field count: two or four fields are
// accepted, and three are refused with the count named. "Top" is accepted where "left" is refused,
// so the flat-side name is matched regardless of case.
TEST(ConeCommandLine, RefusesWhatAReducerDoesNotTake) {
  const struct {
    std::vector<std::string> args;
    const char* why;
  } rows[] = {
      {{"--length", "400", "--", "530", "3"}, "параметр --length действует только вместе с --cone"},
      {{"--eccentric", "--", "530", "800", "3", "90"},
       "параметр --eccentric действует только вместе с --cone"},
      {{"--cone", "325", "--", "530", "3"}, "с --cone нужен --length или --half-angle"},
      {{"--cone", "325", "--length", "400", "--half-angle", "20", "--", "530", "3"},
       "параметры --length и --half-angle не действуют вместе"},
      {{"--cone", "325", "--length", "400", "--flat-side", "top", "--", "530", "3"},
       "параметр --flat-side действует только вместе с --eccentric"},
      {{"--cone", "325", "--length", "400", "--segments", "5", "--json", "--", "530", "3"},
       "параметр --segments не действует вместе с --cone"},
      {{"--cone", "325", "--length", "400", "--script", "--", "530", "3"},
       "параметр --script не действует вместе с --cone"},
      {{"--cone", "325", "--length", "400", "--sheet", "1500x3000", "--dxf", "--", "530", "3"}, ""},
      {{"--cone", "325", "--length", "400", "--", "530", "800", "3", "90"}, ""},
      {{"--cone", "325", "--length", "400", "--", "530", "800", "3"},
       "с --cone нужны два поля D S или четыре D RSR S BETA (у перехода нет RSR и BETA), указано 3"},
      {{"--cone", "x", "--length", "400", "--", "530", "3"}, "D2: «x» не число"},
      {{"--cone", "325", "--eccentric", "--flat-side", "left", "--length", "400", "--", "530", "3"},
       "неизвестная плоская сторона «left» (bottom или top)"},
      {{"--cone", "325", "--half-angle", "20", "--eccentric", "--flat-side", "Top", "--", "530", "3"}, ""},
  };
  // Many rows start with "--cone", so the first argument alone may not single out the failing row.
  for (const auto& row : rows) EXPECT_EQ(UsageErrorOf(row.args), row.why) << row.args.front();
}

// RunCone writes its files under relative names, so the working directory is switched into the
// temporary folder for the call and restored afterwards. The arguments must parse: std::get throws
// std::bad_variant_access if ParseOptions returned a UsageError.
cli::ConeRun RunIn(const testing::TempDir& dir, const std::vector<std::string>& args) {
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  cli::ConeRun run = cli::RunCone(std::get<cli::Options>(cli::ParseOptions(args)));
  std::filesystem::current_path(was);
  return run;
}

TEST(ConeCommandLine, WritesItsFilesAndFigures) {
  const testing::TempDir dir;
  const cli::ConeRun run = RunIn(
      dir, {"--cone", "325", "--length", "400", "--eccentric", "--dxf", "--svg", "--json", "--", "530", "3"});
  // An eccentric reducer given no --flat-side reports "bottom". The neutral diameters are D − S,
  // so 530 − 3 = 527 and 325 − 3 = 322.
  ASSERT_FALSE(run.refused);
  EXPECT_TRUE(run.failed.empty());
  EXPECT_NE(run.output.find("{\"kind\":\"eccentric\",\"piece\":\"конус\",\"flat_side\":\"bottom\",\"S\":3,"
                            "\"diameters\":{\"inlet\":530,\"outlet\":325,\"inlet_neutral\":527,"
                            "\"outlet_neutral\":322},\"length\":400,"),
            std::string::npos)
      << run.output;
  // File names join D×S, the D2 and length, and an "-ecc" suffix for an eccentric reducer.
  EXPECT_NE(run.output.find("\"files\":[\"530x3-cone325x400-ecc.dxf\",\"530x3-cone325x400-ecc.svg\"]}"),
            std::string::npos)
      << run.output;
  // The piece's layer in the file's code page 1251.
  EXPECT_NE(dir.Read("530x3-cone325x400-ecc.dxf").find("\n\xEA\xEE\xED\xF3\xF1\r"), std::string::npos);
  EXPECT_NE(dir.Read("530x3-cone325x400-ecc.svg").find("<title>переход эксцентрический 530 → 325"),
            std::string::npos);

  // The 40° half-angle passes the 30° line, hence the single warning. The length follows from the
  // neutral radii: (263.5 − 161) / tan 40° = 102.5 / 0.8391 ≈ 122.15 mm. A reducer given by its
  // half-angle is named "a40" instead of "x400".
  const cli::ConeRun steep = RunIn(
      dir, {"--cone", "325", "--half-angle", "40", "--dxf", "--pdf", "--paper", "A3", "--", "530", "3"});
  ASSERT_EQ(steep.warnings.size(), 1U);
  EXPECT_EQ(steep.output.substr(0, steep.output.find('\n')),
            "переход концентрический 530 → 325, L = 122.15 мм, полуугол 40.00°");
  EXPECT_FALSE(dir.Read("530x3-cone325a40.dxf").empty());
  EXPECT_EQ(dir.Read("530x3-cone325a40.pdf").substr(0, 5), "%PDF-");

  // D2 equal to D is refused before anything is written, so no DXF for it appears in the folder.
  const cli::ConeRun refused = RunIn(dir, {"--cone", "530", "--length", "400", "--dxf", "--", "530", "3"});
  ASSERT_TRUE(refused.refused);
  EXPECT_EQ(refused.refused->message, "D2 равен D: это не переход");
  EXPECT_FALSE(std::filesystem::exists(dir.File("530x3-cone530x400.dxf")));
}

// With --json, the four-field form's note about RSR and BETA is written into the JSON, and
// run.note stays empty. In text mode the same note is returned in run.note. On a sheet the DXF
// gains "-sheet1" while the PDF keeps the plain name.
TEST(ConeCommandLine, PlansItsPiecesOnSheetsFromFourFields) {
  const testing::TempDir dir;
  const cli::ConeRun run =
      RunIn(dir, {"--cone", "325", "--length", "400", "--eccentric", "--sheet", "1500x3000", "--dxf", "--pdf",
                  "--json", "--", "530", "800", "3", "90"});
  ASSERT_FALSE(run.refused) << run.refused->message;
  EXPECT_FALSE(run.note);  // the JSON carries it
  EXPECT_NE(run.output.find("\"note\":\"RSR и BETA для перехода не нужны и не учтены\""), std::string::npos);
  EXPECT_NE(run.output.find("\"files\":[\"530x3-cone325x400-ecc-sheet1.dxf\",\"530x3-cone325x400-ecc.pdf\"]"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("\"sheets\":[{"), std::string::npos);
  EXPECT_NE(run.output.find("\"name\":\"конус\""), std::string::npos);
  EXPECT_EQ(dir.Read("530x3-cone325x400-ecc.pdf").substr(0, 5), "%PDF-");

  const cli::ConeRun text = RunIn(dir, {"--cone", "325", "--length", "400", "--sheet", "1500x3000", "--dxf",
                                        "--", "530", "800", "3", "90"});
  ASSERT_FALSE(text.refused);
  EXPECT_EQ(text.note, std::string(cli::kUnusedFieldsNote));
  EXPECT_NE(text.output.find("\nРаскрой на листах 1500 × 3000 мм"), std::string::npos) << text.output;
}

// A 900 × 1500 sheet takes the cone in exactly two plates, named with the suffixes а and б; a
// third plate, в, must not appear.
TEST(ConeCommandLine, RollsAConeTooWideForTheSheetFromPlates) {
  const testing::TempDir dir;
  const cli::ConeRun run = RunIn(
      dir, {"--cone", "325", "--length", "400", "--sheet", "900x1500", "--dxf", "--json", "--", "530", "3"});
  ASSERT_FALSE(run.refused) << run.refused->message;
  // The developed arc of 1655 mm goes on a 1500 mm sheet in two plates.
  EXPECT_NE(run.output.find("\"name\":\"конус а\""), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\"name\":\"конус б\""), std::string::npos);
  EXPECT_EQ(run.output.find("\"name\":\"конус в\""), std::string::npos);
  // The layers in the file's code page: "конус-a".
  EXPECT_NE(dir.Read("530x3-cone325x400-sheet1.dxf").find("\n\xEA\xEE\xED\xF3\xF1-a\r"), std::string::npos);

  // The same folder is reused, so the sheet file from the plan above is already there when this
  // smaller sheet is refused.
  const cli::ConeRun small =
      RunIn(dir, {"--cone", "325", "--length", "400", "--sheet", "300x400", "--dxf", "--", "530", "3"});
  ASSERT_TRUE(small.refused);
  // The refusal names the piece first, followed by a parenthesis; only the text before " (" is
  // compared exactly.
  EXPECT_EQ(small.refused->message.substr(0, small.refused->message.find(" (")), "деталь конус");
  EXPECT_NE(small.refused->message.find("не помещается на лист 300 × 400 даже по частям: нужен лист"),
            std::string::npos)
      << small.refused->message;
  // Nothing written: the earlier plan's sheet stays as it was.
  EXPECT_NE(dir.Read("530x3-cone325x400-sheet1.dxf").find("900 x 1500"), std::string::npos);
}

}  // namespace
}  // namespace otvod4
