#pragma once
// The colours a drawing of the layout gives its pieces, the i-th piece the
// i-th colour, repeated when there are more pieces; the marking in grey.
// The SVG and the window's preview both draw in them, so the two look alike.
#include <array>
#include <cstddef>
#include <string>

namespace otvod4 {

struct Rgb {
  unsigned char r = 0, g = 0, b = 0;
};

inline constexpr std::array<Rgb, 6> kPieceColours = {
    Rgb{0xc0, 0x00, 0x00}, Rgb{0x00, 0x70, 0x00}, Rgb{0x00, 0x70, 0x70},
    Rgb{0x00, 0x00, 0xc0}, Rgb{0xa0, 0x00, 0xa0}, Rgb{0xa0, 0x50, 0x00},
};
inline constexpr Rgb kMarkingColour{0x80, 0x80, 0x80};

constexpr Rgb PieceColour(std::size_t piece) { return kPieceColours[piece % kPieceColours.size()]; }

// "#c00000"
inline std::string HexColour(Rgb c) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s = "#";
  for (const unsigned char v : {c.r, c.g, c.b}) {
    s += kHex[v >> 4];
    s += kHex[v & 15];
  }
  return s;
}

}  // namespace otvod4
