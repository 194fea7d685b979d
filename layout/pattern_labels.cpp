#include "layout/pattern_labels.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/figure_text.h"

namespace otvod4 {
namespace {

// Lowest and highest y of an open polyline, left to right, over [xa, xb].
struct Span {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
};

Span SpanOver(const std::vector<Point>& line, double xa, double xb) {
  Span span;
  auto take = [&](double y) {
    span.low = std::min(span.low, y);
    span.high = std::max(span.high, y);
  };
  // The line runs left to right: start at the first chord reaching xa and
  // stop past xb.
  if (line.size() < 2) return span;
  const auto reaching =
      std::lower_bound(line.begin() + 1, line.end(), xa, [](const Point& p, double x) { return p.x < x; });
  for (auto i = static_cast<std::size_t>(reaching - line.begin()) - 1; i + 1 < line.size(); ++i) {
    const Point& a = line[i];
    const Point& b = line[i + 1];
    if (a.x > xb) break;
    if (b.x < xa) continue;
    auto at = [&](double x) { return b.x == a.x ? a.y : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x); };
    take(at(std::max(a.x, xa)));
    take(at(std::min(b.x, xb)));
  }
  return span;
}

// The free height of a piece over [xa, xb]: above its lower true edge and
// below its upper one, each chord's error allowed for.
struct Room {
  double low = 0, high = 0;
  double size() const { return high - low; }
};

// A type-II piece's labels stand in its upper half, clear of its centre
// line, from which its heights are set off.
Room RoomOver(const PatternPiece& piece, double xa, double xb) {
  const double chord = kFlatteningTolerance;
  double low = SpanOver(piece.true_lower, xa, xb).high;
  if (piece.type_ii) low = std::max(low, piece.base);
  return Room{low + kLabelClearance + chord,
              SpanOver(piece.true_upper, xa, xb).low - kLabelClearance - chord};
}

struct BlockLine {
  std::string text;
  double nominal = 0;  // height at full size
  LabelRole role = LabelRole::kDetail;
};

// The name block at scale 1: its lines, widest line and height.
struct Block {
  std::vector<BlockLine> lines;
  double width = 0;
  double height = 0;
};

constexpr double kLineGap = 0.5;  // of a detail line's height, between lines

Block NameBlock(const PatternPiece& piece, const Results& results, int segments) {
  Block b;
  SegmentPlace place{piece.name, piece.place, piece.type_ii, piece.seam_inside};
  b.lines = {
      {piece.name, kNameTextHeight, LabelRole::kName},
      {SegmentPlaceText(place, segments) + ", " + SeamAngleText(piece.seam_angle), kDetailTextHeight,
       LabelRole::kDetail},
      {StepAndWidthText(piece.step, results.dev.B), kDetailTextHeight, LabelRole::kDetail},
  };
  for (std::size_t i = 0; i < b.lines.size(); ++i) {
    const BlockLine& line = b.lines[i];
    b.width = std::max(b.width, TextWidth(line.text, line.nominal));
    b.height += (1 + kTextDescent) * line.nominal + (i > 0 ? kLineGap * kDetailTextHeight : 0);
  }
  return b;
}

// The column a height label takes beside its marking line, at full size.
constexpr double kHeightColumn = (1 + kTextDescent) * kHeightTextHeight + kLabelClearance;

struct Fit {
  double scale = 0;
  double centre_x = 0;
  Room room;
};

// The room a block `half` wide either side of x has: between the true
// edges, or for a block across marking lines also clear of the height
// labels and of the match marks along the edges.
using RoomAt = Room (*)(const PatternPiece&, const std::vector<Box>&, double, double);

Room InStep(const PatternPiece& piece, const std::vector<Box>&, double xa, double xb) {
  return RoomOver(piece, xa, xb);
}

Room AcrossLines(const PatternPiece& piece, const std::vector<Box>& heights, double xa, double xb) {
  Room room = RoomOver(piece, xa, xb);
  room.low += kMatchMarkLength;
  room.high -= kMatchMarkLength;
  for (const Box& b : heights)
    if (b.x1 + kLabelClearance > xa && b.x0 - kLabelClearance < xb)
      room.low = std::max(room.low, b.y1 + kLabelClearance);
  return room;
}

// The largest scale, up to `most`, at which the block fits between x0 and
// x1 centred at their middle.  The room shrinks as the block widens, so
// the fitting scales form an interval from 0.
Fit FitBlock(const PatternPiece& piece, const Block& block, double x0, double x1, double most,
             RoomAt room_at = InStep, const std::vector<Box>& heights = {}) {
  Fit fit;
  fit.centre_x = (x0 + x1) / 2;
  if (!(x1 > x0) || block.width <= 0) return fit;
  auto fits = [&](double scale, Room& room) {
    const double half = scale * block.width / 2;
    room = room_at(piece, heights, fit.centre_x - half, fit.centre_x + half);
    return room.size() >= scale * block.height;
  };
  double high = std::min(most, (x1 - x0) / block.width);
  Room room;
  if (fits(high, room)) {
    fit.scale = high;
    fit.room = room;
    return fit;
  }
  double low = 0;
  for (int i = 0; i < 40; ++i) {
    const double mid = (low + high) / 2;
    if (fits(mid, room)) {
      low = mid;
      fit.room = room;
    } else {
      high = mid;
    }
  }
  fit.scale = low;
  if (low > 0) fits(low, fit.room);
  return fit;
}

void SetBlock(const Block& block, const Fit& fit, int index, PieceLabels& out) {
  const double height = fit.scale * block.height;
  double top = (fit.room.low + fit.room.high) / 2 + height / 2;
  for (std::size_t i = 0; i < block.lines.size(); ++i) {
    const BlockLine& line = block.lines[i];
    const double h = fit.scale * line.nominal;
    if (i > 0) top -= fit.scale * kLineGap * kDetailTextHeight;
    const double baseline = top - h;
    const double width = TextWidth(line.text, h);
    TextLabel label;
    label.text = line.text;
    label.anchor = {fit.centre_x - width / 2, baseline};
    label.height = h;
    label.role = line.role;
    label.piece = index;
    label.box = TextBox(label.text, label.anchor, h, false);
    out.labels.push_back(std::move(label));
    top = baseline - kTextDescent * h;
  }
}

// The name block as one line right of the piece, level with the middle of
// its far end, and a leader to it.
void SetOutside(const PatternPiece& piece, const Results& results, int segments, int index,
                PieceLabels& out) {
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (const Point& p : piece.outline) {
    if (p.x != piece.right) continue;
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  }
  const double middle = (low + high) / 2;
  const double h = kDetailTextHeight;
  SegmentPlace place{piece.name, piece.place, piece.type_ii, piece.seam_inside};
  TextLabel label;
  label.text = piece.name + ": " + SegmentPlaceText(place, segments) + ", " +
               SeamAngleText(piece.seam_angle) + ", " + StepAndWidthText(piece.step, results.dev.B);
  label.anchor = {piece.right + 3, middle - h / 2};
  label.height = h;
  label.role = LabelRole::kOutside;
  label.piece = index;
  label.box = TextBox(label.text, label.anchor, h, false);
  out.labels.push_back(std::move(label));
  out.leaders.push_back(Leader{{piece.right, middle}, {piece.right + 2.5, middle}, index});
}

// The scales of the name block on `piece`: `meant`, its name a fixed part
// of the piece's height in whole millimetres up to the largest a sheet
// needs, and never less than a readable block; `most`, the meant scale or full size, whichever is
// larger.
struct BlockScales {
  double meant = 0;
  double most = 0;
};

BlockScales ScalesOf(const PatternPiece& piece) {
  // Whole millimetres, as a drawing's lettering is sized.
  const double name = std::floor(std::min((piece.top - piece.bottom) * kNameHeightRatio, kMaxNameTextHeight));
  const double meant = std::max(name / kNameTextHeight, kMinTextHeight / kDetailTextHeight);
  return {meant, std::max(meant, 1.0)};
}

// Whether a fit is larger than `best`, or as large and nearer the middle.
bool Better(const Fit& fit, double distance, const Fit& best, double best_distance) {
  return fit.scale > best.scale * (1 + 1e-9) ||
         (fit.scale >= best.scale * (1 - 1e-9) && distance < best_distance);
}

// The name block in the marking step that gives it the largest size.
Fit BestInStep(const PatternPiece& piece, const Block& block, double most) {
  Fit best;
  double best_distance = 0;
  for (std::size_t k = 0; k + 1 < piece.marks.size(); ++k) {
    const double x0 = piece.marks[k].from.x + kHeightColumn + kLabelClearance;
    const double x1 =
        piece.marks[k + 1].from.x - kLabelClearance - (k + 2 == piece.marks.size() ? kHeightColumn : 0);
    const Fit fit = FitBlock(piece, block, x0, x1, most);
    const double distance =
        std::fabs(static_cast<double>(k) - static_cast<double>(piece.marks.size() - 2) / 2);
    if (Better(fit, distance, best, best_distance)) {
      best = fit;
      best_distance = distance;
    }
  }
  return best;
}

// The name block across marking lines, centred on the middle of a step,
// above the height labels and clear of the match marks.
Fit BestAcrossLines(const PatternPiece& piece, const Block& block, double most,
                    const std::vector<Box>& heights) {
  Fit best;
  double best_distance = 0;
  const double x0 = piece.marks.front().from.x + kLabelClearance;
  const double x1 = piece.marks.back().from.x - kLabelClearance;
  const double middle = (x0 + x1) / 2;
  for (std::size_t k = 0; k + 1 < piece.marks.size(); ++k) {
    const double centre = (piece.marks[k].from.x + piece.marks[k + 1].from.x) / 2;
    const double half = std::min(centre - x0, x1 - centre);
    const Fit fit = FitBlock(piece, block, centre - half, centre + half, most, AcrossLines, heights);
    const double distance = std::fabs(centre - middle);
    if (Better(fit, distance, best, best_distance)) {
      best = fit;
      best_distance = distance;
    }
  }
  return best;
}

void SetHeightLabels(const PatternPiece& piece, int index, double step, PieceLabels& out) {
  // At most two columns share a step: the one right of its left line and,
  // in the last step, the one left of line 13.
  const double column_limit = (step - 3 * kLabelClearance) / (2 * (1 + kTextDescent));
  for (std::size_t k = 0; k < piece.marks.size(); ++k) {
    const MarkingLine& m = piece.marks[k];
    // The line on the strip's far end, or a last line too near it, is
    // labelled on its left.
    const bool last = k + 1 == piece.marks.size() &&
                      (!m.drawn || m.from.x + kHeightColumn + kLabelClearance > piece.seam_end_x);
    const double x = m.from.x;
    const double xa = last ? x - kHeightColumn : x + kLabelClearance;
    const double xb = last ? x - kLabelClearance : x + kHeightColumn;
    const Room room = RoomOver(piece, xa, xb);
    const std::string text = HeightLabelText(piece, m);
    const double length = TextWidth(text, 1);
    const double h = std::min({kHeightTextHeight, column_limit, room.size() / length});
    if (!(h >= kMinTextHeight)) {
      ++out.omitted;
      continue;
    }
    TextLabel label;
    label.text = text;
    label.anchor = {last ? x - kLabelClearance - kTextDescent * h : x + kLabelClearance + h, room.low};
    label.height = h;
    label.vertical = true;
    label.role = LabelRole::kHeight;
    label.piece = index;
    label.box = TextBox(label.text, label.anchor, h, true);
    out.labels.push_back(std::move(label));
  }
}

}  // namespace

