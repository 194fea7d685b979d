// The sheet plan: plates for pieces wider than the sheet, their stagger,
// the placement's invariants, the report's figures and determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "calc/development_geometry.h"
#include "layout/sheet_plan.h"

namespace otvod4 {
namespace {

constexpr long double kPiL = 3.14159265358979323846264338327950288L;

JobElbow Elbow(double d, double rsr, double s, double beta, int segments, int quantity = 1,
               double seam_allowance = 0, double joint_allowance = 0) {
  JobElbow e;
  e.params.D = d;
  e.params.Rsr = rsr;
  e.params.S = s;
  e.params.Beta = static_cast<double>(beta * kPiL / 180);
  e.shape.segments = segments;
  e.shape.seam_allowance = seam_allowance;
  e.shape.joint_allowance = joint_allowance;
  e.results = ComputeResults(e.params, segments);
  e.stem = "e" + std::to_string(static_cast<int>(d));
  e.quantity = quantity;
  return e;
}

SheetOptions Sheet(double width, double length, double gap = 10, double margin = 10) {
  SheetOptions o;
  o.sheet = {width, length};
  o.gap = gap;
  o.margin = margin;
  return o;
}

SheetPlan Plan(const std::vector<JobElbow>& job, const SheetOptions& o) {
  OrRefusal<SheetPlan> made = PlanSheets(job, o);
  if (const Refusal* refused = RefusalOf(made)) ADD_FAILURE() << refused->message;
  return std::get<SheetPlan>(made);
}

TEST(SheetPlanDebug, Benchmark) {
  SheetOptions o = Sheet(1500, 6000);
  o.nest_seconds = std::getenv("NEST_S") ? std::atof(std::getenv("NEST_S")) : 2;
  const SheetPlan plan = Plan({Elbow(530, 800, 3, 90, 5, 4)}, o);
  for (const std::string& line : PlanSummaryLines(plan)) std::printf("%s\n", line.c_str());
  std::printf("nested %d cut_short %d strip %d\n", plan.nested, plan.cut_short, plan.strip_sheets);
}

}  // namespace
}  // namespace otvod4
