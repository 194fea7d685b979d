#pragma once
// The development script for any elbow: every piece at full size, drawn
// with the commands and conventions of the four-segment script.  I-1 stands
// on the x axis with its curve above, I-2 hangs below the same edge, and
// the type-II pieces follow below, each a gap h1 below the one above (the
// nearest points of neighbours h1 apart).  The strips run from x = −B/2 to
// +B/2, and every curve is a spline through its points at the marking lines
// and the strip's ends, right to left.  Straight ends lengthen I-1 and I-2;
// the seam angle and the divisions are the layout's.  The script draws the
// true development: allowances and match marks stay on the cutting layout.
//
// The four-segment elbow with alternating seams, no straight ends and 12
// divisions gets the script of the window (ScriptText), byte for byte.
#include <string>

#include "calc/development_geometry.h"
#include "calc/execute.h"
#include "common/elbow_params.h"
#include "common/saved_osmode.h"
#include "layout/elbow_shape.h"

namespace otvod4 {

// True when the shape draws as the window's four-segment script.
bool IsClassicScript(const ElbowShape& shape, const Results& results);

// The whole script; `params` accepted, `results` for shape.segments, the
// shape accepted.
std::string ElbowScriptText(const ElbowParams& params, const Results& results, const ElbowShape& shape,
                            const SavedOsmode& saved_osmode);

// ExecuteOnBases, and with the second task the script of the shape in the
// outcome (its name for the texts as typed).  A root gap that leaves a
// piece no metal (RootGapRefusal) refuses the inputs, focus on Rsr.
ExecuteOutcome ExecuteShaped(const ExecuteRequest& request, const ElbowShape& shape, ElbowParams& params);

}  // namespace otvod4
