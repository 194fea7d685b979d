#include "export/code_page.h"

namespace otvod4::exporting {
namespace {

char Byte1251(char32_t c) {
  if (c < 0x80) return static_cast<char>(c);
  if (c >= 0x0410 && c <= 0x044F) return static_cast<char>(0xC0 + (c - 0x0410));
  switch (c) {
    case 0x0401:  // Ё
      return static_cast<char>(0xA8);
    case 0x0451:  // ё
      return static_cast<char>(0xB8);
    case 0x00AB:  // «
      return static_cast<char>(0xAB);
    case 0x00BB:  // »
      return static_cast<char>(0xBB);
    case 0x00B0:  // °
      return static_cast<char>(0xB0);
    case 0x00B1:  // ±
      return static_cast<char>(0xB1);
    case 0x2116:  // №
      return static_cast<char>(0xB9);
    case 0x2013:  // –
      return static_cast<char>(0x96);
    case 0x2014:  // —
      return static_cast<char>(0x97);
    default:
      return '?';
  }
}

}  // namespace

std::string ToCodePage1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
      out += '?';
      ++i;
      continue;
    }
    char32_t c = static_cast<char32_t>(length == 1 ? lead : lead & (0x7F >> length));
    for (std::size_t k = 1; k < static_cast<std::size_t>(length); ++k)
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += Byte1251(c);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace otvod4::exporting
