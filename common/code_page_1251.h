#pragma once
// The Cyrillic single-byte code page 1251, one table both ways: what a
// Russian spreadsheet saves its CSV in by default, and what an R12 drawing
// declares with $DWGCODEPAGE ANSI_1251.  Bytes below 0x80 are ASCII; the
// byte 0x98, which the code page leaves unassigned, reads as U+FFFD.
#include <optional>
#include <string>
#include <string_view>

namespace otvod4 {

// The character of a byte 0x80 … 0xFF.
char32_t CodePage1251Char(unsigned char byte);

// The byte of a character above ASCII, or nothing when the code page has
// none for it.
std::optional<char> CodePage1251Byte(char32_t c);

// Code page 1251 bytes as UTF-8, appended to `utf8`.
void AppendCodePage1251AsUtf8(std::string_view bytes, std::string& utf8);

// True when `bytes` is well-formed UTF-8 (no overlong form, surrogate or
// code point above U+10FFFF, no sequence cut short).
bool IsUtf8(std::string_view bytes);

// The bytes with every ill-formed sequence (each maximal subpart) made
// U+FFFD, so that a message repeating a file's text stays UTF-8:
// "\xC3(" → "\uFFFD(", a cut-short emoji "\xF0\x9F\x98" → one U+FFFD.
std::string WellFormedUtf8(std::string_view bytes);

}  // namespace otvod4
