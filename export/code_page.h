#pragma once
// UTF-8 to the single-byte Cyrillic code page 1251, the one an R12 drawing
// declares with $DWGCODEPAGE ANSI_1251: ASCII stays, the Russian alphabet,
// Ё/ё, « », ±, °, № and the dashes map to their bytes, anything else
// becomes '?'.
#include <string>
#include <string_view>

namespace otvod4::exporting {

std::string ToCodePage1251(std::string_view utf8);

}  // namespace otvod4::exporting
