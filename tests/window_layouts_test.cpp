// The dialog "Раскрой и печать", reached the way a user reaches it (the
// button or Ctrl+E over the real window, the dialog modal, acted on from a
// timer inside its own loop) and, for the options and the files, opened
// without the main window through its constructor.  Message boxes go to a
// recording sink and the PDF viewer to a recording opener, so nothing can
// wait on a modal loop; a watchdog closes any dialog a failed check leaves.
#include <signal.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/layout_preview.h"
#include "app/layouts_dialog.h"
#include "app/layouts_dialog_probe.h"
#include "app/main_window.h"
#include "app/platform_dialogs.h"
#include "calc/execute.h"
#include "common/atomic_file.h"
#include "common/error_text.h"
#include "common/fixed_text.h"
#include "common/number_text.h"
#include "config_home.h"
#include "export/dxf_writer.h"
#include "export/export_input.h"
#include "export/svg_writer.h"
#include "export/tiling.h"
#include "opened_dialog.h"
#include "read_file.h"
#include "requests.h"

using namespace otvod4;
using namespace otvod4::app;
using C = otvod4::app::LayoutsControl;
using otvod4::testing::Inputs;
using otvod4::testing::OpenDialog;
using otvod4::testing::OpenedDialog;
using otvod4::testing::Run;

namespace {

// The buttons that write files, which a refused option disables.
constexpr LayoutsControl kSaveButtons[] = {C::kSaveDxf, C::kSavePdf, C::kSaveSvg, C::kSaveAll, C::kOpenPdf};

// Set before the application starts; each test begins with nothing kept.
const otvod4::testing::ConfigHome kConfigHome;

// Builds a QString from UTF-8 bytes. The Cyrillic literals and the std::string texts from
// FixedText and other core helpers pass through it, so every comparison is made between two
// QStrings.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
QString U(const std::string& utf8) { return QString::fromStdString(utf8); }

// Reads a whole file for byte-for-byte comparison. QFile::encodeName turns the path into the file
// system's byte encoding before it reaches the std::string helper, so folder names outside ASCII
// still resolve.
QByteArray ReadFile(const QString& path) {
  return QByteArray::fromStdString(otvod4::testing::ReadFile(QFile::encodeName(path).toStdString()));
}

// True only if the file opened, with any earlier contents truncated, and every byte was written. A
// short write counts as failure, which the QVERIFY around each call reports.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Looks through the process's own memory map for a mapped path containing "libcairo". The first
// test uses this to see whether the PDF backend has been loaded into the process yet.
bool CairoLoaded() { return ReadFile(QStringLiteral("/proc/self/maps")).contains("libcairo"); }

// The text and the page count of a PDF, as poppler reads them.
QByteArray PdfText(const QString& path) {
  // The tests compare PDFs through this text, and DXF and SVG byte for byte. pdftotext keeps the
  // page layout and writes to standard output ("-"). If it times out after 30 s or exits nonzero,
  // the result is a marker that names the path, so two failed runs on different files still
  // compare unequal.
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!text.waitForFinished(30000) || text.exitCode() != 0) return "pdftotext failed on " + path.toUtf8();
  // pdfinfo's exit status is not checked. If it yields no "Pages:" line, the page part stays empty
  // and only the text is compared.
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {path});
  info.waitForFinished(30000);
  QByteArray pages;
  // simplified() collapses the padding inside the "Pages:" line. If more than one such line
  // appears, the last one wins.
  for (const QByteArray& line : info.readAllStandardOutput().split('\n'))
    if (line.startsWith("Pages:")) pages = line.simplified();
  // The result is the page-count line, a newline, and then the laid-out text, so a change in page
  // count shows up even when the text matches.
  return pages + "\n" + text.readAllStandardOutput();
}

// The export input the command line makes for these inputs and shape.
ElbowModel Expected(const OpenedDialog& opened, const ElbowShape& shape) {
  // Runs the core's own derivation on the dialog's request, parameters and angle with the given
  // shape, then lays it out. This gives the model the command line would export. std::get throws
  // std::bad_variant_access if LaidOut returns any other alternative.
  return std::get<ElbowModel>(
      LaidOut(DeriveElbow(opened.request, opened.params, opened.outcome.beta_degrees, shape)));
}

// Name of the application's focus widget, or "(none)". A missing focus widget then compares
// unequal with a readable value, and nothing null is dereferenced.
QString FocusName() {
  const QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QStringLiteral("(none)");
}

// What a press of the layouts button did, as the modal dialog showed it.
struct SeenDialog {
  // Also guards the poll, so only the first sighting of the dialog is recorded.
  bool appeared = false;
  bool modal = false;
  QString title;
  QSize size;
  QString inputs;  // the inputs line of the layout's header
  // Parsed from the spin box text with toInt, so it stays 0 if that text is not a whole number.
  int segments = 0;
  QString seams, paper, folder;
  // True when the dialog was no longer visible immediately after the Esc key click.
  bool closed_by_esc = false;
};

// A Russian user's locale, whose decimal separator is the comma, for the C
// library (printf, strtod), for Qt (QLocale's default) and for the
// environment the window reads its system separator from; all three back
// as they were afterwards.
class RussianNumbers {
 public:
  // Calling setlocale with nullptr only queries the current C locale, so nothing changes before it
  // has been saved. LC_ALL is copied only if it was set, which tells the destructor whether to
  // restore it or unset it. in_force_ records whether the C library accepted ru_RU.UTF-8. If it
  // did not, the C locale stays as it was, but Qt's default and the environment are still
  // switched.
  RussianNumbers() : c_locale_(std::setlocale(LC_ALL, nullptr)), qt_locale_(QLocale()) {
    if (const char* old = std::getenv("LC_ALL")) env_ = old;
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    in_force_ = std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  }
  // Restores the C locale, Qt's default locale and LC_ALL. Because this runs on every exit from
  // the scope, an early return from a failed QVERIFY also leaves the process as it was.
  ~RussianNumbers() {
    std::setlocale(LC_ALL, c_locale_.c_str());
    QLocale::setDefault(qt_locale_);
    if (env_)
      setenv("LC_ALL", env_->c_str(), 1);
    else
      unsetenv("LC_ALL");
  }
  // Copying is forbidden so that only one object restores the saved state.
  RussianNumbers(const RussianNumbers&) = delete;
  RussianNumbers& operator=(const RussianNumbers&) = delete;
  // The comma-locale test refuses to run its checks when this is false, because the C library
  // would still be using its previous separator.
  bool InForce() const { return in_force_; }

 private:
  // A copy of the string setlocale returned. It is copied at once because the C library may
  // overwrite that buffer on the next setlocale call.
  std::string c_locale_;
  QLocale qt_locale_;
  // Empty when LC_ALL was not set at all, which is a different state from being set to an empty
  // string.
  std::optional<std::string> env_;
  bool in_force_ = false;
};

}  // namespace

