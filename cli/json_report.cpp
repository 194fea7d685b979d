#include "cli/json_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/extended.h"
#include "common/number_text.h"
#include "layout/cut_areas.h"
#include "layout/pattern_outline.h"
#include "layout/standards.h"

namespace otvod4::cli {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The bytes at the start of `s` (whose first byte is 0x80 or above) that
// begin a well-formed UTF-8 sequence, and whether they make one whole:
// no overlong form, no surrogate, nothing above U+10FFFF.  An ill-formed
// start of 0 or more bytes is replaced by one U+FFFD (at least its first
// byte).
std::size_t Utf8Prefix(std::string_view s, bool& whole) {
  const auto lead = static_cast<unsigned char>(s[0]);
  int need = 0;                           // continuation bytes after the lead
  unsigned char low = 0x80, high = 0xBF;  // the range of the next byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
  } else if (lead == 0xE0) {
    need = 2, low = 0xA0;
  } else if (lead == 0xED) {
    need = 2, high = 0x9F;
  } else if (lead >= 0xE1 && lead <= 0xEF) {
    need = 2;
  } else if (lead == 0xF0) {
    need = 3, low = 0x90;
  } else if (lead == 0xF4) {
    need = 3, high = 0x8F;
  } else if (lead >= 0xF1 && lead <= 0xF3) {
    need = 3;
  } else {
    whole = false;
    return 0;
  }
  std::size_t n = 1;
  for (int k = 0; k < need; ++k, ++n) {
    if (n >= s.size()) break;
    const auto c = static_cast<unsigned char>(s[n]);
    if (c < low || c > high) break;
    low = 0x80, high = 0xBF;
  }
  whole = n == static_cast<std::size_t>(need) + 1;
  return n;
}

// Writes one JSON text straight into the caller's string: a batch of rows
// reuses one buffer, and no member is built apart and copied in.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  // An object ('{' … '}') or a list ('[' … ']').
  void Open(char bracket = '{') {
    Separate();
    out_ += bracket;
    first_ = true;
  }
  void Close(char bracket = '}') {
    out_ += bracket;
    first_ = false;
  }
  // A member's name, one of our own, which needs no escaping.
  JsonWriter& Key(std::string_view key) {
    Separate();
    out_ += '"';
    out_ += key;
    out_ += "\":";
    first_ = true;  // the value follows without a comma
    return *this;
  }

  // Figures within the double range are written as the shortest text that
  // reads back as the same double, as a JSON reader stores them.  The 2x and
  // 2(N - 1)x multiples are formed in the extended format, exactly as the
  // report forms them, and for the largest elbows they lie beyond the double
  // range (1e154 1e154 1 60: the elbow's 3.32e308 mm2); such a figure is
  // written as the shortest text that reads back as the same extended value,
  // so the JSON says what the report says instead of a null.  Every figure
  // is finite: an infinity or NaN never reaches a stored value (StoreDouble),
  // and the multiples of finite doubles stay far inside the extended range.
  void Number(Extended value) {
    Separate();
    char buffer[64];
    const auto end = std::fabs(value) <= std::numeric_limits<double>::max()
                         ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value)).ptr
                         : std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out_.append(buffer, end);
  }
  void Integer(long value) {
    Separate();
    char buffer[24];
    out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  }
  void Literal(std::string_view json) {
    Separate();
    out_ += json;
  }

  // A JSON string: runs of plain bytes go out whole; the quote, the
  // backslash and control bytes are escaped, and what is not UTF-8 becomes
  // U+FFFD.  `lines` writes a carriage return as a line break, as the
  // report's text wants it.
  void String(std::string_view text, bool lines = false) {
    Separate();
    out_ += '"';
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size();) {
      const auto u = static_cast<unsigned char>(text[i]);
      if (u >= 0x20 && u < 0x80 && u != '"' && u != '\\') {
        ++i;
        continue;
      }
      bool whole = false;
      const std::size_t sequence = u >= 0x80 ? Utf8Prefix(text.substr(i), whole) : 0;
      if (whole) {
        i += sequence;
        continue;
      }
      out_.append(text, plain, i - plain);
      if (u >= 0x80) {
        out_ += kReplacement;
        i += std::max<std::size_t>(sequence, 1);
        plain = i;
        continue;
      }
      plain = ++i;
      if (u == '"' || u == '\\') {
        out_ += '\\';
        out_ += static_cast<char>(u);
      } else if (u == '\r') {
        out_ += lines ? "\\n" : "\\r";
      } else if (u == '\n') {
        out_ += "\\n";
      } else {
        static const char* hex = "0123456789abcdef";
        out_ += "\\u00";
        out_ += hex[u >> 4];
        out_ += hex[u & 15];
      }
    }
    out_.append(text, plain);
    out_ += '"';
  }

 private:
  void Separate() {
    if (!first_) out_ += ',';
    first_ = false;
  }

  std::string& out_;
  bool first_ = true;
};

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

