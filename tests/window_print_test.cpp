// Printing, the printer's calibration and long PDF writes from the dialog
// "Раскрой и печать", opened through its constructor.  The print dialog is
// replaced by an answer that chooses the printer, message boxes go to a
// recording sink, and a page watch follows (and cancels) long writes, so
// nothing can wait on a modal loop.
//
// With OTVOD4_PRINT_QUEUE set (tests/print_queue_test.sh starts its own
// spooler and queue), printsThroughTheQueue prints to that queue and leaves
// the job's number and page count in OTVOD4_PRINT_REPORT; otherwise it is
// skipped.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "app/calibration_dialog.h"
#include "app/layouts_dialog.h"
#include "app/layouts_dialog_probe.h"
#include "app/options_store.h"
#include "app/pdf_progress.h"
#include "app/platform_dialogs.h"
#include "app/print_job.h"
#include "calc/execute.h"
#include "config_home.h"
#include "export/tiling.h"
#include "opened_dialog.h"
#include "requests.h"

using namespace otvod4;
using namespace otvod4::app;
using C = otvod4::app::LayoutsControl;
using otvod4::testing::Inputs;
using otvod4::testing::OpenDialog;
using otvod4::testing::OpenedDialog;

namespace {

const otvod4::testing::ConfigHome kConfigHome;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
QString U(const std::string& utf8) { return QString::fromStdString(utf8); }

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The page count and the first page's size in mm ("Pages: 3", 210 × 297).
struct PdfInfo {
  int pages = 0;
  double width = 0, height = 0;
};
PdfInfo InfoOf(const QString& path) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {path});
  info.waitForFinished(30000);
  PdfInfo got;
  for (const QByteArray& line : info.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> words = line.simplified().split(' ');
    if (line.startsWith("Pages:") && words.size() > 1) got.pages = words[1].toInt();
    if (line.startsWith("Page size:") && words.size() > 4) {
      got.width = words[2].toDouble() * 25.4 / 72;
      got.height = words[4].toDouble() * 25.4 / 72;
    }
  }
  return got;
}

// The bars of every page of `pdf` measured by the template checker.
QString MeasuredBars(const QString& pdf, double x, double y) {
  QProcess check;
  check.setProcessChannelMode(QProcess::MergedChannels);
  check.start(QStringLiteral("python3"),
              {QStringLiteral(OTVOD4_CHECK_CALIBRATION), QStringLiteral("--measure"), pdf,
               QString::number(x, 'f', 6), QString::number(y, 'f', 6)});
  if (!check.waitForFinished(120000)) return QStringLiteral("the checker did not finish");
  const QString output = QString::fromUtf8(check.readAll());
  return check.exitCode() == 0 ? QString() : output;
}

}  // namespace

class PrintTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    start_dir_ = QDir::currentPath();
    SetMessageSink([this](const ShownMessage& shown) { shown_.push_back(shown); });
    SetReplaceQuestion([](const QStringList&) { return ReplaceAnswer::kReplace; });
    SetPrintQuestion([this](QPrinter& printer) {
      ++asked_;
      return answer_ ? answer_(printer) : false;
    });
  }
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir::setCurrent(dir_->path()));
    QVERIFY(WriteFile(QStringLiteral("Kav_ini.txt"), "4133\r\n"));
    shown_.clear();
    asked_ = 0;
    answer_ = nullptr;
    SetPageWatch(nullptr);
    QSettings(QStringLiteral("otvod4"), QStringLiteral("otvod4")).clear();
  }
  void cleanup() {
    SetPageWatch(nullptr);
    QDir::setCurrent(start_dir_);
    dir_.reset();
  }

  void calibrationKeptAndDrawn();
  void calibrationRefusesAsTheCommandLine_data();
  void calibrationRefusesAsTheCommandLine();
  void longPdfShowsItsPagesAndCancelsWithoutAFile();
  void progressBoxCountsThePagesAndCancels();
  void calibrationFromTheLayoutsDialogAppliesAtOnce();
  void printToFileWritesTheTemplateOnThatPaper();
  void printCancelledOrRefused();
  void printsThroughTheQueue();
  void printWithoutTheModuleSaysSo();

 private:
  QString start_dir_;
  std::unique_ptr<QTemporaryDir> dir_;
  std::vector<ShownMessage> shown_;
  int asked_ = 0;
  std::function<bool(QPrinter&)> answer_;
};

