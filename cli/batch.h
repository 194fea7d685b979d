#pragma once
// --batch FILE: one elbow a row, for a spreadsheet's export or a script.
//
//   D,RSR,S,BETA[,SEGMENTS[,SEAM_ALLOWANCE[,JOINT_ALLOWANCE]]]
//
// Each field is read as the window's field would read it.  A first row
// whose first field is not a number is a header; blank rows are skipped;
// a CR before the line feed is dropped.  A column left out, or empty, takes
// the value of --segments, --seam-allowance or --joint-allowance, or the
// default.  Every row gives one line of JSON on standard output: its row
// number (counting the file's lines from 1) and what --json gives for it,
// or its four texts and the refusal.  A refused row does not stop the
// batch.  With --dxf, --pdf and --svg each accepted row writes its files.
// The rows stream: nothing of a row is kept once its line is out.
//
// With --sheet all rows are one job: a further column QUANTITY (1 … 1000,
// or --quantity) follows the allowances, no row writes files of its own,
// and after the rows one more line {"job": …} gives the sheets all the
// accepted rows' pieces were nested on, written as FILE-sheet1.dxf … after
// the batch file's name.
#include "cli/options.h"

namespace otvod4::cli {

struct BatchOutcome {
  bool refused = false;        // some row was refused, or the file could not be read
  bool write_failed = false;   // some file could not be written
  bool output_failed = false;  // standard output could not be written (its message is printed)
};

BatchOutcome RunBatch(const Options& options);

}  // namespace otvod4::cli