// The QtTest runner calls initTestCase once, then init, each test slot (once per data row where a
// _data slot exists) and cleanup, in the order the slots are declared.
class LayoutsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Installs three hooks once for the whole run. Message boxes are recorded instead of shown. The
  // file opener records the path and answers through the outcome callback: a null QString means
  // success, otherwise it passes an error text, depending on opener_works_. The replace question
  // records the files it names and returns replace_answer_. Each lambda captures this, so it reads
  // the per-test members that init resets.
  void initTestCase() {
    start_dir_ = QDir::currentPath();
    SetMessageSink([this](const ShownMessage& shown) { shown_.push_back(shown); });
    SetFileOpener([this](const QString& path, const OpenOutcome& outcome) {
      opened_.push_back(path);
      outcome(opener_works_ ? QString() : U("нет программы для просмотра PDF"));
    });
    SetReplaceQuestion([this](const QStringList& existing) {
      asked_.push_back(existing);
      return replace_answer_;
    });
  }
  // A fresh temporary folder for every test and every data row, made current so that relative
  // names such as "200x300x0.5x60.pdf" land in it. The window reads Kav_ini.txt from this folder:
  // without it ButtonRaschetRazv is disabled, and with it DecimalSeparator() is '.'. The recorders
  // and answers are reset, and the QSettings store is cleared, so an option kept by one test
  // cannot reach the next.
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir::setCurrent(dir_->path()));
    QVERIFY(WriteFile(QStringLiteral("Kav_ini.txt"), "4133\r\n"));
    shown_.clear();
    opened_.clear();
    asked_.clear();
    replace_answer_ = ReplaceAnswer::kReplace;
    opener_works_ = true;
    QSettings(QStringLiteral("otvod4"), QStringLiteral("otvod4")).clear();
  }
  // Leaves the temporary folder before deleting it. Resetting dir_ removes the folder, which would
  // otherwise be the process's current directory at that moment.
  void cleanup() {
    QDir::setCurrent(start_dir_);
    dir_.reset();
  }

  // First, while nothing in this process has written a PDF yet.
  void pdfModuleLoadedOnlyForPdf();
  void buttonInTheWindow();
  // Each _data slot fills the rows its namesake reads with QFETCH. The test body then runs once
  // per row, with init and cleanup around each run.
  void opensWithTheFields_data();
  void opensWithTheFields();
  void fiveSegmentsFromTheWindow();
  void refusesAsTheFields_data();
  void refusesAsTheFields();
  void optionChangeUpdatesPreviewAndTable_data();
  void optionChangeUpdatesPreviewAndTable();
  void refusedOptionStopsSaving_data();
  void refusedOptionStopsSaving();
  void layoutOrTemplateRefused();
  void namesLayoutsWithoutLeadingPointOrBlanks();
  void saveAllWritesWhatTheWritersWrite_data();
  void saveAllWritesWhatTheWritersWrite();
  void failedSaveKeepsOldFiles_data();
  void failedSaveKeepsOldFiles();
  void replacingAFileIsAskedFirst();
  void openPdfWritesThenOpens();
  void fieldsAndFittingOptionsWriteWhatTheCommandLineWrites();
  void fieldRefusedBesideItself_data();
  void fieldRefusedBesideItself();
  void sectorWarningsBesideTheSegmentCount_data();
  void sectorWarningsBesideTheSegmentCount();
  void presetGivesTheSizeWithTheWindowsThickness();
  void previewZoomAndPan();
  void keepsItsOptionsBetweenOpeningsAndRuns();
  void keptFolderThatIsGoneFallsBack();
  void allowancesReadADecimalComma();
  void layoutsButtonUnderADecimalCommaLocale_data();
  void layoutsButtonUnderADecimalCommaLocale();
  void copiesTheWholeMarkingTable();
  void cutsTableGivesTheTrueSizes();
  void tablesAreNeverClipped();

 private:
  // Shows the main window and waits for it to become active. If it never does, the result is null,
  // so every caller checks it with QVERIFY. processEvents lets the events queued by showing run
  // before any key or click is sent.
  std::unique_ptr<TForm1> OpenWindow() {
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    QCoreApplication::processEvents();
    return form;
  }
  // Runs `press`; once the modal dialog is up, records it, hands it to
  // `act` and closes it with Esc.  A watchdog closes whatever is left after five seconds.
  SeenDialog PressAndClose(const std::function<void()>& press, bool later = false,
                           const std::function<void(LayoutsDialog&)>& act = {}) {
    // A click blocks inside the dialog's exec loop until the dialog closes. This 10 ms poll runs
    // within that loop and is how the dialog is inspected at all. It reacts only to an active
    // modal widget that is a LayoutsDialog, and only once.
    SeenDialog seen;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<LayoutsDialog*>(QApplication::activeModalWidget());
      if (!dialog || seen.appeared) return;
      seen.appeared = true;
      seen.modal = dialog->isModal();
      seen.title = dialog->windowTitle();
      seen.size = dialog->frameGeometry().size();
      // Input() is empty when the layout was refused. In that case inputs stays empty and the
      // caller's comparison fails visibly. Otherwise the text of the header's first label is
      // taken.
      if (dialog->Input()) seen.inputs = U(dialog->Input()->layout.labels.front().text);
      const LayoutsDialogProbe ui(*dialog);
      seen.segments = ui.Text(C::kSegments).toInt();
      seen.seams = ui.Text(C::kSeams);
      seen.paper = ui.Text(C::kPaper);
      seen.folder = ui.Text(C::kFolder);
      // act runs before Esc, so its checks see the dialog exactly as the press left it.
      if (act) act(*dialog);
      // Esc rejects the dialog. The next line records whether that actually hid it.
      QTest::keyClick(dialog, Qt::Key_Escape);
      seen.closed_by_esc = !dialog->isVisible();
    });
    // After five seconds this rejects whatever QDialog is then modal. A dialog the poll did not
    // close, whether of another kind or one that Esc left open, therefore cannot keep press()
    // blocked for good. Both timers are locals and stop when this function returns.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    poll.start();
    watchdog.start(5000);
    // For a click, press() returns only after the modal loop has ended. With later set, the result
    // of qWaitFor is ignored, because the caller checks seen.appeared itself.
    press();
    // Ctrl+E presses the button a moment later (the button shows it); a
    // click has run the whole handler when it returns.
    if (later)
      (void)QTest::qWaitFor([&] { return seen.appeared && !QApplication::activeModalWidget(); }, 2000);
    return seen;
  }

  // Saved once so that cleanup can step out of each test's temporary folder.
  QString start_dir_;
  std::unique_ptr<QTemporaryDir> dir_;
  std::vector<ShownMessage> shown_;
  std::vector<QString> opened_;
  // One entry per replace question, holding the native-separator paths it named.
  std::vector<QStringList> asked_;  // the files each replace question named
  ReplaceAnswer replace_answer_ = ReplaceAnswer::kReplace;
  // Read by the file-opener hook on every call, so a test can make later opens fail partway
  // through.
  bool opener_works_ = true;
};

// Must run first. QtTest runs slots in declaration order, and once libcairo is mapped it stays in
// the process. The main window is opened too, and saving DXF and SVG must still leave cairo
// unloaded. Only SavePdf may map it, and it must do so without showing any message.
void LayoutsDialogTest::pdfModuleLoadedOnlyForPdf() {
  QVERIFY(!CairoLoaded());
  auto form = OpenWindow();
  QVERIFY(form);
  OpenedDialog opened = OpenDialog({"200", "300", "0.5", "60"}, dir_->path());
  QVERIFY(opened.dialog);
  opened.dialog->SaveDxf();
  opened.dialog->SaveSvg();
  QVERIFY(!CairoLoaded());
  opened.dialog->SavePdf();
  QVERIFY(shown_.empty());
  QVERIFY(QFile::exists(QStringLiteral("200x300x0.5x60.pdf")));
  QVERIFY(CairoLoaded());
}

// Checks the layouts button's fixed geometry, text, pixel font size and parent strip. It must not
// be the window's default button.
void LayoutsDialogTest::buttonInTheWindow() {
  auto form = OpenWindow();
  QVERIFY(form);
  QPushButton* button = form->ButtonRaskroy;
  QCOMPARE(button->objectName(), QStringLiteral("ButtonRaskroy"));
  QCOMPARE(button->text(), U("Раскрой и печать…"));
  QCOMPARE(button->geometry(), QRect(600, 40, 141, 25));
  QCOMPARE(button->font().pixelSize(), 13);
  QCOMPARE(button->parentWidget(), form->ButtonAboutProgram->parentWidget());
  QVERIFY(!button->isDefault());
  // The main window's size is left unchanged by the new button.
  QCOMPARE(form->size(), QSize(753 - 8, 587 - 34));  // the window keeps its size
  // The strip is free: no other control overlaps the button.
  for (QWidget* other : button->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (other != button && other->isVisible() && other->inherits("QAbstractButton"))
      QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
}

// way selects a mouse click or Ctrl+E typed in EditBeta. The third row also removes Kav_ini.txt,
// to show that the layouts button works even when the calculation button is disabled.
void LayoutsDialogTest::opensWithTheFields_data() {
  QTest::addColumn<QString>("way");
  QTest::addColumn<bool>("settings_file");
  QTest::newRow("button") << "click" << true;
  QTest::newRow("Ctrl+E in a field") << "ctrl+e" << true;
  QTest::newRow("without the settings file") << "ctrl+e" << false;
}

// The fields are set programmatically and focus is put in EditBeta. The report text and the
// calculation button's caption are saved beforehand, so the checks after closing can show that the
// press changed nothing in the window.
void LayoutsDialogTest::opensWithTheFields() {
  QFETCH(QString, way);
  QFETCH(bool, settings_file);
  if (!settings_file) QVERIFY(QFile::remove(QStringLiteral("Kav_ini.txt")));
  auto form = OpenWindow();
  QVERIFY(form);
  QCOMPARE(form->ButtonRaschetRazv->isEnabled(), settings_file);
  // Anything the window showed while opening, for example without its settings file, is discarded
  // so it does not count against the press.
  shown_.clear();
  const Inputs typed{"530", "800", "3", "90"};
  form->EditD->setText(U(typed.d));
  form->EditRsr->setText(U(typed.rsr));
  form->EditS->setText(U(typed.s));
  form->EditBeta->setText(U(typed.beta));
  form->EditBeta->setFocus(Qt::MouseFocusReason);
  const QString report = form->LabelSpravka->text();
  const QString caption = form->ButtonRaschetRazv->text();

  // later is true for the Ctrl+E rows, because the shortcut presses the button only after the key
  // event has returned.
  const SeenDialog seen = PressAndClose(
      [&] {
        if (way == QLatin1String("click")) {
          QTest::mouseClick(form->ButtonRaskroy, Qt::LeftButton);
        } else {
          QTest::keyClick(form->EditBeta, Qt::Key_E, Qt::ControlModifier);
        }
      },
      way != QLatin1String("click"));
  QVERIFY(seen.appeared);
  QVERIFY(seen.modal);
  QCOMPARE(seen.title, U("Раскрой и печать"));
  // The frame must be no larger than 1366 by 768. The actual size is printed on failure.
  QVERIFY2(seen.size.width() <= 1366 && seen.size.height() <= 768,
           qPrintable(QStringLiteral("%1x%2").arg(seen.size.width()).arg(seen.size.height())));
  // The header names all four inputs exactly as they were typed, separated by two spaces.
  QCOMPARE(seen.inputs, U("D = 530  Rsr = 800  S = 3  Beta = 90"));
  // Defaults with nothing kept: four segments, alternating seams ("чередовать"), A4, and the
  // current folder. canonicalPath makes the folder comparison immune to symbolic links in the
  // temporary path.
  QCOMPARE(seen.segments, 4);
  QCOMPARE(seen.seams, U("чередовать"));
  QCOMPARE(seen.paper, QStringLiteral("A4"));
  QCOMPARE(QDir(seen.folder).canonicalPath(), QDir(dir_->path()).canonicalPath());
  QVERIFY(seen.closed_by_esc);

  // The window is as it was: no report, no script, no message, same focus.
  QCOMPARE(form->LabelSpravka->text(), report);
  QCOMPARE(form->ButtonRaschetRazv->text(), caption);
  QCOMPARE(form->EditD->text(), U(typed.d));
  QCOMPARE(form->EditBeta->text(), U(typed.beta));
  QVERIFY(!form->LabelZZZ->isVisible());
  // Neither the calculation's script nor any layout file was written.
  QCOMPARE(QDir().entryList({"*.scr", "*.dxf", "*.pdf", "*.svg"}, QDir::Files), QStringList());
  QVERIFY(shown_.empty());
  // The window's own focus, which it gets back when it is active again.
  QVERIFY(form->focusWidget());
  // A click leaves the focus on the button it pressed, while Ctrl+E leaves it in the field where
  // it was typed.
  QCOMPARE(form->focusWidget()->objectName(),
           way == QLatin1String("click") ? QStringLiteral("ButtonRaskroy") : QStringLiteral("EditBeta"));
}

// The fields are filled key by key, as a user types them.
void LayoutsDialogTest::fiveSegmentsFromTheWindow() {
  // Typed as a fitter types them, five segments chosen, Ctrl+S.
  auto form = OpenWindow();
  QVERIFY(form);
  for (const auto& [field, typed] : {std::pair{form->EditD, "530"}, std::pair{form->EditRsr, "800"},
                                     std::pair{form->EditS, "3"}, std::pair{form->EditBeta, "90"}}) {
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, QString::fromLatin1(typed));
  }
  const SeenDialog seen =
      PressAndClose([&] { QTest::keyClick(form->EditBeta, Qt::Key_E, Qt::ControlModifier); }, true,
                    [](LayoutsDialog& dialog) {
                      // Key events go to the active window. If the dialog does not become active
                      // within two seconds, the lambda returns, Esc closes the dialog, and the
                      // file checks below fail.
                      dialog.activateWindow();
                      if (!QTest::qWaitFor([&] { return dialog.isActiveWindow(); }, 2000)) return;
                      QWidget* segments = LayoutsDialogProbe(dialog).Widget(C::kSegments);
                      segments->setFocus(Qt::TabFocusReason);
                      // Up raises the spin box from the default 4 to 5. Ctrl+S then writes all
                      // three files, whose names carry "-n5".
                      QTest::keyClick(segments, Qt::Key_Up);
                      QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
                    });
  QVERIFY(seen.appeared);
  QVERIFY(shown_.empty());
  QVERIFY(QDir().mkdir(QStringLiteral("reference")));
  // The command line writes its files into "reference" with the same five segments. "--" ends its
  // options, so the four numbers are positional inputs.
  QCOMPARE(Run(QStringLiteral(OTVOD4_CLI),
               {"--segments", "5", "--dxf", "--pdf", "--svg", "--", "530", "800", "3", "90"},
               QDir::current().absoluteFilePath(QStringLiteral("reference"))),
           0);
  for (const char* name : {"530x800x3x90-n5.dxf", "530x800x3x90-n5.pdf", "530x800x3x90-n5.svg"}) {
    const QString mine = QString::fromLatin1(name), theirs = "reference/" + mine;
    QVERIFY2(QFile::exists(mine), name);
    if (mine.endsWith(QLatin1String(".pdf"))) {
      // PDFs are compared through their text and page count, while DXF and SVG must match byte for
      // byte.
      QCOMPARE(PdfText(mine), PdfText(theirs));
    } else {
      QCOMPARE(ReadFile(mine), ReadFile(theirs));
    }
  }
  QVERIFY(ReadFile(QStringLiteral("530x800x3x90-n5.dxf")).contains("II-3"));  // five pieces
}

