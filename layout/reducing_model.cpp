/*
 * Builds the reducing elbow from the model's params and shape, lays out its developments under a
 * header extended by the outlet diameter, then stores the layout, the piece figures and the elbow;
 * a refusal from either step is recorded and returns without setting those fields.
 */
#include "layout/reducing_model.h"

#include "common/figure_text.h"
#include "layout/reducing_layout.h"

namespace otvod4 {

void DeriveReducing(ElbowModel& elbow, std::string_view header) {
  const ElbowShape& shape = elbow.shape();
  OrRefusal<ReducingElbow> built = BuildReducingElbow(elbow.params, shape);
  if (const Refusal* refused = RefusalOf(built)) {
    elbow.refused = *refused;
    return;
  }
  ReducingElbow& reducing = std::get<ReducingElbow>(built);
  const std::string first =
      std::string(header) + "; " + kOutletDiameterWhat + " = " + FigureText(shape.outlet_diameter);
  OrRefusal<PatternLayout> layout = ReducingPatternLayout(reducing, elbow.params, shape, first);
  if (const Refusal* refused = RefusalOf(layout)) {
    elbow.refused = *refused;
    return;
  }
  elbow.layout = std::move(std::get<PatternLayout>(layout));
  // The developments are taken from `reducing` before the next line moves it into the model.
  elbow.reducing_pieces = ReducingDevelopments(reducing, elbow.params, shape);
  elbow.reducing = std::move(reducing);
}

}  // namespace otvod4
