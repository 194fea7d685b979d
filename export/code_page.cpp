/*
 * Converts UTF-8 text to code page 1251, one byte per decoded character, with '?' for a bad lead
 * byte, a sequence cut off at the end, or a character the page lacks.
 */
#include "export/code_page.h"

#include "common/code_page_1251.h"

namespace otvod4::exporting {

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
    // Only the lead byte becomes '?'; the bytes after it are read again as leads.
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
      out += '?';
      ++i;
      continue;
    }
    // The lead keeps 7 − length bits: D0 94 gives 0x10, then (0x10 << 6) | 0x14 = 0x414.
    char32_t c = static_cast<char32_t>(length == 1 ? lead : lead & (0x7F >> length));
    for (std::size_t k = 1; k < static_cast<std::size_t>(length); ++k)
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += CodePage1251Byte(c).value_or('?');
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace otvod4::exporting
