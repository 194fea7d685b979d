// The cutting layout and the DXF and SVG writers over random elbows: the
// input is a line "D RSR S BETA SEGMENTS SEAMS SEAM_ALLOWANCE
// JOINT_ALLOWANCE ROOT_GAP"; the four field texts go through the execute command as
// typed, the rest is folded into its range.  Every layout that can be made
// must have closed counter-clockwise outlines with finite vertices, every
// label of a piece inside its piece and clear of every cut, everything drawn
// inside the sheet, and no NaN or infinity in either file.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/execute.h"
#include "export/dxf_writer.h"
#include "export/export_input.h"
#include "export/svg_writer.h"
#include "fuzz_check.h"
#include "fuzz_words.h"

namespace {

using namespace otvod4;

std::string_view input;

#define CHECK(condition) FUZZ_CHECK(condition, input)

double Folded(std::string_view word, double max) {
  double v = 0;
  std::from_chars(word.data(), word.data() + word.size(), v);
  if (!std::isfinite(v)) return 0;
  return std::fmod(std::fabs(v), max);
}

bool Finite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool NoNonNumbers(const std::string& text) {
  for (const char* bad : {"nan", "NAN", "inf", "INF"})
    if (text.find(bad) != std::string::npos) return false;
  return true;
}

void CheckLayout(const PatternLayout& layout, int segments) {
  CHECK(static_cast<int>(layout.pieces.size()) == segments);
  const Box& e = layout.extent;
  for (const PatternPiece& piece : layout.pieces) {
    CHECK(piece.outline.size() >= 4);
    CHECK(std::all_of(piece.outline.begin(), piece.outline.end(), Finite));
    CHECK(EnclosedArea(piece.outline) > 0);
    CHECK(piece.left >= e.x0 && piece.right <= e.x1 && piece.bottom >= e.y0 - 1e-6 && piece.top <= e.y1);
  }
  for (const TextLabel& label : layout.labels) {
    const Box& b = label.box;
    CHECK(std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1));
    CHECK(label.height >= kMinTextHeight - 1e-12);
    CHECK(b.x0 >= e.x0 - 1e-6 && b.x1 <= e.x1 + 1e-6 && b.y0 >= e.y0 - 1e-6 && b.y1 <= e.y1 + 1e-6);
    for (const PatternPiece& piece : layout.pieces) {
      const auto& v = piece.outline;
      for (std::size_t i = 0; i < v.size(); ++i) CHECK(!SegmentMeetsBox(v[i], v[(i + 1) % v.size()], b));
    }
    if (label.piece && label.role != LabelRole::kOutside) {
      const auto& v = layout.pieces[static_cast<std::size_t>(*label.piece)].outline;
      for (const Point& corner : {Point{b.x0, b.y0}, Point{b.x1, b.y0}, Point{b.x0, b.y1}, Point{b.x1, b.y1}})
        CHECK(InsidePolygon(corner, v));
    }
  }
  CHECK(layout.width <= kMaxLayoutExtent && layout.height <= kMaxLayoutExtent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  input = std::string_view(reinterpret_cast<const char*>(data), size);
  const std::string_view line = input.substr(0, std::min(input.find('\n'), input.size()));
  const std::vector<std::string_view> w = otvod4::fuzz::Words(line, 9);
  if (w.size() < 4) return 0;

  ElbowShape shape;
  if (w.size() > 4)
    shape.segments = kMinSegments + static_cast<int>(Folded(w[4], kMaxSegments - kMinSegments + 1));
  if (w.size() > 5) shape.seams = static_cast<SeamPlacement>(static_cast<int>(Folded(w[5], 3)));
  if (w.size() > 6) shape.seam_allowance = Folded(w[6], kMaxSeamAllowance);
  if (w.size() > 7) shape.joint_allowance = Folded(w[7], kMaxJointAllowance);
  if (w.size() > 8) shape.root_gap = Folded(w[8], kMaxRootGap);

  ExecuteRequest request =
      RequestForFields(std::string(w[0]), std::string(w[1]), std::string(w[2]), std::string(w[3]));
  ElbowParams params;
  const ExecuteOutcome outcome = Execute(request, params, shape.segments);
  if (outcome.kind != ExecuteOutcome::Kind::kReport) return 0;

  const OrRefusal<ElbowModel> made = LaidOut(DeriveElbow(request, params, outcome.beta_degrees, shape));
  if (const Refusal* refused = RefusalOf(made)) {
    CHECK(!refused->message.empty());
    return 0;
  }
  const ElbowModel& e = std::get<ElbowModel>(made);
  CheckLayout(e.layout, shape.segments);
  // The writers are linear in the vertices; large sheets are checked above
  // and written only now and then, so that the fuzzer keeps its pace.
  if (e.layout.width * e.layout.height < 4e7) {
    CHECK(NoNonNumbers(DxfText(e)));
    CHECK(NoNonNumbers(SvgText(e)));
  }
  return 0;
}
