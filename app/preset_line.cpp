#include "app/preset_line.h"

#include <algorithm>
#include <cmath>

namespace otvod4::app {
namespace {

// The table's figures are whole millimetres and degrees; a field that reads
// as the figure is the figure.
bool Same(double value, int figure) {
  return std::abs(value - figure) <= 1e-9 * std::max(1.0, std::abs(value));
}

}  // namespace

std::string PresetLineText(const StandardBend& bend, std::string_view s) {
  const PresetFields fields = PresetFieldsOf(bend, std::string(s));
  return "D = " + fields.d + " мм (наружный), Rsr = " + fields.rsr + " мм (до оси), S = " + fields.s +
         " мм, Beta = " + fields.beta + "°";
}

bool IsStandardElbow(const StandardBend& bend, const ElbowParams& params, double beta_degrees, int segments) {
  return Same(params.D, bend.dn) && Same(params.Rsr, bend.r) && Same(beta_degrees, bend.angle) &&
         segments == bend.segments;
}

}  // namespace otvod4::app
