#pragma once
// The window's printing as a loadable module: Qt's print dialog and the
// CUPS client, which bring in the spooler's libraries (TLS, Kerberos, the
// printer discovery), are loaded the first time the user prints, not when
// the window starts.  The module asks for the printer and hands a PDF to
// the queue; planning, drawing and what the user is told stay in the
// window (app/print_job.h).  Its entries have C linkage so that they can be
// found by name; the types they take are the project's own and Qt's, built
// by the same compiler against the same Qt.
#include <optional>
#include <string>

#include "app/print_job.h"

class QPrinter;
class QWidget;

namespace otvod4::app {

inline constexpr const char* kPrintModuleFile = "otvod4-print.so";

// Shows the print dialog for the document `doc_name` in front of `parent`
// (or, when `question` is set, asks it instead) and sets `chosen` to what
// was chosen; leaves it empty when the user cancelled.
inline constexpr const char* kAskPrinterEntry = "otvod4_ask_printer";
using AskPrinterEntry = void(QWidget* parent, const std::string& doc_name, const PrintQuestion& question,
                             std::optional<PrintChoice>& chosen);

// What the spooler made of a job: its number, or (number 0) the state of
// the queue found after the refusal and the spooler's own reason.
struct QueuedJob {
  int number = 0;
  QueueState state = QueueState::kThere;
  std::string spooler_reason;
};
// Sends the PDF at `path` to the chosen queue at true size as job `title`.
inline constexpr const char* kSendToQueueEntry = "otvod4_send_to_queue";
using SendToQueueEntry = void(const PrintChoice& choice, const std::string& path, const std::string& title,
                              QueuedJob& job);

// What the print dialog chose, as the template and the spooler need it.
PrintChoice ChoiceOf(const QPrinter& printer);

// After a job was refused: whether the spooler answers and has the queue.
QueueState QueueStateOf(const std::string& queue);

}  // namespace otvod4::app
