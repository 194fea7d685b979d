#pragma once
// UTF-8 to the single-byte Cyrillic code page 1251 (common/code_page_1251.h),
// the one an R12 drawing declares with $DWGCODEPAGE ANSI_1251: every
// character the code page has maps to its byte, anything else becomes '?'.
#include <string>
#include <string_view>

namespace otvod4::exporting {

std::string ToCodePage1251(std::string_view utf8);

}  // namespace otvod4::exporting
