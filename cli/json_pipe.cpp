/*
 * Turns an elbow cut from pipe into JSON members through JsonWriter: the cut plan with its
 * divisions, pieces and joints nested under "pipe", the pressure check, and the stock plan. Each
 * helper opens and closes its own member, so the caller must already have an object open.
 * WriteJsonPipeMembers adds these members inside an elbow's report. AppendJsonStockJob writes a
 * batch's plan as an object of its own under "job", followed by its files.
 */
#include "cli/json_pipe.h"

#include "layout/mitre_pressure.h"

namespace otvod4::cli {
namespace {

void Divisions(JsonWriter& j, const PipeCutPlan& cut) {
  j.Key("divisions").Open('[');
  for (const PipeCutDivision& d : cut.divisions) {
    j.Open();
    j.Key("index").Integer(d.index);
    j.Key("phi").Number(d.phi);
    j.Key("position").Number(d.position);
    j.Key("height").Number(d.height);
    j.Key("inside_height").Number(d.inside_height);
    j.Key("torch_angle").Number(d.torch_angle);
    j.Key("lean").Number(d.lean);
    j.Key("bevel_setback").Number(d.bevel_setback);
    j.Key("bevelled_height").Number(d.bevelled_height);
    j.Close();
  }
  j.Close(']');
}

void Pieces(JsonWriter& j, const PipeCutPlan& cut) {
  j.Key("pieces").Open('[');
  for (const PipeCutPiece& p : cut.pieces) {
    j.Open();
    j.Key("name").String(p.name);
    j.Key("place").Integer(p.place);
    // Literal writes its text unescaped, so the quotes included here make the type a JSON string,
    // "II" or "I".
    j.Key("type").Literal(p.type_ii ? "\"II\"" : "\"I\"");
    j.Key("turned").Boolean(p.turned);
    j.Key("heel").Number(p.heel);
    j.Key("centre").Number(p.centre);
    j.Key("throat").Number(p.throat);
    j.Key("straight_end").Number(p.straight_end);
    j.Key("start").Number(p.start);
    j.Key("end").Number(p.end);
    j.Close();
  }
  j.Close(']');
}

void Joints(JsonWriter& j, const PipeCutPlan& cut) {
  j.Key("joints").Open('[');
  for (const PipeCutJoint& joint : cut.joints) {
    j.Open();
    j.Key("number").Integer(joint.number);
    j.Key("before").String(joint.before);
    j.Key("after").String(joint.after);
    // These four values are the cut's middle at the throat, side, heel and far-side lines.
    j.Key("throat").Number(joint.middle.throat);
    j.Key("side").Number(joint.middle.side);
    j.Key("heel").Number(joint.middle.heel);
    j.Key("side_far").Number(joint.middle.side_far);
    j.Key("kerf_along").Number(joint.kerf_along);
    j.Close();
  }
  j.Close(']');
}

void Pipe(JsonWriter& j, const PipeCutPlan& cut) {
  j.Key("pipe").Open();
  j.Key("outside_diameter").Number(cut.outside_diameter);
  j.Key("inside_diameter").Number(cut.inside_diameter);
  j.Key("wall").Number(cut.wall);
  j.Key("alpha").Number(cut.alpha);
  j.Key("circumference").Number(cut.circumference);
  j.Key("division_count").Integer(cut.division_count);
  j.Key("step").Number(cut.step);
  Divisions(j, cut);
  j.Key("cutback").Number(cut.cutback);
  j.Key("kerf").Number(cut.options.kerf);
  j.Key("root_gap").Number(cut.options.root_gap);
  j.Key("bevel").Number(cut.options.bevel);
  j.Key("land").Number(cut.options.land);
  j.Key("gap_along").Number(cut.gap_along);
  Pieces(j, cut);
  Joints(j, cut);
  // Written as a two-element array: straight_in first, straight_out second.
  j.Key("straight_ends").Open('[');
  j.Number(cut.straight_in);
  j.Number(cut.straight_out);
  j.Close(']');
  j.Key("kerf_removed").Number(cut.kerf_removed);
  j.Key("gap_removed").Number(cut.gap_removed);
  j.Key("total_length").Number(cut.total_length);
  j.Key("thick_wall").Boolean(cut.thick_wall);
  j.Key("outside_template_note").Boolean(cut.outside_template_note);
  j.Close();
}

void Pressure(JsonWriter& j, const PressureData& data, const MitrePressure& p) {
  j.Key("pressure").Open();
  j.Key("design_pressure").Number(data.design_pressure);
  j.Key("allowable_stress").Number(data.allowable_stress);
  j.Key("joint_efficiency").Number(data.joint_efficiency);
  j.Key("corrosion").Number(data.corrosion);
  j.Key("single_mitre").Boolean(p.single_mitre);
  j.Key("theta").Number(p.theta_degrees);
  j.Key("Pm").Number(p.pm);
  j.Key("equation").String(MitreEquationName(p.governing));
  j.Key("Pm_crotch").Number(p.pm_crotch);
  j.Key("crotch_equation").String(MitreEquationName(p.crotch_equation));
  // Optional results are left out entirely when they have no value, rather than written as null.
  if (p.pm_intrados) j.Key("Pm_intrados").Number(*p.pm_intrados);
  if (p.min_r1) j.Key("min_R1").Number(*p.min_r1);
  j.Close();
}

void PlacedPieces(JsonWriter& j, const PipeStockJob& job, const StockPipe& pipe,
                  const std::vector<long>& rows) {
  j.Key("pieces").Open('[');
  for (const StockPlacedPiece& piece : pipe.pieces) {
    // piece.elbow indexes job.elbows. The row member appears only when `rows` reaches that index,
    // so an empty `rows` omits every row member.
    const auto elbow = static_cast<std::size_t>(piece.elbow);
    j.Open();
    j.Key("elbow").String(job.elbows[elbow].name);
    if (elbow < rows.size()) j.Key("row").Integer(rows[elbow]);
    // Copies are counted from zero in the plan and written counting from one.
    j.Key("copy").Integer(piece.copy + 1);
    j.Key("name").String(job.elbows[elbow].pieces[static_cast<std::size_t>(piece.piece)].name);
    j.Key("start").Number(piece.start);
    j.Key("length").Number(piece.length);
    j.Close();
  }
  j.Close(']');
}

void Cuts(JsonWriter& j, const StockPipe& pipe) {
  j.Key("cuts").Open('[');
  for (const StockCut& cut : pipe.cuts) {
    j.Open();
    j.Key("at").Number(cut.at);
    j.Key("width").Number(cut.width);
    // Every kind other than kMitre is written as "square".
    j.Key("kind").String(cut.kind == StockCutKind::kMitre ? "mitre" : "square");
    j.Close();
  }
  j.Close(']');
}

}  // namespace

void WriteStockPlan(JsonWriter& j, const PipeStockJob& job, const StockPlan& plan,
                    const std::vector<long>& rows) {
  j.Key("stock_plan").Open();
  j.Key("pipes").Open('[');
  for (const StockPipe& pipe : plan.pipes) {
    j.Open();
    j.Key("length").Number(pipe.length);
    // A remnant index of zero or more marks a pipe taken from remnants, and any negative value
    // marks new stock. The index itself is written only in the remnant case.
    j.Key("kind").String(pipe.remnant >= 0 ? "remnant" : "stock");
    if (pipe.remnant >= 0) j.Key("remnant").Integer(pipe.remnant);
    j.Key("D").Number(pipe.d);
    j.Key("S").Number(pipe.s);
    PlacedPieces(j, job, pipe, rows);
    Cuts(j, pipe);
    j.Key("offcut").Number(pipe.offcut);
    j.Close();
  }
  j.Close(']');
  j.Key("pieces_length").Number(plan.pieces_length);
  j.Key("stock_length").Number(plan.stock_length);
  j.Key("offcut").Number(plan.offcut);
  j.Key("remnants_used").Integer(plan.remnants_used);
  j.Key("lower_bound").Integer(plan.lower_bound);
  j.Key("proven").Boolean(plan.proven);
  j.Close();
}

void WriteJsonPipeMembers(JsonWriter& j, const JsonPipe& pipe) {
  Pipe(j, pipe.pipe->cut);
  // Pressure is written only when both the result and its input data exist.
  if (pipe.pipe->pressure && pipe.pipe->pressure_data)
    Pressure(j, *pipe.pipe->pressure_data, *pipe.pipe->pressure);
  // A single elbow's stock plan is written here with the default empty rows, so its pieces carry
  // no row member.
  if (pipe.job && pipe.stock) WriteStockPlan(j, *pipe.job, *pipe.stock);
}

// The output is nested as {"job": {"stock_plan": …, "files": […]}}. No newline is added after the
// closing brace.
void AppendJsonStockJob(std::string& out, const PipeStockJob& job, const StockPlan& plan,
                        const std::vector<long>& rows, const std::vector<std::string>& files) {
  JsonWriter j(out);
  j.Open();
  j.Key("job").Open();
  WriteStockPlan(j, job, plan, rows);
  j.Key("files").Open('[');
  for (const std::string& file : files) j.String(file);
  j.Close(']');
  j.Close();
  j.Close();
}

}  // namespace otvod4::cli
