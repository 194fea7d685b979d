#pragma once
// What an elbow cut from pipe adds to the derived elbow (ElbowModel): the
// cut plan along the pipe and, with pressure data, the pressure rules for
// mitre bends.  Formed once a request, beside its ElbowModel, and read by
// the report, the JSON, the cut table and the stock plan.
#include <optional>
#include <string>
#include <vector>

#include "common/refusal.h"
#include "layout/elbow_model.h"
#include "layout/mitre_pressure.h"
#include "layout/pipe_cut.h"
#include "layout/pipe_stock.h"
#include "layout/standards.h"

namespace otvod4 {

struct PipeElbow {
  PipeCutPlan cut;
  std::optional<PressureData> pressure_data;
  std::optional<MitrePressure> pressure;  // when pressure data were given
  // The pressure rules' warnings (the codes' sector-angle ones stay in
  // the ElbowModel).
  const std::vector<StandardWarning>& warnings() const {
    static const std::vector<StandardWarning> kNone;
    return pressure ? pressure->warnings : kNone;
  }
};

// The elbow's cut plan with `options`, and the pressure rules with `data`
// (their texts' decimals after `separator`); refused as BuildPipeCut and
// MitreBendPressure refuse.  D is the outside diameter of the pipe, as the
// model's accepted values give it.
OrRefusal<PipeElbow> DerivePipeElbow(const ElbowModel& elbow, const PipeCutOptions& options,
                                     const std::optional<PressureData>& data, char separator = '.');

// The elbow's pieces for the stock plan, `quantity` times: each piece its
// length along the axis (a type I piece with its straight end, so every cut
// between the pieces is a mitre leaning α), named `name` in the plan and in
// a refusal.
StockElbow StockElbowOf(const PipeCutPlan& cut, std::string name, int quantity);

}  // namespace otvod4
