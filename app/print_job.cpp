/*
 * Prints a true-scale PDF through a module loaded on first use. PrintPdf gets the module's two
 * entries from Entries() and asks for a PrintChoice through the ask entry, passing the question
 * held by Question(). It plans the pages on the chosen paper with pdf.plan and stops on a refused
 * tiling. It then either writes the PDF to the chosen file, or writes it into a temporary folder
 * and hands it to the CUPS queue through the send entry. Each failure comes back as a Refusal,
 * most of them under "Не удалось напечатать шаблон:\r"; success comes back as a status line.
 */
#include "app/print_job.h"

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "app/pdf_progress.h"
#include "app/print_module.h"
#include "common/atomic_file.h"
#include "export/module_file.h"
#include "export/pdf_loader.h"

namespace otvod4::app {
namespace {

// A function-local static, so the question set by SetPrintQuestion holds for the rest of the run;
// while it is empty, the module shows the real dialog.
PrintQuestion& Question() {
  static PrintQuestion question;
  return question;
}

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

struct PrintEntries {
  AskPrinterEntry* ask = nullptr;
  SendToQueueEntry* send = nullptr;
};

// Loads the printing module once, the first time the user prints (on the
// user-interface thread, before any sending): both entries, or why not.
const OrRefusal<PrintEntries>& Entries() {
  // The static is initialised once, so a module that failed to load or lacked an entry is cached
  // as a refusal and is not retried on later prints.
  static const OrRefusal<PrintEntries> entries = []() -> OrRefusal<PrintEntries> {
    const OrRefusal<void*> opened = OpenModule(kPrintModuleFile, "модуль печати");
    if (const Refusal* refused = RefusalOf(opened)) return *refused;
    void* module = std::get<void*>(opened);
    PrintEntries found{reinterpret_cast<AskPrinterEntry*>(::dlsym(module, kAskPrinterEntry)),
                       reinterpret_cast<SendToQueueEntry*>(::dlsym(module, kSendToQueueEntry))};
    // Both entries must resolve: a module with only one of them would fail later, in the middle of
    // a print.
    if (found.ask == nullptr || found.send == nullptr)
      return Refusal{"модуль печати поврежден: " + ModuleFilePath(kPrintModuleFile)};
    return found;
  }();
  return entries;
}

}  // namespace

// The previous question is handed back, so a test can put it back when it ends.
PrintQuestion SetPrintQuestion(PrintQuestion question) {
  PrintQuestion previous = std::move(Question());
  Question() = std::move(question);
  return previous;
}

Tiling PlanFor(const PrintChoice& choice, const PatternLayout& layout, Calibration calibration) {
  return TileLayout(layout, choice.paper, choice.unprintable, kDefaultTileOverlap, calibration);
}

OrRefusal<int> SendToQueue(const PrintChoice& choice, const std::string& path, const std::string& title) {
  const OrRefusal<PrintEntries>& entries = Entries();
  if (const Refusal* refused = RefusalOf(entries)) return *refused;
  QueuedJob job;
  std::get<PrintEntries>(entries).send(choice, path, title, job);
  // The send entry leaves number 0 when the spooler refused. For a queue "Office" that has gone,
  // the text is "принтер Office: такой очереди печати нет: её удалили или переименовали".
  if (job.number <= 0)
    return Refusal{"принтер " + choice.queue + ": " + QueueFailureReason(job.state, job.spooler_reason)};
  return job.number;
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
  // Only kThere reaches here, so the spooler's own words are used; an empty reason gives just
  // "задание не принято".
  return spooler_reason.empty() ? "задание не принято" : "задание не принято: " + spooler_reason;
}

namespace {

QString SheetsText(const Tiling& plan) {
  return Text(PageCountText(plan.page_count())) + Text(" ") + Text(plan.paper.text);
}

// "Печать в файл" is the same PDF, written where the dialog said.
OrRefusal<QString> PrintToFile(QWidget* parent, const PrintChoice& choice, const PrintablePdf& pdf,
                               const Tiling& plan) {
  // The work writes this through its reference capture, and it is read only after RunWithProgress
  // has returned.
  std::optional<FileWriteError> failure;
  RunWithProgress(parent, Text("Запись PDF…"), [&](const PdfExtras& extras, const auto&) {
    failure = pdf.write(choice.file, plan, extras);
  });
  if (failure) return Refusal{FileWriteFailedMessage(*failure)};
  return Text("Записан: ") + QDir::toNativeSeparators(QFile::decodeName(choice.file.c_str())) + Text(" (") +
         SheetsText(plan) + Text(")");
}

// Draws the PDF into a temporary folder and hands it to the queue.
OrRefusal<QString> PrintToQueue(QWidget* parent, const PrintChoice& choice, const PrintablePdf& pdf,
                                const Tiling& plan) {
  const QString queue = Text(choice.queue);
  // QTemporaryDir removes the folder and template.pdf when it goes out of scope, which happens
  // after the queue has taken the job.
  QTemporaryDir folder;
  if (!folder.isValid())
    return Refusal{"Не удалось напечатать шаблон:\rнет временной папки: " +
                   folder.errorString().toStdString()};
  // encodeName gives the file name in the local 8-bit encoding that the PDF writer and
  // cupsPrintFile take as a C string.
  const std::string path = QFile::encodeName(folder.filePath(QStringLiteral("template.pdf"))).toStdString();
  OrRefusal<int> sent = 0;  // set by the work, which always runs
  RunWithProgress(parent, Text("Печать…"), [&](const PdfExtras& extras, const auto& stage) {
    // A drawing failure ends the work before anything is sent, and its reason alone becomes the
    // refusal.
    if (const auto failure = pdf.write(path, plan, extras)) {
      sent = Refusal{failure->reason};
      return;
    }
    // This retitles the progress box for the sending step.
    stage(Text("Отправка на принтер ") + queue + Text("…"));
    sent = SendToQueue(choice, path, pdf.title);
  });
  if (const Refusal* refused = RefusalOf(sent))
    return Refusal{"Не удалось напечатать шаблон:\r" + refused->message};
  // The copy count is named only when more than one copy was asked for.
  return Text("Отправлено на принтер ") + queue + Text(": задание ") + QString::number(std::get<int>(sent)) +
         Text(", ") + SheetsText(plan) +
         (choice.copies > 1 ? Text(", копий: ") + QString::number(choice.copies) : QString());
}

}  // namespace

Refusal PrintCancelled() { return Refusal{"печать отменена", RefusalKind::kCancelled}; }

OrRefusal<QString> PrintPdf(QWidget* parent, const PrintablePdf& pdf) {
  const OrRefusal<PrintEntries>& entries = Entries();
  if (const Refusal* refused = RefusalOf(entries))
    return Refusal{"Не удалось напечатать шаблон:\r" + refused->message};
  // The print dialog offers the document's name, less its last suffix, for
  // printing to a file; ".pdf" keeps the ".5x60" of "200x300x0.5x60".
  std::optional<PrintChoice> chosen;
  // The ".pdf" is added here because the dialog strips the name's last suffix when it offers a
  // file name.
  std::get<PrintEntries>(entries).ask(parent, pdf.title + ".pdf", Question(), chosen);
  if (!chosen) return PrintCancelled();

  const PrintChoice& choice = *chosen;
  if (choice.queue.empty() && choice.file.empty())
    return Refusal{"Не удалось напечатать шаблон:\rпринтер не выбран"};
  // The plan is made only now because it depends on the paper and the unprintable margin that were
  // chosen.
  const Tiling plan = pdf.plan(choice);
  if (const auto refused = TilingRefusal(plan))
    return Refusal{"Не удалось напечатать шаблон:\r" + refused->message};
  // A file path wins over a queue, matching ChoiceOf, which sets only one of them.
  if (!choice.file.empty()) return PrintToFile(parent, choice, pdf, plan);
  return PrintToQueue(parent, choice, pdf, plan);
}

OrRefusal<QString> PrintTemplate(QWidget* parent, const ElbowModel& input, Calibration calibration) {
  // The lambdas capture input by reference, so pdf is valid only within this call, and PrintPdf
  // uses it only before it returns.
  const PrintablePdf pdf{
      LayoutFileName(input, ""),
      [&input, calibration](const PrintChoice& choice) { return PlanFor(choice, input.layout, calibration); },
      [&input](const std::string& path, const Tiling& plan, const PdfExtras& extras) {
        return WritePdfWithModule(path, input, plan, extras);
      }};
  return PrintPdf(parent, pdf);
}

}  // namespace otvod4::app
