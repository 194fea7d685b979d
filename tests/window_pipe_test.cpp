// The layouts dialog from pipe: the choice «из листа» / «из трубы» and what
// it switches, the pipe's fields refused beside themselves in the core's
// words, and the files of a save the same as the command line's for the
// same job.  Under a real X server (window_pipe_xvfb_test.sh) the pipe's
// drawing is read back from the screen.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <set>
#include <vector>

#include "app/layouts_dialog.h"
#include "app/layouts_dialog_probe.h"
#include "app/pipe_controls.h"
#include "app/pipe_view.h"
#include "app/pipe_work.h"
#include "app/platform_dialogs.h"
#include "config_home.h"
#include "layout/piece_colours.h"
#include "opened_dialog.h"
#include "read_file.h"

using namespace otvod4;
using namespace otvod4::app;
using C = otvod4::app::LayoutsControl;
using otvod4::testing::OpenDialog;
using otvod4::testing::OpenedDialog;
using otvod4::testing::Run;

namespace {

const otvod4::testing::ConfigHome kConfigHome;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

template <class Control>
Control* Find(const LayoutsDialog& dialog, const char* name) {
  auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
  if (!control) qFatal("no control %s", name);
  return control;
}

void Type(const LayoutsDialog& dialog, const char* field, const QString& text) {
  Find<QLineEdit>(dialog, field)->setText(text);
}

void Making(const LayoutsDialog& dialog, int making) {
  auto* combo = Find<QComboBox>(dialog, "ComboMaking");
  combo->setCurrentIndex(combo->findData(making));
}

QByteArray ReadFile(const QString& path) {
  return QByteArray::fromStdString(otvod4::testing::ReadFile(QFile::encodeName(path).toStdString()));
}

// The text and the page count of a PDF, as poppler reads them (cairo
// stamps each file with the time it was made).
QByteArray PdfText(const QString& path) {
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!text.waitForFinished(30000) || text.exitCode() != 0) return "pdftotext failed on " + path.toUtf8();
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {path});
  info.waitForFinished(30000);
  QByteArray pages;
  for (const QByteArray& line : info.readAllStandardOutput().split('\n'))
    if (line.startsWith("Pages:")) pages = line.simplified();
  return pages + "\n" + text.readAllStandardOutput();
}

QStringList Files(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

}  // namespace

class PipeDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    SetMessageSink([this](const ShownMessage& shown) { shown_.push_back(shown); });
    SetReplaceQuestion([this](const QStringList& existing) {
      asked_.push_back(existing);
      return ReplaceAnswer::kReplace;
    });
  }
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    shown_.clear();
    asked_.clear();
    QSettings(QStringLiteral("otvod4"), QStringLiteral("otvod4")).clear();
  }

  void choiceSwitchesTheViews();
  void pipeFieldRefusedBesideItself_data();
  void pipeFieldRefusedBesideItself();
  void pieceLongerThanEveryPipeIsTold();
  void savesWhatTheCommandLineWrites_data();
  void savesWhatTheCommandLineWrites();
  void pipeViewPaintsOnScreen();

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::vector<ShownMessage> shown_;
  std::vector<QStringList> asked_;
};

