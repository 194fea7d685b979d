#include "calc/input_rules.h"

#include <gtest/gtest.h>

#include "calc/execute.h"
#include "common/extended.h"
#include "requests.h"

namespace otvod4 {
namespace {

using Kind = ExecuteOutcome::Kind;

struct Case {
  const char *d, *rsr, *s, *beta;
  Kind kind;
  InputField focus;     // for refusals
  const char* message;  // refusal or error text; nullptr when accepted
};

ExecuteOutcome RunCase(const Case& c) { return Execute(testing::Request(c.d, c.rsr, c.s, c.beta)); }

// Each rule at its bound, just past it, and the order in which they speak.
TEST(InputRules, BoundsAndMessages) {
  const auto R = Kind::kRefused;
  const auto A = Kind::kReport;
  const auto X = Kind::kError;
  const Case cases[] = {
      {"200", "300", "0.5", "60", A, {}, nullptr},
      {"200", "300", "0.1", "60", A, {}, nullptr},  // the double 0.1 lies above the extended bound
      {"200", "300", "0.09", "60", R, InputField::kS, kThicknessMessage},
      {"200", "300", "-5", "60", R, InputField::kS, kThicknessMessage},
      {"200", "300", ".", "60", R, InputField::kS, kThicknessMessage},
      {"200", "300", "0.5", "15", A, {}, nullptr},
      {"200", "300", "0.5", "90", A, {}, nullptr},
      {"200", "300", "0.5", "14.9", R, InputField::kBeta, kAngleMessage},
      {"200", "300", "0.5", "90.1", R, InputField::kBeta, kAngleMessage},
      {".", "300", "0.5", "60", R, InputField::kD, kDiameterMessage},
      {"-5", "300", "0.5", "60", R, InputField::kD, kDiameterMessage},
      {"20", "11", "1", "60", A, {}, nullptr},  // Rsr = D/2 + S passes
      {"20", "10.9", "1", "60", R, InputField::kRsr, kRadiusMessage},
      // Only the first failure in the order S, Beta, D, Rsr speaks.
      {"200", "300", "0.05", "100", R, InputField::kS, kThicknessMessage},
      {"1", "1", "0.5", "100", R, InputField::kBeta, kAngleMessage},
      {"abc", "1", "0.5", "60", X, InputField::kD, "'abc' is not a valid floating point value"},
      {"200", "300", "abc", "100", X, InputField::kS, "'abc' is not a valid floating point value"},
      {"", "300", "0.5", "60", X, InputField::kD, "'' is not a valid floating point value"},
      {"200", "300", "0.5", " 6 0", X, InputField::kBeta, "' 6 0' is not a valid floating point value"},
      {"200", "1e309", "0.5", "60", X, InputField::kRsr, kFloatOverflowMessage},
      // Pasted forms of 12.
      {" 12 ", "+12", "1.2E1", "60", R, InputField::kD, kDiameterMessage},
  };
  for (const auto& c : cases) {
    const ExecuteOutcome out = RunCase(c);
    SCOPED_TRACE(std::string(c.d) + " " + c.rsr + " " + c.s + " " + c.beta);
    ASSERT_EQ(out.kind, c.kind) << out.message;
    if (c.kind == A) continue;
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(out.focus, c.focus);
  }
}

// A pipe needs a bore: an outer diameter up to twice the wall gave negative
// widths, areas and weights.  It is refused with the diameter message.
TEST(InputRules, DiameterNotAboveTwiceTheWallIsRefused) {
  const Case cases[] = {
      {"0.1", "300", "0.5", "60", Kind::kRefused, InputField::kD, kDiameterMessage},  // 0.2 × S
      {"0.5", "300", "0.5", "60", Kind::kRefused, InputField::kD, kDiameterMessage},  // D = S
      {"1", "300", "0.5", "60", Kind::kRefused, InputField::kD, kDiameterMessage},    // D = 2 × S
      {"1.0000001", "300", "0.5", "60", Kind::kReport, {}, nullptr},
  };
  for (const auto& c : cases) {
    const ExecuteOutcome out = RunCase(c);
    EXPECT_EQ(out.kind, c.kind) << c.d;
    if (c.message) {
      EXPECT_EQ(out.message, c.message) << c.d;
    }
  }
}

TEST(InputRules, AcceptedBetaIsStoredInRadians) {
  ElbowParams p;
  ASSERT_TRUE(ObrabBeta("60", '.', p).accepted());
  EXPECT_EQ(p.Beta, static_cast<double>(60 * kPi / 180));
  EXPECT_NEAR(p.Beta, 1.0471975511965976, 1e-15);
}

TEST(InputRules, FailedRoutinesLeaveValuesAsTheRulesSay) {
  ElbowParams p;
  p.S = 7;
  // A refused value is stored (Beta still in degrees) ...
  EXPECT_FALSE(ObrabBeta("100", '.', p).accepted());
  EXPECT_EQ(p.Beta, 100);
  // ... while a text that is no number, or overflows, leaves it as it was.
  EXPECT_EQ(ObrabS("x", '.', p).kind, InputOutcome::Kind::kError);
  EXPECT_EQ(ObrabS("1e400", '.', p).kind, InputOutcome::Kind::kError);
  EXPECT_EQ(p.S, 7);
}

TEST(InputRules, CommaIsRefusedWhileThePointIsTheSeparator) {
  ElbowParams p;
  EXPECT_EQ(ObrabS("0,5", '.', p).message, "'0,5' is not a valid floating point value");
  EXPECT_TRUE(ObrabS("0,5", ',', p).accepted());
}

}  // namespace
}  // namespace otvod4
