#include "layout/elbow_model.h"

#include "common/extended.h"
#include "layout/reducing_model.h"
#include "script/development_script.h"

namespace otvod4 {
namespace {

// A header line shows each text up to this many bytes: as much as a script
// name holds, so a text of 50 000 zeros does not widen the sheet.
constexpr std::size_t kHeaderTextMaxLength = kScriptNameMaxLength;

std::string_view HeaderText(std::string_view text, std::string& cut) {
  if (text.size() <= kHeaderTextMaxLength) return text;
  std::size_t end = kHeaderTextMaxLength;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // a whole character
  cut.assign(text.substr(0, end)).append("…");
  return cut;
}

// The layout's first line: the texts as typed, and what the bases made of
// them.
std::string HeaderOf(const ElbowModel& e) {
  std::string inputs = InputsText(e.d, e.rsr, e.s, e.beta);
  for (const std::string& basis : {DiameterBasisText(e.shape().diameter_basis, e.d, e.params.D),
                                   RadiusBasisText(e.shape().radius_basis, e.rsr, e.params.Rsr)}) {
    if (!basis.empty()) inputs += "; " + basis;
  }
  return inputs;
}

}  // namespace

ElbowModel DeriveElbow(const ExecuteRequest& typed, const ElbowParams& params, double beta_degrees,
                       const ElbowShape& typed_shape, ElbowUse use) {
  // An outlet as wide as the inlet is the plain elbow, named and drawn as one.
  ElbowShape shape = typed_shape;
  if (!IsReducing(params, shape)) shape.outlet_diameter = 0;
  ElbowModel e;
  e.d = typed.d;
  e.rsr = typed.rsr;
  e.s = typed.s;
  e.beta = typed.beta;
  e.params = params;
  e.beta_degrees = beta_degrees;
  e.layout.shape = shape;
  e.warnings = SectorAngleWarnings(beta_degrees, shape.segments);
  if (auto refused = ElbowShapeRefusal(shape)) {
    e.refused = std::move(refused);
    return e;
  }
  e.segments = ElbowSegments(shape);
  try {
    e.results = ComputeResults(params, shape.segments);
  } catch (const FloatOverflowError& error) {
    e.refused = Refusal{error.what()};
    return e;
  }
  if (shape.outlet_diameter != 0) {
    DeriveReducing(e, HeaderOf(e));
    return e;
  }
  if (auto refused = PatternLayoutRefusal(params, e.results, shape)) {
    e.refused = std::move(refused);
    return e;
  }
  // For the figures alone the cuts are enough, unless the labels might
  // make the sheet too large to draw, which only laying them out can tell.
  const std::string header = HeaderOf(e);
  if (use == ElbowUse::kFigures && !LabelsMayOverflow(params, e.results, shape, header)) {
    e.layout.cuts = CutsOfElbow(params, e.results, shape);
    e.layout.common = PlanCommonCut(params, e.results, shape);
    return e;
  }
  e.layout = LayoutPieces(params, e.results, shape);
  e.refused = LabelPatternLayout(e.layout, params, e.results, header);
  return e;
}

OrRefusal<ElbowModel> LaidOut(ElbowModel elbow) {
  if (elbow.refused) return *elbow.refused;
  return elbow;
}

std::string InputsText(std::string_view d, std::string_view rsr, std::string_view s, std::string_view beta) {
  std::string cut[4];
  std::string text = "D = ";
  text.append(HeaderText(d, cut[0]))
      .append("  Rsr = ")
      .append(HeaderText(rsr, cut[1]))
      .append("  S = ")
      .append(HeaderText(s, cut[2]))
      .append("  Beta = ")
      .append(HeaderText(beta, cut[3]));
  return text;
}

}  // namespace otvod4
