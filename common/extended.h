#pragma once
// The arithmetic of the calculation runs in the x87 80-bit extended format:
// intermediates, comparisons and the values handed to FixedText stay
// extended, and only what the calculation keeps is rounded to double.  The
// bounds of the input rules and of the neutral-layer table are decided by
// exactly this (0.1 as a double lies above 0.1 as an extended, and so on), so
// the format is a requirement, not an accident of the compiler.
#include <cfloat>
#include <stdexcept>

namespace otvod4 {

static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 extended format (64-bit significand)");
static_assert(DBL_MANT_DIG == 53, "double must be IEEE binary64");

using Extended = long double;

// π as the nearest extended value.
inline constexpr Extended kPi = 3.14159265358979323846264338327950288L;

// The error a store raises when an extended value does not fit a double.
class FloatOverflowError : public std::runtime_error {
 public:
  FloatOverflowError();
};

inline constexpr const char* kFloatOverflowMessage = "Floating point overflow";

// Rounds an extended intermediate to the double it is stored as (to nearest,
// ties to even).  A result beyond the double range, or not a number, throws
// FloatOverflowError: no infinity or NaN is ever stored.
double StoreDouble(Extended value);

}  // namespace otvod4
