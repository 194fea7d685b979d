/*
 * Builds what a pipe elbow adds to its ElbowModel: first the cut plan from the model's parameters
 * and shape, then the mitre-bend pressure check, which runs only when pressure data are given. A
 * refusal from either step is returned as it is. StockElbowOf turns a finished cut plan into the
 * stock plan's entry for that elbow.
 */
#include "layout/pipe_elbow.h"

#include <utility>

namespace otvod4 {

OrRefusal<PipeElbow> DerivePipeElbow(const ElbowModel& elbow, const PipeCutOptions& options,
                                     const std::optional<PressureData>& data, char separator) {
  OrRefusal<PipeCutPlan> cut = BuildPipeCut(elbow.params, elbow.shape(), options);
  if (const Refusal* refused = RefusalOf(cut)) return *refused;
  PipeElbow pipe;
  pipe.cut = std::get<PipeCutPlan>(std::move(cut));
  pipe.pressure_data = data;
  if (data) {
    const MitreBend bend{elbow.params.D, elbow.params.S, elbow.params.Rsr, elbow.beta_degrees,
                         elbow.shape().segments};
    OrRefusal<MitrePressure> pressure = MitreBendPressure(bend, *data, separator);
    if (const Refusal* refused = RefusalOf(pressure)) return *refused;
    pipe.pressure = std::get<MitrePressure>(std::move(pressure));
  }
  return pipe;
}

StockElbow StockElbowOf(const PipeCutPlan& cut, std::string name, int quantity) {
  StockElbow elbow;
  elbow.name = std::move(name);
  elbow.d = cut.outside_diameter;
  elbow.s = cut.wall;
  elbow.quantity = quantity;
  elbow.mitre_tilt = cut.alpha;
  for (const PipeCutPiece& piece : cut.pieces) elbow.pieces.push_back({piece.name, piece.end - piece.start});
  return elbow;
}

}  // namespace otvod4