// From sheet the dialog is as it was; from pipe the «Раскрой» tab shows the
// pipe with its tables, the sheet's own controls are disabled and the
// pipe's enabled, and back again.
void PipeDialogTest::choiceSwitchesTheViews() {
  OpenedDialog opened = OpenDialog({"530", "800", "8", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  auto* stack = Find<QStackedWidget>(dialog, "LayoutStack");
  auto* tabs = Find<QTabWidget>(dialog, "ViewTabs");
  QVERIFY(!dialog.FromPipe());
  QCOMPARE(stack->currentIndex(), 0);
  QVERIFY(Find<QLineEdit>(dialog, "EditKerf")->isHidden());
  QVERIFY(Find<QLineEdit>(dialog, "EditRootGap")->isVisible());
  QVERIFY(ui.Enabled(C::kSeams) && ui.Enabled(C::kSheet) && ui.Enabled(C::kSaveSvg));
  QVERIFY(ui.Choose(C::kSheet, U("1500 × 6000")));
  tabs->setCurrentIndex(1);

  Making(dialog, kFromPipe);
  QVERIFY(dialog.FromPipe());
  QCOMPARE(stack->currentIndex(), 1);
  QCOMPARE(tabs->currentIndex(), 0);
  QVERIFY(!tabs->isTabEnabled(1));
  QVERIFY(dialog.PipeWorkShown() != nullptr);
  QVERIFY(!dialog.SheetPlanShown());
  for (C sheet_only : {C::kSeams, C::kSeamAllowance, C::kJointAllowance, C::kMarks, C::kSheet, C::kGap,
                       C::kMargin, C::kSaveSvg})
    QVERIFY2(!ui.Enabled(sheet_only), qPrintable(LayoutsDialogProbe::ObjectName(sheet_only)));
  for (const char* pipe : {"EditKerf", "EditPipeLengths", "EditRemnants", "EditBevel"})
    QVERIFY2(Find<QLineEdit>(dialog, pipe)->isVisible() && Find<QLineEdit>(dialog, pipe)->isEnabled(), pipe);
  QVERIFY(!Find<QLineEdit>(dialog, "EditLand")->isEnabled());  // no bevel, no land
  QVERIFY(!ui.Enabled(C::kQuantity));                          // no stock, no count
  QVERIFY(ui.Enabled(C::kSaveDxf) && ui.Enabled(C::kSavePdf) && ui.Enabled(C::kSaveAll));
  // Four segments: I-1, II-1, II-2, I-2; the 12 divisions and the closing one.
  auto* pieces = Find<QTableWidget>(dialog, "TablePipePieces");
  QCOMPARE(pieces->rowCount(), 4);
  QCOMPARE(pieces->item(1, 0)->text(), U("II-1"));
  QCOMPARE(Find<QTableWidget>(dialog, "TablePipeOrdinates")->rowCount(), 13);
  // The root gap is the shape's from pipe too.
  Type(dialog, "EditRootGap", U("2"));
  QVERIFY(dialog.PipeWorkShown());
  QCOMPARE(dialog.PipeWorkShown()->pipe.cut.options.root_gap, 2.0);
  QCOMPARE(dialog.Input()->shape().root_gap, 2.0);
  Type(dialog, "EditPipeLengths", U("6000, 9000"));
  QVERIFY(ui.Enabled(C::kQuantity));
  ui.Enter(C::kQuantity, U("3"));
  QVERIFY(dialog.PipeWorkShown()->stock);
  QCOMPARE(dialog.PipeWorkShown()->stock_job->elbows.front().quantity, 3);
  QVERIFY(Find<QLabel>(dialog, "LabelPipe")->text().contains(U("обрезок")));

  Making(dialog, kFromSheet);
  QVERIFY(!dialog.FromPipe());
  QCOMPARE(stack->currentIndex(), 0);
  QVERIFY(tabs->isTabEnabled(1));
  QVERIFY(dialog.PipeWorkShown() == nullptr);
  QVERIFY(ui.Enabled(C::kSeams) && ui.Enabled(C::kSheet));
  // The sheet chosen before is planned again.
  QTRY_VERIFY_WITH_TIMEOUT(dialog.SheetPlanShown().has_value(), 30000);
  QVERIFY(ui.Enabled(C::kSaveSvg));
  QVERIFY(Find<QLineEdit>(dialog, "EditKerf")->isHidden());
  QCOMPARE(dialog.Input()->shape().root_gap, 2.0);
  QVERIFY(shown_.empty());
}

void PipeDialogTest::pipeFieldRefusedBesideItself_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("error");
  QTest::addColumn<QString>("message");
  QTest::newRow("kerf") << "EditKerf"
                        << "11"
                        << "LabelKerfError" << U("ширина реза должна быть от 0 до 10 мм");
  QTest::newRow("root gap") << "EditRootGap"
                            << "7"
                            << "LabelRootGapError" << U("зазор в корне шва должен быть от 0 до 6 мм");
  QTest::newRow("bevel") << "EditBevel"
                         << "50"
                         << "LabelBevelError" << U("угол скоса кромки должен быть от 0 до 45°");
  QTest::newRow("land thicker than the wall")
      << "EditLand"
      << "9"
      << "LabelLandError" << U("притупление кромки должно быть от 0 до 8 мм (толщина стенки)");
  QTest::newRow("stock length") << "EditPipeLengths"
                                << "6000,,9000"
                                << "LabelPipeLengthsError" << U("длины труб: «6000,,9000» — пропущена длина");
  QTest::newRow("remnant") << "EditRemnants"
                           << "2400,0"
                           << "LabelRemnantsError"
                           << U("остаток трубы «0»: длина должна быть больше 0 и не больше 100 м");
}

// The field's red line names it and its range, the files stay unwritten
// until it is mended.
void PipeDialogTest::pipeFieldRefusedBesideItself() {
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(QString, error);
  QFETCH(QString, message);
  OpenedDialog opened = OpenDialog({"530", "800", "8", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  Making(dialog, kFromPipe);
  Type(dialog, "EditBevel", U("30"));  // the land is read with a bevel
  const QString before = Find<QLineEdit>(dialog, field.toLatin1().constData())->text();
  Type(dialog, field.toLatin1().constData(), text);
  auto* red = Find<QLabel>(dialog, error.toLatin1().constData());
  QVERIFY(red->isVisible());
  QCOMPARE(red->text(), message);
  QVERIFY(dialog.PipeWorkShown() == nullptr);
  for (C button : {C::kSaveDxf, C::kSavePdf, C::kSaveAll, C::kOpenPdf, C::kPrint})
    QVERIFY(!ui.Enabled(button));
  dialog.SaveAll();
  QVERIFY(Files(dir_->path()).isEmpty());
  Type(dialog, field.toLatin1().constData(), before);
  QVERIFY(!red->isVisible());
  QVERIFY(dialog.PipeWorkShown() != nullptr);
  QVERIFY(ui.Enabled(C::kSaveAll));
}

// A stock pipe shorter than the longest piece: the dialog's refusal names
// the piece and the length it needs, and nothing can be saved.
void PipeDialogTest::pieceLongerThanEveryPipeIsTold() {
  OpenedDialog opened = OpenDialog({"530", "800", "8", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  Making(dialog, kFromPipe);
  Type(dialog, "EditPipeLengths", U("100"));
  QVERIFY(dialog.PipeWorkShown() == nullptr);
  QVERIFY(ui.Shown(C::kLayoutRefusal));
  QVERIFY2(ui.Text(C::kLayoutRefusal).contains(U("мм")), qPrintable(ui.Text(C::kLayoutRefusal)));
  QVERIFY(!ui.Enabled(C::kSaveDxf));
}

void PipeDialogTest::savesWhatTheCommandLineWrites_data() {
  QTest::addColumn<QStringList>("typed");  // field, text, …
  QTest::addColumn<QStringList>("options");
  QTest::newRow("one elbow's pipe") << QStringList{"EditKerf", "3", "EditRootGap", "2"}
                                    << QStringList{"--kerf", "3", "--root-gap", "2"};
  QTest::newRow("bevelled, on stock lengths")
      << QStringList{"EditKerf",        "3",    "EditRootGap",  "2",    "EditBevel",    "30", "EditLand", "2",
                     "EditPipeLengths", "6000", "EditRemnants", "2400", "EditQuantity", "3"}
      << QStringList{"--kerf",        "3",    "--root-gap", "2",    "--bevel",    "30", "--land", "2",
                     "--pipe-length", "6000", "--remnants", "2400", "--quantity", "3"};
}

// «Сохранить всё» and «Сохранить 3D» from pipe write the CSV, a DXF per
// pipe, the templates' PDF and the STL the command line writes for the
// same job, byte for byte (the PDF's text and pages: cairo dates it).
void PipeDialogTest::savesWhatTheCommandLineWrites() {
  QFETCH(QStringList, typed);
  QFETCH(QStringList, options);
  const QString folder = QDir(dir_->path()).filePath(QStringLiteral("dialog"));
  const QString reference = QDir(dir_->path()).filePath(QStringLiteral("reference"));
  QVERIFY(QDir().mkpath(folder) && QDir().mkpath(reference));
  // A drawing of an earlier save's fifth pipe goes, after the question.
  QFile stale(folder + "/530x800x8x90-n5-pipe5.dxf");
  QVERIFY(stale.open(QIODevice::WriteOnly));
  stale.close();

  OpenedDialog opened = OpenDialog({"530", "800", "8", "90"}, folder);
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  ui.Enter(C::kSegments, 5);
  Making(dialog, kFromPipe);
  for (int i = 0; i + 1 < typed.size(); i += 2) {
    if (typed[i] == QLatin1String("EditQuantity")) {
      ui.Enter(C::kQuantity, typed[i + 1]);
    } else {
      Type(dialog, typed[i].toLatin1().constData(), typed[i + 1]);
    }
  }
  QVERIFY(dialog.PipeWorkShown());
  dialog.SaveAll();
  dialog.Save3d();
  QVERIFY(shown_.empty());
  const bool stock = options.contains(QLatin1String("--pipe-length"));
  // Asked once, before the set that removes the stale drawing.
  QCOMPARE(asked_.size(), std::size_t{1});
  QVERIFY(asked_[0].contains(QDir::toNativeSeparators(stale.fileName()) + U(kStaleMark)));
  QCOMPARE(Run(QStringLiteral(OTVOD4_CLI),
               QStringList{"--from-pipe", "--segments", "5"} + options +
                   QStringList{"--csv", "--dxf", "--pdf", "--stl", "--", "530", "800", "8", "90"},
               reference),
           0);
  const QStringList names = Files(reference);
  QVERIFY(names.contains(U("530x800x8x90-n5-cuts.csv")));
  QVERIFY(names.contains(U(stock ? "530x800x8x90-n5-pipe1.dxf" : "530x800x8x90-n5-pipe.dxf")));
  QCOMPARE(Files(folder), names);  // the stale drawing gone, nothing else written
  for (const QString& name : names) {
    const QString mine = folder + "/" + name, theirs = reference + "/" + name;
    if (name.endsWith(QLatin1String(".pdf"))) {
      QCOMPARE(PdfText(mine), PdfText(theirs));
    } else {
      QVERIFY2(ReadFile(mine) == ReadFile(theirs), qPrintable(name));
    }
  }
}

// On a real X server: the pipe's drawing is on the screen, the band's
// cut line and the pieces in their colours over the view's grey.
void PipeDialogTest::pipeViewPaintsOnScreen() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
  OpenedDialog opened = OpenDialog({"530", "800", "8", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  dialog.resize(1200, 760);
  LayoutsDialogProbe(dialog).Enter(C::kSegments, 5);
  Making(dialog, kFromPipe);
  Type(dialog, "EditPipeLengths", U("6000"));
  auto* view = Find<PipeView>(dialog, "PipeView");
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QTest::qWait(300);
  QVERIFY(view->isVisible() && view->width() > 300);
  const QPoint origin = view->mapToGlobal(QPoint(0, 0));
  const QImage shot = view->screen()
                          ->grabWindow(0, origin.x(), origin.y(), view->width(), view->height())
                          .toImage()
                          .convertToFormat(QImage::Format_RGB32);
  QVERIFY(!shot.isNull());
  // Kept beside the test's log for whoever reads a failure.
  if (const QByteArray keep = qgetenv("OTVOD4_SHOT"); !keep.isEmpty())
    shot.save(QString::fromLocal8Bit(keep));
  std::set<std::size_t> colours;
  int grey = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor pixel = shot.pixelColor(x, y);
      if (pixel == QColor(0xc8, 0xc8, 0xc8)) ++grey;
      for (std::size_t i = 0; i < 5; ++i) {
        const Rgb c = PieceColour(i);
        if (std::abs(pixel.red() - c.r) + std::abs(pixel.green() - c.g) + std::abs(pixel.blue() - c.b) < 24)
          colours.insert(i);
      }
    }
  QVERIFY2(grey > shot.width() * shot.height() / 10, "the view's background is not on the screen");
  QVERIFY2(colours.size() == 5, "the five pieces' colours are not all on the screen");
}

QTEST_MAIN(PipeDialogTest)
#include "window_pipe_test.moc"
