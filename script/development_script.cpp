#include "script/development_script.h"

#include <array>

#include "common/extended.h"
#include "common/fixed_text.h"

namespace otvod4 {
namespace {

constexpr const char* kEol = "\r\n";

// Coordinates are written with four decimals and a point: the comma
// separates x from y.
void AppendCoordinate(std::string& out, Extended v) { AppendFixedText(out, v, 10, 4, '.'); }

class ScriptBuilder {
 public:
  ScriptBuilder() { out_.reserve(4096); }  // 136 short lines
  void Line(std::string_view text) {
    out_ += text;
    out_ += kEol;
  }
  void Point(Extended x, Extended y) {
    AppendCoordinate(out_, x);
    out_ += ',';
    AppendCoordinate(out_, y);
    out_ += kEol;
  }
  // The base corners of the type-I pieces lie on the x axis: a literal 0.
  void PointOnAxis(Extended x) {
    AppendCoordinate(out_, x);
    out_ += ",0";
    out_ += kEol;
  }
  void Empty(int count) {
    for (int i = 0; i < count; ++i) out_ += kEol;
  }

  // 13 points right to left at x = 6A … −6A.  y[0] is the outer pair of
  // points (±6A), y[6] the middle one, which is written with a literal x of
  // "0," so that the spline passes exactly through the axis of symmetry.
  void Spline(Extended A, const std::array<Extended, 7>& y) {
    Line("_spline");
    for (int i = 0; i < 6; ++i) Point((6 - i) * A, y[static_cast<std::size_t>(i)]);
    out_ += "0,";
    AppendCoordinate(out_, y[6]);
    out_ += kEol;
    for (int i = 5; i >= 0; --i) Point(-(6 - i) * A, y[static_cast<std::size_t>(i)]);
    Empty(3);
  }

  void Segment(Extended x, Extended y0, Extended y1) {
    Line("_line");
    Point(x, y0);
    Point(x, y1);
    Empty(1);
  }

  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

}  // namespace

void ScriptWriter::Command(std::string_view name) {
  out_ += name;
  out_ += kEol;
}

void ScriptWriter::Point(long double x, long double y) {
  AppendCoordinate(out_, x);
  out_ += ',';
  AppendCoordinate(out_, y);
  out_ += kEol;
}

void ScriptWriter::Polyline(std::string_view command,
                            const std::vector<std::pair<long double, long double>>& points) {
  Command(command);
  for (const auto& [x, y] : points) Point(x, y);
  out_ += kEol;
}

void ScriptWriter::Spline(const std::vector<std::pair<long double, long double>>& points) {
  Command("_spline");
  for (const auto& [x, y] : points) Point(x, y);
  for (int i = 0; i < 3; ++i) out_ += kEol;
}

void ScriptWriter::Begin() {
  Command("_osmode");
  Command("0");
}

std::string ScriptWriter::Finish(const SavedOsmode& saved_osmode) {
  Command("_zoom");
  Command("_all");
  Command("_osmode");
  Command(saved_osmode);
  return std::move(out_);
}

std::string FieldTextsStem(std::string_view d, std::string_view rsr, std::string_view s,
                           std::string_view beta) {
  std::string stem;
  stem.append(d).append("x").append(rsr).append("x").append(s).append("x").append(beta);
  return stem;
}

std::string ScriptFileName(std::string_view d, std::string_view rsr, std::string_view s,
                           std::string_view beta) {
  std::string name = FieldTextsStem(d, rsr, s, beta) + ".scr";
  if (name.size() > kScriptNameMaxLength) name.resize(kScriptNameMaxLength);
  return name;
}

namespace {

// The six splines' ordinates from the heights h1 … h7 (h[i] is h(i+1)):
// row i of each spline is its point at x = (6 − i)·A.  Splines 1 and 2 are
// the curved edges of the two type-I pieces on either side of the x axis,
// 3 and 4 those of the first type-II piece below them, 5 and 6 the second's.
std::array<std::array<Extended, 7>, 6> SplineOrdinates(const std::array<Extended, 7>& h) {
  const Extended h1 = h[0];
  const Extended h7 = h[6];
  std::array<Extended, 7> s1{}, s2{}, s3{}, s4{}, s5{}, s6{};
  for (std::size_t i = 0; i < 7; ++i) {
    const Extended p = h[i];      // profile with the seam inside: h1 at the ends, h7 in the middle
    const Extended q = h[6 - i];  // profile with the seam outside: h7 at the ends, h1 in the middle
    s1[i] = p;
    s2[i] = -q;
    s3[i] = -q - h1;
    s4[i] = -q - h1 - 2 * p;
    s5[i] = -q - 2 * h1 - 2 * p;
    s6[i] = -3 * q - 2 * h1 - 2 * p;
  }
  // The ends (point 1), the quarter points (4) and the middle (7) are written
  // with their terms gathered, −h7 − 3·h1 rather than −h7 − h1 − 2·h1, and the
  // extended sums follow that order.
  s4[0] = -h7 - 3 * h1;
  s5[0] = -h7 - 4 * h1;
  s6[0] = -3 * h7 - 4 * h1;
  s4[3] = -h1 - 3 * h[3];
  s5[3] = -2 * h1 - 3 * h[3];
  s6[3] = -2 * h1 - 5 * h[3];
  s4[6] = -2 * h1 - 2 * h7;
  s5[6] = -3 * h1 - 2 * h7;
  s6[6] = -5 * h1 - 2 * h7;
  return {s1, s2, s3, s4, s5, s6};
}

}  // namespace

std::string ScriptText(const Development& dev, const SavedOsmode& saved_osmode) {
  const Extended A = dev.A;
  std::array<Extended, 7> h{};
  for (std::size_t i = 0; i < 7; ++i) h[i] = dev.h[i];
  const Extended h1 = h[0];
  const Extended h7 = h[6];
  const auto [s1, s2, s3, s4, s5, s6] = SplineOrdinates(h);

  ScriptBuilder b;
  b.Line("_osmode");
  b.Line("0");

  b.Spline(A, s1);
  b.Line("_pline");
  b.Point(6 * A, h1);
  b.PointOnAxis(6 * A);
  b.PointOnAxis(-6 * A);
  b.Point(-6 * A, h1);
  b.Empty(1);

  b.Spline(A, s2);
  b.Line("_line");
  b.Point(6 * A, -h7);
  b.PointOnAxis(6 * A);
  b.PointOnAxis(-6 * A);
  b.Point(-6 * A, -h7);
  b.Empty(1);

  b.Spline(A, s3);
  b.Spline(A, s4);
  b.Segment(6 * A, -h7 - h1, -h7 - 3 * h1);
  b.Segment(-6 * A, -h7 - h1, -h7 - 3 * h1);

  b.Spline(A, s5);
  b.Spline(A, s6);
  b.Segment(6 * A, -h7 - 4 * h1, -3 * h7 - 4 * h1);
  b.Segment(-6 * A, -h7 - 4 * h1, -3 * h7 - 4 * h1);

  b.Line("_zoom");
  b.Line("_all");
  b.Line("_osmode");
  b.Line(saved_osmode);
  return b.Take();
}

std::optional<FileWriteError> SaveScriptFile(const std::string& path, std::string_view text) {
  return WriteFileAtomically(path, text);
}

}  // namespace otvod4
