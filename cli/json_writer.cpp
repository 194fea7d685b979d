#include "cli/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace otvod4::cli {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The bytes at the start of `s` (whose first byte is 0x80 or above) that
// begin a well-formed UTF-8 sequence, and whether they make one whole:
// no overlong form, no surrogate, nothing above U+10FFFF.  An ill-formed
// start of 0 or more bytes is replaced by one U+FFFD (at least its first
// byte).
std::size_t Utf8Prefix(std::string_view s, bool& whole) {
  const auto lead = static_cast<unsigned char>(s[0]);
  int need = 0;                           // continuation bytes after the lead
  unsigned char low = 0x80, high = 0xBF;  // the range of the next byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
  } else if (lead == 0xE0) {
    need = 2, low = 0xA0;
  } else if (lead == 0xED) {
    need = 2, high = 0x9F;
  } else if (lead >= 0xE1 && lead <= 0xEF) {
    need = 2;
  } else if (lead == 0xF0) {
    need = 3, low = 0x90;
  } else if (lead == 0xF4) {
    need = 3, high = 0x8F;
  } else if (lead >= 0xF1 && lead <= 0xF3) {
    need = 3;
  } else {
    whole = false;
    return 0;
  }
  std::size_t n = 1;
  for (int k = 0; k < need; ++k, ++n) {
    if (n >= s.size()) break;
    const auto c = static_cast<unsigned char>(s[n]);
    if (c < low || c > high) break;
    low = 0x80, high = 0xBF;
  }
  whole = n == static_cast<std::size_t>(need) + 1;
  return n;
}

}  // namespace

void JsonWriter::Number(Extended value) {
  Separate();
  char buffer[64];
  const auto end = std::fabs(value) <= std::numeric_limits<double>::max()
                       ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value)).ptr
                       : std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out_.append(buffer, end);
}

void JsonWriter::Integer(long value) {
  Separate();
  char buffer[24];
  out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void JsonWriter::String(std::string_view text, bool lines) {
  Separate();
  out_ += '"';
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto u = static_cast<unsigned char>(text[i]);
    if (u >= 0x20 && u < 0x80 && u != '"' && u != '\\') {
      ++i;
      continue;
    }
    bool whole = false;
    const std::size_t sequence = u >= 0x80 ? Utf8Prefix(text.substr(i), whole) : 0;
    if (whole) {
      i += sequence;
      continue;
    }
    out_.append(text, plain, i - plain);
    if (u >= 0x80) {
      out_ += kReplacement;
      i += std::max<std::size_t>(sequence, 1);
      plain = i;
      continue;
    }
    plain = ++i;
    if (u == '"' || u == '\\') {
      out_ += '\\';
      out_ += static_cast<char>(u);
    } else if (u == '\r') {
      out_ += lines ? "\\n" : "\\r";
    } else if (u == '\n') {
      out_ += "\\n";
    } else {
      static const char* hex = "0123456789abcdef";
      out_ += "\\u00";
      out_ += hex[u >> 4];
      out_ += hex[u & 15];
    }
  }
  out_.append(text, plain);
  out_ += '"';
}

void AppendJsonString(std::string& out, std::string_view text) { JsonWriter(out).String(text); }

}  // namespace otvod4::cli
