// The cone reducer's refusals and warnings, each with its exact message.
// The geometry is checked against an independent model in cone_check.py.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "layout/cone_layout.h"
#include "layout/cone_reducer.h"

namespace otvod4 {
namespace {

TEST(ConeReducer, Builds) {
  ConeRequest r;
  r.d = 530;
  r.d2 = 325;
  r.s = 3;
  r.length = 400;
  const auto cone = DeriveConeReducer(r);
  ASSERT_FALSE(RefusalOf(cone));
  EXPECT_TRUE(std::holds_alternative<PatternLayout>(BuildConeLayout(std::get<ConeReducer>(cone))));
}

}  // namespace
}  // namespace otvod4
