#include "app/print_module.h"

#include <cups/cups.h>

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <type_traits>

#include "common/fixed_text.h"

namespace otvod4::app {
namespace {

// A paper CUPS knows by its name ("A4", "Letter"), or by its size.
std::string MediaName(const QPageSize& size, double width, double height) {
  if (size.id() != QPageSize::Custom && !size.key().isEmpty()) return size.key().toStdString();
  return "Custom." + FixedText(width, 9, 1, '.') + "x" + FixedText(height, 9, 1, '.') + "mm";
}

bool AskPrinter(QPrinter& printer, QWidget* parent, const PrintQuestion& question) {
  if (question) return question(printer);
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QString::fromUtf8("Печать шаблона"));
  // The template is printed whole: every sheet is needed to assemble it.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

PrintChoice ChoiceOf(const QPrinter& printer) {
  PrintChoice choice;
  QPageLayout layout = printer.pageLayout();
  layout.setUnits(QPageLayout::Millimeter);
  const QPageSize size = layout.pageSize();
  const QSizeF mm = size.size(QPageSize::Millimeter);
  const double width = std::min(mm.width(), mm.height());
  const double height = std::max(mm.width(), mm.height());
  choice.paper = PaperSize{MediaName(size, width, height), size.name().toStdString(), width, height};
  const QMarginsF m = layout.minimumMargins();
  choice.unprintable = std::max({0.0, m.left(), m.top(), m.right(), m.bottom()});
  choice.copies = std::max(1, printer.copyCount());
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    choice.file = QFile::encodeName(printer.outputFileName()).toStdString();
  } else {
    choice.queue = printer.printerName().toStdString();
  }
  return choice;
}

QueueState QueueStateOf(const std::string& queue) {
  // CUPS names neither case itself: a scheduler that does not answer and a
  // queue it does not have both come back as an internal error with the
  // text of ENOENT.
  http_t* http =
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
  if (!http) return QueueState::kNoSpooler;
  cups_dest_t* dest = cupsGetNamedDest(http, queue.c_str(), nullptr);
  const QueueState state = dest ? QueueState::kThere : QueueState::kGone;
  if (dest) cupsFreeDests(1, dest);
  httpClose(http);
  return state;
}

}  // namespace otvod4::app

extern "C" __attribute__((visibility("default"))) void otvod4_ask_printer(
    QWidget* parent, const std::string& doc_name, const otvod4::app::PrintQuestion& question,
    std::optional<otvod4::app::PrintChoice>& chosen) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(doc_name));
  chosen.reset();
  if (otvod4::app::AskPrinter(printer, parent, question)) chosen = otvod4::app::ChoiceOf(printer);
}

extern "C" __attribute__((visibility("default"))) void otvod4_send_to_queue(
    const otvod4::app::PrintChoice& choice, const std::string& path, const std::string& title,
    otvod4::app::QueuedJob& job) {
  cups_option_t* options = nullptr;
  int count = 0;
  // At true size: the spooler's filters neither fit the pages to the paper
  // nor scale them.
  count = cupsAddOption("print-scaling", "none", count, &options);
  count = cupsAddOption("media", choice.paper.name.c_str(), count, &options);
  count = cupsAddOption("copies", std::to_string(choice.copies).c_str(), count, &options);
  job = {};
  job.number = std::max(0, cupsPrintFile(choice.queue.c_str(), path.c_str(), title.c_str(), count, options));
  cupsFreeOptions(count, options);
  if (job.number == 0) {
    const char* reason = cupsLastErrorString();
    job.spooler_reason = reason ? reason : "";
    job.state = otvod4::app::QueueStateOf(choice.queue);
  }
}

// The signatures the window expects.
static_assert(std::is_same_v<decltype(otvod4_ask_printer), otvod4::app::AskPrinterEntry>);
static_assert(std::is_same_v<decltype(otvod4_send_to_queue), otvod4::app::SendToQueueEntry>);