// error_box distinguishes parse failures, reported as an error box, from refusals in range,
// reported as a plain message. focus is the widget expected to hold focus afterwards.
void LayoutsDialogTest::refusesAsTheFields_data() {
  QTest::addColumn<QString>("d");
  QTest::addColumn<QString>("rsr");
  QTest::addColumn<QString>("s");
  QTest::addColumn<QString>("beta");
  QTest::addColumn<bool>("error_box");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("focus");
  // Only the first refusal in the order S, Beta, D, Rsr is told.
  QTest::newRow("thin wall before the angle") << "200"
                                              << "300"
                                              << "0.05"
                                              << "100" << false << DisplayText(kThicknessMessage) << "EditS";
  QTest::newRow("angle") << "200"
                         << "300"
                         << "0.5"
                         << "90.1" << false << DisplayText(kAngleMessage) << "EditBeta";
  QTest::newRow("diameter") << "0.09"
                            << "300"
                            << "0.5"
                            << "60" << false << DisplayText(kDiameterMessage) << "EditD";
  QTest::newRow("radius") << "20"
                          << "10.9"
                          << "1"
                          << "60" << false << DisplayText(kRadiusMessage) << "EditRsr";
  // Text that does not parse, or that overflows a double, gets the error box. Focus then stays on
  // the button that was clicked.
  QTest::newRow("no number") << "1.2.3"
                             << "300"
                             << "0.5"
                             << "60" << true << "'1.2.3' is not a valid floating point value."
                             << "ButtonRaskroy";
  QTest::newRow("overflow") << "1e400"
                            << "300"
                            << "0.5"
                            << "60" << true << "Floating point overflow."
                            << "ButtonRaskroy";
}

// Each row ends the same way: no dialog appears, exactly one message with the application's title
// is shown, and the window shows no report.
void LayoutsDialogTest::refusesAsTheFields() {
  QFETCH(QString, d);
  QFETCH(QString, rsr);
  QFETCH(QString, s);
  QFETCH(QString, beta);
  QFETCH(bool, error_box);
  QFETCH(QString, text);
  QFETCH(QString, focus);
  auto form = OpenWindow();
  QVERIFY(form);
  form->EditD->setText(d);
  form->EditRsr->setText(rsr);
  form->EditS->setText(s);
  form->EditBeta->setText(beta);
  const SeenDialog seen = PressAndClose([&] { QTest::mouseClick(form->ButtonRaskroy, Qt::LeftButton); });
  QVERIFY(!seen.appeared);
  QCOMPARE(shown_.size(), size_t{1});
  QCOMPARE(shown_[0].kind, error_box ? ShownMessage::Kind::kError : ShownMessage::Kind::kPlain);
  QCOMPARE(shown_[0].caption, ApplicationTitle());
  QCOMPARE(shown_[0].text, text);
  QCOMPARE(FocusName(), focus);
  // A refused field takes focus with its whole text selected, ready to be retyped. This check
  // applies only when the focus is a line edit.
  if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
    QCOMPARE(field->selectedText(), field->text());
  QVERIFY(form->LabelSpravka->text().isEmpty());
}

// The enum values are stored as ints because the data columns are int. Each row changes one option
// against the defaults: alternating seams, no allowances and A4. "single mitre" uses two segments.
void LayoutsDialogTest::optionChangeUpdatesPreviewAndTable_data() {
  QTest::addColumn<int>("segments");
  QTest::addColumn<int>("seams");
  QTest::addColumn<QString>("seam_allowance");
  QTest::addColumn<QString>("joint_allowance");
  QTest::addColumn<int>("paper");
  const int alternate = static_cast<int>(SeamPlacement::kAlternate);
  const int a4 = static_cast<int>(Paper::kA4);
  QTest::newRow("five segments") << 5 << alternate << "0"
                                 << "0" << a4;
  QTest::newRow("twelve segments, all seams outside") << 12 << static_cast<int>(SeamPlacement::kOuter) << "0"
                                                      << "0" << a4;
  QTest::newRow("single mitre") << 2 << alternate << "0"
                                << "0" << a4;
  QTest::newRow("all seams inside") << 4 << static_cast<int>(SeamPlacement::kInner) << "0"
                                    << "0" << a4;
  QTest::newRow("seam allowance") << 4 << alternate << "7.5"
                                  << "0" << a4;
  QTest::newRow("joint allowance") << 4 << alternate << "0"
                                   << "3" << a4;
  QTest::newRow("plotter roll") << 4 << alternate << "0"
                                << "0" << static_cast<int>(Paper::kRoll914);
}

// Every option is set through the widgets. The resulting layout is then compared with the one the
// core derives directly for the same shape.
void LayoutsDialogTest::optionChangeUpdatesPreviewAndTable() {
  QFETCH(int, segments);
  QFETCH(int, seams);
  QFETCH(QString, seam_allowance);
  QFETCH(QString, joint_allowance);
  QFETCH(int, paper);
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QVERIFY(ui.Preview().Fitted());
  // The fitted preview's pixels are saved, so the test can see whether entering the options redrew
  // it.
  const QImage before = ui.Preview().grab().toImage();

  ui.Enter(C::kSegments, segments);
  QVERIFY(ui.Choose(C::kSeams, seams));
  ui.Enter(C::kSeamAllowance, seam_allowance);
  ui.Enter(C::kJointAllowance, joint_allowance);
  QVERIFY(ui.Choose(C::kPaper, paper));

  ElbowShape shape;
  shape.segments = segments;
  shape.seams = static_cast<SeamPlacement>(seams);
  shape.seam_allowance = seam_allowance.toDouble();
  shape.joint_allowance = joint_allowance.toDouble();
  const ElbowModel expected = Expected(opened, shape);
  QVERIFY(dialog.Input());
  const PatternLayout& layout = dialog.Input()->layout;
  // The shape the dialog built must equal the one assembled here, with one piece per segment and
  // the same sheet width and height as the core's layout.
  QVERIFY(layout.shape == shape);
  QCOMPARE(layout.pieces.size(), size_t(segments));
  QCOMPARE(layout.width, expected.layout.width);
  QCOMPARE(layout.height, expected.layout.height);
  // A pointer comparison: the preview draws the very layout object held in Input(), not a copy of
  // it.
  QCOMPARE(ui.Preview().Layout(), &layout);  // the preview draws what the writers get
  QVERIFY(ui.Preview().Fitted());
  // The paper is not part of ElbowShape, so for a row whose shape equals a default-constructed one
  // the image is not required to change.
  if (!(shape == ElbowShape{})) QVERIFY(ui.Preview().grab().toImage() != before);

  // The marking table: the figures of this segment count, ±h for type II.
  const Development& dev = expected.results.dev;
  // Row 0 holds A, row 1 holds B, and rows 2 to 8 hold h1 to h7, each as FixedText with width 9
  // and two decimals. With more than two segments, column 1 repeats column 0 with "±" (35.31
  // becomes "±35.31"). With two segments it shows a dash.
  const auto cell = [&](int row, int column) { return ui.Cell(C::kMarkingTable, row, column); };
  QCOMPARE(cell(0, 0), U(FixedText(dev.A, 9, 2)));
  QCOMPARE(cell(1, 0), U(FixedText(dev.B, 9, 2)));
  for (int i = 0; i < 7; ++i) {
    QCOMPARE(cell(2 + i, 0), U(FixedText(dev.h[static_cast<size_t>(i)], 9, 2)));
    QCOMPARE(cell(2 + i, 1), segments > 2 ? U("±") + cell(2 + i, 0) : U("—"));
  }
  // The sheet size is shown with one decimal, joined by "×".
  QCOMPARE(ui.Text(C::kLayoutSize), U("Размер раскроя: ") + U(FixedText(expected.layout.width, 9, 1)) +
                                        U(" × ") + U(FixedText(expected.layout.height, 9, 1)) + U(" мм"));
  const Paper chosen = static_cast<Paper>(paper);
  // The page count comes from tiling the core's layout on the chosen paper, so the dialog's text
  // must agree with the tiler.
  QCOMPARE(ui.Text(C::kSheetCount), U("PDF на бумаге ") + U(PaperSizeOf(chosen).text) + U(": ") +
                                        U(PageCountText(TileLayout(expected.layout, chosen).page_count())));
  QVERIFY(ui.Enabled(C::kSaveAll));
}

