/*
 * Turns the elbow's solid bodies into binary STL bytes or OBJ text, and writes either one with
 * WriteFileAtomically. StlBytes fills the fixed header and counts the triangles of all bodies
 * first, because the count comes before the triangles. It then packs each triangle's normal and
 * vertices through AppendVec, AppendFloat and AppendUint32. ObjText writes each body as its own
 * object and shifts its face indices past the vertices of the bodies before it.
 */
#include "export/solid_writer.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "export/number_format.h"

namespace otvod4 {
namespace {

using Vec = std::array<double, 3>;

constexpr std::size_t kStlHeaderSize = 80;
constexpr const char* kStlHeader = "otvod4 binary STL, mm";
constexpr int kObjDecimals = 4;  // 0.1 µm, far finer than the facets

// Little-endian on any host: the least significant byte goes first, with shifts of 0, 8, 16 and
// 24.
void AppendUint32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFFU));
}

// The double is narrowed to float32 first, because that is the width STL stores, and then its bits
// are written as an integer.
void AppendFloat(std::string& out, double value) {
  AppendUint32(out, std::bit_cast<std::uint32_t>(static_cast<float>(value)));
}

void AppendVec(std::string& out, const Vec& v) {
  for (const double c : v) AppendFloat(out, c);
}

// Unit normal by the right-hand rule of (b−a)×(c−a), so the vertex order sets its direction. A
// degenerate triangle has a zero or NaN length, and it gets the zero vector instead of a division.
Vec Normal(const Vec& a, const Vec& b, const Vec& c) {
  const Vec u = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const Vec w = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const Vec n = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (!(length > 0)) return {0, 0, 0};
  return {n[0] / length, n[1] / length, n[2] / length};
}

const Vec& Vertex(const SolidBody& body, int index) { return body.vertices[static_cast<std::size_t>(index)]; }

}  // namespace

std::string StlBytes(std::span<const SolidBody> bodies) {
  std::string out(kStlHeader);
  // The header text is padded with spaces to exactly 80 bytes.
  out.resize(kStlHeaderSize, ' ');
  std::size_t count = 0;
  for (const SolidBody& body : bodies) count += body.triangles.size();
  // The count is summed over every body before any triangle is written, because it comes first in
  // the file.
  AppendUint32(out, static_cast<std::uint32_t>(count));
  for (const SolidBody& body : bodies) {
    for (const std::array<int, 3>& t : body.triangles) {
      const Vec& a = Vertex(body, t[0]);
      const Vec& b = Vertex(body, t[1]);
      const Vec& c = Vertex(body, t[2]);
      AppendVec(out, Normal(a, b, c));
      AppendVec(out, a);
      AppendVec(out, b);
      AppendVec(out, c);
      // The two-byte attribute field, always zero.
      out.append(2, '\0');
    }
  }
  return out;
}

std::string ObjText(std::span<const SolidBody> bodies) {
  std::string out = "# otvod4: the elbow's wall, mm\n";
  // OBJ indices count from 1 across the whole file. `first` is the file index of the current
  // body's vertex 0. Example: after a body of 8 vertices, the next body's local index 2 is written
  // as 1 + 8 + 2 = 11.
  std::size_t first = 1;
  for (const SolidBody& body : bodies) {
    out += "o " + body.name + "\n";
    for (const Vec& v : body.vertices) {
      out += "v " + exporting::Coordinate(v[0], kObjDecimals) + " " +
             exporting::Coordinate(v[1], kObjDecimals) + " " + exporting::Coordinate(v[2], kObjDecimals) +
             "\n";
    }
    for (const std::array<int, 3>& t : body.triangles) {
      out += "f";
      for (const int index : t) out += " " + std::to_string(first + static_cast<std::size_t>(index));
      out += "\n";
    }
    first += body.vertices.size();
  }
  return out;
}

std::optional<FileWriteError> WriteStl(const std::string& path, std::span<const SolidBody> bodies) {
  return WriteFileAtomically(path, StlBytes(bodies));
}

std::optional<FileWriteError> WriteObj(const std::string& path, std::span<const SolidBody> bodies) {
  return WriteFileAtomically(path, ObjText(bodies));
}

}  // namespace otvod4
