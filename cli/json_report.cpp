#include "cli/json_report.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/extended.h"
#include "common/number_text.h"
#include "layout/pattern_outline.h"

namespace otvod4::cli {
namespace {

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

  // A JSON string: runs of plain bytes go out whole, only the quote, the
  // backslash and control bytes are escaped; `lines` writes a carriage
  // return as a line break, as the report's text wants it.
  void String(std::string_view text, bool lines = false) {
    Separate();
    out_ += '"';
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto u = static_cast<unsigned char>(text[i]);
      if (u >= 0x20 && u != '"' && u != '\\') continue;
      out_.append(text, plain, i - plain);
      plain = i + 1;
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

// "inner" (0°), "outer" (180°), "side" (90° or 270°), or the angle.
void SeamMember(JsonWriter& j, double seam_angle) {
  j.Key("seam");
  if (seam_angle == 0) {
    j.Literal("\"inner\"");
  } else if (seam_angle == 180) {
    j.Literal("\"outer\"");
  } else if (seam_angle == 90 || seam_angle == 270) {
    j.Literal("\"side\"");
  } else {
    j.Number(seam_angle);
  }
}

void Pieces(JsonWriter& j, const Results& results, const ElbowShape& shape) {
  j.Open('[');
  for (const SegmentPlace& s : ElbowSegments(shape)) {
    const PieceSize size = CutPieceSize(results, shape, s);
    j.Open();
    j.Key("name").String(s.name);
    j.Key("type").Literal(s.type_ii ? "\"II\"" : "\"I\"");
    j.Key("place").Integer(s.place);
    SeamMember(j, s.seam_angle);
    j.Key("width").Number(size.width);
    j.Key("height").Number(size.height);
    j.Close();
  }
  j.Close(']');
}

// The fitter's members: the bases, the straight ends and centre-to-end
// lengths, the divisions with their heights, the seam and the marks.
void Fitting(JsonWriter& j, const ExecuteRequest& request, const ElbowParams& params, const Results& r,
             const ElbowShape& shape) {
  const Development& d = r.dev;
  // How D and Rsr were typed, and what the input rules read.
  j.Key("bases").Open();
  j.Key("diameter").String(DiameterBasisName(shape.diameter_basis));
  j.Key("radius").String(RadiusBasisName(shape.radius_basis));
  j.Key("D_typed").Number(ParseNumberText(request.d, request.separator).value);
  j.Key("R_typed").Number(ParseNumberText(request.rsr, request.separator).value);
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

void Row(JsonWriter& j, long row) {
  if (row > 0) j.Key("row").Integer(row);
}

}  // namespace

void AppendJsonReport(std::string& out, const ExecuteRequest& request, const ElbowParams& params,
                      const ExecuteOutcome& outcome, const ElbowShape& shape,
                      const std::vector<std::string>& files, long row) {
  const Results& r = outcome.results;
  const Extended elbow = r.type_i_count();
  const Development& d = r.dev;
  const Extended blank = r.blank_area_i;
  const Extended full = r.full_area_i;
  // The straight ends are whole rectangles B wide.
  const Extended straight =
      static_cast<Extended>(d.B) * (static_cast<Extended>(shape.tangent_in) + shape.tangent_out);
  static constexpr const char* kH[] = {"h1", "h2", "h3", "h4", "h5", "h6", "h7"};

  JsonWriter j(out);
  j.Open();
  Row(j, row);
  j.Key("inputs").Open();
  j.Key("D").Number(params.D);
  j.Key("Rsr").Number(params.Rsr);
  j.Key("S").Number(params.S);
  j.Key("Beta").Number(ParseNumberText(request.beta, request.separator).value);
  j.Key("Beta_rad").Number(params.Beta);
  j.Close();
  j.Key("Dn").Number(d.Dn);
  j.Key("A").Number(d.A);
  j.Key("B").Number(d.B);
  for (std::size_t i = 0; i < d.h.size(); ++i) j.Key(kH[i]).Number(d.h[i]);
  j.Key("areas_mm2").Open();
  j.Key("blank_I").Number(blank);
  j.Key("development_I").Number(full);
  j.Key("blank_II").Number(2 * blank);
  j.Key("development_II").Number(2 * full);
  j.Key("elbow").Number(elbow * full + straight);
  j.Close();
  j.Key("weights_kg").Open();
  Weights(j.Key("blank_I"), 1, r.blank_weights);
  Weights(j.Key("development_I"), 1, r.full_weights);
  Weights(j.Key("blank_II"), 2, r.blank_weights);
  Weights(j.Key("development_II"), 2, r.full_weights);
  Weights(j.Key("elbow"), elbow, r.full_weights, straight * params.S / 1000);
  j.Close();
  j.Key("segments").Integer(shape.segments);
  j.Key("seams").String(SeamPlacementName(shape.seams));
  j.Key("seam_allowance").Number(shape.seam_allowance);
  j.Key("joint_allowance").Number(shape.joint_allowance);
  Pieces(j.Key("pieces"), r, shape);
  Fitting(j, request, params, r, shape);
  j.Key("files").Open('[');
  for (const std::string& file : files) j.String(file);
  j.Close(']');
  j.Key("credit").Literal(outcome.credit_revealed ? "true" : "false");
  j.Key("report").String(outcome.report, /*lines=*/true);
  j.Close();
}

std::string JsonReport(const ExecuteRequest& request, const ElbowParams& params,
                       const ExecuteOutcome& outcome, const ElbowShape& shape,
                       const std::vector<std::string>& files) {
  std::string out;
  AppendJsonReport(out, request, params, outcome, shape, files);
  return out;
}

void AppendJsonRefusal(std::string& out, const ExecuteRequest& request, std::string_view message, long row) {
  JsonWriter j(out);
  j.Open();
  Row(j, row);
  j.Key("inputs").Open();
  j.Key("D").String(request.d);
  j.Key("Rsr").String(request.rsr);
  j.Key("S").String(request.s);
  j.Key("Beta").String(request.beta);
  j.Close();
  j.Key("refused").String(message, /*lines=*/true);
  j.Close();
}

}  // namespace otvod4::cli
