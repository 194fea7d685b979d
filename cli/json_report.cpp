#include "cli/json_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/extended.h"
#include "common/number_text.h"

namespace otvod4::cli {
namespace {

// Figures within the double range are written as the shortest text that
// reads back as the same double, as a JSON reader stores them.  The 2x and
// 6x multiples are formed in the extended format, exactly as the report
// forms them, and for the largest elbows they lie beyond the double range
// (1e154 1e154 1 60: the elbow's 3.32e308 mm2); such a figure is written as
// the shortest text that reads back as the same extended value, so the JSON
// says what the report says instead of a null.  Every figure is finite: an
// infinity or NaN never reaches a stored value (StoreDouble), and the
// multiples of finite doubles stay far inside the extended range.
std::string Number(Extended value) {
  char buffer[64];
  const auto end = std::fabs(value) <= std::numeric_limits<double>::max()
                       ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value)).ptr
                       : std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (u < 0x20) {
      static const char* hex = "0123456789abcdef";
      out += "\\u00";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

class Object {
 public:
  Object& Add(const std::string& key, const std::string& json) {
    body_ += (body_.empty() ? "" : ",") + Quoted(key) + ":" + json;
    return *this;
  }
  std::string Text() const { return "{" + body_ + "}"; }

 private:
  std::string body_;
};

std::string Weights(Extended factor, const WeightTriple& w) {
  return Object()
      .Add("steel", Number(factor * w.steel))
      .Add("aluminium", Number(factor * w.aluminium))
      .Add("copper", Number(factor * w.copper))
      .Text();
}

}  // namespace

std::string JsonReport(const ExecuteRequest& request, const ElbowParams& params,
                       const ExecuteOutcome& outcome, const std::vector<std::string>& files) {
  const Results& r = outcome.results;
  const Development& d = r.dev;
  const Extended blank = r.blank_area_i;
  const Extended full = r.full_area_i;

  Object inputs;
  inputs.Add("D", Number(params.D))
      .Add("Rsr", Number(params.Rsr))
      .Add("S", Number(params.S))
      .Add("Beta", Number(ParseNumberText(request.beta, request.separator).value))
      .Add("Beta_rad", Number(params.Beta));

  Object json;
  json.Add("inputs", inputs.Text()).Add("Dn", Number(d.Dn)).Add("A", Number(d.A)).Add("B", Number(d.B));
  for (std::size_t i = 0; i < d.h.size(); ++i) json.Add("h" + std::to_string(i + 1), Number(d.h[i]));
  json.Add("areas_mm2", Object()
                            .Add("blank_I", Number(blank))
                            .Add("development_I", Number(full))
                            .Add("blank_II", Number(2 * blank))
                            .Add("development_II", Number(2 * full))
                            .Add("elbow", Number(6 * full))
                            .Text());
  json.Add("weights_kg", Object()
                             .Add("blank_I", Weights(1, r.blank_weights))
                             .Add("development_I", Weights(1, r.full_weights))
                             .Add("blank_II", Weights(2, r.blank_weights))
                             .Add("development_II", Weights(2, r.full_weights))
                             .Add("elbow", Weights(6, r.full_weights))
                             .Text());
  std::string list = "[";
  for (std::size_t i = 0; i < files.size(); ++i) list += (i ? "," : "") + Quoted(files[i]);
  json.Add("files", list + "]");
  json.Add("credit", outcome.credit_revealed ? "true" : "false");
  std::string report = outcome.report;
  std::replace(report.begin(), report.end(), '\r', '\n');
  json.Add("report", Quoted(report));
  return json.Text();
}

}  // namespace otvod4::cli
