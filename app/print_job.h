#pragma once
// Printing the template from the window.  The system's print dialog (Qt's,
// which lists the CUPS queues) chooses the printer, its paper and the
// copies; the template is planned on that paper and inside the printer's
// printable area (the same tiles, overlaps, crosses and check bars as the
// PDF, and the printer's calibration), drawn by the PDF writer, and sent to
// the queue at 100 % (print-scaling=none), as Qt itself hands CUPS its
// PDFs.  "Печать в файл" writes that PDF to the file chosen.  The drawing
// and the sending run off the user-interface thread under a progress box.
// The print dialog and the spooler's client are a module (app/print_module.h)
// loaded the first time the user prints; a module that cannot be loaded is
// the reason nothing was printed.
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "common/atomic_file.h"
#include "common/refusal.h"
#include "export/export_input.h"
#include "export/pdf_template.h"
#include "export/tiling.h"

class QPrinter;
class QWidget;

namespace otvod4::app {

// Asks for the printer as QPrintDialog does: true when the user chose one
// (set in `printer`), false when he cancelled.  Tests put their own answer
// in place of the modal dialog; returns the one set before.
using PrintQuestion = std::function<bool(QPrinter& printer)>;
PrintQuestion SetPrintQuestion(PrintQuestion question);

// What the print dialog chose, as the template and the spooler need it.
struct PrintChoice {
  std::string queue;       // the CUPS queue; empty when printing to a file
  std::string file;        // "Печать в файл": the PDF's path
  PaperSize paper;         // the chosen paper, upright, mm; its name is the media CUPS is asked for
  double unprintable = 0;  // the widest margin the printer cannot print, mm
  int copies = 1;
};

// The template's plan for that choice; refused as the PDF is.
Tiling PlanFor(const PrintChoice& choice, const PatternLayout& layout, Calibration calibration);

// Sends the PDF at `path` to the queue at true size, as job `title`; the
// job's number, or why the spooler refused it ("принтер … : REASON"), or
// why the printing module could not be loaded.
OrRefusal<int> SendToQueue(const PrintChoice& choice, const std::string& path, const std::string& title);

// After a job was refused: whether the spooler answers and has the queue.
enum class QueueState {
  kNoSpooler,  // the print service is not running (no scheduler at cupsServer())
  kGone,       // the scheduler has no such queue: deleted or renamed since the dialog
  kThere,      // both are there: the spooler refused the job itself
};
// The reason told after "принтер …: ": in Russian for the first two
// states; for a job the spooler itself refused, its own words after
// "задание не принято".
std::string QueueFailureReason(QueueState state, const std::string& spooler_reason);

// What a user who closed the print dialog without printing ends with: the
// kind kCancelled ("печать отменена"), for no one to be told.
Refusal PrintCancelled();

// The whole: asks, plans, draws under a progress box, sends or writes.
// What it came to, for the dialog's status line ("Отправлено на принтер
// …", "Записан: …"), or why nothing was printed (shown in a box), or
// PrintCancelled().
OrRefusal<QString> PrintTemplate(QWidget* parent, const ElbowModel& input, Calibration calibration);

// Any true-scale PDF printed the same way: `plan` plans its pages on the
// paper and in the printable area chosen, `write` draws it to a file
// (atomically, following `extras`), `title` names the job.
struct PrintablePdf {
  std::string title;
  std::function<Tiling(const PrintChoice& choice)> plan;
  std::function<std::optional<FileWriteError>(const std::string& path, const Tiling& plan,
                                              const PdfExtras& extras)>
      write;
};
OrRefusal<QString> PrintPdf(QWidget* parent, const PrintablePdf& pdf);

}  // namespace otvod4::app
