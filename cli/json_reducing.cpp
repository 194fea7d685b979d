/*
 * Writes an elbow's "reducing" member from its ReducingElbow and the per-piece developments, and
 * nothing for an elbow without one.
 */
#include "cli/json_reducing.h"

#include "common/extended.h"

namespace otvod4::cli {

void WriteReducingMembers(JsonWriter& j, const ElbowModel& elbow) {
  // Returns before any key is written, so an elbow without a reducing outlet gains no member.
  if (!elbow.reducing) return;
  const ReducingElbow& r = *elbow.reducing;
  j.Key("reducing").Open();
  j.Key("outlet_D_typed").Number(elbow.shape().outlet_diameter);
  j.Key("outlet_D_outer").Number(r.outlet_outer);
  // Both diameters are the neutral radii doubled and passed through StoreDouble.
  j.Key("Dn_inlet").Number(StoreDouble(2 * r.r1));
  j.Key("Dn_outlet").Number(StoreDouble(2 * r.r2));
  j.Key("axis_length_mm").Number(StoreDouble(r.length));
  j.Key("half_angle_deg").Number(r.half_angle);
  j.Key("axis_deviation_mm").Number(r.axis_deviation);
  j.Key("divisions").Integer(ReducingDivisions(r, elbow.shape()));
  j.Key("pieces").Open('[');
  // Development i is paired with r.pieces[i] for its axis span and deviation, so r.pieces must
  // hold at least as many entries as reducing_pieces.
  for (std::size_t i = 0; i < elbow.reducing_pieces.size(); ++i) {
    const ReducingDevelopment& d = elbow.reducing_pieces[i];
    j.Open();
    j.Key("name").String(d.name);
    j.Key("seam_deg").Number(d.seam_angle);
    j.Key("end_diameters_mm").Open('[');
    j.Number(d.inlet_diameter);
    j.Number(d.outlet_diameter);
    j.Close(']');
    // This is the cone's single half-angle, repeated unchanged in every piece.
    j.Key("half_angle_deg").Number(r.half_angle);
    // Where its two cuts cross the cone's axis, from the inlet's square end.
    j.Key("axis_span_mm").Open('[');
    j.Number(r.pieces[i].z_from);
    j.Number(r.pieces[i].z_to);
    j.Close(']');
    j.Key("developed_radii_mm").Open('[');
    j.Number(d.inner_radius);
    j.Number(d.outer_radius);
    j.Close(']');
    j.Key("developed_angle_deg").Number(d.angle);
    j.Key("axis_deviation_mm").Number(r.pieces[i].axis_deviation);
    j.Key("generators_mm").Open('[');
    for (double g : d.generators) j.Number(g);
    j.Close(']');
    j.Close();
  }
  j.Close(']');
  j.Close();
}

}  // namespace otvod4::cli
