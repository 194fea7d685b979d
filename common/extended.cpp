/*
 * Stores extended values as doubles, throwing FloatOverflowError with kFloatOverflowMessage when
 * the rounded result is infinite or not a number.
 */
#include "common/extended.h"

#include <cmath>

namespace otvod4 {

FloatOverflowError::FloatOverflowError() : std::runtime_error(kFloatOverflowMessage) {}

double StoreDouble(Extended value) {
  const double stored = static_cast<double>(value);
  if (!std::isfinite(stored)) throw FloatOverflowError();
  return stored;
}

}  // namespace otvod4
