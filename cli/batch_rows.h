#pragma once
// The rows of a batch file, read with bounded work: the lines of a byte
// stream and the fields of one line.
//
// Lines end at a line feed, a CR LF or a lone CR; a file's last line needs
// no line end.  A byte-order mark at the very start is dropped.
//
// The lines come out as UTF-8.  A file is read either as UTF-8 or as code
// page 1251 (what a Russian spreadsheet saves by default), decided once, by
// the first line that holds a byte above ASCII: well-formed UTF-8 there (or
// a byte-order mark) makes the file UTF-8, anything else code page 1251.
// The rows stream, so the decision is never taken back: a later line is
// read in the encoding decided, whatever it holds (a UTF-8 file's stray bad
// byte is told as U+FFFD, a code page 1251 line that happens to be
// well-formed UTF-8 is still read as code page 1251).  A line
// longer than kMaxBatchLine keeps only its first kMaxBatchLine bytes and is
// marked too long, so that memory stays flat however long a line is.
//
// Fields are separated by commas, or by semicolons when the file's first
// non-blank line (its header or first row) holds a semicolon anywhere: a
// Russian spreadsheet's export.  With semicolons a comma inside a field is
// the decimal separator ("4,5" reads 4.5).  A row of nothing but blanks and
// separators (a spreadsheet's empty row, ";;;;;;;") is a blank row.  A field may stand in double
// quotes, with "" for a quote inside and blanks around the quotes; a
// separator inside the quotes is part of the field.  Splitting stops after
// the fourteenth field: a row has at most thirteen.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/refusal.h"

namespace otvod4::cli {

inline constexpr std::size_t kMaxBatchLine = std::size_t{1} << 20;  // bytes of one row, without its line end
inline constexpr std::size_t kMaxRowFields = 13;
inline constexpr std::size_t kMaxEchoBytes = 200;  // of a text that a message or a refused row repeats

// The bytes of the batch, as read(2) gives them.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `buffer`: their count, 0 at the end, or -1 with
  // the system's error code in `error`.
  virtual long Read(char* buffer, std::size_t size, int& error) = 0;
};

struct BatchLine {
  long number = 0;        // counting the file's lines from 1
  std::string_view text;  // without its line end; valid until the next call
  bool too_long = false;  // longer than kMaxBatchLine: `text` is its start
};

class LineReader {
 public:
  explicit LineReader(ByteSource& source);

  enum class Status { kLine, kEnd, kFailed };
  // The next line; kFailed when a read failed (error() says why).
  Status Next(BatchLine& line);
  int error() const { return error_; }
  // The file was found to be in code page 1251 (so far: UTF-8 or undecided).
  bool code_page_1251() const { return encoding_ == Encoding::kCodePage1251; }

 private:
  enum class Encoding { kUndecided, kUtf8, kCodePage1251 };
  std::string_view Decoded(std::string_view bytes, bool too_long);

  ByteSource& source_;
  std::vector<char> buffer_;
  std::size_t at_ = 0, filled_ = 0;
  std::string line_;
  long number_ = 0;
  bool ended_ = false;
  bool after_cr_ = false;  // the last line ended in a CR: a line feed next belongs to it
  int error_ = 0;
  Encoding encoding_ = Encoding::kUndecided;
  std::string decoded_;  // the line in UTF-8, when the file is code page 1251
};

// The field separator the first non-blank line implies.
char SeparatorOf(std::string_view first_line);

struct RowFields {
  std::size_t count = 0;  // fields in the row, up to kMaxRowFields + 1 ("more than eight")
  // Each field as the file gives it (quotes removed); its number is read as
  // common/typed_number.h says, decimal comma and grouped thousands.
  std::array<std::string, kMaxRowFields + 1> raw;
  std::optional<Refusal> malformed;  // an unclosed quote, text after a closing quote
};

// A blank row: nothing but spaces, tabs, commas and semicolons.
bool BlankRow(std::string_view line);

// Splits `line` into `fields`, reusing their buffers.
void SplitRow(std::string_view line, char separator, RowFields& fields);

// The name of column `index` (from 0) in messages: "D", "RSR", "S", "BETA",
// "SEGMENTS", "SEAM_ALLOWANCE", "JOINT_ALLOWANCE", "QUANTITY", "OUTLET_D",
// "KIND", "LENGTH", "HALF_ANGLE", "FLAT_SIDE".
std::string_view ColumnName(std::size_t index);

// "столбец 9 (OUTLET_D)", as a message names a column.
std::string ColumnLabel(std::size_t index);

// A text as a message or a refused row repeats it: at most kMaxEchoBytes
// bytes, cut before a whole UTF-8 character, then "…".
std::string Echo(std::string_view text);

// `message` with the whole `text` it repeats cut as Echo cuts it.
std::string EchoIn(std::string message, std::string_view text);

}  // namespace otvod4::cli
