#include "cli/cone_run.h"

#include <variant>

#include "cli/json_writer.h"
#include "cli/typed_fields.h"
#include "common/figure_text.h"
#include "common/typed_number.h"
#include "common/word_table.h"
#include "export/export_input.h"
#include "export/layout_files.h"
#include "layout/cone_layout.h"
#include "layout/kind_solid.h"

namespace otvod4::cli {
namespace {

// The first of an elbow's options given with --cone, or null.
const char* ElbowOptionWithCone(const Options& o) {
  if (o.segments) return "--segments";
  if (o.seams) return "--seams";
  if (o.seam_angle) return "--seam-angle";
  if (o.tangent_in) return "--tangent-in";
  if (o.tangent_out) return "--tangent-out";
  if (o.radius_basis) return "--radius";
  if (o.preset) return "--preset";
  if (o.script) return "--script";
  if (o.batch) return "--batch";
  if (o.sheet) return "--sheet";
  if (o.from_pipe) return "--from-pipe";
  if (o.outlet_diameter) return "--outlet-diameter";
  if (o.root_gap) return "--root-gap";
  if (o.common_cut) return "--common-cut";
  return nullptr;
}

// The first of the reducer's own options given without --cone, or null.
const char* ConeOptionAlone(const Options& o) {
  if (o.cone) return nullptr;
  if (o.cone_length) return "--length";
  if (o.cone_half_angle) return "--half-angle";
  if (o.eccentric) return "--eccentric";
  if (o.flat_side) return "--flat-side";
  return nullptr;
}

OrRefusal<double> FieldValue(const std::string& typed, const char* name) {
  OrRefusal<std::string> text = ReadFieldText(typed);
  if (const Refusal* refused = RefusalOf(text)) return Refusal{std::string(name) + ": " + refused->message};
  return TypedValue(std::get<std::string>(text), name);
}

OrRefusal<ConeRequest> RequestOf(const ConeInput& in) {
  ConeRequest r;
  r.shape = in.shape;
  r.eccentric = in.eccentric;
  r.flat_side = in.flat_side.value_or(FlatSide::kBottom);
  const struct {
    const std::string* text;
    const std::string* name;
    double* value;
  } fields[] = {{&in.d, &in.names[0], &r.d}, {&in.s, &in.names[1], &r.s}, {&in.d2, &in.names[2], &r.d2}};
  for (const auto& field : fields) {
    OrRefusal<double> value = FieldValue(*field.text, field.name->c_str());
    if (const Refusal* refused = RefusalOf(value)) return *refused;
    *field.value = std::get<double>(value);
  }
  const std::string& slope = in.length ? *in.length : *in.half_angle;
  OrRefusal<double> value = TypedValue(slope, in.names[3]);
  if (const Refusal* refused = RefusalOf(value)) return *refused;
  (in.length ? r.length : r.half_angle) = std::get<double>(value);
  return r;
}

void Figures(JsonWriter& j, const ConeReducer& cone) {
  j.Key("kind").String(cone.request.eccentric ? "eccentric" : "cone");
  j.Key("piece").String(kConePieceName);
  if (cone.request.eccentric) j.Key("flat_side").String(RowOf(kFlatSideRows, cone.request.flat_side).name);
  j.Key("S").Number(cone.request.s);
  j.Key("diameters").Open();
  j.Key("inlet").Number(cone.outer_in);
  j.Key("outlet").Number(cone.outer_out);
  j.Key("inlet_neutral").Number(cone.neutral_in);
  j.Key("outlet_neutral").Number(cone.neutral_out);
  j.Close();
  j.Key("length").Number(cone.length);
  j.Key("half_angle").Number(cone.half_angle);
  j.Key("developed").Open();
  j.Key("large_radius").Number(cone.developed_large);
  j.Key("small_radius").Number(cone.developed_small);
  j.Key("angle").Number(cone.developed_angle);
  j.Close();
  j.Key("divisions").Integer(cone.divisions);
  j.Key("generators").Open('[');
  for (const double g : cone.generators) j.Number(g);
  j.Close(']');
  j.Key("warnings").Open('[');
  for (const StandardWarning& warning : cone.warnings) {
    j.Open();
    j.Key("code").String(warning.code);
    j.Key("text").String(warning.text);
    j.Close();
  }
  j.Close(']');
}

std::string JsonOf(const ConeReducer& cone, int marks_left_out, const std::vector<std::string>& written,
                   const std::vector<FileWriteError>& failed, long row) {
  std::string out;
  JsonWriter j(out);
  j.Open();
  if (row > 0) j.Key("row").Integer(row);
  Figures(j, cone);
  if (cone.request.shape.marks != MatchMarks::kNone) j.Key("marks_left_out").Integer(marks_left_out);
  j.Key("files").Open('[');
  for (const std::string& file : written) j.String(file);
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
  j.Close();
  return out + '\n';
}

// The layout's header, a line each: what the reducer is, its ends, the
// development and the generators' true lengths.
std::string ReportOf(const PatternLayout& layout) {
  std::string text;
  for (const TextLabel& label : layout.labels)
    if (label.role == LabelRole::kHeader) text += label.text + '\n';
  return text;
}

// The PDF's cover: the header's lines and the warnings.
std::vector<std::string> CoverLines(const ConeReducer& cone, const PatternLayout& layout) {
  std::vector<std::string> lines;
  for (const TextLabel& label : layout.labels)
    if (label.role == LabelRole::kHeader) lines.push_back(label.text);
  for (const StandardWarning& warning : cone.warnings) lines.push_back("Внимание: " + warning.text + ".");
  return lines;
}

}  // namespace

std::optional<std::string> ConeUsageError(const Options& o) {
  if (const char* alone = ConeOptionAlone(o))
    return std::string("параметр ") + alone + " действует только вместе с --cone";
  if (!o.cone) return std::nullopt;
  if (o.flat_side && !o.eccentric) return "параметр --flat-side действует только вместе с --eccentric";
  if (!o.cone_length && !o.cone_half_angle) return "с --cone нужен --length или --half-angle";
  if (o.cone_length && o.cone_half_angle) return "параметры --length и --half-angle не действуют вместе";
  if (const char* elbow = ElbowOptionWithCone(o))
    return std::string("параметр ") + elbow + " не действует вместе с --cone";
  if (o.fields.size() != 2) {
    return "с --cone нужны два поля D S (у перехода нет RSR и BETA), указано " +
           std::to_string(o.fields.size());
  }
  return std::nullopt;
}

ConeInput ConeInputOf(const Options& o) {
  ConeInput in;
  in.d = o.fields[0];
  in.s = o.fields[1];
  in.d2 = *o.cone;
  in.length = o.cone_length;
  in.half_angle = o.cone_half_angle;
  in.eccentric = o.eccentric;
  in.flat_side = o.flat_side;
  in.shape = o.Shape();
  in.names = {"D", "S", "D2", o.cone_length ? "длина L" : "полуугол конуса"};
  return in;
}

std::string ConeStem(const ConeInput& in) {
  std::string stem = FileNameText(in.d) + "x" + FileNameText(in.s) + "-cone" + FileNameText(in.d2) +
                     (in.length ? "x" + FileNameText(*in.length) : "a" + FileNameText(*in.half_angle));
  if (in.eccentric) stem += "-ecc";
  if (in.flat_side == FlatSide::kTop) stem += "-top";
  return stem + ShapeStemParts(in.shape);
}

ConeRun RunCone(const Options& o) {
  const ConeInput in = ConeInputOf(o);
  return RunCone(o, in, ConeStem(in));
}

ConeRun RunCone(const Options& o, const ConeInput& in, const std::string& stem, long row) {
  ConeRun run;
  OrRefusal<ConeRequest> request = RequestOf(in);
  if (const Refusal* refused = RefusalOf(request)) return {*refused, {}, {}, {}, {}};
  OrRefusal<ConeReducer> derived = DeriveConeReducer(std::get<ConeRequest>(request));
  if (const Refusal* refused = RefusalOf(derived)) return {*refused, {}, {}, {}, {}};
  const ConeReducer& cone = std::get<ConeReducer>(derived);
  OrRefusal<PatternLayout> laid = BuildConeLayout(cone);
  if (const Refusal* refused = RefusalOf(laid)) return {*refused, {}, {}, {}, {}};
  ElbowModel model;
  model.layout = std::move(std::get<PatternLayout>(laid));
  LayoutSources sources;
  sources.input = &model;
  sources.labels = o.labels.value_or(DxfLabels::kText);
  sources.svg_title = ConeTitle(cone);
  std::optional<Tiling> tiles;
  PdfExtras pdf;
  if (o.pdf) {
    tiles = TileLayout(model.layout, o.paper.value_or(Paper::kA4), kDefaultTileOverlap,
                       o.calibration.value_or(Calibration{}));
    if (auto refused = TilingRefusal(*tiles)) return {*refused, {}, {}, {}, {}};
    sources.tiles = &*tiles;
    pdf.cover = CoverLines(cone, model.layout);
  }
  OrRefusal<std::vector<SolidBody>> solid = std::vector<SolidBody>{};
  if (o.solids()) solid = ConeSolid(cone);
  if (const Refusal* refused = RefusalOf(solid)) return {*refused, {}, {}, {}, {}};
  sources.solid = &std::get<std::vector<SolidBody>>(solid);
  std::vector<std::string>& written = run.written;
  const std::vector<LayoutFile> files = LayoutFilesOf(stem, {o.dxf, o.pdf, o.svg, o.stl, o.obj}, sources);
  for (const WrittenFile& file : WriteLayoutFileSet(files, sources, pdf)) {
    if (file.error) {
      run.failed.push_back(*file.error);
    } else {
      written.push_back(file.path);
    }
  }
  run.warnings = cone.warnings;
  const int left_out = model.layout.cuts.marks_left_out;
  run.output = o.json || row > 0 ? JsonOf(cone, left_out, written, run.failed, row) : ReportOf(model.layout);
  return run;
}

}  // namespace otvod4::cli