// Typed lengths are kept across openings and runs, and the PDF is drawn
// larger by 100/98 across: its horizontal bar measures 102.04 mm.
void PrintTest::calibrationKeptAndDrawn() {
  {
    CalibrationDialog dialog;
    QCOMPARE(dialog.windowTitle(), U("Калибровка принтера"));
    QCOMPARE(dialog.EditHorizontal->text(), QStringLiteral("100"));
    QCOMPARE(dialog.EditVertical->text(), QStringLiteral("100"));
    dialog.show();
    dialog.EditHorizontal->clear();
    QTest::keyClicks(dialog.EditHorizontal, QStringLiteral("98"));
    dialog.EditVertical->clear();
    QTest::keyClicks(dialog.EditVertical, QStringLiteral("100,4"));  // a decimal comma
    QTest::mouseClick(dialog.ButtonOk, Qt::LeftButton);
    QCOMPARE(dialog.result(), int{QDialog::Accepted});
  }
  const QByteArray kept = [] {
    QFile file(QString::fromStdString(kConfigHome.OptionsFile()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  QVERIFY2(kept.contains("calibration=98x100.4"), kept.constData());
  QCOMPARE(KeptCalibration(), (Calibration{98, 100.4}));
  // What earlier versions kept, the comma pair, still reads.
  OptionsStore().setValue(QStringLiteral("printer/calibration"), QStringLiteral("98,100.4"));
  QCOMPARE(KeptCalibration(), (Calibration{98, 100.4}));
  {
    CalibrationDialog again;
    QCOMPARE(again.EditHorizontal->text(), QStringLiteral("98"));
    QCOMPARE(again.EditVertical->text(), QStringLiteral("100.4"));
    // Cancel keeps what was kept.
    again.EditHorizontal->setText(QStringLiteral("105"));
    QTest::mouseClick(again.ButtonCancel, Qt::LeftButton);
    QCOMPARE(KeptCalibration(), (Calibration{98, 100.4}));
  }

  OpenedDialog opened = OpenDialog({"100", "150", "1", "60"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  QCOMPARE(dialog.ChosenCalibration(), (Calibration{98, 100.4}));
  QVERIFY(dialog.PageTiling());
  QCOMPARE(dialog.PageTiling()->calibration, (Calibration{98, 100.4}));
  QVERIFY2(ui.Text(C::kSheetCount).endsWith(U(", калибровка: масштаб 102.04 % × 99.60 %")),
           qPrintable(ui.Text(C::kSheetCount)));
  ui.Click(C::kSavePdf);
  QVERIFY(shown_.empty());
  const QString pdf = dialog.TargetPath(".pdf");
  QVERIFY(QFile::exists(pdf));
  const QString failures = MeasuredBars(pdf, 100 * 100 / 98.0, 100 * 100 / 100.4);
  QVERIFY2(failures.isEmpty(), qPrintable(failures));

  // "Без калибровки" goes back to true size.
  CalibrationDialog reset;
  QTest::mouseClick(reset.ButtonReset, Qt::LeftButton);
  QCOMPARE(reset.EditHorizontal->text(), QStringLiteral("100"));
  QCOMPARE(reset.EditVertical->text(), QStringLiteral("100"));
  reset.accept();
  QVERIFY(KeptCalibration().identity());
}

void PrintTest::calibrationRefusesAsTheCommandLine_data() {
  QTest::addColumn<QString>("horizontal");
  QTest::addColumn<QString>("vertical");
  QTest::addColumn<QString>("message");
  QTest::newRow("below 90") << "89.9"
                            << "100" << U("калибровка: измеренная длина должна быть от 90 до 110 мм");
  QTest::newRow("above 110") << "100"
                             << "110,5" << U("калибровка: измеренная длина должна быть от 90 до 110 мм");
  QTest::newRow("not a number") << "98a"
                                << "100" << U("калибровка: «98a» не число");
  QTest::newRow("empty") << "100"
                         << "" << U("калибровка: «» не число");
  QTest::newRow("a comma and a point") << "98,6.1"
                                       << "100" << U("калибровка: «98,6.1» не число");
}

// A refused length is told beside the fields, the dialog stays open and
// nothing is kept.
void PrintTest::calibrationRefusesAsTheCommandLine() {
  QFETCH(QString, horizontal);
  QFETCH(QString, vertical);
  QFETCH(QString, message);
  CalibrationDialog dialog;
  dialog.show();
  dialog.EditHorizontal->setText(horizontal);
  dialog.EditVertical->setText(vertical);
  QTest::mouseClick(dialog.ButtonOk, Qt::LeftButton);
  QVERIFY(dialog.isVisible());
  QVERIFY(dialog.LabelError->isVisible());
  QCOMPARE(dialog.LabelError->text(), message);
  // The error line takes room of its own: the instruction above it and the
  // line itself are shown whole.
  QCoreApplication::processEvents();
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    if (!label->isVisible() || !label->wordWrap()) continue;
    QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
  }
  QVERIFY(!QSettings(QStringLiteral("otvod4"), QStringLiteral("otvod4"))
               .contains(QStringLiteral("printer/calibration")));
  QVERIFY(KeptCalibration().identity());
}

// A PDF of hundreds of pages reports every page drawn of all; cancelled
// part way, it leaves no file (nor a temporary one) and says so.
void PrintTest::longPdfShowsItsPagesAndCancelsWithoutAFile() {
  OpenedDialog opened = OpenDialog({"1020", "1530", "8", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe probe(dialog);
  QVERIFY(dialog.PageTiling());
  const int pages = dialog.PageTiling()->page_count();
  QVERIFY2(pages > 150, qPrintable(QString::number(pages)));

  std::vector<std::pair<int, int>> seen;
  std::atomic<bool> off_the_ui_thread{true};
  QThread* ui = QThread::currentThread();
  SetPageWatch([&](int page, int all) {
    if (QThread::currentThread() == ui) off_the_ui_thread = false;
    seen.emplace_back(page, all);
    return page < 10;
  });
  probe.Click(C::kSavePdf);
  QVERIFY(off_the_ui_thread);
  QCOMPARE(seen.size(), size_t{10});
  for (std::size_t i = 0; i < seen.size(); ++i) {
    QCOMPARE(seen[i].first, static_cast<int>(i) + 1);
    QCOMPARE(seen[i].second, pages);
  }
  QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
           QStringList{QStringLiteral("Kav_ini.txt")});
  QCOMPARE(shown_.size(), size_t{1});
  QVERIFY2(shown_[0].text.endsWith(U("запись PDF отменена")), qPrintable(shown_[0].text));
  QCOMPARE(probe.Text(C::kWritten), U("Не записан: ") + QDir::toNativeSeparators(dialog.TargetPath(".pdf")));

  // Not cancelled, the same write completes with every page.
  seen.clear();
  SetPageWatch([&](int page, int all) {
    seen.emplace_back(page, all);
    return true;
  });
  probe.Click(C::kSavePdf);
  QCOMPARE(seen.size(), static_cast<size_t>(pages));
  QCOMPARE(InfoOf(dialog.TargetPath(".pdf")).pages, pages);
}

// While a long PDF is drawn the box in front of the dialog counts the
// pages drawn of all pages, and its «Отмена» stops the write: no file.
void PrintTest::progressBoxCountsThePagesAndCancels() {
  OpenedDialog opened = OpenDialog({"1020", "1530", "8", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  QVERIFY(dialog.PageTiling());
  const int pages = dialog.PageTiling()->page_count();

  // The writer waits at its fifth page until the box has been seen (at
  // most five seconds), so the check cannot miss it.
  std::atomic<bool> box_seen{false};
  SetPageWatch([&](int page, int) {
    if (page == 5) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!box_seen && std::chrono::steady_clock::now() < until) QThread::msleep(5);
    }
    return true;
  });
  QString label;
  int maximum = 0;
  bool window_modal = false;
  QTimer poll;
  poll.setInterval(5);
  connect(&poll, &QTimer::timeout, [&] {
    auto* box = dialog.findChild<QProgressDialog*>(QStringLiteral("ProgressPdf"));
    if (!box || box_seen || box->value() < 1) return;
    label = box->labelText();
    maximum = box->maximum();
    window_modal = box->isVisible() && box->windowModality() == Qt::WindowModal;
    box_seen = true;
    QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);  // «Отмена»
  });
  poll.start();
  ui.Click(C::kSavePdf);
  poll.stop();
  QVERIFY(box_seen);
  QVERIFY(window_modal);
  QCOMPARE(maximum, pages);
  QVERIFY2(label.startsWith(U("Записано листов: ")) && label.endsWith(U(" из ") + QString::number(pages)),
           qPrintable(label));
  QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
           QStringList{QStringLiteral("Kav_ini.txt")});
  QCOMPARE(shown_.size(), size_t{1});
  QVERIFY2(shown_[0].text.endsWith(U("запись PDF отменена")), qPrintable(shown_[0].text));
  QVERIFY(!dialog.findChild<QProgressDialog*>(QStringLiteral("ProgressPdf")));
}

// "Калибровка принтера…" in the layouts dialog: what is typed there is
// kept and the plan, the sheet count and the next PDF take it at once.
void PrintTest::calibrationFromTheLayoutsDialogAppliesAtOnce() {
  OpenedDialog opened = OpenDialog({"100", "150", "1", "60"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  QVERIFY(dialog.PageTiling());
  QVERIFY(dialog.PageTiling()->calibration.identity());
  bool seen = false;
  QTimer poll;
  poll.setInterval(10);
  connect(&poll, &QTimer::timeout, [&] {
    auto* calibration = qobject_cast<CalibrationDialog*>(QApplication::activeModalWidget());
    if (!calibration || seen) return;
    seen = true;
    calibration->EditHorizontal->setText(QStringLiteral("98"));
    calibration->EditVertical->setText(QStringLiteral("101"));
    QTest::mouseClick(calibration->ButtonOk, Qt::LeftButton);
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  connect(&watchdog, &QTimer::timeout, [] {
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
  });
  poll.start();
  watchdog.start(5000);
  ui.Click(C::kCalibration);
  QVERIFY(seen);
  QCOMPARE(KeptCalibration(), (Calibration{98, 101}));
  QCOMPARE(dialog.ChosenCalibration(), (Calibration{98, 101}));
  QVERIFY(dialog.PageTiling());
  QCOMPARE(dialog.PageTiling()->calibration, (Calibration{98, 101}));
  QVERIFY2(ui.Text(C::kSheetCount).endsWith(U(", калибровка: масштаб 102.04 % × 99.01 %")),
           qPrintable(ui.Text(C::kSheetCount)));
}

// "Печать в файл" writes our template for the paper chosen in the print
// dialog, with the calibration, where the dialog said.
void PrintTest::printToFileWritesTheTemplateOnThatPaper() {
  KeepCalibration(Calibration{98, 101});
  OpenedDialog opened = OpenDialog({"200", "300", "0.5", "60"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  const QString file = QDir(dir_->path()).filePath(QStringLiteral("printed.pdf"));
  answer_ = [&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A3));
    return true;
  };
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier);
  QCOMPARE(asked_, 1);
  QVERIFY2(shown_.empty(), shown_.empty() ? "" : qPrintable(shown_[0].text));
  const Tiling plan = TileLayout(dialog.Input()->layout, PaperSizeOf(Paper::kA3), 0, kDefaultTileOverlap,
                                 Calibration{98, 101});
  const PdfInfo info = InfoOf(file);
  QCOMPARE(info.pages, plan.page_count());
  QVERIFY(std::abs(std::min(info.width, info.height) - 297) < 0.5);
  QVERIFY(std::abs(std::max(info.width, info.height) - 420) < 0.5);
  QCOMPARE(ui.Text(C::kWritten), U("Записан: ") + QDir::toNativeSeparators(file) + U(" (") +
                                     QString::fromStdString(PageCountText(plan.page_count())) + U(" A3)"));
  const QString failures = MeasuredBars(file, 100 * 100 / 98.0, 100 * 100 / 101.0);
  QVERIFY2(failures.isEmpty(), qPrintable(failures));
}

// Cancelling the print dialog does nothing; no printer chosen, or a job
// the spooler refuses, is told with the reason, and nothing is said to be
// sent.
void PrintTest::printCancelledOrRefused() {
  OpenedDialog opened = OpenDialog({"200", "300", "0.5", "60"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  ui.Click(C::kPrint);
  QCOMPARE(asked_, 1);
  QVERIFY(shown_.empty());
  QCOMPARE(ui.Text(C::kWritten), QString());

  // A queue that does not exist is no printer to Qt.
  answer_ = [](QPrinter& printer) {
    printer.setPrinterName(QStringLiteral("otvod4-no-such-queue"));
    printer.setPrinterName(QString());
    return true;
  };
  ui.Click(C::kPrint);
  QCOMPARE(asked_, 2);
  QCOMPARE(shown_.size(), size_t{1});
  QCOMPARE(shown_[0].text, U("Не удалось напечатать шаблон:\nпринтер не выбран"));
  QCOMPARE(ui.Text(C::kWritten), U("Не напечатано"));
  QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QStringLiteral("Kav_ini.txt")});

  // No spooler to take the job: said in Russian, after the queue's name.
  const QByteArray server = qgetenv("CUPS_SERVER");
  qputenv("CUPS_SERVER", QFile::encodeName(QDir(dir_->path()).filePath(QStringLiteral("no-spooler.sock"))));
  PrintChoice choice;
  choice.queue = "otvod4-no-such-queue";
  choice.paper = PaperSizeOf(Paper::kA4);
  const OrRefusal<int> sent = SendToQueue(choice, "Kav_ini.txt", "otvod4");
  if (server.isNull()) {
    qunsetenv("CUPS_SERVER");
  } else {
    qputenv("CUPS_SERVER", server);
  }
  QVERIFY(RefusalOf(sent));
  QCOMPARE(U(RefusalOf(sent)->message), U("принтер otvod4-no-such-queue: служба печати (CUPS) не запущена"));
  // A job the spooler itself refused keeps its words.
  QCOMPARE(U(QueueFailureReason(QueueState::kThere, "printer-stopped")),
           U("задание не принято: printer-stopped"));
  QCOMPARE(U(QueueFailureReason(QueueState::kThere, "")), U("задание не принято"));
}

// Through a real spooler: Ctrl+P on an A4 queue.
void PrintTest::printsThroughTheQueue() {
  const QString queue = QString::fromLocal8Bit(qgetenv("OTVOD4_PRINT_QUEUE"));
  if (queue.isEmpty()) QSKIP("no print queue given (OTVOD4_PRINT_QUEUE)");
  OpenedDialog opened = OpenDialog({"100", "150", "1", "60"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  answer_ = [&](QPrinter& printer) {
    printer.setPrinterName(queue);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return true;
  };
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier);
  QCOMPARE(asked_, 1);
  QVERIFY2(shown_.empty(), shown_.empty() ? "" : qPrintable(shown_[0].text));
  const QString done = ui.Text(C::kWritten);
  const QString sent = U("Отправлено на принтер ") + queue + U(": задание ");
  QVERIFY2(done.startsWith(sent), qPrintable(done));
  const int job = done.mid(sent.size()).section(QLatin1Char(','), 0, 0).toInt();
  QVERIFY(job > 0);
  const Tiling plan = TileLayout(dialog.Input()->layout, PaperSizeOf(Paper::kA4), 0);
  QCOMPARE(done, sent + QString::number(job) + U(", ") +
                     QString::fromStdString(PageCountText(plan.page_count())) + U(" A4"));

  // A queue the spooler no longer has (deleted after the dialog listed it).
  PrintChoice missing;
  missing.queue = "otvod4-no-such-queue";
  missing.paper = PaperSizeOf(Paper::kA4);
  const OrRefusal<int> refused = SendToQueue(missing, "Kav_ini.txt", "otvod4");
  QVERIFY(RefusalOf(refused));
  qInfo("refused: %s", RefusalOf(refused)->message.c_str());
  QCOMPARE(U(RefusalOf(refused)->message),
           U("принтер otvod4-no-such-queue: такой очереди печати нет: её удалили или переименовали"));

  QFile report(QString::fromLocal8Bit(qgetenv("OTVOD4_PRINT_REPORT")));
  QVERIFY(report.open(QIODevice::WriteOnly | QIODevice::Truncate));
  report.write(QByteArray::number(job) + ' ' + QByteArray::number(plan.page_count()) + '\n');
}

// A window whose printing module is missing says so when the user prints,
// asks nothing and prints nothing.  The module is looked for beside the
// program only, so this test runs a copy of itself from a folder that has
// none; in that copy (OTVOD4_NO_PRINT_MODULE set) it prints.
void PrintTest::printWithoutTheModuleSaysSo() {
  if (qEnvironmentVariableIsEmpty("OTVOD4_NO_PRINT_MODULE")) {
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("bin")));
    const QString copy = QDir(dir_->path()).filePath(QStringLiteral("bin/window_print_tests"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OTVOD4_NO_PRINT_MODULE"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(copy, {QStringLiteral("printWithoutTheModuleSaysSo")});
    QVERIFY(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("PASS   : PrintTest::printWithoutTheModuleSaysSo()"), output.constData());
    return;
  }
  OpenedDialog opened = OpenDialog({"200", "300", "0.5", "60"}, dir_->path());
  const LayoutsDialogProbe probe(*opened.dialog);
  answer_ = [](QPrinter&) { return true; };
  probe.Click(C::kPrint);
  QCOMPARE(asked_, 0);
  // Where the install's library folder is (lib/otvod4, or under the
  // multiarch folder) is the build's choice.
  const QString told = U("Не удалось напечатать шаблон:\nмодуль печати не найден: ") +
                       QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/..")) +
                       QStringLiteral("/lib/");
  QCOMPARE(shown_.size(), size_t{1});
  QVERIFY2(shown_[0].text.startsWith(told), qPrintable(shown_[0].text));
  QVERIFY2(shown_[0].text.endsWith(QStringLiteral("/otvod4/otvod4-print.so")), qPrintable(shown_[0].text));
  QCOMPARE(probe.Text(C::kWritten), U("Не напечатано"));
  QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QStringLiteral("Kav_ini.txt")});
}

QTEST_MAIN(PrintTest)
#include "window_print_test.moc"
