#pragma once
// The rows of a batch file, read with bounded work: the lines of a byte
// stream and the fields of one line.
//
// Lines end at a line feed, a CR LF or a lone CR; a file's last line needs
// no line end.  A byte-order mark at the very start is dropped.  A line
// longer than kMaxBatchLine keeps only its first kMaxBatchLine bytes and is
// marked too long, so that memory stays flat however long a line is.
//
// Fields are separated by commas, or by semicolons when the file's first
// non-blank line (its header or first row) holds a semicolon anywhere: a
// Russian spreadsheet's export.  With semicolons a comma inside a field is
// the decimal separator ("4,5" reads 4.5).  A field may stand in double
// quotes, with "" for a quote inside and blanks around the quotes; a
// separator inside the quotes is part of the field.  Splitting stops after
// the ninth field: a row has at most eight.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/refusal.h"

namespace otvod4::cli {

inline constexpr std::size_t kMaxBatchLine = std::size_t{1} << 20;  // bytes of one row, without its line end
inline constexpr std::size_t kMaxRowFields = 8;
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

 private:
  ByteSource& source_;
  std::vector<char> buffer_;
  std::size_t at_ = 0, filled_ = 0;
  std::string line_;
  long number_ = 0;
  bool ended_ = false;
  bool after_cr_ = false;  // the last line ended in a CR: a line feed next belongs to it
  int error_ = 0;
};

// The field separator the first non-blank line implies.
char SeparatorOf(std::string_view first_line);

struct RowFields {
  std::size_t count = 0;  // fields in the row, up to kMaxRowFields + 1 ("more than eight")
  // Each field as the file gives it (quotes removed), and as it is read:
  // with semicolons, its decimal commas made points.
  std::array<std::string, kMaxRowFields + 1> raw, text;
  std::optional<Refusal> malformed;  // an unclosed quote, text after a closing quote
};

// Splits `line` into `fields`, reusing their buffers.
void SplitRow(std::string_view line, char separator, RowFields& fields);

// The name of column `index` (from 0) in messages: "D", "RSR", "S", "BETA",
// "SEGMENTS", "SEAM_ALLOWANCE", "JOINT_ALLOWANCE", "QUANTITY".
std::string_view ColumnName(std::size_t index);

// A text as a message or a refused row repeats it: at most kMaxEchoBytes
// bytes, cut before a whole UTF-8 character, then "…".
std::string Echo(std::string_view text);

}  // namespace otvod4::cli
