#include "cli/json_report.h"

#include <array>

#include "cli/json_reducing.h"
#include "cli/json_sheet_plan.h"
#include "cli/json_writer.h"
#include "common/extended.h"
#include "common/number_text.h"
#include "layout/cut_areas.h"
#include "layout/elbow_model.h"
#include "layout/pattern_outline.h"
#include "layout/standards.h"

namespace otvod4::cli {
namespace {

// `factor` times the weights, plus the sheet of `volume` (mm³ / 1000: the
// straight ends) at each density.
void Weights(JsonWriter& j, Extended factor, const WeightTriple& w, Extended volume = 0) {
  j.Open();
  j.Key("steel").Number(factor * w.steel + volume * kSteelDensity);
  j.Key("aluminium").Number(factor * w.aluminium + volume * kAluminiumDensity);
  j.Key("copper").Number(factor * w.copper + volume * kCopperDensity);
  j.Close();
}

// A piece's seam by the name of the placement that puts it there: "inner"
// (0°), "outer" (180°), "side" (90° or 270°), or else the angle.
void SeamMember(JsonWriter& j, double seam_angle) {
  j.Key("seam");
  if (seam_angle == 0) {
    j.String(SeamPlacementName(SeamPlacement::kInner));
  } else if (seam_angle == 180) {
    j.String(SeamPlacementName(SeamPlacement::kOuter));
  } else if (seam_angle == 90 || seam_angle == 270) {
    j.String(SeamPlacementName(SeamPlacement::kSide));
  } else {
    j.Number(seam_angle);
  }
}

// The development without allowances beside the cut with every allowance,
// both as areas and as weights.
void TrueSize(JsonWriter& j, const AreaAndWeights& development, const AreaAndWeights& cut) {
  j.Key("area_mm2").Open();
  j.Key("development").Number(development.area);
  j.Key("cut").Number(cut.area);
  j.Close();
  j.Key("weights_kg").Open();
  Weights(j.Key("development"), 1, development.weights);
  Weights(j.Key("cut"), 1, cut.weights);
  j.Close();
}

void Pieces(JsonWriter& j, const ElbowModel& elbow) {
  const ElbowCuts* cuts = elbow.cuts();
  j.Open('[');
  std::size_t index = 0;
  for (const SegmentPlace& s : elbow.segments) {
    PieceSize size = CutPieceSize(elbow.params, elbow.results, elbow.shape(), s);
    if (elbow.reducing && index < elbow.layout.pieces.size()) {  // a cone's piece is its own size
      const PatternPiece& p = elbow.layout.pieces[index];
      size = {p.right - p.left, p.top - p.bottom};
    }
    j.Open();
    j.Key("name").String(s.name);
    j.Key("type").Literal(s.type_ii ? "\"II\"" : "\"I\"");
    j.Key("place").Integer(s.place);
    SeamMember(j, s.seam_angle);
    j.Key("width").Number(size.width);
    j.Key("height").Number(size.height);
    if (cuts && index < cuts->pieces.size()) {
      const PieceCut& cut = cuts->pieces[index];
      TrueSize(j, cut.development, cut.cut);
    }
    ++index;
    j.Close();
  }
  j.Close(']');
}

// The fitter's members: the bases, the straight ends and centre-to-end
// lengths, the divisions with their heights, the seam and the marks.
void Fitting(JsonWriter& j, const ElbowParams& params, const Results& r, const ElbowShape& shape) {
  const Development& d = r.dev;
  // How D and Rsr were typed, and what the input rules read.
  j.Key("bases").Open();
  j.Key("diameter").String(DiameterBasisName(shape.diameter_basis));
  j.Key("radius").String(RadiusBasisName(shape.radius_basis));
  j.Key("D_typed").Number(TypedDiameter(params.D, params.S, shape.diameter_basis));
  j.Key("R_typed").Number(TypedRadius(params.Rsr, params.D, shape.radius_basis));
  j.Key("D_outer").Number(params.D);
  j.Key("Rsr_axis").Number(params.Rsr);
  j.Close();
  j.Key("straight_ends_mm").Open('[');
  j.Number(shape.tangent_in);
  j.Number(shape.tangent_out);
  j.Close(']');
  const std::array<double, 2> centre_to_end = CentreToEnd(params, shape);
  j.Key("centre_to_end_mm").Open('[');
  for (double length : centre_to_end) j.Number(length);
  j.Close(']');
  const int divisions = ResolvedDivisions(shape, d.B);
  j.Key("divisions").Integer(divisions);
  j.Key("step_mm").Number(StoreDouble(static_cast<Extended>(d.B) / divisions));
  j.Key("ordinates").Open('[');
  for (double h : MarkingOrdinates(params, r, divisions, shape.root_gap)) j.Number(h);
  j.Close(']');
  j.Key("seam");
  if (shape.seams == SeamPlacement::kAngle) {
    j.Number(shape.seam_angle);
  } else {
    j.String(SeamPlacementName(shape.seams));
  }
  j.Key("marks").String(MatchMarksName(shape.marks));
}

// What the common cuts made of the joints: how many are cut once, the
// length that saves and one cut's length, and the pairs of pieces left
// apart.
void CommonCut(JsonWriter& j, const ElbowModel& elbow) {
  const CommonCutPlan& plan = elbow.layout.common;
  j.Open();
  j.Key("joints").Integer(static_cast<long>(plan.joined.size()));
  j.Key("saved_length_mm").Number(plan.saved_length);
  j.Key("curve_length_mm").Number(plan.curve_length);
  j.Key("unjoined").Open('[');
  for (const std::size_t k : plan.unjoined) {
    j.Open('[');
    j.String(elbow.segments[k].name);
    j.String(elbow.segments[k + 1].name);
    j.Close(']');
  }
  j.Close(']');
  j.Close();
}

// Every warning of the standards, as code and text; an empty list when the
// elbow complies.
void Warnings(JsonWriter& j, const std::vector<StandardWarning>& warnings, const JsonPipe* pipe) {
  j.Open('[');
  for (const auto* list : {&warnings, pipe ? &pipe->pipe->warnings() : nullptr}) {
    if (!list) continue;
    for (const StandardWarning& w : *list) {
      j.Open();
      j.Key("code").String(w.code);
      j.Key("text").String(w.text);
      j.Close();
    }
  }
  j.Close(']');
}

void Row(JsonWriter& j, long row) {
  if (row > 0) j.Key("row").Integer(row);
}

// The inputs as accepted, the development and the report's areas and
// weights (the whole elbow with its straight ends).
void Figures(JsonWriter& j, const ElbowModel& e) {
  const ElbowParams& params = e.params;
  const ElbowShape& shape = e.shape();
  const Results& r = e.results;
  const Extended elbow = r.type_i_count();
  const Development& d = r.dev;
  const Extended blank = r.blank_area_i;
  const Extended full = r.full_area_i;
  // The straight ends are whole rectangles B wide.
  const Extended straight =
      static_cast<Extended>(d.B) * (static_cast<Extended>(shape.tangent_in) + shape.tangent_out);
  static constexpr const char* kH[] = {"h1", "h2", "h3", "h4", "h5", "h6", "h7"};

  j.Key("inputs").Open();
  j.Key("D").Number(params.D);
  j.Key("Rsr").Number(params.Rsr);
  j.Key("S").Number(params.S);
  j.Key("Beta").Number(e.beta_degrees);
  j.Key("Beta_rad").Number(params.Beta);
  j.Close();
  j.Key("Dn").Number(d.Dn);
  j.Key("A").Number(d.A);
  j.Key("B").Number(d.B);
  for (std::size_t i = 0; i < d.h.size(); ++i) j.Key(kH[i]).Number(d.h[i]);
  j.Key("areas_mm2").Open();
  j.Key("blank_I").Number(blank);
  j.Key("development_I").Number(full);
  constexpr Extended kII = kTypeIDevelopmentsPerTypeII;
  j.Key("blank_II").Number(kII * blank);
  j.Key("development_II").Number(kII * full);
  j.Key("elbow").Number(elbow * full + straight);
  j.Close();
  j.Key("weights_kg").Open();
  Weights(j.Key("blank_I"), 1, r.blank_weights);
  Weights(j.Key("development_I"), 1, r.full_weights);
  Weights(j.Key("blank_II"), kII, r.blank_weights);
  Weights(j.Key("development_II"), kII, r.full_weights);
  Weights(j.Key("elbow"), elbow, r.full_weights, straight * params.S / 1000);
  j.Close();
}

// The files written, and those that could not be, each with its reason.
void Files(JsonWriter& j, const std::vector<std::string>& files, const std::vector<FileWriteError>& failed) {
  j.Key("files").Open('[');
  for (const std::string& file : files) j.String(file);
  j.Close(']');
  if (!failed.empty()) {
    j.Key("failed").Open('[');
    for (const FileWriteError& failure : failed) {
      j.Open();
      j.Key("file").String(failure.path);
      j.Key("reason").String(failure.reason);
      j.Close();
    }
    j.Close(']');
  }
}

}  // namespace

void AppendJsonReport(std::string& out, const ElbowModel& elbow, std::string_view report,
                      const std::vector<std::string>& files, long row,
                      const std::vector<FileWriteError>& failed, const SheetPlan* plan,
                      const std::vector<std::string>& removed, const JsonPipe* pipe) {
  const ElbowShape& shape = elbow.shape();
  JsonWriter j(out);
  j.Open();
  Row(j, row);
  Figures(j, elbow);
  j.Key("segments").Integer(shape.segments);
  j.Key("seams").String(SeamPlacementName(shape.seams));
  j.Key("seam_allowance").Number(shape.seam_allowance);
  j.Key("joint_allowance").Number(shape.joint_allowance);
  j.Key("root_gap").Number(shape.root_gap);
  // The cut pieces' true size comes from their curves, as the layouts
  // draw them; an elbow that cannot be laid out says why instead.
  const ElbowCuts* cut = elbow.cuts();
  Pieces(j.Key("pieces"), elbow);
  if (cut) {
    j.Key("elbow_cut").Open();
    TrueSize(j, cut->development, cut->cut);
    j.Close();
  } else {
    j.Key("cut_refused").String(elbow.refused->message);
  }
  Fitting(j, elbow.params, elbow.results, shape);
  WriteReducingMembers(j, elbow);
  if (cut && shape.marks != MatchMarks::kNone) j.Key("marks_left_out").Integer(cut->marks_left_out);
  if (cut && elbow.layout.common.asked) CommonCut(j.Key("common_cut"), elbow);
  Warnings(j.Key("warnings"), elbow.warnings, pipe);
  Files(j, files, failed);
  WriteRemovedFiles(j, removed);
  if (plan) WriteSheetPlanMembers(j, *plan);
  if (pipe) WriteJsonPipeMembers(j, *pipe);
  j.Key("report").String(report, /*lines=*/true);
  j.Close();
}

std::string JsonReport(const ElbowModel& elbow, std::string_view report,
                       const std::vector<std::string>& files, const std::vector<FileWriteError>& failed,
                       const SheetPlan* plan, const std::vector<std::string>& removed, const JsonPipe* pipe) {
  std::string out;
  AppendJsonReport(out, elbow, report, files, 0, failed, plan, removed, pipe);
  return out;
}

void AppendJsonRefusal(std::string& out, const std::array<std::string_view, 4>& texts,
                       std::string_view message, long row) {
  JsonWriter j(out);
  j.Open();
  Row(j, row);
  j.Key("inputs").Open();
  j.Key("D").String(texts[0]);
  j.Key("Rsr").String(texts[1]);
  j.Key("S").String(texts[2]);
  j.Key("Beta").String(texts[3]);
  j.Close();
  j.Key("refused").String(message, /*lines=*/true);
  j.Close();
}

}  // namespace otvod4::cli
