#pragma once
// --batch FILE: one elbow a row, for a spreadsheet's export or a script.
//
//   D,RSR,S,BETA[,SEGMENTS[,SEAM_ALLOWANCE[,JOINT_ALLOWANCE[,QUANTITY
//     [,OUTLET_D[,KIND[,LENGTH[,HALF_ANGLE[,FLAT_SIDE]]]]]]]]]
//
// OUTLET_D makes the row a reducing elbow, and KIND cone or eccentric a
// reducer, whose line and files are those of --cone (cli/batch_kinds.h).
//
// The rows are read as cli/batch_rows.h says (commas, or semicolons with
// decimal commas; quotes; any line end; a byte-order mark; UTF-8 or code
// page 1251).  Each number is read as common/typed_number.h says (a
// decimal comma, thousands grouped with a space or a no-break space) and
// then as the window's field would read it.  Blank rows (also ";;;;;;;")
// are skipped.  The first non-blank row is a header only when none of its
// first four fields reads as a number; the header's row number and text
// are told on standard error, so no row is ever dropped without a word.  A column left out, or
// empty, takes the value of --segments, --seam-allowance,
// --joint-allowance or --quantity, or the default.  QUANTITY (1 … 1000) is
// read and checked in every batch and counts only with --sheet, and from
// pipe with the stock (--pipe-length or --remnants).
//
// Every other row gives one line of JSON on standard output: its row number
// (counting the file's lines from 1) and what --json gives for it, with the
// files that could not be written under "failed"; or its four texts (each
// at most 200 bytes, then "…") and the refusal.  A refused row does not
// stop the batch; a row over 1 MB is refused without being split.  Each
// refused row is told on standard error too, "строка 3: столбец 1 (D):
// «1 O20» не число", and the batch ends there with one line of what it did
// (BatchSummaryText).
//
// The rows stream: nothing of a row is kept once its line is out.
//
// With --from-pipe every row is an elbow cut from pipe, its line with the
// members of the pipe (cli/json_pipe.h).  Without the stock each row writes
// the files of the single run (--csv, --dxf, --pdf, --stl, --obj).  With
// the stock all rows are one stock plan of QUANTITY elbows each, on pipes
// of their own D and S, given after the rows as {"job": {"stock_plan": …}};
// --csv and --dxf write the job's cut table FILE-cuts.csv and a cutter's
// drawing per stock pipe FILE-pipe1.dxf …, and each row its solid.
//
// With --sheet all rows are one job of QUANTITY (or --quantity) elbows each: no row
// writes files of its own, and after the rows one more line {"job": …}
// gives the sheets all the accepted rows' pieces were nested on, a
// thickness at a time, written as FILE-sheet1.dxf … after the batch file's
// name (JobFileStem: no leading point, no blanks).  Rows of one elbow are
// kept once, with the rows they came from, and every piece names its row.
// The row that takes the job past kMaxJobPieces pieces ends the batch: its
// line is the last, the rest of the file is not read, and the job is
// refused on standard error.  Lines
// are held in a 64 KiB buffer while the input is a regular file, and
// written before every read from anything else (a pipe, a terminal), so a
// program that writes a row and waits gets its line.
#include <optional>
#include <string>
#include <string_view>

#include "cli/batch_rows.h"
#include "cli/options.h"
#include "cli/standard_streams.h"

namespace otvod4::cli {

// What a batch did, for its closing line on standard error.
struct BatchCounts {
  std::size_t rows = 0;     // rows read, the header and blank rows not counted
  std::size_t refused = 0;  // of them refused (each told on standard error too)
  std::size_t files = 0;    // files written
  std::size_t sheets = 0;   // with --sheet: the job's sheets
  std::size_t pipes = 0;    // from pipe with the stock: the job's stock pipes
};

// The batch's closing line: "строк с отводами: 5, принято: 3, отклонено: 2,
// записано файлов: 6", and ", листов: 2" after it with --sheet, ", труб: 3"
// from pipe with the stock.
std::string BatchSummaryText(const BatchCounts& counts, bool sheets, bool pipes = false);

struct BatchOutcome {
  BatchCounts counts;
  bool refused = false;        // some row was refused
  bool write_failed = false;   // some file could not be written
  bool input_failed = false;   // the batch file could not be opened or read (its message is printed)
  bool output_failed = false;  // standard output could not be written (its message is printed)
};

// Where a batch reads its rows and writes its lines and messages.
class BatchStreams : public ByteSource {
 public:
  // True when a read may wait for a writer: every line is written before it.
  virtual bool Interactive() const = 0;
  virtual std::optional<OutputError> Write(std::string_view text) = 0;
  // After the last line.
  virtual std::optional<OutputError> Close() = 0;
  // One message, as PrintMessage writes it.
  virtual void Message(std::string_view text) = 0;
};

// The batch read from `streams`; `input_name` names the input in a read
// failure's message.
BatchOutcome RunBatch(const Options& options, BatchStreams& streams, std::string_view input_name);

// The batch of --batch: the file, or standard input for "-", to standard
// output and standard error.
BatchOutcome RunBatch(const Options& options);

}  // namespace otvod4::cli