void Pieces(JsonWriter& j, const Results& results, const ElbowShape& shape, const ElbowCuts* cuts) {
  j.Open('[');
  std::size_t index = 0;
  for (const SegmentPlace& s : ElbowSegments(shape)) {
    const PieceSize size = CutPieceSize(results, shape, s);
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

// The values typed on the shape's bases, back from the outer diameter and
// the axis radius the input rules read.
double TypedDiameter(double outer_d, double s, DiameterBasis basis) {
  switch (basis) {
    case DiameterBasis::kInner:
      return StoreDouble(static_cast<Extended>(outer_d) - 2 * static_cast<Extended>(s));
    case DiameterBasis::kMean:
      return StoreDouble(static_cast<Extended>(outer_d) - s);
    case DiameterBasis::kOuter:
      break;
  }
  return outer_d;
}

double TypedRadius(double axis_r, double outer_d, RadiusBasis basis) {
  switch (basis) {
    case RadiusBasis::kThroat:
      return StoreDouble(static_cast<Extended>(axis_r) - static_cast<Extended>(outer_d) / 2);
    case RadiusBasis::kHeel:
      return StoreDouble(static_cast<Extended>(axis_r) + static_cast<Extended>(outer_d) / 2);
    case RadiusBasis::kAxis:
      break;
  }
  return axis_r;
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
  for (double h : MarkingOrdinates(params, r, divisions)) j.Number(h);
  j.Close(']');
  j.Key("seam");
  if (shape.seams == SeamPlacement::kAngle) {
    j.Number(shape.seam_angle);
  } else {
    j.String(SeamPlacementName(shape.seams));
  }
  j.Key("marks").String(MatchMarksName(shape.marks));
}

// Every warning of the standards, as code and text; an empty list when the
// elbow complies.
void Warnings(JsonWriter& j, const std::vector<StandardWarning>& warnings) {
  j.Open('[');
  for (const StandardWarning& w : warnings) {
    j.Open();
    j.Key("code").String(w.code);
    j.Key("text").String(w.text);
    j.Close();
  }
  j.Close(']');
}

void SheetMembers(JsonWriter& j, const SheetPlan& plan) {
  j.Key("sheets").Open('[');
  for (const PlannedSheet& sheet : plan.sheets) {
    j.Open();
    j.Key("width").Number(sheet.size.width);
    j.Key("length").Number(sheet.size.length);
    j.Key("thickness").Number(sheet.thickness);
    j.Key("utilisation").Number(sheet.utilisation);
    j.Key("remnant").Number(sheet.remnant);
    j.Key("pieces").Open('[');
    for (const PlacedPiece& p : sheet.pieces) {
      const CutPiece& cut = plan.pieces[p.piece];
      j.Open();
      j.Key("elbow").String(plan.elbows[cut.elbow].stem);
      if (cut.row > 0) j.Key("row").Integer(cut.row);
      j.Key("copy").Integer(cut.copy);
      j.Key("name").String(cut.name);
      j.Key("layer").String(cut.layer);
      j.Key("x").Number(p.x);
      j.Key("y").Number(p.y);
      j.Key("rotation").Integer(p.rotation);
      j.Key("area").Number(cut.area);
      j.Close();
    }
    j.Close(']');
    j.Close();
  }
  j.Close(']');
  j.Key("utilisation").Number(plan.utilisation);
  j.Key("remnant").Number(plan.remnant);
  j.Key("cut_length").Number(plan.cut_length);
  j.Key("nested").Literal(plan.nested ? "true" : "false");
  j.Key("strip_sheets").Integer(plan.strip_sheets);
  j.Key("nest_cut_short").Literal(plan.cut_short ? "true" : "false");
}

void Row(JsonWriter& j, long row) {
  if (row > 0) j.Key("row").Integer(row);
}

// The inputs as accepted, the development and the report's areas and
// weights (the whole elbow with its straight ends).
void Figures(JsonWriter& j, const ElbowParams& params, const ExecuteOutcome& outcome,
             const ElbowShape& shape) {
  const Results& r = outcome.results;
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
  j.Key("Beta").Number(outcome.beta_degrees);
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

// An earlier job's files that the new set replaced, only when there are any.
void Removed(JsonWriter& j, const std::vector<std::string>& removed) {
  if (removed.empty()) return;
  j.Key("removed").Open('[');
  for (const std::string& file : removed) j.String(file);
  j.Close(']');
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

void AppendJsonReport(std::string& out, const ElbowParams& params, const ExecuteOutcome& outcome,
                      const ElbowShape& shape, const std::vector<std::string>& files, long row,
                      const std::vector<FileWriteError>& failed, const SheetPlan* plan,
                      const std::vector<std::string>& removed) {
  const Results& r = outcome.results;
  JsonWriter j(out);
  j.Open();
  Row(j, row);
  Figures(j, params, outcome, shape);
  j.Key("segments").Integer(shape.segments);
  j.Key("seams").String(SeamPlacementName(shape.seams));
  j.Key("seam_allowance").Number(shape.seam_allowance);
  j.Key("joint_allowance").Number(shape.joint_allowance);
  // The cut pieces' true size comes from their outlines, as the layouts
  // draw them; an elbow that cannot be laid out says why instead.
  const OrRefusal<ElbowCuts> cuts = ComputeElbowCuts(params, r, shape);
  const ElbowCuts* cut = std::get_if<ElbowCuts>(&cuts);
  Pieces(j.Key("pieces"), r, shape, cut);
  if (cut) {
    j.Key("elbow_cut").Open();
    TrueSize(j, cut->development, cut->cut);
    j.Close();
  } else {
    j.Key("cut_refused").String(RefusalOf(cuts)->message);
  }
  Fitting(j, params, r, shape);
  if (cut && shape.marks != MatchMarks::kNone) j.Key("marks_left_out").Integer(cut->marks_left_out);
  Warnings(j.Key("warnings"), SectorAngleWarnings(outcome.beta_degrees, shape.segments));
  Files(j, files, failed);
  Removed(j, removed);
  if (plan) SheetMembers(j, *plan);
  j.Key("report").String(outcome.report, /*lines=*/true);
  j.Close();
}

std::string JsonReport(const ElbowParams& params, const ExecuteOutcome& outcome, const ElbowShape& shape,
                       const std::vector<std::string>& files, const std::vector<FileWriteError>& failed,
                       const SheetPlan* plan, const std::vector<std::string>& removed) {
  std::string out;
  AppendJsonReport(out, params, outcome, shape, files, 0, failed, plan, removed);
  return out;
}

void AppendJsonSheetPlan(std::string& out, const SheetPlan& plan, const std::vector<std::string>& files,
                         const std::vector<std::string>& removed) {
  JsonWriter j(out);
  j.Open();
  j.Key("job").Open();
  j.Key("files").Open('[');
  for (const std::string& file : files) j.String(file);
  j.Close(']');
  Removed(j, removed);
  SheetMembers(j, plan);
  j.Close();
  j.Close();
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

void AppendJsonString(std::string& out, std::string_view text) { JsonWriter(out).String(text); }

}  // namespace otvod4::cli
