#include "layout/sheet_plates.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/figure_text.h"

namespace otvod4 {
namespace {

// Plate letters: а … м as always, then on past the twelve of old; Latin
// ones one for one in names of files.
constexpr const char* kCyrillicLetters[] = {"а", "б", "в", "г", "д", "е", "ж", "з", "и", "к", "л", "м", "н",
                                            "п", "р", "с", "т", "у", "ф", "х", "ц", "ш", "щ", "э", "ю", "я"};
constexpr const char* kLatinLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "k", "l", "m", "n",
                                         "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "j", "o"};
constexpr std::size_t kPlateLetters = std::size(kCyrillicLetters);
static_assert(std::size(kLatinLetters) == kPlateLetters);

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

PatternPiece StraightEndPlate(const SegmentPlace& segment, double developed, double seam_allowance,
                              double length, int steps, int divisions) {
  PatternPiece p;
  p.place = segment.place;
  p.seam_inside = segment.seam_inside;
  p.seam_angle = segment.seam_angle;
  const double end = steps == divisions ? developed : developed * steps / divisions;
  const double w = end + seam_allowance;
  p.outline = {{0, 0}, {w, 0}, {w, length}, {0, length}};
  p.true_lower = {{0, 0}, {w, 0}};
  p.true_upper = {{0, length}, {w, length}};
  if (seam_allowance > 0) p.guides.push_back({{end, 0}, {end, length}});
  p.seam_end_x = end;
  p.step = developed / divisions;
  p.right = w;
  p.top = length;
  return p;
}

// The widest plate, in marking steps, that the sheet and the largest plate
// width allow for a piece `width` (B and the seam allowance) × `height`
// whose strip has `divisions` steps; 0 when not even one step goes.
int WidestPlate(double width, double height, double seam_allowance, int divisions, const SheetOptions& o) {
  for (int steps = divisions; steps >= 1; --steps) {
    const double plate =
        steps == divisions ? width : (width - seam_allowance) * steps / divisions + seam_allowance;
    if (o.max_plate > 0 && plate > o.max_plate) continue;
    if (FitsAsIs(plate, height, o) || FitsTurned(plate, height, o)) return steps;
  }
  return 0;
}

// A figure a needed size must reach: up to the hundredth above, so that a
// sheet of that size does take the piece.
std::string AtLeast(double value) { return ShortFigureText(std::ceil(value * 100 - 1e-6) / 100); }

// The least that a sheet must grow by to take a plate `narrowest` wide and
// `height` high, laid along it or across: in width as long as it is, else
// in length as wide as it is, else in both.
std::string NeededSheet(double narrowest, double height, const SheetOptions& o) {
  const double inf = std::numeric_limits<double>::infinity();
  const double length = o.sheet.length - 2 * o.margin, width = o.sheet.width - 2 * o.margin;
  const double across = std::min(narrowest <= length ? height : inf, height <= length ? narrowest : inf);
  if (std::isfinite(across)) return "шириной не меньше " + AtLeast(across + 2 * o.margin);
  const double along = std::min(height <= width ? narrowest : inf, narrowest <= width ? height : inf);
  if (std::isfinite(along)) return "длиной не меньше " + AtLeast(along + 2 * o.margin);
  return "не меньше " + AtLeast(std::min(narrowest, height) + 2 * o.margin) + " × " +
         AtLeast(std::max(narrowest, height) + 2 * o.margin);
}

// Where the first edge of plate j of k lies past the first plate's, in
// marking steps of `divisions`: plates as equal as the lines allow, the
// wider ones spread among the narrower.
int PlateOffset(int j, int plates, int divisions) { return j * divisions / plates; }

// One piece of the chain along the elbow's axis, in the order the pieces
// are welded: a straight end cut apart, the segments, the other straight
// end.
struct Link {
  std::string name;
  int plates = 1;
  int seam = 0;         // the division its least turn starts from; of a whole segment its seam's
  bool pinned = false;  // a whole segment whose seam stands on a marking line
};

// The divisions a link's cuts stand on at turn 0: a plated link's plate
// edges, a pinned segment's seam; nothing for a whole piece whose seam is
// off the lines or free (a straight end cut apart is rolled anywhere).
std::vector<int> CutsAtTurnZero(const Link& link, int n) {
  if (link.plates == 1) return link.pinned ? std::vector<int>{link.seam} : std::vector<int>{};
  std::vector<int> cuts;
  for (int j = 0; j < link.plates; ++j) cuts.push_back((link.seam + PlateOffset(j, link.plates, n)) % n);
  return cuts;
}

// The turn differences t − u (mod n) at which a cut of `a` at turn t and
// one of `b` at turn u stand on one surface line.  Whole pieces keep the
// seams their shape gives them, so two of them never conflict here.
std::vector<bool> Meets(const Link& a, const Link& b, int n) {
  std::vector<bool> meets(static_cast<std::size_t>(n), false);
  if (a.plates == 1 && b.plates == 1) return meets;
  for (int p : CutsAtTurnZero(a, n))
    for (int q : CutsAtTurnZero(b, n)) meets[static_cast<std::size_t>(((q - p) % n + n) % n)] = true;
  return meets;
}

int Turns(const Link& link, int n) { return link.plates > 1 ? n : 1; }

bool Clash(const std::vector<bool>& meets, int t, int u, int n) {
  return meets[static_cast<std::size_t>(((t - u) % n + n) % n)];
}

struct Staggered {
  std::vector<int> turns;  // by link; empty when the chain cannot be staggered
  std::size_t stuck = 0;   // then: links `stuck` and `stuck` + 1 are where it fails
};

// The turn of every link so that no two neighbours have a cut on one
// surface line: each link the least turn from its seam that still lets the
// rest of the chain be staggered.
Staggered Stagger(const std::vector<Link>& chain, int n) {
  const std::size_t m = chain.size();
  std::vector<std::vector<bool>> meets(m), ok(m);
  for (std::size_t i = 0; i + 1 < m; ++i) meets[i] = Meets(chain[i], chain[i + 1], n);
  ok[m - 1].assign(static_cast<std::size_t>(Turns(chain[m - 1], n)), true);
  for (std::size_t i = m - 1; i-- > 0;) {
    ok[i].assign(static_cast<std::size_t>(Turns(chain[i], n)), false);
    for (int t = 0; t < Turns(chain[i], n); ++t)
      for (int u = 0; u < Turns(chain[i + 1], n) && !ok[i][static_cast<std::size_t>(t)]; ++u)
        ok[i][static_cast<std::size_t>(t)] =
            ok[i + 1][static_cast<std::size_t>(u)] && !Clash(meets[i], t, u, n);
    if (std::find(ok[i].begin(), ok[i].end(), true) == ok[i].end()) return {{}, i};
  }
  Staggered s;
  for (std::size_t i = 0; i < m; ++i) {
    int t = 0;
    while (!ok[i][static_cast<std::size_t>(t)] || (i > 0 && Clash(meets[i - 1], s.turns[i - 1], t, n))) ++t;
    s.turns.push_back(t);
  }
  return s;
}

PlateCuts CutsOf(const Link& link, int turn, int n) {
  PlateCuts cuts;
  cuts.divisions = n;
  if (link.plates > 1) cuts.starts = CutsAtTurnZero(link, n);
  for (int& start : cuts.starts) start = (start + turn) % n;
  return cuts;
}

// The chain staggered, rolling a link of it from more plates where its
// neighbours leave no turn free (a plate count that does not divide the
// divisions puts its cuts unevenly, where the neighbour's are not), or why
// it cannot be.
OrRefusal<std::vector<PlateCuts>> StaggeredCuts(std::vector<Link> chain, int n) {
  for (int attempt = 0; attempt < 4 * n; ++attempt) {
    const Staggered s = Stagger(chain, n);
    if (!s.turns.empty()) {
      std::vector<PlateCuts> cuts;
      for (std::size_t i = 0; i < chain.size(); ++i) cuts.push_back(CutsOf(chain[i], s.turns[i], n));
      return cuts;
    }
    Link* more = nullptr;
    for (Link* link : {&chain[s.stuck], &chain[s.stuck + 1]})
      if (link->plates > 1 && link->plates < n && (!more || link->plates < more->plates)) more = link;
    if (!more) {
      return Refusal{"продольные швы деталей " + chain[s.stuck].name + " и " + chain[s.stuck + 1].name +
                     " не разнести по линиям разметки: на " + std::to_string(n) +
                     " делений их части займут одни линии; нужно больше делений или части шире"};
    }
    ++more->plates;
  }
  return Refusal{"продольные швы частей не разнести по линиям разметки: нужно больше делений или части шире"};
}

// The link of a piece `size` wide and high, or why the sheet cannot take it.
OrRefusal<Link> LinkOf(const JobElbow& e, bool several, const std::string& name, const PieceSize& size, int n,
                       const SheetOptions& o) {
  const int widest = WidestPlate(size.width, size.height, e.shape.seam_allowance, n, o);
  if (widest == 0) return Refusal{TooSmall(e, several, name, size, n, o)};
  Link link;
  link.name = (several ? e.stem + " " : std::string()) + name;
  link.plates = (n + widest - 1) / widest;
  return link;
}

CutPiece PlatePiece(const JobElbow& e, std::size_t ei, const SegmentPlace& segment, std::size_t k,
                    const PlateCuts& cuts, std::size_t j) {
  CutPiece cut;
  cut.elbow = ei;
  cut.plate = static_cast<int>(j) + 1;
  cut.plates = static_cast<int>(cuts.starts.size());
  cut.first_division = cuts.starts[j];
  cut.steps = cuts.Steps(j);
  cut.divisions = cuts.divisions;
  cut.name = PlateName(segment.name, cut.plate, false);
  cut.piece = BuildPiecePlate(e.params, e.results, e.shape, k, cut.first_division, cut.steps);
  cut.piece.name = cut.name;
  cut.labels = PlateLabels(cut.piece, cut.name, cut.plate, cut.plates);
  return cut;
}

}  // namespace

int PlateCuts::Steps(std::size_t j) const {
  const int next = j + 1 < starts.size() ? starts[j + 1] : starts.front();
  const int steps = ((next - starts[j]) % divisions + divisions) % divisions;
  return steps == 0 ? divisions : steps;
}

bool FitsAsIs(double w, double h, const SheetOptions& o) {
  return w <= o.sheet.length - 2 * o.margin && h <= o.sheet.width - 2 * o.margin;
}
bool FitsTurned(double w, double h, const SheetOptions& o) {
  return w <= o.sheet.width - 2 * o.margin && h <= o.sheet.length - 2 * o.margin;
}

std::string PlateName(const std::string& piece, int plate, bool latin) {
  if (plate <= 0) return piece;
  const std::size_t i = static_cast<std::size_t>(plate - 1);
  const std::string letter = latin ? kLatinLetters[i % kPlateLetters] : kCyrillicLetters[i % kPlateLetters];
  return piece + letter + (i < kPlateLetters ? std::string() : std::to_string(i / kPlateLetters + 1));
}

std::string StraightEndName(const std::string& piece, int plate, bool latin) {
  const std::string name = piece + (latin ? "-patrubok" : " патрубок");
  return plate > 0 ? PlateName(name + (latin ? "-" : " "), plate, latin) : name;
}

double PlateSeamAngle(const CutPiece& plate) {
  return plate.divisions > 0 ? plate.first_division * 360.0 / plate.divisions : plate.piece.seam_angle;
}

std::optional<int> PlateCount(double width, double height, double seam_allowance, int divisions,
                              const SheetOptions& o) {
  const int widest = WidestPlate(width, height, seam_allowance, divisions, o);
  if (widest == 0) return std::nullopt;
  return (divisions + widest - 1) / widest;
}

std::string TooSmall(const JobElbow& e, bool several, const std::string& name, const PieceSize& size,
                     int divisions, const SheetOptions& o) {
  const std::string piece = "деталь " + (several ? e.stem + " " : std::string()) + name + " (" +
                            WholeFigureText(size.width) + " × " + WholeFigureText(size.height) + " мм)";
  const double allowance = e.shape.seam_allowance;
  const double narrowest = (size.width - allowance) / divisions + allowance;
  return TooSmallText(piece, narrowest, size.height, divisions, o);
}

std::string TooSmallText(const std::string& piece, double narrowest, double height, int divisions,
                         const SheetOptions& o) {
  if (o.max_plate > 0 && narrowest > o.max_plate) {
    return piece + " не делится на части не шире " + ShortFigureText(o.max_plate) +
           " мм: самая узкая часть по линиям разметки (" + std::to_string(divisions) + " делений) шириной " +
           AtLeast(narrowest) + " мм";
  }
  return piece + " не помещается на лист " + SheetSizeText(o.sheet) + " даже по частям: нужен лист " +
         NeededSheet(narrowest, height, o) + " мм";
}

OrRefusal<ElbowPlates> PlanElbowPlates(const JobElbow& e, bool several, double inlet, double outlet,
                                       const SheetOptions& o) {
  const std::vector<SegmentPlace> segments = ElbowSegments(e.shape);
  const double developed = static_cast<double>(e.results.dev.B);
  const int n = ResolvedDivisions(e.shape, developed);
  const PieceSize end_size{developed + e.shape.seam_allowance, 0};
  std::vector<Link> chain;
  auto add = [&](const std::string& name, const PieceSize& size) -> std::optional<Refusal> {
    OrRefusal<Link> link = LinkOf(e, several, name, size, n, o);
    if (const Refusal* refused = RefusalOf(link)) return *refused;
    chain.push_back(std::get<Link>(link));
    return std::nullopt;
  };
  if (inlet > 0) {
    if (auto refused = add(StraightEndName(segments.front().name, 0, false), {end_size.width, inlet}))
      return *refused;
  }
  for (const SegmentPlace& segment : segments) {
    if (auto refused = add(segment.name, CutPieceSize(e.params, e.results, e.shape, segment)))
      return *refused;
    const SeamDivision seam = SeamDivisionOf(segment.seam_angle, n);
    chain.back().seam = seam.division;
    chain.back().pinned = seam.on_line;
  }
  if (outlet > 0) {
    if (auto refused = add(StraightEndName(segments.back().name, 0, false), {end_size.width, outlet}))
      return *refused;
  }
  // A straight end cut apart starts its least turn where its segment's seam stands.
  if (inlet > 0) chain.front().seam = chain[1].seam;
  if (outlet > 0) chain.back().seam = chain[chain.size() - 2].seam;

  OrRefusal<std::vector<PlateCuts>> staggered = StaggeredCuts(chain, n);
  if (const Refusal* refused = RefusalOf(staggered)) return *refused;
  std::vector<PlateCuts>& cuts = std::get<std::vector<PlateCuts>>(staggered);
  ElbowPlates plates;
  if (inlet > 0) plates.inlet = cuts.front();
  if (outlet > 0) plates.outlet = cuts.back();
  plates.segments.assign(cuts.begin() + (inlet > 0 ? 1 : 0), cuts.end() - (outlet > 0 ? 1 : 0));
  return plates;
}

std::vector<CutPiece> StraightEndPieces(const JobElbow& e, std::size_t ei, const SegmentPlace& segment,
                                        double length, const PlateCuts& cuts) {
  const double developed = static_cast<double>(e.results.dev.B);
  const int n = cuts.divisions;
  const int plates = cuts.whole() ? 1 : static_cast<int>(cuts.starts.size());
  std::vector<CutPiece> pieces;
  for (int j = 0; j < plates; ++j) {
    CutPiece cut;
    cut.elbow = ei;
    cut.straight_end = true;
    cut.plate = plates > 1 ? j + 1 : 0;
    cut.plates = plates;
    cut.divisions = n;
    cut.first_division = plates > 1 ? cuts.starts[static_cast<std::size_t>(j)] : 0;
    cut.steps = plates > 1 ? cuts.Steps(static_cast<std::size_t>(j)) : n;
    cut.name = StraightEndName(segment.name, cut.plate, false);
    cut.piece = StraightEndPlate(segment, developed, e.shape.seam_allowance, length, cut.steps, n);
    cut.piece.name = cut.name;
    cut.labels = NameLabels(
        cut.piece, cut.name,
        plates > 1 ? PartText(j + 1, plates) : "прямой участок " + WholeFigureText(length) + " мм");
    pieces.push_back(std::move(cut));
  }
  return pieces;
}

std::vector<CutPiece> SegmentPieces(const JobElbow& e, std::size_t ei, const std::vector<PatternPiece>& whole,
                                    const SegmentPlace& segment, std::size_t k, const PlateCuts& cuts) {
  if (cuts.whole()) return {WholePiece(e, ei, whole, k)};
  std::vector<CutPiece> pieces;
  for (std::size_t j = 0; j < cuts.starts.size(); ++j)
    pieces.push_back(PlatePiece(e, ei, segment, k, cuts, j));
  return pieces;
}

OrRefusal<CopyCuts> CutsOfCopy(const JobElbow& e, bool several, const SheetOptions& o) {
  CopyCuts c;
  c.cut = e;
  c.segments = ElbowSegments(e.shape);
  auto fits = [&](const ElbowShape& shape, const SegmentPlace& segment) {
    const PieceSize size = CutPieceSize(e.params, e.results, shape, segment);
    const int divisions = ResolvedDivisions(shape, e.results.dev.B);
    return PlateCount(size.width, size.height, shape.seam_allowance, divisions, o).has_value();
  };
  c.in_apart = e.shape.tangent_in > 0 && !fits(e.shape, c.segments.front());
  c.out_apart = e.shape.tangent_out > 0 && !fits(e.shape, c.segments.back());
  if (c.in_apart) c.cut.shape.tangent_in = 0;
  if (c.out_apart) c.cut.shape.tangent_out = 0;
  OrRefusal<ElbowPlates> planned = PlanElbowPlates(c.cut, several, c.in_apart ? e.shape.tangent_in : 0,
                                                   c.out_apart ? e.shape.tangent_out : 0, o);
  if (const Refusal* refused = RefusalOf(planned)) return *refused;
  c.plates = std::move(std::get<ElbowPlates>(planned));
  return c;
}

}  // namespace otvod4
