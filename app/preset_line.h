#pragma once
// The line under the layouts dialog's «Типоразмер»: the elbow a standard
// size gives, with the user's thickness, as long as the elbow laid out is
// still that size.  Once a field, a basis or the segment count makes
// another elbow, the line would name figures that are not cut, so the
// size is no longer the elbow's.
#include <string>
#include <string_view>

#include "common/elbow_params.h"
#include "layout/standards.h"

namespace otvod4::app {

// "D = 1020 мм (наружный), Rsr = 1500 мм (до оси), S = 8 мм, Beta = 90°",
// `s` as typed.
std::string PresetLineText(const StandardBend& bend, std::string_view s);

// Whether the elbow laid out is the size's: `params` with the outside
// diameter and the axis radius the bases made of the fields, Beta in
// degrees as typed, and the segment count, each the table's figure.
bool IsStandardElbow(const StandardBend& bend, const ElbowParams& params, double beta_degrees, int segments);

}  // namespace otvod4::app
