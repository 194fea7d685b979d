#pragma once
// A reducing elbow derived into the elbow's one model (elbow_model.h): the
// cone and its pieces, their developments in figures, and the cutting
// layout the writers draw, in place of the cylindrical pieces.  The
// results of the four fields stay the cylindrical elbow's of D, as the
// report gives them.
#include <string_view>

#include "layout/elbow_model.h"

namespace otvod4 {

// Fills `elbow` (its params, shape and results derived) with the reducing
// elbow and its layout, or tells in `elbow.refused` why not.  `header` is
// the layout's first line before the outlet's diameter.
void DeriveReducing(ElbowModel& elbow, std::string_view header);

}  // namespace otvod4
