/*
 * Tests the plain-text report Execute returns for four field texts: one small elbow checked byte
 * for byte, a huge one whose areas and weights switch to scientific form, an overflow that gives
 * an error with no report, a credit trigger that leaves the report intact, and the decimal
 * separator taken from the request. Every case goes through the Report helper, which builds the
 * request with the default task and no saved osmode.
 */
#include "calc/report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "calc/execute.h"
#include "requests.h"

namespace otvod4 {
namespace {

// Four field texts in, the whole outcome out, with the default calculation task.
ExecuteOutcome Report(const char* d, const char* rsr, const char* s, const char* beta) {
  return Execute(testing::Request(d, rsr, s, beta));
}

// The report breaks its lines with a bare '\r'. Six breaks give seven lines, and the last line
// carries no break.
TEST(Report, DefaultElbowByteForByte) {
  const ExecuteOutcome out = Report("200", "300", "0.5", "60");
  ASSERT_EQ(out.kind, ExecuteOutcome::Kind::kReport);
  EXPECT_EQ(out.report,
            "A = 52.23; B = 626.75; h1 = 35.31; h2 = 37.67; h3 = 44.10;\r"
            "h4 = 52.90; h5 = 61.69; h6 = 68.13; h7 = 70.49;\r"
            "Заготовка I: площадь 0.044 кв. м; вес (кг): стальная - 0.173; алюминиевая - 0.060; "
            "медная - 0.194.\r"
            "Развертка I: площадь полная 0.033 кв. м; вес (кг): стальная - 0.130; алюминиевая - 0.045; "
            "медная - 0.146\r"
            "Заготовка II: площадь 0.088 кв. м; вес (кг): стальная - 0.347; алюминиевая - 0.120; "
            "медная - 0.389.\r"
            "Развертка II: площадь полная 0.066 кв. м; вес (кг): стальная - 0.260; алюминиевая - 0.090; "
            "медная - 0.292\r"
            "Отвод: площадь полная 0.199 кв. м; вес (кг): стальной - 0.781; алюминиевый - 0.270; "
            "медный - 0.875.");
  EXPECT_EQ(std::count(out.report.begin(), out.report.end(), '\r'), 6);
  // No line may end in a blank before its break.
  EXPECT_EQ(out.report.find(" \r"), std::string::npos);
}

// Areas of billions of square metres print in the scientific form, with the
// power padded to the three decimals.
TEST(Report, LargeElbowSwitchesToScientific) {
  // A and the heights stay in fixed form with two decimals, while areas and weights go scientific
  // with a three-digit power such as E010. Trailing zeros of the mantissa are dropped, as in
  // 3.7038637E011.
  const ExecuteOutcome out = Report("100000000", "200000000", "1", "90");
  ASSERT_EQ(out.kind, ExecuteOutcome::Kind::kReport);
  EXPECT_EQ(out.report,
            "A = 26179938.50; B = 314159262.00; h1 = 40192379.00; h2 = 41987298.20; h3 = 46891108.70;\r"
            "h4 = 53589838.50; h5 = 60288568.20; h6 = 65192378.70; h7 = 66987298.00;\r"
            "Заготовка I: площадь 2.10446801E010 кв. м; вес (кг): стальная - 1.65200739E011; "
            "алюминиевая - 5.70310831E010; медная - 1.85193185E011.\r"
            "Развертка I: площадь полная 1.68357441E010 кв. м; вес (кг): стальная - 1.32160591E011; "
            "алюминиевая - 4.56248666E010; медная - 1.48154548E011\r"
            "Заготовка II: площадь 4.20893602E010 кв. м; вес (кг): стальная - 3.30401478E011; "
            "алюминиевая - 1.14062166E011; медная - 3.7038637E011.\r"
            "Развертка II: площадь полная 3.36714882E010 кв. м; вес (кг): стальная - 2.64321183E011; "
            "алюминиевая - 9.12497331E010; медная - 2.96309097E011\r"
            "Отвод: площадь полная 1.01014465E011 кв. м; вес (кг): стальной - 7.92963548E011; "
            "алюминиевый - 2.73749199E011; медный - 8.8892729E011.");
}

TEST(Report, OverflowIsAnErrorAndNoInfinityIsPrinted) {
  // With D and Rsr at 1e300 the results overflow. The outcome is an error carrying that exact
  // text, and the report stays empty, so nothing infinite is printed.
  const ExecuteOutcome out = Report("1e300", "1e300", "1", "60");
  EXPECT_EQ(out.kind, ExecuteOutcome::Kind::kError);
  EXPECT_EQ(out.message, "Floating point overflow");
  EXPECT_TRUE(out.report.empty());
}

// A real elbow whose S + D + Rsr happens to hit the credit number still gets
// its report; the credit line is revealed beside it.
TEST(Report, CreditTriggerDoesNotSwallowTheReport) {
  const ExecuteOutcome hit = Report("467", "2000", "1", "60");  // 1 + 467 + 2000
  EXPECT_TRUE(hit.credit_revealed);
  EXPECT_EQ(hit.kind, ExecuteOutcome::Kind::kReport);
  // rfind from position 0 returning 0 is a prefix check: the report's first line is still there.
  EXPECT_EQ(hit.report.rfind("A = 122.00; B = 1463.98;", 0), 0u);

  // Moving Rsr by 0.1 misses the sum, so the trigger needs an exact match, not a nearby value.
  const ExecuteOutcome near = Report("467", "2000.1", "1", "60");
  EXPECT_FALSE(near.credit_revealed);
  EXPECT_EQ(near.kind, ExecuteOutcome::Kind::kReport);
}

TEST(Report, SeparatorIsAParameter) {
  // The default elbow again with S typed as "0,5". With ',' as the separator the same numbers come
  // out as 52,23 and 626,75.
  ExecuteRequest request = testing::Request("200", "300", "0,5", "60");
  request.separator = ',';
  const ExecuteOutcome out = Execute(request);
  EXPECT_EQ(out.report.rfind("A = 52,23; B = 626,75;", 0), 0u);
}

}  // namespace
}  // namespace otvod4
