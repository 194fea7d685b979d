#include "app/print_job.h"

#include <cups/cups.h>

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "app/pdf_progress.h"
#include "common/atomic_file.h"
#include "common/fixed_text.h"
#include "export/pdf_loader.h"

namespace otvod4::app {
namespace {

PrintQuestion& Question() {
  static PrintQuestion question;
  return question;
}

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

bool AskPrinter(QPrinter& printer, QWidget* parent) {
  if (Question()) return Question()(printer);
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(Text("Печать шаблона"));
  // The template is printed whole: every sheet is needed to assemble it.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  return dialog.exec() == QDialog::Accepted;
}

// A paper CUPS knows by its name ("A4", "Letter"), or by its size.
std::string MediaName(const QPageSize& size, double width, double height) {
  if (size.id() != QPageSize::Custom && !size.key().isEmpty()) return size.key().toStdString();
  return "Custom." + FixedText(width, 9, 1, '.') + "x" + FixedText(height, 9, 1, '.') + "mm";
}

}  // namespace

PrintQuestion SetPrintQuestion(PrintQuestion question) {
  PrintQuestion previous = std::move(Question());
  Question() = std::move(question);
  return previous;
}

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

TilePlan PlanFor(const PrintChoice& choice, const PatternLayout& layout, Calibration calibration) {
  return PlanTiles(layout, choice.paper, choice.unprintable, kDefaultTileOverlap, calibration);
}

OrRefusal<int> SendToQueue(const PrintChoice& choice, const std::string& path, const std::string& title) {
  cups_option_t* options = nullptr;
  int count = 0;
  // At true size: the spooler's filters neither fit the pages to the paper
  // nor scale them.
  count = cupsAddOption("print-scaling", "none", count, &options);
  count = cupsAddOption("media", choice.paper.name.c_str(), count, &options);
  count = cupsAddOption("copies", std::to_string(choice.copies).c_str(), count, &options);
  const int job = cupsPrintFile(choice.queue.c_str(), path.c_str(), title.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (job <= 0) {
    const char* reason = cupsLastErrorString();
    return Refusal{"принтер " + choice.queue + ": " +
                   QueueFailureReason(QueueStateOf(choice.queue), reason ? reason : "")};
  }
  return job;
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

std::string QueueFailureReason(QueueState state, const std::string& spooler_reason) {
  switch (state) {
    case QueueState::kNoSpooler:
      return "служба печати (CUPS) не запущена";
    case QueueState::kGone:
      return "такой очереди печати нет: её удалили или переименовали";
    case QueueState::kThere:
      break;
  }
  return spooler_reason.empty() ? "задание не принято" : "задание не принято: " + spooler_reason;
}

namespace {

QString SheetsText(const TilePlan& plan) {
  return Text(SheetCountText(plan.page_count())) + Text(" ") + Text(plan.paper.text);
}

// "Печать в файл" is the same PDF, written where the dialog said.
OrRefusal<QString> PrintToFile(QWidget* parent, const PrintChoice& choice, const ElbowModel& input,
                               const TilePlan& plan) {
  if (const auto failure = WritePdfWithProgress(parent, choice.file, input, plan))
    return Refusal{FileWriteFailedMessage(*failure)};
  return Text("Записан: ") + QDir::toNativeSeparators(QFile::decodeName(choice.file.c_str())) + Text(" (") +
         SheetsText(plan) + Text(")");
}

// Draws the PDF into a temporary folder and hands it to the queue.
OrRefusal<QString> PrintToQueue(QWidget* parent, const PrintChoice& choice, const ElbowModel& input,
                                const TilePlan& plan, const std::string& title) {
  const QString queue = Text(choice.queue);
  QTemporaryDir folder;
  if (!folder.isValid())
    return Refusal{"Не удалось напечатать шаблон:\rнет временной папки: " +
                   folder.errorString().toStdString()};
  const std::string path = QFile::encodeName(folder.filePath(QStringLiteral("template.pdf"))).toStdString();
  OrRefusal<int> sent = 0;  // set by the work, which always runs
  RunWithProgress(parent, Text("Печать…"), [&](const PdfExtras& extras, const auto& stage) {
    if (const auto failure = WritePdfWithModule(path, input, plan, extras)) {
      sent = Refusal{failure->reason};
      return;
    }
    stage(Text("Отправка на принтер ") + queue + Text("…"));
    sent = SendToQueue(choice, path, title);
  });
  if (const Refusal* refused = RefusalOf(sent))
    return Refusal{"Не удалось напечатать шаблон:\r" + refused->message};
  return Text("Отправлено на принтер ") + queue + Text(": задание ") + QString::number(std::get<int>(sent)) +
         Text(", ") + SheetsText(plan) +
         (choice.copies > 1 ? Text(", копий: ") + QString::number(choice.copies) : QString());
}

}  // namespace

Refusal PrintCancelled() { return Refusal{"печать отменена", RefusalKind::kCancelled}; }

OrRefusal<QString> PrintTemplate(QWidget* parent, const ElbowModel& input, Calibration calibration) {
  const std::string title = LayoutFileName(input, "");
  QPrinter printer(QPrinter::HighResolution);
  // The print dialog offers the document's name, less its last suffix, for
  // printing to a file; ".pdf" keeps the ".5x60" of "200x300x0.5x60".
  printer.setDocName(Text(title + ".pdf"));
  if (!AskPrinter(printer, parent)) return PrintCancelled();

  const PrintChoice choice = ChoiceOf(printer);
  if (choice.queue.empty() && choice.file.empty())
    return Refusal{"Не удалось напечатать шаблон:\rпринтер не выбран"};
  const TilePlan plan = PlanFor(choice, input.layout, calibration);
  if (const auto refused = PlanRefusal(plan))
    return Refusal{"Не удалось напечатать шаблон:\r" + refused->message};
  if (!choice.file.empty()) return PrintToFile(parent, choice, input, plan);
  return PrintToQueue(parent, choice, input, plan, title);
}

}  // namespace otvod4::app
