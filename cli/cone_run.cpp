/*
 * Runs one cone reducer from the command line and gives back its files, warnings and printed text,
 * or the refusal that stopped it. RunCone(o) builds a ConeInput and its file stem from the
 * options. The four-argument RunCone then chains RequestOf, DeriveConeReducer, BuildConeLayout,
 * PlanSheets (only with --sheet), WriteConeFiles, and finally JsonOf or TextOf. The first refusal
 * in that chain ends the run with nothing else filled in. ConeUsageError must have returned
 * nothing before ConeInputOf runs, because ConeInputOf indexes the fields and dereferences --cone
 * without checking. The layout is wrapped in an ElbowModel because the shared layout writers read
 * it through LayoutSources::input.
 */
#include "cli/cone_run.h"

#include <variant>

#include "cli/json_sheet_plan.h"
#include "cli/json_writer.h"
#include "cli/outputs.h"
#include "cli/typed_fields.h"
#include "common/figure_text.h"
#include "common/typed_number.h"
#include "common/word_table.h"
#include "export/cone_files.h"
#include "export/layout_files.h"
#include "layout/cone_layout.h"
#include "layout/kind_solid.h"
#include "layout/sheet_outlines.h"

namespace otvod4::cli {
namespace {

// The first of an elbow's options given with --cone, or null.
const char* ElbowOptionWithCone(const Options& o) {
  // Checked in this fixed order, so when several are given the message names the earliest in this
  // list, not the earliest on the command line.
  if (o.segments) return "--segments";
  if (o.seams) return "--seams";
  if (o.seam_angle) return "--seam-angle";
  if (o.tangent_in) return "--tangent-in";
  if (o.tangent_out) return "--tangent-out";
  if (o.radius_basis) return "--radius";
  if (o.preset) return "--preset";
  if (o.script) return "--script";
  if (o.batch) return "--batch";
  if (o.from_pipe) return "--from-pipe";
  if (o.outlet_diameter) return "--outlet-diameter";
  if (o.root_gap) return "--root-gap";
  if (o.common_cut) return "--common-cut";
  return nullptr;
}

// The first of the reducer's own options given without --cone, or null.
const char* ConeOptionAlone(const Options& o) {
  // With --cone given, none of the reducer's own options is out of place, so they are not looked
  // at.
  if (o.cone) return nullptr;
  if (o.cone_length) return "--length";
  if (o.cone_half_angle) return "--half-angle";
  if (o.eccentric) return "--eccentric";
  if (o.flat_side) return "--flat-side";
  return nullptr;
}

// Two stages: a refusal from ReadFieldText is prefixed here with the field's name and a colon, as
// in "D: …", while TypedValue is handed the name and words its own refusal.
OrRefusal<double> FieldValue(const std::string& typed, const char* name) {
  OrRefusal<std::string> text = ReadFieldText(typed);
  if (const Refusal* refused = RefusalOf(text)) return Refusal{std::string(name) + ": " + refused->message};
  return TypedValue(std::get<std::string>(text), name);
}

// Fields are read in the order D, S, D2, and the first refusal is returned, so later fields are
// never read. Flat side defaults to bottom when it is not given.
OrRefusal<ConeRequest> RequestOf(const ConeInput& in) {
  ConeRequest r;
  r.shape = in.shape;
  r.eccentric = in.eccentric;
  r.flat_side = in.flat_side.value_or(FlatSide::kBottom);
  // Each entry ties a typed text to the name its refusal uses and to the request member it fills.
  // ConeInputOf sets names[0..2] to "D", "S" and "D2", and a batch row may give other names.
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
  // The elbow's RSR and BETA, when typed, are read as numbers and not
  // used: a reducer has no bend.
  for (const auto& [text, name] : {std::pair{&in.rsr, "RSR"}, std::pair{&in.beta, "BETA"}}) {
    // rsr and beta are both set only when four fields were typed, so with two fields both are
    // skipped.
    if (!*text) continue;
    const OrRefusal<double> read = FieldValue(**text, name);
    if (const Refusal* refused = RefusalOf(read)) return *refused;
  }
  // ConeUsageError guarantees exactly one of length and half-angle, so dereferencing half_angle
  // when there is no length is sound. This text goes to TypedValue alone, without the
  // ReadFieldText stage the other fields pass through.
  const std::string& slope = in.length ? *in.length : *in.half_angle;
  OrRefusal<double> value = TypedValue(slope, in.names[3]);
  if (const Refusal* refused = RefusalOf(value)) return *refused;
  (in.length ? r.length : r.half_angle) = std::get<double>(value);
  return r;
}

// Members come out in a fixed order. flat_side appears only for an eccentric reducer. warnings is
// always written, as an empty array when there are none.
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

// What a run wrote: the files, those it failed to write, and an earlier
// sheet job's files that the new set replaced.
struct Written {
  std::vector<std::string> files;
  std::vector<FileWriteError> failed;
  // Filled by WriteLayoutFileSet through the pointer WriteConeFiles passes it.
  std::vector<std::string> removed;
};

// row is written only when above zero, as in a batch. The note appears when RSR and BETA were
// typed. marks_left_out appears only when marks were asked for, and failed only when some file
// could not be written.
std::string JsonOf(const ConeReducer& cone, int marks_left_out, const Written& written, const SheetPlan* plan,
                   bool note, long row) {
  std::string out;
  JsonWriter j(out);
  j.Open();
  if (row > 0) j.Key("row").Integer(row);
  Figures(j, cone);
  if (note) j.Key("note").String(kUnusedFieldsNote);
  if (cone.request.shape.marks != MatchMarks::kNone) j.Key("marks_left_out").Integer(marks_left_out);
  j.Key("files").Open('[');
  for (const std::string& file : written.files) j.String(file);
  j.Close(']');
  if (!written.failed.empty()) {
    j.Key("failed").Open('[');
    for (const FileWriteError& failure : written.failed) {
      j.Open();
      j.Key("file").String(failure.path);
      j.Key("reason").String(failure.reason);
      j.Close();
    }
    j.Close(']');
  }
  WriteRemovedFiles(j, written.removed);
  if (plan) WriteSheetPlanMembers(j, *plan);
  j.Close();
  // The object ends with a newline, so each object written this way fills its own line.
  return out + '\n';
}

// The layout's header, a line each: what the reducer is, its ends, the
// development and the generators' true lengths.
std::string ReportOf(const PatternLayout& layout) {
  // Only labels in the header role are kept, in the layout's order; every other label is skipped.
  std::string text;
  for (const TextLabel& label : layout.labels)
    if (label.role == LabelRole::kHeader) text += label.text + '\n';
  return text;
}

// "конус = конус а + конус б": the plates one copy is rolled from, when
// the sheet needs them.
std::string PlatesText(const SheetPlan& plan) {
  std::string text;
  for (const CutPiece& cut : plan.pieces) {
    // Only the first copy is listed, and only when it is rolled from two or more plates. Plate 1
    // opens the text with the cone's piece name and " = ", and each later plate adds " + ". So
    // plates named a and b give "<piece name> = a + b".
    if (cut.copy != 1 || cut.plates < 2) continue;
    text += (cut.plate == 1 ? std::string(kConePieceName) + " = " : std::string(" + ")) + cut.name;
  }
  return text;
}

// The PDF's cover: the header's lines, the warnings, and on sheets the
// plates the cone is rolled from.
std::vector<std::string> CoverLines(const ConeReducer& cone, const PatternLayout& layout,
                                    const SheetPlan* plan) {
  std::vector<std::string> lines = ConeCoverLines(cone, layout);
  // With no plan, or with a single plate, plates is empty and the cover gets no extra line.
  if (const std::string plates = plan ? PlatesText(*plan) : std::string(); !plates.empty())
    lines.push_back("Из нескольких частей: " + plates + ".");
  return lines;
}

// One reducer, --quantity times, on the sheets: its development as the
// layout draws it.
JobElbow ConeJob(const Options& o, const ConeReducer& cone, const PatternLayout& layout,
                 const std::string& stem) {
  // The sheet planner sees the inlet's outer diameter as D. Quantity defaults to one copy when
  // --quantity is not given.
  JobElbow job;
  job.stem = stem;
  job.params.D = cone.outer_in;
  job.params.S = cone.request.s;
  job.shape = cone.request.shape;
  job.quantity = o.quantity.value_or(1);
  TakeOutlines(job, layout, cone.divisions);
  return job;
}

// The DXF, SVG, PDF and solid of the reducer, or of its sheets with the PDF's
// plan pages before the template; or why the PDF cannot be tiled.
OrRefusal<Written> WriteConeFiles(const Options& o, const ConeReducer& cone, const ElbowModel& model,
                                  const SheetPlan* plan, const std::string& stem) {
  // Any tiling refusal or solid refusal returns before a single file is written. Otherwise each
  // entry WriteLayoutFileSet returns is sorted into written.files or written.failed.
  LayoutSources sources;
  sources.input = &model;
  sources.sheets = plan;
  sources.labels = o.labels.value_or(DxfLabels::kText);
  sources.svg_title = ConeTitle(cone);
  std::optional<Tiling> tiles;
  PdfExtras pdf;
  if (o.pdf) {
    tiles = TileLayout(model.layout, o.paper.value_or(Paper::kA4), kDefaultTileOverlap,
                       o.calibration.value_or(Calibration{}));
    // On sheets, the plan's page count, one per sheet, is added to the tiled template before the
    // check.
    if (auto refused = TilingRefusal(plan ? WithPlanPages(*tiles, plan->sheets.size()) : *tiles))
      return *refused;
    // Points into `tiles`, which lives until this function returns, after every writer has run.
    sources.tiles = &*tiles;
    pdf.cover = CoverLines(cone, model.layout, plan);
  }
  // Starts as an empty vector, so sources.solid always points at one, empty when no solid is asked
  // for.
  OrRefusal<std::vector<SolidBody>> solid = std::vector<SolidBody>{};
  if (o.solids()) solid = ConeSolid(cone);
  if (const Refusal* refused = RefusalOf(solid)) return *refused;
  sources.solid = &std::get<std::vector<SolidBody>>(solid);
  Written written;
  const std::vector<LayoutFile> files = LayoutFilesOf(stem, {o.dxf, o.pdf, o.svg, o.stl, o.obj}, sources);
  for (const WrittenFile& file :
       WriteLayoutFileSet(files, sources, pdf, StaleLayoutFiles(stem, sources), &written.removed)) {
    if (file.error) {
      written.failed.push_back(*file.error);
    } else {
      written.files.push_back(file.path);
    }
  }
  return written;
}

// The figures, then the plan's lines and the files it replaced.
std::string TextOf(const PatternLayout& layout, const SheetPlan* plan,
                   const std::vector<std::string>& removed) {
  // Plain-text output: the header lines, then a blank line and the plan's lines when on sheets,
  // then one line per removed file.
  std::string text = ReportOf(layout);
  if (plan) {
    text += '\n';
    for (const std::string& line : PlanSummaryLines(*plan)) text += line + '\n';
  }
  for (const std::string& path : removed) text += RemovedFileLine(path) + '\n';
  return text;
}

// A run that ends in the refusal of its input.
ConeRun Refused(const Refusal& refusal) {
  // Only `refused` is set; files, warnings and output stay empty.
  ConeRun run;
  run.refused = refusal;
  return run;
}

}  // namespace

// Rules are tested in a fixed order and the first broken one is reported. Reducer options without
// --cone come first; with no --cone nothing else is checked. For example, --cone with three fields
// and --length gets the message ending "указано 3".
std::optional<std::string> ConeUsageError(const Options& o) {
  if (const char* alone = ConeOptionAlone(o))
    return std::string("параметр ") + alone + " действует только вместе с --cone";
  if (!o.cone) return std::nullopt;
  if (o.flat_side && !o.eccentric) return "параметр --flat-side действует только вместе с --eccentric";
  if (!o.cone_length && !o.cone_half_angle) return "с --cone нужен --length или --half-angle";
  if (o.cone_length && o.cone_half_angle) return "параметры --length и --half-angle не действуют вместе";
  if (const char* elbow = ElbowOptionWithCone(o))
    return std::string("параметр ") + elbow + " не действует вместе с --cone";
  if (o.fields.size() != 2 && o.fields.size() != 4) {
    return "с --cone нужны два поля D S или четыре D RSR S BETA (у перехода нет RSR и BETA), указано " +
           std::to_string(o.fields.size());
  }
  return std::nullopt;
}

// Two fields are read as D S, and four as D RSR S BETA, so S is fields[1] or fields[2].
// Precondition: ConeUsageError passed, meaning --cone is set and there are two or four fields. The
// slope's name follows whichever of --length and --half-angle was given.
ConeInput ConeInputOf(const Options& o) {
  ConeInput in;
  const bool four = o.fields.size() == 4;
  in.d = o.fields[0];
  in.s = o.fields[four ? 2 : 1];
  if (four) {
    in.rsr = o.fields[1];
    in.beta = o.fields[3];
  }
  in.d2 = *o.cone;
  in.length = o.cone_length;
  in.half_angle = o.cone_half_angle;
  in.eccentric = o.eccentric;
  in.flat_side = o.flat_side;
  in.shape = o.Shape();
  in.names = {"D", "S", "D2", o.cone_length ? "длина L" : "полуугол конуса"};
  return in;
}

// A throwaway request carries only the eccentric flag, flat side and shape. The typed texts
// themselves go into the stem, and the last flag selects the "a DEG" half-angle form.
std::string ConeStem(const ConeInput& in) {
  ConeRequest request;
  request.eccentric = in.eccentric;
  request.flat_side = in.flat_side.value_or(FlatSide::kBottom);
  request.shape = in.shape;
  return ConeFileStem({in.d, in.s, in.d2, in.length ? *in.length : *in.half_angle, !in.length}, request);
}

// Uses the command line's own fields, with no batch row.
ConeRun RunCone(const Options& o) {
  const ConeInput in = ConeInputOf(o);
  return RunCone(o, in, ConeStem(in));
}

// Each stage's refusal ends the run at once. Sheets are planned only with --sheet, for a single
// job of this reducer. JSON is chosen for --json and for any batch row above zero.
ConeRun RunCone(const Options& o, const ConeInput& in, const std::string& stem, long row) {
  OrRefusal<ConeRequest> request = RequestOf(in);
  if (const Refusal* refused = RefusalOf(request)) return Refused(*refused);
  OrRefusal<ConeReducer> derived = DeriveConeReducer(std::get<ConeRequest>(request));
  if (const Refusal* refused = RefusalOf(derived)) return Refused(*refused);
  const ConeReducer& cone = std::get<ConeReducer>(derived);
  OrRefusal<PatternLayout> laid = BuildConeLayout(cone);
  if (const Refusal* refused = RefusalOf(laid)) return Refused(*refused);
  ElbowModel model;
  model.layout = std::move(std::get<PatternLayout>(laid));
  std::optional<SheetPlan> plan;
  if (o.sheet) {
    OrRefusal<SheetPlan> planned = PlanSheets({ConeJob(o, cone, model.layout, stem)}, o.Sheets());
    if (const Refusal* refused = RefusalOf(planned)) return Refused(*refused);
    plan = std::move(std::get<SheetPlan>(planned));
  }
  OrRefusal<Written> written = WriteConeFiles(o, cone, model, plan ? &*plan : nullptr, stem);
  if (const Refusal* refused = RefusalOf(written)) return Refused(*refused);
  const Written& files = std::get<Written>(written);
  ConeRun run;
  run.written = files.files;
  run.failed = files.failed;
  run.warnings = cone.warnings;
  // RSR is present exactly when four fields were typed, so the note covers both RSR and BETA.
  const bool note = in.rsr.has_value();
  const bool json = o.json || row > 0;
  // In JSON the note travels inside the object, so it is set for standard error only in text mode.
  if (note && !json) run.note = kUnusedFieldsNote;
  const int left_out = model.layout.cuts.marks_left_out;
  run.output = json ? JsonOf(cone, left_out, files, plan ? &*plan : nullptr, note, row)
                    : TextOf(model.layout, plan ? &*plan : nullptr, files.removed);
  return run;
}

}  // namespace otvod4::cli
