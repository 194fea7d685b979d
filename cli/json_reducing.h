#pragma once
// The JSON members of a reducing elbow: the cone, the axis's deviation from
// the arc and every piece's end diameters, half-angle, developed radii and
// angle and its generators' lengths at the marking lines.
#include "cli/json_writer.h"
#include "layout/elbow_model.h"

namespace otvod4::cli {

// "reducing": {...}, for an elbow with an outlet diameter of its own;
// nothing otherwise.
void WriteReducingMembers(JsonWriter& j, const ElbowModel& elbow);

}  // namespace otvod4::cli
