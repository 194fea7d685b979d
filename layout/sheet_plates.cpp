#include "layout/sheet_plates.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/figure_text.h"

namespace otvod4 {
namespace {

constexpr int kPlateCounts[] = {1, 2, 3, 4, 6, 12};  // the divisors of the 12 marking steps
constexpr const char* kCyrillicLetters[] = {"а", "б", "в", "г", "д", "е", "ж", "з", "и", "к", "л", "м"};
constexpr const char* kLatinLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "k", "l", "m"};

// The lowest y of the upper true edge and the highest of the lower one
// over [xa, xb]: the room a label has there.
double EdgeAt(const std::vector<Point>& line, double x, bool lowest_wanted, double xa, double xb) {
  double v =
      lowest_wanted ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Point& a = line[i];
    const Point& b = line[i + 1];
    if (b.x < xa || a.x > xb) continue;
    for (double at : {std::max(a.x, xa), std::min(b.x, xb)}) {
      const double y = b.x == a.x ? a.y : a.y + (b.y - a.y) * (at - a.x) / (b.x - a.x);
      v = lowest_wanted ? std::min(v, y) : std::max(v, y);
    }
  }
  (void)x;
  return v;
}

// A piece's name and one detail line, centred in the piece between its
// seam end and its strip end, scaled down to the room there is.
std::vector<TextLabel> NameLabels(const PatternPiece& plate, const std::string& name,
                                  const std::string& detail) {
  const double xc = (plate.left + plate.seam_end_x) / 2;
  double scale = 1;
  for (int attempt = 0; attempt < 12; ++attempt, scale *= 0.8) {
    const double hn = kNameTextHeight * scale, hd = kDetailTextHeight * scale;
    if (hd < kMinTextHeight) break;
    const double w = std::max(TextWidth(name, hn), TextWidth(detail, hd));
    const double xa = xc - w / 2, xb = xc + w / 2;
    double low = EdgeAt(plate.true_lower, xc, false, xa, xb);
    if (plate.type_ii) low = std::max(low, plate.base);
    const double high = EdgeAt(plate.true_upper, xc, true, xa, xb);
    const double need = (1 + kTextDescent) * (hn + hd) + 0.5 * hd;
    const double room = high - low - 2 * kLabelClearance - 2 * kFlatteningTolerance;
    if (room < need) continue;
    const double top = (low + high) / 2 + need / 2;
    std::vector<TextLabel> labels;
    TextLabel n;
    n.text = name;
    n.height = hn;
    n.role = LabelRole::kName;
    n.anchor = {xc - TextWidth(name, hn) / 2, top - hn};
    n.box = TextBox(n.text, n.anchor, hn, false);
    TextLabel d;
    d.text = detail;
    d.height = hd;
    d.role = LabelRole::kDetail;
    d.anchor = {xc - TextWidth(detail, hd) / 2, n.box.y0 - 0.5 * hd - hd};
    d.box = TextBox(d.text, d.anchor, hd, false);
    labels.push_back(std::move(n));
    labels.push_back(std::move(d));
    return labels;
  }
  return {};
}

std::string PartText(int index, int count) {
  return "часть " + std::to_string(index) + " из " + std::to_string(count);
}

// A plate's labels: its name and "часть 1 из 2".
std::vector<TextLabel> PlateLabels(const PatternPiece& plate, const std::string& name, int index, int count) {
  return NameLabels(plate, name, PartText(index, count));
}

bool Disjoint(const std::vector<int>& a, const std::vector<int>& b) {
  for (int x : a)
    if (std::find(b.begin(), b.end(), x) != b.end()) return false;
  return true;
}

CutPiece WholePiece(const JobElbow& e, std::size_t ei, const std::vector<PatternPiece>& whole,
                    std::size_t k) {
  CutPiece cut;
  cut.elbow = ei;
  cut.name = whole[k].name;
  cut.piece = whole[k];
  PieceLabels labels = PlacePieceLabels(whole, k, e.results, e.shape.segments);
  for (TextLabel& label : labels.labels)
    if (label.role != LabelRole::kOutside) cut.labels.push_back(std::move(label));
  return cut;
}

CutPiece PlatePiece(const JobElbow& e, std::size_t ei, const SegmentPlace& segment, std::size_t k, int plate,
                    int plates, int first_step) {
  CutPiece cut;
  cut.elbow = ei;
  cut.plate = plate;
  cut.plates = plates;
  cut.first_step = first_step;
  cut.name = PlateName(segment.name, plate, false);
  cut.piece = BuildPiecePlate(e.params, e.results, e.shape, k, first_step, 12 / plates);
  cut.piece.name = cut.name;
  cut.labels = PlateLabels(cut.piece, cut.name, plate, plates);
  return cut;
}

