#pragma once
// The one JSON writer of the command line: the report, the sheet plan and
// the batch's lines all go through it.  Numbers are the shortest text that
// reads back as the same double, or, for a multiple beyond the double range,
// as the same extended value; never null.  Every text is written as valid
// UTF-8: a byte sequence that is not UTF-8 becomes U+FFFD, one for each
// maximal ill-formed part, as Unicode recommends.
#include <string>
#include <string_view>

#include "common/extended.h"

namespace otvod4::cli {

// Writes one JSON text straight into the caller's string: a batch of rows
// reuses one buffer, and no member is built apart and copied in.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  // An object ('{' … '}') or a list ('[' … ']').
  void Open(char bracket = '{') {
    Separate();
    out_ += bracket;
    first_ = true;
  }
  void Close(char bracket = '}') {
    out_ += bracket;
    first_ = false;
  }
  // A member's name, one of our own, which needs no escaping.
  JsonWriter& Key(std::string_view key) {
    Separate();
    out_ += '"';
    out_ += key;
    out_ += "\":";
    first_ = true;  // the value follows without a comma
    return *this;
  }

  // Figures within the double range are written as the shortest text that
  // reads back as the same double, as a JSON reader stores them.  The 2x and
  // 2(N - 1)x multiples are formed in the extended format, exactly as the
  // report forms them, and for the largest elbows they lie beyond the double
  // range (1e154 1e154 1 60: the elbow's 3.32e308 mm2); such a figure is
  // written as the shortest text that reads back as the same extended value,
  // so the JSON says what the report says instead of a null.  Every figure
  // is finite: an infinity or NaN never reaches a stored value (StoreDouble),
  // and the multiples of finite doubles stay far inside the extended range.
  void Number(Extended value);
  void Integer(long value);
  // JSON text written as it is: true, false, or a string of our own.
  void Literal(std::string_view json) {
    Separate();
    out_ += json;
  }
  void Boolean(bool value) { Literal(value ? "true" : "false"); }

  // A JSON string: runs of plain bytes go out whole; the quote, the
  // backslash and control bytes are escaped, and what is not UTF-8 becomes
  // U+FFFD.  `lines` writes a carriage return as a line break, as the
  // report's text wants it.
  void String(std::string_view text, bool lines = false);

 private:
  void Separate() {
    if (!first_) out_ += ',';
    first_ = false;
  }

  std::string& out_;
  bool first_ = true;
};

// `text` as a JSON string, quotes included, appended to `out`.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace otvod4::cli
