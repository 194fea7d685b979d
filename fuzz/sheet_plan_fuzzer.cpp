// The sheet plan, the nesting and the sheets' DXF and SVG writers over
// random jobs: the input is a line "D RSR S BETA SEGMENTS WIDTH LENGTH GAP
// MARGIN QUANTITY MAX_PLATE TANGENT_IN TANGENT_OUT SEAM_ALLOWANCE MARKS";
// the four field texts go through the execute command as typed, the rest is
// folded into a range kept small enough for many runs a second (at most 16
// segments in the job, the nesting stopped after a few hundredths of a
// second).  Every plan that is made must place each of its pieces once,
// inside its sheet within the margin, overlapping no other piece by more
// than a tolerance; its figures must add up and be finite, and no file of
// it may hold a NaN or an infinity.  A refused job must say why.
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
#include "layout/plane_geometry.h"
#include "layout/sheet_plan.h"

namespace {

using namespace otvod4;

std::string_view input;

#define CHECK(condition) FUZZ_CHECK(condition, input)

constexpr std::size_t kWords = 15;
constexpr int kMaxJobSegments = 16;  // segments × quantity
constexpr double kNestSeconds = 0.02;
constexpr double kInsideTolerance = 1e-3;  // mm past the margin
constexpr double kOverlapTolerance = 0.5;  // mm one piece may reach into another
constexpr std::size_t kMaxCheckedPieces = 120;

// The word's number folded into [0, max); 0 for a missing word.
double Folded(const std::vector<std::string_view>& w, std::size_t i, double max) {
  if (i >= w.size()) return 0;
  double v = 0;
  std::from_chars(w[i].data(), w[i].data() + w[i].size(), v);
  if (!std::isfinite(v)) return 0;
  return std::fmod(std::fabs(v), max);
}

bool NoNonNumbers(const std::string& text) {
  for (const char* bad : {"nan", "NAN", "inf", "INF"})
    if (text.find(bad) != std::string::npos) return false;
  return true;
}

Box BoxOf(const std::vector<Point>& outline) {
  Box b{outline[0].x, outline[0].y, outline[0].x, outline[0].y};
  for (const Point& p : outline) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

double DistanceToSegment(const Point& p, const Point& a, const Point& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// How deep a vertex of `a` lies inside `b`, the deepest one; 0 when none does.
double Intrusion(const std::vector<Point>& a, const std::vector<Point>& b) {
  double deepest = 0;
  for (const Point& p : a) {
    if (!InsidePolygon(p, b)) continue;
    double nearest = INFINITY;
    for (std::size_t i = 0; i < b.size(); ++i)
      nearest = std::min(nearest, DistanceToSegment(p, b[i], b[(i + 1) % b.size()]));
    deepest = std::max(deepest, nearest);
  }
  return deepest;
}

void CheckSheet(const SheetPlan& plan, const PlannedSheet& sheet, std::vector<int>& placed) {
  const SheetOptions& o = plan.options;
  CHECK(sheet.size == o.sheet);
  const double x0 = o.margin - kInsideTolerance, x1 = sheet.size.length - o.margin + kInsideTolerance;
  const double y0 = o.margin - kInsideTolerance, y1 = sheet.size.width - o.margin + kInsideTolerance;
  std::vector<Box> boxes;
  double used = 0;
  for (const PlacedPiece& p : sheet.pieces) {
    CHECK(p.piece < plan.pieces.size());
    ++placed[p.piece];
    CHECK(p.rotation == 0 || p.rotation == 90 || p.rotation == 180 || p.rotation == 270);
    CHECK(std::isfinite(p.x) && std::isfinite(p.y));
    CHECK(p.shape.outline.size() >= 3);
    for (const Point& v : p.shape.outline) {
      CHECK(std::isfinite(v.x) && std::isfinite(v.y));
      CHECK(v.x >= x0 && v.x <= x1 && v.y >= y0 && v.y <= y1);
    }
    for (const TextLabel& label : p.labels)
      CHECK(std::isfinite(label.anchor.x) && std::isfinite(label.anchor.y) && std::isfinite(label.height));
    boxes.push_back(BoxOf(p.shape.outline));
    used += plan.pieces[p.piece].area;
  }
  CHECK(std::isfinite(sheet.used_area) && std::fabs(sheet.used_area - used) <= 1e-6 * std::max(1.0, used));
  CHECK(std::isfinite(sheet.utilisation) && sheet.utilisation >= 0 && sheet.utilisation <= 1 + 1e-9);
  CHECK(std::isfinite(sheet.remnant) && sheet.remnant >= -kInsideTolerance &&
        sheet.remnant <= sheet.size.length + kInsideTolerance);
  if (sheet.pieces.size() > kMaxCheckedPieces) return;
  for (std::size_t i = 0; i < sheet.pieces.size(); ++i) {
    for (std::size_t j = i + 1; j < sheet.pieces.size(); ++j) {
      const Box& a = boxes[i];
      const Box& b = boxes[j];
      if (std::min(a.x1, b.x1) - std::max(a.x0, b.x0) <= kOverlapTolerance ||
          std::min(a.y1, b.y1) - std::max(a.y0, b.y0) <= kOverlapTolerance)
        continue;
      const auto& u = sheet.pieces[i].shape.outline;
      const auto& v = sheet.pieces[j].shape.outline;
      CHECK(Intrusion(u, v) <= kOverlapTolerance && Intrusion(v, u) <= kOverlapTolerance);
    }
  }
}

void CheckPlan(const SheetPlan& plan, const JobElbow& elbow) {
  CHECK(!plan.sheets.empty());
  std::vector<int> placed(plan.pieces.size(), 0);
  double area = 0, sheets_area = 0, cut = 0;
  for (const PlannedSheet& sheet : plan.sheets) {
    CheckSheet(plan, sheet, placed);
    sheets_area += sheet.size.width * sheet.size.length;
  }
  CHECK(std::all_of(placed.begin(), placed.end(), [](int n) { return n == 1; }));
  // Every copy has each of its segments once, whole or as plate 1.
  std::vector<int> segments(static_cast<std::size_t>(elbow.quantity) + 1, 0);
  for (const CutPiece& piece : plan.pieces) {
    CHECK(piece.copy >= 1 && piece.copy <= elbow.quantity);
    CHECK(piece.plates >= 1 && piece.plate >= 0 && piece.plate <= piece.plates);
    CHECK(std::isfinite(piece.area) && piece.area > 0 && std::isfinite(piece.cut_length));
    if (!piece.straight_end && piece.plate <= 1) ++segments[static_cast<std::size_t>(piece.copy)];
    area += piece.area;
    cut += piece.cut_length;
  }
  for (int copy = 1; copy <= elbow.quantity; ++copy)
    CHECK(segments[static_cast<std::size_t>(copy)] == elbow.shape.segments);
  CHECK(std::isfinite(plan.utilisation) && std::fabs(plan.utilisation - area / sheets_area) <= 1e-9);
  CHECK(std::isfinite(plan.cut_length) && std::fabs(plan.cut_length - cut) <= 1e-6 * std::max(1.0, cut));
  CHECK(std::isfinite(plan.remnant));
  for (const std::string& line : PlanSummaryLines(plan)) CHECK(NoNonNumbers(line));
  // The writers on the first sheets only, so that the fuzzer keeps its pace.
  for (std::size_t i = 0; i < std::min<std::size_t>(plan.sheets.size(), 2); ++i) {
    CHECK(NoNonNumbers(DxfSheetText(plan, i, DxfLabels::kText)));
    CHECK(NoNonNumbers(DxfSheetText(plan, i, DxfLabels::kStrokes)));
    CHECK(NoNonNumbers(SvgSheetText(plan, i, DxfLabels::kText)));
    CHECK(NoNonNumbers(SvgSheetText(plan, i, DxfLabels::kStrokes)));
  }
}

ElbowShape ShapeOf(const std::vector<std::string_view>& w) {
  ElbowShape shape;
  shape.segments = kMinSegments + static_cast<int>(Folded(w, 4, kMaxSegments - kMinSegments + 1));
  shape.tangent_in = Folded(w, 11, 3000);
  shape.tangent_out = Folded(w, 12, 3000);
  shape.seam_allowance = Folded(w, 13, kMaxSeamAllowance);
  shape.marks = static_cast<MatchMarks>(static_cast<int>(Folded(w, 14, 3)));
  return shape;
}

SheetOptions OptionsOf(const std::vector<std::string_view>& w) {
  SheetOptions o;
  // Small sheets too: a tenth of a millimetre up to 8 m.
  o.sheet.width = 0.1 + Folded(w, 5, 8000);
  o.sheet.length = 0.1 + Folded(w, 6, 8000);
  if (w.size() > 7) o.gap = 0.01 + Folded(w, 7, 60);
  if (w.size() > 8) o.margin = 0.01 + Folded(w, 8, 200);
  o.max_plate = Folded(w, 10, 8000);
  o.nest_seconds = kNestSeconds;
  return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  input = std::string_view(reinterpret_cast<const char*>(data), size);
  const std::string_view line = input.substr(0, std::min(input.find('\n'), input.size()));
  const std::vector<std::string_view> w = otvod4::fuzz::Words(line, kWords);
  if (w.size() < 4) return 0;

  const ElbowShape shape = ShapeOf(w);
  ExecuteRequest request =
      RequestForFields(std::string(w[0]), std::string(w[1]), std::string(w[2]), std::string(w[3]));
  ElbowParams params;
  const ExecuteOutcome outcome = Execute(request, params, shape.segments);
  if (outcome.kind != ExecuteOutcome::Kind::kReport) return 0;
  const OrRefusal<ElbowModel> made = LaidOut(DeriveElbow(request, params, outcome.beta_degrees, shape));
  if (RefusalOf(made)) return 0;
  const ElbowModel& e = std::get<ElbowModel>(made);
  // Elbows larger than a workshop rolls would only slow the search.
  if (e.layout.width * e.layout.height > 1e8) return 0;

  JobElbow elbow;
  elbow.stem = "fuzz";
  elbow.params = e.params;
  elbow.results = e.results;
  elbow.shape = e.layout.shape;
  elbow.quantity = 1 + static_cast<int>(Folded(w, 9, std::max(1, kMaxJobSegments / shape.segments)));

  const OrRefusal<SheetPlan> planned = PlanSheets({elbow}, OptionsOf(w));
  if (const Refusal* refused = RefusalOf(planned)) {
    CHECK(!refused->message.empty() && NoNonNumbers(refused->message));
    return 0;
  }
  CheckPlan(std::get<SheetPlan>(planned), elbow);
  return 0;
}