// A straight end cut as a piece of its own, or one plate of it: a plain
// rectangle as wide as the strip (or the plate) with the seam allowance past
// its end, and as long as the straight end.
PatternPiece StraightEndPlate(const SegmentPlace& segment, double developed, double seam_allowance,
                              double length, int plates) {
  PatternPiece p;
  p.place = segment.place;
  p.seam_inside = segment.seam_inside;
  p.seam_angle = segment.seam_angle;
  const double end = developed / plates;
  const double w = end + seam_allowance;
  p.outline = {{0, 0}, {w, 0}, {w, length}, {0, length}};
  p.true_lower = {{0, 0}, {w, 0}};
  p.true_upper = {{0, length}, {w, length}};
  if (seam_allowance > 0) p.guides.push_back({{end, 0}, {end, length}});
  p.seam_end_x = end;
  p.step = developed / kDefaultDivisions;
  p.right = w;
  p.top = length;
  return p;
}

}  // namespace

std::vector<int> CutAngles(bool seam_inside, int plates, int offset) {
  std::vector<int> angles;
  const int step = 12 / plates;
  const int base = seam_inside ? 0 : 6;
  for (int j = 0; j < plates; ++j) angles.push_back((base + offset + j * step) % 12);
  return angles;
}

bool FitsAsIs(double w, double h, const SheetOptions& o) {
  return w <= o.sheet.length - 2 * o.margin && h <= o.sheet.width - 2 * o.margin;
}
bool FitsTurned(double w, double h, const SheetOptions& o) {
  return w <= o.sheet.width - 2 * o.margin && h <= o.sheet.length - 2 * o.margin;
}

std::string PlateName(const std::string& piece, int plate, bool latin) {
  if (plate <= 0) return piece;
  const std::size_t i = static_cast<std::size_t>(plate - 1) % 12;
  return piece + (latin ? kLatinLetters[i] : kCyrillicLetters[i]);
}

std::string StraightEndName(const std::string& piece, int plate, bool latin) {
  const std::string name = piece + (latin ? "-patrubok" : " патрубок");
  return plate > 0 ? PlateName(name + (latin ? "-" : " "), plate, latin) : name;
}

double PlateSeamAngle(const CutPiece& plate) {
  return std::fmod(plate.piece.seam_angle + plate.first_step * 30.0, 360.0);
}

std::optional<int> PlateCount(double width, double height, double seam_allowance, const SheetOptions& o) {
  for (int k : kPlateCounts) {
    const double plate = (width - seam_allowance) / k + seam_allowance;
    if (o.max_plate > 0 && plate > o.max_plate) continue;
    if (FitsAsIs(plate, height, o) || FitsTurned(plate, height, o)) return k;
  }
  return std::nullopt;
}

std::string TooSmall(const JobElbow& e, bool several, const std::string& name, const PieceSize& size,
                     const SheetOptions& o) {
  const double across = size.height + 2 * o.margin;
  return "деталь " + (several ? e.stem + " " : std::string()) + name + " (" + WholeFigureText(size.width) +
         " × " + WholeFigureText(size.height) + " мм) не помещается на лист " + SheetSizeText(o.sheet) +
         " даже по частям: нужен лист шириной не меньше " + WholeFigureText(across) + " мм";
}

int StaggerOffset(bool seam_inside, int plates, const std::vector<int>& previous_cuts) {
  if (plates == 1 || previous_cuts.empty()) return 0;
  for (int trial = 0; trial < 12 / plates; ++trial)
    if (Disjoint(CutAngles(seam_inside, plates, trial), previous_cuts)) return trial;
  return 0;
}

OrRefusal<std::vector<CutPiece>> StraightEndPieces(const JobElbow& e, std::size_t ei, bool several,
                                                   const SegmentPlace& segment, double length,
                                                   const std::vector<int>& segment_cuts,
                                                   const SheetOptions& o) {
  const double developed = static_cast<double>(e.results.dev.B);
  const double allowance = e.shape.seam_allowance;
  const std::optional<int> plates = PlateCount(developed + allowance, length, allowance, o);
  if (!plates) {
    return Refusal{TooSmall(e, several, StraightEndName(segment.name, 0, false),
                            PieceSize{developed + allowance, length}, o)};
  }
  const int offset = StaggerOffset(segment.seam_inside, *plates, segment_cuts);
  std::vector<CutPiece> pieces;
  for (int j = 0; j < *plates; ++j) {
    CutPiece cut;
    cut.elbow = ei;
    cut.straight_end = true;
    cut.plate = *plates > 1 ? j + 1 : 0;
    cut.plates = *plates;
    cut.first_step = *plates > 1 ? offset + j * (12 / *plates) : 0;
    cut.name = StraightEndName(segment.name, cut.plate, false);
    cut.piece = StraightEndPlate(segment, developed, allowance, length, *plates);
    cut.piece.name = cut.name;
    cut.labels = NameLabels(
        cut.piece, cut.name,
        *plates > 1 ? PartText(j + 1, *plates) : "прямой участок " + WholeFigureText(length) + " мм");
    pieces.push_back(std::move(cut));
  }
  return pieces;
}

std::vector<CutPiece> SegmentPieces(const JobElbow& e, std::size_t ei, const std::vector<PatternPiece>& whole,
                                    const SegmentPlace& segment, std::size_t k, int plates, int offset) {
  if (plates == 1) return {WholePiece(e, ei, whole, k)};
  std::vector<CutPiece> pieces;
  for (int j = 0; j < plates; ++j)
    pieces.push_back(PlatePiece(e, ei, segment, k, j + 1, plates, offset + j * (12 / plates)));
  return pieces;
}

}  // namespace otvod4
