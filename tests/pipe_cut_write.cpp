// Prints the pipe cut plan of every elbow given as JSON, one object a line,
// for the independent model in pipe_cut_check.py:
//
//   pipe_cut_write CASE...
//
// CASE is "D,RSR,S,BETA,SEGMENTS,DIVISIONS,STRAIGHT_IN,STRAIGHT_OUT,KERF,GAP,BEVEL,LAND"
// (BETA in degrees, DIVISIONS 0 for auto).  A refused elbow prints its
// refusal.
#include <charconv>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "common/extended.h"
#include "layout/pipe_cut.h"

namespace {

using namespace otvod4;

// Uses std::to_chars without a format, which gives the shortest text that reads back to the same
// double, so the checker sees the value exactly. Any error code gives the JSON literal null
// instead.
std::string Number(double v) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : "null";
}

// Only adds the quotes; the text inside is copied unchanged.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Prints the four values as a positional array in the order throat, side, heel, side_far, so the
// reader must index them in that order.
std::string Lines(const PipeCutLines& l) {
  return "[" + Number(l.throat) + ", " + Number(l.side) + ", " + Number(l.heel) + ", " + Number(l.side_far) +
         "]";
}

// Each division becomes a positional array of nine numbers, starting with its integer index. The
// separator goes before every element but the first, which is detected by the output still being
// empty.
std::string DivisionsJson(const PipeCutPlan& plan) {
  std::string out;
  for (const PipeCutDivision& d : plan.divisions) {
    out += std::string(out.empty() ? "" : ", ") + "[" + std::to_string(d.index) + ", " + Number(d.phi) +
           ", " + Number(d.position) + ", " + Number(d.height) + ", " + Number(d.inside_height) + ", " +
           Number(d.torch_angle) + ", " + Number(d.lean) + ", " + Number(d.bevel_setback) + ", " +
           Number(d.bevelled_height) + "]";
  }
  return "[" + out + "]";
}

// Unlike divisions, pieces are objects with named keys, and booleans are printed as JSON true or
// false.
std::string PiecesJson(const PipeCutPlan& plan) {
  std::string out;
  for (const PipeCutPiece& p : plan.pieces) {
    out += std::string(out.empty() ? "" : ", ") + "{\"name\": " + Quoted(p.name) +
           ", \"place\": " + std::to_string(p.place) + ", \"type_ii\": " + (p.type_ii ? "true" : "false") +
           ", \"turned\": " + (p.turned ? "true" : "false") + ", \"heel\": " + Number(p.heel) +
           ", \"centre\": " + Number(p.centre) + ", \"throat\": " + Number(p.throat) +
           ", \"straight_end\": " + Number(p.straight_end) + ", \"start\": " + Number(p.start) +
           ", \"end\": " + Number(p.end) + "}";
  }
  return "[" + out + "]";
}

// middle_at_60 samples the joint's middle line at 60°. The angle π/3 is rounded through
// StoreDouble in the same way the program stores its angles.
std::string JointsJson(const PipeCutPlan& plan) {
  std::string out;
  for (const PipeCutJoint& j : plan.joints) {
    out += std::string(out.empty() ? "" : ", ") + "{\"number\": " + std::to_string(j.number) +
           ", \"before\": " + Quoted(j.before) + ", \"after\": " + Quoted(j.after) +
           ", \"middle\": " + Lines(j.middle) + ", \"kerf_along\": " + Number(j.kerf_along) +
           ", \"amplitude\": " + Number(j.amplitude) +
           ", \"middle_at_60\": " + Number(j.MiddleAt(StoreDouble(kPi / 3))) + "}";
  }
  return "[" + out + "]";
}

// One object: the plan's scalars first, then the divisions, pieces and joints arrays built by the
// helpers above.
std::string PlanJson(const PipeCutPlan& plan) {
  return "{\"circumference\": " + Number(plan.circumference) +
         ", \"inside_diameter\": " + Number(plan.inside_diameter) + ", \"alpha\": " + Number(plan.alpha) +
         ", \"division_count\": " + std::to_string(plan.division_count) + ", \"step\": " + Number(plan.step) +
         ", \"cutback\": " + Number(plan.cutback) + ", \"gap_along\": " + Number(plan.gap_along) +
         ", \"kerf_removed\": " + Number(plan.kerf_removed) +
         ", \"gap_removed\": " + Number(plan.gap_removed) +
         ", \"total_length\": " + Number(plan.total_length) +
         ", \"thick_wall\": " + (plan.thick_wall ? "true" : "false") +
         ", \"outside_template_note\": " + (plan.outside_template_note ? "true" : "false") +
         ", \"divisions\": " + DivisionsJson(plan) + ", \"pieces\": " + PiecesJson(plan) +
         ", \"joints\": " + JointsJson(plan) + "}";
}

// Splits on commas and converts each field with std::stod. A field with no leading number throws,
// which ends the program; trailing text after a number is ignored, so "12abc" reads as 12.
std::vector<double> Fields(const std::string& text) {
  std::vector<double> values;
  std::stringstream in(text);
  std::string field;
  while (std::getline(in, field, ',')) values.push_back(std::stod(field));
  return values;
}

}  // namespace

// Each argument is an independent case and gets one JSON line. A malformed case stops the run with
// exit code 2, and lines already printed stay on the output.
int main(int argc, char** argv) {
  for (int a = 1; a < argc; ++a) {
    const std::vector<double> v = Fields(argv[a]);
    if (v.size() != 12) {
      std::cerr << "pipe_cut_write: a case has 12 fields: " << argv[a] << '\n';
      return 2;
    }
    ElbowParams params;
    params.D = v[0];
    params.Rsr = v[1];
    params.S = v[2];
    // Degrees become radians in Extended precision and are then stored as a double. For example 90
    // becomes the stored π/2, and the printed beta is that stored value.
    params.Beta = StoreDouble(static_cast<Extended>(v[3]) * kPi / 180);  // as the input rule stores it
    ElbowShape shape;
    // static_cast truncates toward zero, so 4.9 segments becomes 4.
    shape.segments = static_cast<int>(v[4]);
    shape.divisions = static_cast<int>(v[5]);
    shape.tangent_in = v[6];
    shape.tangent_out = v[7];
    // Aggregate order of the options: kerf, gap, bevel, land, which matches the last four fields
    // of CASE.
    const PipeCutOptions options{v[8], v[9], v[10], v[11]};
    const OrRefusal<PipeCutPlan> outcome = BuildPipeCut(params, shape, options);
    // The case text and beta are printed before the outcome is known, so refusal lines and plan
    // lines both carry them.
    std::cout << "{\"case\": " << Quoted(argv[a]) << ", \"beta\": " << Number(params.Beta) << ", ";
    if (const Refusal* refused = RefusalOf(outcome)) {
      std::cout << "\"refusal\": " << Quoted(refused->message) << "}\n";
    } else {
      std::cout << "\"plan\": " << PlanJson(std::get<PipeCutPlan>(outcome)) << "}\n";
    }
  }
  // A refused elbow is data for the checker, not a failure, so the exit code stays 0.
  return 0;
}