std::size_t TextLength(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

double TextWidth(std::string_view utf8, double height) {
  return static_cast<double>(TextLength(utf8)) * kTextAdvance * height;
}

Box TextBox(std::string_view text, Point anchor, double height, bool vertical) {
  const double length = TextWidth(text, height);
  if (vertical) {
    return Box{anchor.x - height, anchor.y, anchor.x + kTextDescent * height, anchor.y + length};
  }
  return Box{anchor.x, anchor.y - kTextDescent * height, anchor.x + length, anchor.y + height};
}

std::string HeightLabelText(const PatternPiece& piece, const MarkingLine& mark) {
  return (piece.type_ii ? "±h" : "h") + std::to_string(mark.ordinate) + " = " + FigureText(mark.height);
}

std::string StepAndWidthText(const Development& dev) { return StepAndWidthText(dev.A, dev.B); }

std::string StepAndWidthText(double A, double B) { return "A = " + FigureText(A) + "  B = " + FigureText(B); }

PieceLabels PlacePieceLabels(const std::vector<PatternPiece>& pieces, std::size_t index,
                             const Results& results, int segments) {
  const PatternPiece& piece = pieces[index];
  const int i = static_cast<int>(index);
  PieceLabels out;
  const double step = piece.marks[1].from.x - piece.marks[0].from.x;

  PieceLabels heights;
  SetHeightLabels(piece, i, step, heights);
  std::vector<Box> boxes;
  for (const TextLabel& label : heights.labels) boxes.push_back(label.box);

  // The name block goes into the step that gives it the largest size, in a
  // tie the one nearer the middle of the strip; short of its meant size
  // there, across the marking lines when that gives it more.
  const Block block = NameBlock(piece, results, segments);
  const BlockScales scales = ScalesOf(piece);
  Fit best = BestInStep(piece, block, scales.most);
  if (best.scale < scales.meant * (1 - 1e-9)) {
    const Fit across = BestAcrossLines(piece, block, scales.most, boxes);
    if (across.scale > best.scale * (1 + 1e-9)) best = across;
  }
  // Every line of the block must stay readable.
  if (best.scale * kDetailTextHeight >= kMinTextHeight) {
    SetBlock(block, best, i, out);
  } else {
    SetOutside(piece, results, segments, i, out);
  }
  out.omitted = heights.omitted;
  for (TextLabel& label : heights.labels) out.labels.push_back(std::move(label));
  return out;
}

}  // namespace otvod4