// An empty message means that field's label stays hidden. 100.5 exceeds the 0 to 100 mm range for
// the seam allowance, and -1 falls below the 0 to 50 mm range for the joint allowance. The "both
// empty" row shows both labels at once, each beside its own field.
void LayoutsDialogTest::refusedOptionStopsSaving_data() {
  QTest::addColumn<QString>("seam_allowance");
  QTest::addColumn<QString>("joint_allowance");
  QTest::addColumn<QString>("seam_message");
  QTest::addColumn<QString>("joint_message");
  QTest::newRow("seam allowance no number")
      << "x"
      << "0" << U("припуск на продольный шов: «x» не число") << QString();
  QTest::newRow("seam allowance too large")
      << "100.5"
      << "0" << U("припуск на продольный шов должен быть от 0 до 100 мм") << QString();
  QTest::newRow("joint allowance negative")
      << "0"
      << "-1" << QString() << U("припуск на стык должен быть от 0 до 50 мм");
  QTest::newRow("both empty") << ""
                              << "" << U("припуск на продольный шов: «» не число")
                              << U("припуск на стык: «» не число");
}

void LayoutsDialogTest::refusedOptionStopsSaving() {
  QFETCH(QString, seam_allowance);
  QFETCH(QString, joint_allowance);
  QFETCH(QString, seam_message);
  QFETCH(QString, joint_message);
  OpenedDialog opened = OpenDialog({"200", "300", "0.5", "60"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  ui.Enter(C::kSeamAllowance, seam_allowance);
  ui.Enter(C::kJointAllowance, joint_allowance);

  // While an option is refused there is no Input, the preview draws nothing, and all five file
  // buttons are disabled. Ctrl+S then writes nothing.
  QCOMPARE(ui.Shown(C::kSeamAllowanceError), !seam_message.isEmpty());
  QCOMPARE(ui.Text(C::kSeamAllowanceError), seam_message);
  QCOMPARE(ui.Shown(C::kJointAllowanceError), !joint_message.isEmpty());
  QCOMPARE(ui.Text(C::kJointAllowanceError), joint_message);
  QVERIFY(!dialog.Input());
  QVERIFY(!ui.Preview().Layout());
  for (const C b : kSaveButtons) QVERIFY2(!ui.Enabled(b), qPrintable(LayoutsDialogProbe::ObjectName(b)));
  QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(QDir().entryList({"*.dxf", "*.pdf", "*.svg"}, QDir::Files), QStringList());

  // Mended, the layout is back and Ctrl+S writes.
  ui.Enter(C::kSeamAllowance, QStringLiteral("0"));
  ui.Enter(C::kJointAllowance, QStringLiteral("0"));
  QVERIFY(!ui.Shown(C::kSeamAllowanceError) && !ui.Shown(C::kJointAllowanceError));
  QVERIFY(dialog.Input());
  QCOMPARE(ui.Preview().Layout(), &dialog.Input()->layout);
  QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(QDir().entryList({"*.dxf", "*.pdf", "*.svg"}, QDir::Files, QDir::Name),
           QStringList({"200x300x0.5x60.dxf", "200x300x0.5x60.pdf", "200x300x0.5x60.svg"}));
  QVERIFY(shown_.empty());
}

void LayoutsDialogTest::layoutOrTemplateRefused() {
  // A sheet longer than 100 m: no layout, nothing to save.
  OpenedDialog huge = OpenDialog({"40000", "40000", "1", "90"}, dir_->path());
  QVERIFY(huge.dialog);
  LayoutsDialog& refused = *huge.dialog;
  const LayoutsDialogProbe refused_ui(refused);
  QVERIFY(!refused.Input());
  QVERIFY(!refused_ui.Preview().Layout());
  QVERIFY(refused_ui.Shown(C::kLayoutRefusal));
  QCOMPARE(refused_ui.Text(C::kLayoutRefusal), U("развертка больше 100 м и не выводится в файл раскроя"));
  QCOMPARE(refused_ui.Text(C::kLayoutSize), U("Размер раскроя: —"));
  QCOMPARE(refused_ui.Cell(C::kMarkingTable, 2, 0), U("—"));
  for (const C b : kSaveButtons)
    QVERIFY2(!refused_ui.Enabled(b), qPrintable(LayoutsDialogProbe::ObjectName(b)));

  // A template of more than 500 A4 pages: the DXF and SVG still, the PDF
  // on a larger paper.
  OpenedDialog large = OpenDialog({"3000", "4000", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *large.dialog;
  const LayoutsDialogProbe ui(dialog);
  QVERIFY(dialog.Input());
  QVERIFY(!ui.Shown(C::kLayoutRefusal));
  QCOMPARE(ui.Text(C::kSheetCount),
           U("PDF на бумаге A4: шаблон занял бы больше 500 листов A4: выберите бумагу больше"));
  QVERIFY(ui.Enabled(C::kSaveDxf) && ui.Enabled(C::kSaveSvg));
  QVERIFY(!ui.Enabled(C::kSavePdf) && !ui.Enabled(C::kSaveAll) && !ui.Enabled(C::kOpenPdf));
  QVERIFY(ui.Choose(C::kPaper, static_cast<int>(Paper::kA0)));
  QVERIFY(ui.Enabled(C::kSavePdf) && ui.Enabled(C::kSaveAll) && ui.Enabled(C::kOpenPdf));
  QVERIFY(shown_.empty());
}

// ".5" named a hidden file (".5x…") and a blank split the name in a shell;
// the dialog and the command line give the same visible names.
void LayoutsDialogTest::namesLayoutsWithoutLeadingPointOrBlanks() {
  // The blanks and the leading point are typed on purpose. The written names must read "0.5" with
  // no blanks.
  OpenedDialog opened = OpenDialog({"200", " 300", ".5", "60 "}, dir_->path());
  QVERIFY(opened.dialog && opened.dialog->Input());
  LayoutsDialogProbe(*opened.dialog).Click(C::kSaveAll);
  const QStringList names = {"200x300x0.5x60.dxf", "200x300x0.5x60.pdf", "200x300x0.5x60.svg"};
  // QDir::Hidden is included so that a file named ".5x…" would be listed and fail the comparison.
  const QDir::Filters files = QDir::Files | QDir::Hidden;
  QCOMPARE(QDir().entryList({"*.dxf", "*.pdf", "*.svg"}, files, QDir::Name), names);
  QVERIFY(QDir().mkdir(QStringLiteral("reference")));
  const QString reference = QDir::current().absoluteFilePath(QStringLiteral("reference"));
  // The command line receives the same raw texts, blanks included, and must produce the same three
  // names.
  QCOMPARE(Run(QStringLiteral(OTVOD4_CLI), {"--dxf", "--pdf", "--svg", "--", "200", " 300", ".5", "60 "},
               reference),
           0);
  QCOMPARE(QDir(reference).entryList({"*.dxf", "*.pdf", "*.svg"}, files, QDir::Name), names);
  QVERIFY(shown_.empty());
}

// stem is the expected file name without extension. Defaults add nothing (4 segments, no allowance
// gives "530x800x3x90"). Five segments add "-n5", and a seam allowance of 5 adds "-s5". The paper
// never appears in the name.
void LayoutsDialogTest::saveAllWritesWhatTheWritersWrite_data() {
  QTest::addColumn<int>("segments");
  QTest::addColumn<QString>("seam_allowance");
  QTest::addColumn<QString>("paper");
  QTest::addColumn<QString>("stem");
  QTest::newRow("four segments, A4") << 4 << "0"
                                     << "A4"
                                     << "530x800x3x90";
  QTest::newRow("five segments, seam allowance, A3") << 5 << "5"
                                                     << "A3"
                                                     << "530x800x3x90-n5-s5";
  QTest::newRow("twelve segments, roll") << 12 << "0"
                                         << "roll-610"
                                         << "530x800x3x90-n12";
}

// The dialog writes into "dialog" and the command line into "reference", with the same options, so
// that each pair of same-named files can be compared.
void LayoutsDialogTest::saveAllWritesWhatTheWritersWrite() {
  QFETCH(int, segments);
  QFETCH(QString, seam_allowance);
  QFETCH(QString, paper);
  QFETCH(QString, stem);
  QVERIFY(QDir().mkdir(QStringLiteral("dialog")));
  QVERIFY(QDir().mkdir(QStringLiteral("reference")));
  const QString folder = QDir(QStringLiteral("dialog")).absolutePath();
  const QString reference = QDir(QStringLiteral("reference")).absolutePath();
  // An earlier file of the same name is replaced.
  QVERIFY(WriteFile(folder + "/" + stem + ".svg", "old"));

  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, QDir::currentPath());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  ui.Enter(C::kFolder, folder);
  ui.Enter(C::kSegments, segments);
  ui.Enter(C::kSeamAllowance, seam_allowance);
  // The paper is named as the command line names it. PaperFromName turns that name into the enum
  // for the combo box.
  QVERIFY(ui.Choose(C::kPaper, static_cast<int>(*PaperFromName(paper.toStdString()))));
  QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
  QVERIFY(shown_.empty());
  // Asked first, naming the one file that was there.
  QCOMPARE(asked_.size(), size_t{1});
  QCOMPARE(asked_[0], QStringList{QDir::toNativeSeparators(folder + "/" + stem + ".svg")});

  const QStringList names = {stem + ".dxf", stem + ".pdf", stem + ".svg"};
  QStringList written;
  // The status label lists one "Записан: " line per file, in the order DXF, PDF, SVG, joined by
  // newlines.
  for (const QString& name : names) written << U("Записан: ") + folder + "/" + name;
  QCOMPARE(ui.Text(C::kWritten), written.join(QLatin1Char('\n')));

  QCOMPARE(Run(QStringLiteral(OTVOD4_CLI),
               {"--segments", QString::number(segments), "--seam-allowance", seam_allowance, "--paper", paper,
                "--dxf", "--pdf", "--svg", "--", "530", "800", "3", "90"},
               reference),
           0);
  for (const QString& name : names) {
    const QString mine = folder + "/" + name, theirs = reference + "/" + name;
    if (name.endsWith(QLatin1String(".pdf"))) {
      QCOMPARE(PdfText(mine), PdfText(theirs));
    } else {
      QCOMPARE(ReadFile(mine), ReadFile(theirs));
    }
  }
  // And the same as the writers give for the dialog's one input.
  QCOMPARE(ReadFile(folder + "/" + stem + ".dxf"), QByteArray::fromStdString(DxfText(*dialog.Input())));
  QCOMPARE(ReadFile(folder + "/" + stem + ".svg"), QByteArray::fromStdString(SvgText(*dialog.Input())));
}

// The rows fit a sector angle of Beta/(N−1). 90° in four segments gives 30°, which is over the
// 22.5° limit. 90° in five gives exactly 22.5°, which passes, so the limit is strict. 90° in three
// gives 45°, which is over both codes' limits. 60° in four gives 20°, which passes.
void LayoutsDialogTest::sectorWarningsBesideTheSegmentCount_data() {
  QTest::addColumn<QString>("beta");
  QTest::addColumn<int>("segments");
  QTest::addColumn<QString>("warnings");  // empty: the label is hidden
  const QString k32569 =
      U("ГОСТ 32569-2013 п. 6.4.4: угол сектора %1° больше допустимых 22.5°, нужно не меньше 5 звеньев");
  QTest::newRow("90 degrees in 4") << "90" << 4 << k32569.arg(30);
  QTest::newRow("90 degrees in 5, exactly 22.5") << "90" << 5 << "";
  QTest::newRow("90 degrees in 3, both codes")
      << "90" << 3
      << k32569.arg(45) + U("\nГОСТ 34347-2017 п. 5.7.3: угол сектора 45° больше допустимых 30°, нужно не "
                            "меньше 4 звеньев");
  QTest::newRow("60 degrees in 4") << "60" << 4 << "";
}

void LayoutsDialogTest::sectorWarningsBesideTheSegmentCount() {
  QFETCH(QString, beta);
  QFETCH(int, segments);
  QFETCH(QString, warnings);
  // Keeps the bytes behind c_str() alive for the whole test.
  const std::string beta_text = beta.toStdString();
  OpenedDialog opened = OpenDialog({"530", "800", "3", beta_text.c_str()}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  ui.Enter(C::kSegments, segments);
  QCOMPARE(ui.Shown(C::kSectorWarnings), !warnings.isEmpty());
  if (!warnings.isEmpty()) QCOMPARE(ui.Text(C::kSectorWarnings), warnings);
  // The files get the same warnings, and the PDF cover prints them.
  QVERIFY(dialog.Input());
  // Input() carries one warning per line of the label, or none when the label is hidden.
  QCOMPARE(dialog.Input()->warnings.size(),
           size_t(warnings.isEmpty() ? 0 : warnings.count(QLatin1Char('\n')) + 1));
  // The PDF is written under the dialog's own target name, and its cover text is read back.
  dialog.SavePdf();
  QVERIFY(shown_.empty());
  const QByteArray cover = PdfText(dialog.TargetPath(".pdf"));
  QCOMPARE(cover.contains(U("Внимание: ГОСТ 32569-2013 п. 6.4.4").toUtf8()), !warnings.isEmpty());
  // The window's texts have the point; the files keep the codes' comma.
  QCOMPARE(cover.contains(U("больше допустимых 22,5°").toUtf8()), !warnings.isEmpty());
  QCOMPARE(cover.contains(U("Внимание: ГОСТ 34347-2017 п. 5.7.3").toUtf8()), warnings.contains(U("34347")));
  // A refused option keeps the codes' word on the angle.
  ui.Enter(C::kJointAllowance, QStringLiteral("x"));
  QVERIFY(!dialog.Input());
  QCOMPARE(ui.Shown(C::kSectorWarnings), !warnings.isEmpty());
}

// A standard size replaces the window's D, Rsr, Beta and N and keeps its S;
// the files are the command line's for that preset and S.  The first item
// goes back to the window's elbow.
void LayoutsDialogTest::presetGivesTheSizeWithTheWindowsThickness() {
  // The window's elbow is 530/800/3/60. Choosing the preset puts D 1020, R 1500, 90° and N 4 in
  // its place, while S stays at 3 from the window.
  OpenedDialog opened = OpenDialog({"530", "800", "3", "60"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  QVERIFY(ui.ChooseText(C::kPreset, U("ОСТ 36-21-77 Dу 1000, 90°: D 1020, R 1500, N = 4")));
  QVERIFY(ui.Index(C::kPreset) > 0);
  QCOMPARE(ui.Text(C::kSegments).toInt(), 4);
  QVERIFY(dialog.Input());
  QCOMPARE(dialog.Input()->params.D, 1020.0);
  QCOMPARE(dialog.Input()->params.Rsr, 1500.0);
  QCOMPARE(dialog.Input()->params.S, 3.0);
  QVERIFY(ui.Shown(C::kPresetLine));
  QCOMPARE(ui.Text(C::kPresetLine),
           U("D = 1020 мм (наружный), Rsr = 1500 мм (до оси), S = 3 мм, Beta = 90°"));
  // With 90° and N = 4 the sectors are 30°, so the warning label must be shown.
  QVERIFY(ui.Shown(C::kSectorWarnings));  // 30° sectors pass ГОСТ 32569's 22.5°
  QVERIFY(dialog.TargetPath(".dxf").endsWith(QLatin1String("/1020x1500x3x90.dxf")));

  dialog.SaveDxf();
  dialog.SaveSvg();
  QVERIFY(shown_.empty());
  const QString reference = dir_->path() + QStringLiteral("/reference");
  QVERIFY(QDir().mkdir(reference));
  // The command line gets only S after "--", because the preset supplies everything else. Its DXF
  // and SVG must equal the dialog's.
  QCOMPARE(Run(QStringLiteral(OTVOD4_CLI), {"--preset", "ost-36-21-77:1000:90", "--dxf", "--svg", "--", "3"},
               reference),
           0);
  for (const char* name : {"/1020x1500x3x90.dxf", "/1020x1500x3x90.svg"})
    QCOMPARE(ReadFile(dir_->path() + QString::fromLatin1(name)),
             ReadFile(reference + QString::fromLatin1(name)));

  // Going back to the first item restores the window's own values. Beta comes back as the text
  // "60", not as a recomputed number.
  QVERIFY(ui.Choose(C::kPreset, -1));  // «свой (из окна)»
  QVERIFY(dialog.Input());
  QCOMPARE(dialog.Input()->params.D, 530.0);
  QCOMPARE(dialog.Input()->beta, std::string("60"));
  QVERIFY(!ui.Shown(C::kPresetLine));
}

// folder is relative to the test's folder. The size-limit row writes into "old", which already
// holds earlier copies of all three files.
void LayoutsDialogTest::failedSaveKeepsOldFiles_data() {
  QTest::addColumn<QString>("folder");  // relative to the test's folder
  QTest::addColumn<bool>("size_limit");
  QTest::newRow("missing folder") << "missing" << false;
  QTest::newRow("folder under a regular file") << "plain.txt/sub" << false;
  QTest::newRow("file cut short by the size limit") << "old" << true;
}

// The earlier files each hold "earlier " followed by their own name, so any change to them shows
// up.
void LayoutsDialogTest::failedSaveKeepsOldFiles() {
  QFETCH(QString, folder);
  QFETCH(bool, size_limit);
  QVERIFY(WriteFile(QStringLiteral("plain.txt"), "plain"));
  QVERIFY(QDir().mkdir(QStringLiteral("old")));
  const QStringList names = {"200x300x0.5x60.dxf", "200x300x0.5x60.pdf", "200x300x0.5x60.svg"};
  for (const QString& name : names) QVERIFY(WriteFile("old/" + name, "earlier " + name.toUtf8()));

  OpenedDialog opened = OpenDialog({"200", "300", "0.5", "60"}, QDir::currentPath());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  ui.Enter(C::kFolder, folder);
  const QString target = QDir(folder).absolutePath();

  // The reason each file fails for, as the core words it.
  rlimit saved{};
  // With RLIMIT_FSIZE lowered, a write past the limit raises SIGXFSZ, whose default action ends
  // the process. Ignoring the signal makes the write fail with EFBIG instead.
  QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
  const auto previous_handler = signal(SIGXFSZ, SIG_IGN);
  if (size_limit) {
    rlimit small = saved;
    // 100 bytes is too small for any of the three files.
    small.rlim_cur = 100;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
  }
  // A 1000-byte write with the same atomic writer, to the same folder and under the same limit,
  // gives the reason text the first file's failure must carry. The probe itself is checked only
  // after the limit and handler are restored, so a failed QVERIFY cannot leave them in force.
  const auto probe = WriteFileAtomically((target + "/probe").toStdString(), std::string(1000, 'x'));
  dialog.SaveAll();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous_handler);
  QVERIFY(probe);

  // The set is written whole or not at all: the first file fails for its
  // reason and names itself as the others' reason.
  std::string expected;
  QStringList status;
  const std::string first = (target + "/" + names[0]).toStdString();
  for (const QString& name : names) {
    const std::string path = (target + "/" + name).toStdString();
    const std::string reason =
        path == first ? probe->reason
                      : "не записан, так как не записан файл " + first + "; прежние файлы не изменены";
    expected += (expected.empty() ? "" : "\r") + FileWriteFailedMessage(FileWriteError{path, reason});
    status << U("Не записан: ") + target + "/" + name;
  }
  QCOMPARE(shown_.size(), size_t{1});
  QCOMPARE(shown_[0].kind, ShownMessage::Kind::kPlain);
  QCOMPARE(shown_[0].text, DisplayText(expected));
  QCOMPARE(ui.Text(C::kWritten), status.join(QLatin1Char('\n')));
  // The earlier files keep their contents. With hidden files counted, "old" still holds exactly
  // three files, so no temporary file from the atomic writes remains. The dialog stays open after
  // the failure.
  for (const QString& name : names) QCOMPARE(ReadFile("old/" + name), "earlier " + name.toUtf8());
  QCOMPARE(QDir(QStringLiteral("old")).entryList(QDir::Files | QDir::Hidden).size(), names.size());
  QVERIFY(dialog.isVisible());
}

// The elbow changed in the dialog itself, on its bases, with straight ends,
// auto divisions, side seams and match marks: the files are the command
// line's for the same texts and options, byte for byte.
void LayoutsDialogTest::fieldsAndFittingOptionsWriteWhatTheCommandLineWrites() {
  QVERIFY(QDir().mkdir(QStringLiteral("dialog")));
  QVERIFY(QDir().mkdir(QStringLiteral("reference")));
  const QString folder = QDir(QStringLiteral("dialog")).absolutePath();
  const QString reference = QDir(QStringLiteral("reference")).absolutePath();
  OpenedDialog opened = OpenDialog({"200", "300", "0.5", "60"}, folder);
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  QCOMPARE(ui.Text(C::kD), U("200"));
  QCOMPARE(ui.Text(C::kBeta), U("60"));
  // The D field's text is selected so the keys replace it.
  qobject_cast<QLineEdit*>(ui.Widget(C::kD))->selectAll();
  // The field's filter drops "x" and turns the comma into the point.
  QTest::keyClicks(ui.Widget(C::kD), QStringLiteral("1x00,4"));
  QCOMPARE(ui.Text(C::kD), U("100.4"));
  // Worked through: an inner D of 1004 with S 8 gives an outer D of 1004 + 2·8 = 1020. A throat R
  // of 1000 gives an axis R of 1000 + 1020/2 = 1510. The tangents then give 1510 + 200 = 1710 and
  // 1510 + 150 = 1660 from the centre to the ends.
  ui.Enter(C::kD, U("1004"));
  ui.Enter(C::kRsr, U("1000"));
  ui.Enter(C::kS, U("8"));
  ui.Enter(C::kBeta, U("90"));
  QVERIFY(ui.Choose(C::kDiameterBasis, static_cast<int>(DiameterBasis::kInner)));
  QVERIFY(ui.Choose(C::kRadiusBasis, static_cast<int>(RadiusBasis::kThroat)));
  ui.Enter(C::kSegments, 5);
  QVERIFY(ui.Choose(C::kSeams, static_cast<int>(SeamPlacement::kSide)));
  ui.Enter(C::kTangentIn, U("200"));
  ui.Enter(C::kTangentOut, U("150"));
  QVERIFY(ui.Choose(C::kDivisions, kAutoDivisions));
  QVERIFY(ui.Choose(C::kMarks, static_cast<int>(MatchMarks::kTicks)));
  QVERIFY(dialog.Input().has_value());
  QCOMPARE(dialog.Input()->params.D, 1020.0);
  QCOMPARE(dialog.Input()->params.Rsr, 1510.0);
  QCOMPARE(ui.Text(C::kBases),
           U("D внутренний 1004 мм → наружный 1020 мм; R по внутренней стороне 1000 мм → по оси 1510 мм"));
  QCOMPARE(ui.Text(C::kCentreToEnd), U("От центра до торцов: вход 1710.00 мм, выход 1660.00 мм"));
  // A, B and the 33 heights of 64 divisions.
  QCOMPARE(ui.Rows(C::kMarkingTable), 2 + 33);
  QCOMPARE(ui.Cell(C::kMarkingTable, 2, 0), U("199.71"));
  dialog.SaveDxf();
  dialog.SaveSvg();
  QVERIFY(shown_.empty());
  QCOMPARE(
      Run(QStringLiteral(OTVOD4_CLI),
          {"--diameter", "inner",       "--radius", "throat",  "--tangent-in", "200",     "--tangent-out",
           "150",        "--divisions", "auto",     "--seams", "side",         "--marks", "ticks",
           "--segments", "5",           "--dxf",    "--svg",   "--",           "1004",    "1000",
           "8",          "90"},
          reference),
      0);
  // Each chosen option adds its own part to the name, and both programs must produce the same name
  // and the same bytes.
  for (const QString& name : {U("1004x1000x8x90-Dinner-Rthroat-n5-side-t200-150-dauto-ticks.dxf"),
                              U("1004x1000x8x90-Dinner-Rthroat-n5-side-t200-150-dauto-ticks.svg")})
    QCOMPARE(ReadFile(folder + "/" + name), ReadFile(reference + "/" + name));
}

// Each field maps to its own error label. An empty D gets the error-box wording of a value that
// does not parse, passed through DisplayText.
void LayoutsDialogTest::fieldRefusedBesideItself_data() {
  QTest::addColumn<LayoutsControl>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<LayoutsControl>("label");
  QTest::addColumn<QString>("message");
  QTest::newRow("thin wall") << C::kS << U("0.05") << C::kSError << DisplayText(kThicknessMessage);
  QTest::newRow("angle") << C::kBeta << U("95") << C::kBetaError << DisplayText(kAngleMessage);
  QTest::newRow("diameter") << C::kD << U("0.5") << C::kDError << DisplayText(kDiameterMessage);
  QTest::newRow("radius") << C::kRsr << U("50") << C::kRsrError << DisplayText(kRadiusMessage);
  QTest::newRow("empty") << C::kD << QString() << C::kDError
                         << DisplayText(ErrorBoxText(NotValidFloatMessage("")));
}

// A refused field shows its message beside itself. There is then no Input and no DXF button.
void LayoutsDialogTest::fieldRefusedBesideItself() {
  QFETCH(LayoutsControl, field);
  QFETCH(QString, text);
  QFETCH(LayoutsControl, label);
  QFETCH(QString, message);
  OpenedDialog opened = OpenDialog({"200", "300", "0.5", "60"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  ui.Enter(field, text);
  QVERIFY(ui.Shown(label));
  QCOMPARE(ui.Text(label), message);
  QVERIFY(!dialog.Input().has_value());
  QVERIFY(!ui.Enabled(C::kSaveDxf));
  // Mended, the layout comes back with the old files' name.
  ui.Enter(field, field == C::kD     ? U("200")
                  : field == C::kRsr ? U("300")
                  : field == C::kS   ? U("0.5")
                                     : U("60"));
  QVERIFY(!ui.Shown(label));
  QVERIFY(dialog.Input().has_value());
  // Once mended, the target name is again the plain name built from the four inputs.
  QCOMPARE(dialog.TargetPath(".dxf"), dir_->path() + "/200x300x0.5x60.dxf");
}

// Cancelled, the question leaves the old file as it was and writes none
// of the others; a save with nothing in the way asks nothing.
void LayoutsDialogTest::replacingAFileIsAskedFirst() {
  QVERIFY(WriteFile(QStringLiteral("200x300x0.5x60.dxf"), "old"));
  OpenedDialog opened = OpenDialog({"200", "300", "0.5", "60"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  // Cancel applies to the whole set: only the DXF was in the way and it is the only file named,
  // and after cancelling neither the PDF nor the SVG exists.
  replace_answer_ = ReplaceAnswer::kCancel;
  ui.Click(C::kSaveAll);
  QCOMPARE(asked_.size(), size_t{1});
  QCOMPARE(asked_[0], QStringList{QDir::toNativeSeparators(dialog.TargetPath(".dxf"))});
  QCOMPARE(ReadFile(QStringLiteral("200x300x0.5x60.dxf")), QByteArray("old"));
  QCOMPARE(QDir().entryList({"*.pdf", "*.svg"}, QDir::Files), QStringList());
  QCOMPARE(ui.Text(C::kWritten), QString());

  asked_.clear();
  // No file named like the SVG exists, so nothing is asked.
  ui.Click(C::kSaveSvg);
  QVERIFY(asked_.empty());
  QVERIFY(QFile::exists(QStringLiteral("200x300x0.5x60.svg")));

  replace_answer_ = ReplaceAnswer::kReplace;
  ui.Click(C::kSaveDxf);
  QCOMPARE(asked_.size(), size_t{1});
  // After the replace answer the DXF is rewritten, and it now starts with a DXF section header
  // instead of "old".
  QVERIFY(ReadFile(QStringLiteral("200x300x0.5x60.dxf")).startsWith("  0\r\nSECTION"));
}

void LayoutsDialogTest::openPdfWritesThenOpens() {
  OpenedDialog opened = OpenDialog({"200", "300", "0.5", "60"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  // Open PDF writes only the PDF and hands its absolute path to the opener.
  ui.Click(C::kOpenPdf);
  const QString pdf = QDir(dir_->path()).absoluteFilePath(QStringLiteral("200x300x0.5x60.pdf"));
  QCOMPARE(opened_, std::vector<QString>{pdf});
  QVERIFY(ReadFile(pdf).startsWith("%PDF-"));
  QCOMPARE(QDir().entryList({"*.dxf", "*.svg"}, QDir::Files), QStringList());
  QVERIFY(shown_.empty());

  opener_works_ = false;
  ui.Click(C::kOpenPdf);
  QCOMPARE(shown_.size(), size_t{1});
  // The opener's error text is appended after the path and a colon.
  QCOMPARE(shown_[0].text, U("Не удалось открыть файл ") + pdf + U(":\nнет программы для просмотра PDF"));

  // The desktop's own opener, with no xdg-open on the PATH: the message
  // names what is missing.
  const FileOpener ours = SetFileOpener(nullptr);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(dir_->path()));
  ui.Click(C::kOpenPdf);
  qputenv("PATH", path);
  SetFileOpener(ours);
  QCOMPARE(shown_.size(), size_t{2});
  QCOMPARE(shown_[1].text,
           U("Не удалось открыть файл ") + pdf + U(":\nне найдена программа xdg-open (пакет xdg-utils)"));
}

// The view's mapping is probed with ToWidget and ToLayout, without reading pixels.
void LayoutsDialogTest::previewZoomAndPan() {
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  LayoutPreview& preview = ui.Preview();
  const double fitted = preview.Scale();
  const PatternLayout& layout = *preview.Layout();
  // Fitted: the whole sheet in the view, touching it on one side.
  const QPointF low = preview.ToWidget(Point{0, 0});
  const QPointF high = preview.ToWidget(Point{layout.width, layout.height});
  // low.y() is at least high.y(), so the layout's y axis points up on screen. The fitted sheet
  // fills either the width or the height, less 16 pixels, within half a pixel.
  QVERIFY(low.x() >= 0 && high.y() >= 0 && high.x() <= preview.width() && low.y() <= preview.height());
  QVERIFY(qAbs((high.x() - low.x()) - (preview.width() - 16)) < 0.5 ||
          qAbs((low.y() - high.y()) - (preview.height() - 16)) < 0.5);

  // The wheel zooms about the cursor: the point under it stays.
  const QPointF cursor(preview.width() * 0.3, preview.height() * 0.6);
  const Point under = preview.ToLayout(cursor);
  // An angleDelta of 240 is two wheel notches of 120 units. The scale must grow by more than 1.3,
  // and the layout point under the cursor must map back onto the cursor within 1e-6 pixels.
  QWheelEvent wheel(cursor, preview.mapToGlobal(cursor), QPoint(), QPoint(0, 240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&preview, &wheel);
  QVERIFY(preview.Scale() > fitted * 1.3);
  QVERIFY(!preview.Fitted());
  const QPointF back = preview.ToWidget(under);
  QVERIFY(qAbs(back.x() - cursor.x()) < 1e-6 && qAbs(back.y() - cursor.y()) < 1e-6);

  // Ctrl+plus and Ctrl+minus zoom about the middle.
  const double wheeled = preview.Scale();
  // A Ctrl+plus followed by a Ctrl+minus must return to the same scale, to within 1e-9 of it, so
  // the two steps are exact inverses.
  QTest::keyClick(&dialog, Qt::Key_Plus, Qt::ControlModifier);
  QVERIFY(preview.Scale() > wheeled);
  QTest::keyClick(&dialog, Qt::Key_Minus, Qt::ControlModifier);
  QVERIFY(qAbs(preview.Scale() - wheeled) < 1e-9 * wheeled);

  // Dragging moves the layout with the mouse.
  const QPointF before = preview.ToWidget(Point{100, 100});
  // Dragging by (+30, −20) pixels moves every layout point by the same amount on screen.
  QTest::mousePress(&preview, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
  QTest::mouseMove(&preview, QPoint(230, 180));
  QTest::mouseRelease(&preview, Qt::LeftButton, Qt::NoModifier, QPoint(230, 180));
  const QPointF after = preview.ToWidget(Point{100, 100});
  QVERIFY(qAbs(after.x() - before.x() - 30) < 1e-6 && qAbs(after.y() - before.y() + 20) < 1e-6);

  // A new layout keeps the user's view; "По размеру окна" fits again.
  ui.Enter(C::kSegments, 6);
  QCOMPARE(preview.Scale(), wheeled);
  ui.Click(C::kFit);
  QVERIFY(preview.Fitted());
  QVERIFY(preview.Scale() != wheeled);
  QCOMPARE(ui.Text(C::kFit), U("По размеру окна"));
}

// What a user chose comes back when the dialog opens again, in this run
// and, through the configuration file, in the next.
void LayoutsDialogTest::keepsItsOptionsBetweenOpeningsAndRuns() {
  QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("out")));
  const QString out = QDir(dir_->path()).filePath(QStringLiteral("out"));
  {
    OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
    LayoutsDialog& dialog = *opened.dialog;
    const LayoutsDialogProbe ui(dialog);
    ui.Enter(C::kSegments, 5);
    QVERIFY(ui.Choose(C::kSeams, static_cast<int>(SeamPlacement::kInner)));
    // The seam allowance is typed with a comma and comes back as exactly that text, while the
    // value is 5.5.
    ui.Enter(C::kSeamAllowance, QStringLiteral("5,5"));
    ui.Enter(C::kJointAllowance, QStringLiteral("2"));
    QVERIFY(ui.Choose(C::kPaper, static_cast<int>(Paper::kA3)));
    ui.Enter(C::kFolder, QDir::toNativeSeparators(out));
    dialog.reject();
  }
  // The next run reads the file the options went to.
  const QByteArray kept = ReadFile(QString::fromStdString(kConfigHome.OptionsFile()));
  // On failure the file's whole contents are printed.
  QVERIFY2(kept.contains("segments=5"), kept.constData());
  QVERIFY(kept.contains("seams=inner"));
  QVERIFY(kept.contains("paper=A3"));

  OpenedDialog again = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *again.dialog;
  const LayoutsDialogProbe ui(dialog);
  QCOMPARE(ui.Text(C::kSegments).toInt(), 5);
  QCOMPARE(ui.Data(C::kSeams).toInt(), static_cast<int>(SeamPlacement::kInner));
  QCOMPARE(ui.Text(C::kSeamAllowance), QStringLiteral("5,5"));
  QCOMPARE(ui.Text(C::kJointAllowance), QStringLiteral("2"));
  QCOMPARE(dialog.ChosenPaper(), Paper::kA3);
  QCOMPARE(ui.Text(C::kFolder), QDir::toNativeSeparators(out));
  // The layout is made with the kept options.
  QVERIFY(dialog.Input());
  // The kept options build the layout directly. They also appear in the file name, here
  // "-n5-inner-s5.5-j2".
  QCOMPARE(dialog.Input()->layout.shape, (ElbowShape{5, SeamPlacement::kInner, 5.5, 2}));
  QCOMPARE(dialog.TargetPath(".dxf"),
           QDir(out).filePath(QStringLiteral("530x800x3x90-n5-inner-s5.5-j2.dxf")));

  // A seam angle comes back with its angle.
  QVERIFY(ui.Choose(C::kSeams, static_cast<int>(SeamPlacement::kAngle)));
  // The seam-angle field must be enabled on reopening, because the kept seam placement uses it.
  ui.Enter(C::kSeamAngle, QStringLiteral("45"));
  QVERIFY(dialog.Input());
  const ElbowShape angled = dialog.Input()->layout.shape;
  QCOMPARE(angled.seams, SeamPlacement::kAngle);
  dialog.reject();
  {
    OpenedDialog third = OpenDialog({"530", "800", "3", "90"}, dir_->path());
    const LayoutsDialogProbe third_ui(*third.dialog);
    QCOMPARE(third_ui.Data(C::kSeams).toInt(), static_cast<int>(SeamPlacement::kAngle));
    QCOMPARE(third_ui.Text(C::kSeamAngle), QStringLiteral("45"));
    QVERIFY(third_ui.Enabled(C::kSeamAngle));
    QVERIFY(third.dialog->Input());
    QCOMPARE(third.dialog->Input()->layout.shape, angled);
  }

  // The main window keeps nothing: its fields start as ever.
  auto form = std::make_unique<TForm1>();
  QCOMPARE(form->EditS->text(), QStringLiteral("0.5"));
}

void LayoutsDialogTest::keptFolderThatIsGoneFallsBack() {
  // The kept folder points at a path that does not exist, so the dialog shows the folder it was
  // opened with, in native separators.
  QSettings(QStringLiteral("otvod4"), QStringLiteral("otvod4"))
      .setValue(QStringLiteral("layouts/folder"), QDir(dir_->path()).filePath(QStringLiteral("gone")));
  OpenedDialog opened = OpenDialog({"200", "300", "0.5", "60"}, dir_->path());
  QCOMPARE(LayoutsDialogProbe(*opened.dialog).Text(C::kFolder), QDir::toNativeSeparators(dir_->path()));
}

void LayoutsDialogTest::allowancesReadADecimalComma() {
  OpenedDialog opened = OpenDialog({"200", "300", "0.5", "60"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  // A comma is accepted in both allowances, and neither error label is shown.
  ui.Enter(C::kSeamAllowance, QStringLiteral("5,5"));
  ui.Enter(C::kJointAllowance, QStringLiteral("1,25"));
  QVERIFY(ui.Hidden(C::kSeamAllowanceError));
  QVERIFY(ui.Hidden(C::kJointAllowanceError));
  QVERIFY(dialog.Input());
  QCOMPARE(dialog.Input()->layout.shape.seam_allowance, 5.5);
  QCOMPARE(dialog.Input()->layout.shape.joint_allowance, 1.25);
  // A lap wider than the strip of a thin pipe is refused beside the layout.
  OpenedDialog thin = OpenDialog({"2.1", "3", "1", "60"}, dir_->path());
  const LayoutsDialogProbe thin_ui(*thin.dialog);
  thin_ui.Enter(C::kSeamAllowance, QStringLiteral("5"));
  QVERIFY(!thin.dialog->Input());
  QVERIFY(!thin_ui.Enabled(C::kSaveDxf));
  QCOMPARE(thin_ui.Text(C::kLayoutRefusal),
           U("припуск на продольный шов 5.00 мм больше ширины развертки B = 3.46 мм"));
}

void LayoutsDialogTest::layoutsButtonUnderADecimalCommaLocale_data() {
  // Keys are given in the order D, Rsr, S, Beta. Both rows must end with the same point texts.
  QTest::addColumn<QStringList>("keys");  // D, Rsr, S, Beta as the user types them
  QTest::newRow("commas typed") << QStringList{"530,5", "800", "3,5", "45,5"};
  QTest::newRow("points typed") << QStringList{"530.5", "800", "3.5", "45.5"};
}

// Under a locale whose separator is the comma the fields still read the
// point (a typed comma goes in as one), and the button hands the dialog
// the very elbow typed: its texts, its values and its figures.
void LayoutsDialogTest::layoutsButtonUnderADecimalCommaLocale() {
  QFETCH(QStringList, keys);
  // The locale is changed before the window is created and restored when this scope ends,
  // including after an early return from a failed check.
  const RussianNumbers russian;
  QVERIFY2(russian.InForce(), "the ru_RU.UTF-8 locale is not installed (tools/install-deps.sh generates it)");
  QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
  auto form = OpenWindow();
  QVERIFY(form);
  // The window's separator comes from its settings file, not from the locale.
  QCOMPARE(form->DecimalSeparator(), '.');  // the settings file was read
  QLineEdit* fields[] = {form->EditD, form->EditRsr, form->EditS, form->EditBeta};
  for (int i = 0; i < 4; ++i) {
    fields[i]->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(fields[i], keys[i]);
  }
  QCOMPARE(form->EditD->text(), QStringLiteral("530.5"));

  // Captured inside act, because the dialog no longer exists once PressAndClose returns.
  std::optional<ElbowModel> seen_input;
  QStringList seen_fields;
  const SeenDialog seen = PressAndClose(
      [&] { QTest::mouseClick(form->ButtonRaskroy, Qt::LeftButton); }, false,
      [&](LayoutsDialog& dialog) {
        const LayoutsDialogProbe ui(dialog);
        seen_input = dialog.Input();
        seen_fields = QStringList{ui.Text(C::kD), ui.Text(C::kRsr), ui.Text(C::kS), ui.Text(C::kBeta)};
      });
  QVERIFY(seen.appeared);
  QVERIFY(shown_.empty());
  QCOMPARE(seen.inputs, U("D = 530.5  Rsr = 800  S = 3.5  Beta = 45.5"));
  QCOMPARE(seen_fields, (QStringList{"530.5", "800", "3.5", "45.5"}));
  QVERIFY(seen_input);
  QCOMPARE(seen_input->params.D, 530.5);
  QCOMPARE(seen_input->params.Rsr, 800.0);
  QCOMPARE(seen_input->params.S, 3.5);
  // The same elbow as the core makes of the texts with a point, figure for
  // figure: nothing of the locale has crept in.
  ElbowParams params;
  // The core's Execute, run on the texts with a point, fills its own params. Its figures must
  // equal the dialog's, which shows that the comma locale changed nothing.
  const ExecuteOutcome expected = Execute(otvod4::testing::Request("530.5", "800", "3.5", "45.5"), params);
  QCOMPARE(expected.kind, ExecuteOutcome::Kind::kReport);
  QCOMPARE(seen_input->params.Beta, params.Beta);
  QCOMPARE(seen_input->results.dev.B, expected.results.dev.B);
  for (std::size_t i = 0; i < 7; ++i) QCOMPARE(seen_input->results.dev.h[i], expected.results.dev.h[i]);
}

// Ctrl+C and the context menu put the whole table on the clipboard, as a
// spreadsheet pastes it.
void LayoutsDialogTest::copiesTheWholeMarkingTable() {
  OpenedDialog opened = OpenDialog({"200", "300", "0.5", "60"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  // Tab-separated with a newline after every row, the last one included. The header row begins
  // with a tab for the empty corner cell.
  const QString expected =
      U("\tзвенья I\tзвенья II, ±h\n"
        "A\t52.23\t52.23\nB\t626.75\t626.75\n"
        "h1\t35.31\t±35.31\nh2\t37.67\t±37.67\nh3\t44.10\t±44.10\nh4\t52.90\t±52.90\n"
        "h5\t61.69\t±61.69\nh6\t68.13\t±68.13\nh7\t70.49\t±70.49\n");
  QApplication::clipboard()->clear();
  auto* marking = qobject_cast<QTableWidget*>(ui.Widget(C::kMarkingTable));
  marking->setFocus();
  // A single cell is made current, yet Ctrl+C still copies the whole table.
  marking->setCurrentCell(3, 1);
  QTest::keyClick(marking, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), expected);

  QApplication::clipboard()->clear();
  // With ActionsContextMenu the widget's own actions form its menu, so triggering the action found
  // by its text does what the menu item does.
  QCOMPARE(marking->contextMenuPolicy(), Qt::ActionsContextMenu);
  QAction* copy = nullptr;
  for (QAction* action : marking->actions())
    if (action->text() == U("Копировать таблицу")) copy = action;
  QVERIFY(copy);
  copy->trigger();
  QCOMPARE(QApplication::clipboard()->text(), expected);
}

void LayoutsDialogTest::cutsTableGivesTheTrueSizes() {
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  ui.Enter(C::kSegments, 5);
  ui.Enter(C::kSeamAllowance, QStringLiteral("10"));
  ui.Enter(C::kJointAllowance, QStringLiteral("5"));
  // Six rows: five pieces plus the total row "Отвод".
  const ElbowCuts cuts = Expected(opened, ElbowShape{5, SeamPlacement::kAlternate, 10, 5}).layout.cuts;
  QCOMPARE(ui.Rows(C::kCutsTable), 6);
  QCOMPARE(ui.Header(C::kCutsTable, Qt::Vertical, 0), QStringLiteral("I-1"));
  QCOMPARE(ui.Header(C::kCutsTable, Qt::Vertical, 5), U("Отвод"));
  QCOMPARE(ui.Header(C::kCutsTable, Qt::Horizontal, 1), U("сталь, кг"));
  // Each cell shows the cut value followed by the development value in parentheses, both with
  // three decimals and a point. Areas are divided by 1e6, so row 5 reads in m² and matches the
  // report's 2.108 without allowances. Weights are shown unscaled.
  auto cell = [](double cut, double development, double scale) {
    return U(FixedText(cut / scale, 9, 3, '.') + " (" + FixedText(development / scale, 9, 3, '.') + ")");
  };
  QCOMPARE(ui.Cell(C::kCutsTable, 0, 0), cell(cuts.pieces[0].cut.area, cuts.pieces[0].development.area, 1e6));
  QCOMPARE(ui.Cell(C::kCutsTable, 1, 1),
           cell(cuts.pieces[1].cut.weights.steel, cuts.pieces[1].development.weights.steel, 1));
  QCOMPARE(ui.Cell(C::kCutsTable, 5, 0), U("2.187 (2.108)"));  // the report's 2.108 m² without allowances
  QCOMPARE(ui.Cell(C::kCutsTable, 5, 3), cell(cuts.cut.weights.copper, cuts.development.weights.copper, 1));

  // A refused allowance empties the table entirely.
  ui.Enter(C::kSeamAllowance, QStringLiteral("x"));
  QCOMPARE(ui.Rows(C::kCutsTable), 0);
}

// However many status lines wrap under the tables, and however small the
// dialog, the marking table keeps its bottom border and its note in view
// or within reach of the panel's scroll bar, never under another control.
void LayoutsDialogTest::tablesAreNeverClipped() {
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  // A small dialog, a refusal long enough to wrap and a 200-character folder together press the
  // most status text against the tables.
  dialog.resize(900, 420);
  ui.Enter(C::kSeamAllowance, QStringLiteral("1000"));  // a long refusal under its field
  ui.Enter(C::kFolder, QString(200, QLatin1Char('x')));
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QCoreApplication::processEvents();
  const QWidget* marking_table = ui.Widget(C::kMarkingTable);
  auto* marking = qobject_cast<QGroupBox*>(marking_table->parentWidget());
  QVERIFY(marking);
  // The group box is not smaller than its minimum hint, and the table sits inside it at exactly
  // its minimum height.
  QVERIFY(marking->height() >= marking->minimumSizeHint().height());
  const QRect table = marking_table->geometry();
  QVERIFY(marking->contentsRect().contains(table));
  QCOMPARE(table.height(), marking_table->minimumHeight());
  // Every label lies inside the group and is tall enough for its wrapped text at its current
  // width.
  for (const QLabel* label : marking->findChildren<QLabel*>()) {
    QVERIFY(marking->contentsRect().contains(label->geometry()));
    QVERIFY(label->height() >= label->heightForWidth(label->width()));
  }
  auto* panel = dialog.findChild<QScrollArea*>(QStringLiteral("OptionsPanel"));
  QVERIFY(panel);
  // The options panel's content is never squeezed below its minimum hint, so its scroll bar
  // reaches everything on it.
  QVERIFY(panel->widget()->height() >= panel->widget()->minimumSizeHint().height());
}

// Creates the QApplication and runs the slots in declaration order, which
// pdfModuleLoadedOnlyForPdf relies on by being declared first.
QTEST_MAIN(LayoutsDialogTest)
#include "window_layouts_test.moc"
