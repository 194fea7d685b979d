/*
 * Opens a file in the desktop's viewer and reports, once, why it did not open. OpenFile passes the
 * request to the opener that SetFileOpener installed, kept in one function-local static, or else
 * runs xdg-open in the background. RunXdgOpen tells the outcome at once when xdg-open is not
 * found, and otherwise when the process fails to start or ends. XdgOpenFailure turns xdg-open's
 * exit status into the Russian reason.
 */
#include "app/file_opener.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <utility>

namespace otvod4::app {
namespace {

// Made on first use and empty until SetFileOpener fills it; empty means xdg-open.
FileOpener& Opener() {
  static FileOpener opener;
  return opener;
}

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QString MissingOpener() { return Text("не найдена программа xdg-open (пакет xdg-utils)"); }

// xdg-open's own exit statuses (its manual, "EXIT CODES").
constexpr int kFileMissing = 2;
constexpr int kNoMethod = 3;  // no program for the file's type, or a tool it needs is missing
constexpr int kOpenerFailed = 4;
constexpr int kNotReadable = 5;

void RunXdgOpen(const QString& path, const OpenOutcome& outcome) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  // Here the outcome is told before RunXdgOpen returns, not later.
  if (program.isEmpty()) return outcome(MissingOpener());
  // Owned by the application, not the dialog: closing the dialog must not
  // end a viewer that xdg-open waits for.
  auto* process = new QProcess(QCoreApplication::instance());
  process->setProgram(program);
  process->setArguments({path});
  // All three standard streams go to the null device, so xdg-open neither reads nor writes the
  // application's terminal.
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, process,
                   [process, outcome](int status, QProcess::ExitStatus how) {
                     process->deleteLater();
                     // A crash is passed on as -1, which falls to the generic text without a code.
                     outcome(how == QProcess::NormalExit ? XdgOpenFailure(status) : XdgOpenFailure(-1));
                   });
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, outcome](QProcess::ProcessError error) {
                     // Other errors are left to the finished handler, which also runs for a crash;
                     // a failed start never reaches finished, so the outcome is told just once
                     // either way.
                     if (error != QProcess::FailedToStart) return;
                     process->deleteLater();
                     outcome(MissingOpener());
                   });
  process->start();
}

}  // namespace

FileOpener SetFileOpener(FileOpener opener) {
  // The previous opener is moved out before the new one goes in, so a test can put it back
  // afterwards.
  FileOpener previous = std::move(Opener());
  Opener() = std::move(opener);
  return previous;
}

void OpenFile(const QString& path, const OpenOutcome& outcome) {
  if (Opener()) return Opener()(path, outcome);
  RunXdgOpen(path, outcome);
}

QString XdgOpenFailure(int exit_status) {
  switch (exit_status) {
    case 0:
      return {};
    case kFileMissing:
      return Text("файл не найден");
    case kNoMethod:
      return Text("не установлена программа для просмотра файлов PDF (xdg-open не нашла, чем открыть файл)");
    case kOpenerFailed:
      return Text("программа просмотра не смогла открыть файл");
    case kNotReadable:
      return Text("нет прав на чтение файла");
    default:
      // Only a positive status shows its code: status 1 gives "… (код 1)", and -1 gives the bare
      // text.
      return Text("xdg-open завершилась с ошибкой") +
             (exit_status > 0 ? Text(" (код ") + QString::number(exit_status) + QLatin1Char(')') : QString());
  }
}

}  // namespace otvod4::app
