// The «3D» tab of the layouts dialog: the picture of a few elbows at the
// starting camera against committed references, a drag that turns it, the
// wheel only with the focus, the view following the options and showing
// the preview's refusal, the solid made only once the tab is shown, and
// «Сохранить 3D».  OTVOD4_WRITE_REFERENCES=1 writes the references anew.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <memory>
#include <numbers>

#include "app/layouts_dialog.h"
#include "app/layouts_dialog_probe.h"
#include "app/solid_view.h"
#include "config_home.h"
#include "opened_dialog.h"

using namespace otvod4;
using namespace otvod4::app;
using C = otvod4::app::LayoutsControl;
using otvod4::testing::OpenDialog;
using otvod4::testing::OpenedDialog;

namespace {

// A namespace-scope object, so it is constructed before the main that QTEST_MAIN defines runs, and
// it lives for every test in this process.
const otvod4::testing::ConfigHome kConfigHome;

// Every picture is rendered at this size, and the committed references were too. Change it and
// Differing returns 1 for each reference, because the sizes no longer match.
constexpr QSize kShot(480, 360);

// The share of pixels whose colour differs by more than a few levels in
// any channel (the names' glyphs may differ a little between fonts).
double Differing(const QImage& a, const QImage& b) {
  // A size mismatch counts as every pixel differing, so any threshold the callers use fails.
  if (a.size() != b.size()) return 1;
  long differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      // A pixel counts only when some channel moves by more than 24 levels. For example, red 200
      // against 220 is a gap of 20 and is ignored, while 200 against 230 is a gap of 30 and
      // counts.
      if (std::abs(qRed(p) - qRed(q)) > 24 || std::abs(qGreen(p) - qGreen(q)) > 24 ||
          std::abs(qBlue(p) - qBlue(q)) > 24)
        ++differing;
    }
  }
  // At 480×360 there are 172800 pixels, so a share of 0.005 allows up to 864 differing pixels.
  return static_cast<double>(differing) / (a.width() * a.height());
}

// Looks the view up by its object name. The result is null when no child has that name, and
// callers dereference it.
SolidView* SolidOf(const LayoutsDialog& dialog) {
  return dialog.findChild<SolidView*>(QStringLiteral("SolidView"));
}

// QVERIFY inside this void helper returns only from the helper, not from the calling test.
void ShowSolidTab(const LayoutsDialog& dialog) {
  auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("ViewTabs"));
  QVERIFY(tabs);
  // The tab page is the view's parent widget. processEvents lets the tab switch and the showing
  // take effect before the caller goes on.
  tabs->setCurrentWidget(SolidOf(dialog)->parentWidget());
  QCoreApplication::processEvents();
}

}  // namespace

class SolidViewTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test function. Each test gets an empty directory, and the previous one is
  // removed when the unique_ptr replaces it.
  void init() { dir_ = std::make_unique<QTemporaryDir>(); }
  void matchesTheReferences_data();
  void matchesTheReferences();
  void dragTurnsAndWheelZoomsOnlyWithTheFocus();
  void followsTheOptionsAndTheRefusal();
  void savesTheSolidAsTheOtherFiles();
  void screenshotForTheGuide();

 private:
  std::unique_ptr<QTemporaryDir> dir_;
};

// Each row's tag also names its reference PNG under solid_view/.
void SolidViewTest::matchesTheReferences_data() {
  QTest::addColumn<double>("d");
  QTest::addColumn<double>("rsr");
  QTest::addColumn<double>("s");
  QTest::addColumn<double>("beta");
  QTest::addColumn<int>("segments");
  QTest::addColumn<double>("tangent_in");
  QTest::addColumn<int>("seams");
  QTest::newRow("530x800x3x90-n5-t200-0")
      << 530.0 << 800.0 << 3.0 << 90.0 << 5 << 200.0 << static_cast<int>(SeamPlacement::kAlternate);
  QTest::newRow("57x100x3x45-n2") << 57.0 << 100.0 << 3.0 << 45.0 << 2 << 0.0
                                  << static_cast<int>(SeamPlacement::kInner);
  QTest::newRow("2020x3000x10x90-n12-side")
      << 2020.0 << 3000.0 << 10.0 << 90.0 << 12 << 0.0 << static_cast<int>(SeamPlacement::kSide);
}

void SolidViewTest::matchesTheReferences() {
  QFETCH(double, d);
  QFETCH(double, rsr);
  QFETCH(double, s);
  QFETCH(double, beta);
  QFETCH(int, segments);
  QFETCH(double, tangent_in);
  QFETCH(int, seams);
  ElbowShape shape;
  shape.segments = segments;
  shape.tangent_in = tangent_in;
  shape.seams = static_cast<SeamPlacement>(seams);
  SolidView view;
  // Converts the angle from degrees to radians; 90 becomes π/2.
  view.SetElbow({.S = s, .D = d, .Rsr = rsr, .Beta = beta * std::numbers::pi / 180}, shape);
  const QImage shot = view.Render(kShot);
  const QString reference =
      QStringLiteral(OTVOD4_TEST_DATA "/solid_view/") + QString::fromLatin1(QTest::currentDataTag()) + ".png";
  // In this mode the reference is written from this very shot, so the comparison below passes
  // trivially.
  if (qEnvironmentVariableIsSet("OTVOD4_WRITE_REFERENCES")) QVERIFY(shot.save(reference));
  const QImage expected(reference);
  QVERIFY2(!expected.isNull(), qPrintable(reference));
  const double differing =
      Differing(shot.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
  // The failure message carries the measured share.
  QVERIFY2(differing < 0.005, qPrintable(QString::number(differing)));
}

void SolidViewTest::dragTurnsAndWheelZoomsOnlyWithTheFocus() {
  SolidView view;
  view.resize(kShot);
  ElbowShape shape;
  view.SetElbow({.S = 3, .D = 530, .Rsr = 800, .Beta = std::numbers::pi / 2}, shape);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  const QImage before = view.Render(kShot);
  // A left-button drag of 60 pixels across and 20 down.
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(&view, QPoint(160, 120));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(160, 120));
  // The drag must move the camera away from its default and change at least 5% of the picture.
  QVERIFY(!(view.Camera() == SolidCamera{}));
  QVERIFY(Differing(before, view.Render(kShot)) > 0.05);
  view.ResetView();
  QVERIFY(view.Camera() == SolidCamera{});
  // The reset must restore the default camera exactly, since the picture has to be identical pixel
  // for pixel.
  QVERIFY(Differing(before, view.Render(kShot)) == 0);

  auto wheel = [&view] {
    // An angle delta of 120 in y is one upward notch of a common wheel. The event is sent
    // directly, so its accepted flag shows whether the view kept it.
    QWheelEvent event(QPointF(200, 150), view.mapToGlobal(QPointF(200, 150)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &event);
    return event.isAccepted();
  };
  view.clearFocus();
  QVERIFY(!wheel());  // passed on to what holds the view
  // An ignored wheel leaves the zoom at its default of 1.
  QCOMPARE(view.Camera().zoom, 1.0);
  view.setFocus();
  QVERIFY(wheel());
  QVERIFY(view.Camera().zoom > 1);
}

void SolidViewTest::followsTheOptionsAndTheRefusal() {
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  SolidView* view = SolidOf(dialog);
  QVERIFY(view);
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QVERIFY(!view->Built());  // nothing made before the tab is shown
  ShowSolidTab(dialog);
  // repaint paints at once rather than queueing, so by the next line the solid has been built.
  view->repaint();
  QVERIFY(view->Built());
  const QImage four = view->Render(kShot);
  ui.Enter(C::kSegments, 6);
  // Changing the segments drops the built solid. Render still yields a new picture while Built
  // reports false.
  QVERIFY(!view->Built());
  QVERIFY(Differing(four, view->Render(kShot)) > 0.01);
  ui.Enter(C::kTangentOut, QStringLiteral("300"));
  const QImage straight = view->Render(kShot);
  QVERIFY(Differing(four, straight) > 0.01);
  QVERIFY(ui.Choose(C::kMarks, static_cast<int>(MatchMarks::kTicks)));
  QVERIFY(Differing(straight, view->Render(kShot)) > 0.0005);  // the marks' dots at the joints

  // A refused option leaves no stale picture.
  ui.Enter(C::kSeamAllowance, QStringLiteral("x"));
  // An option refused in the form sets no refusal text on the view. Only a layout refusal does, as
  // the last case shows.
  QVERIFY(view->Refusal().isEmpty());
  QVERIFY(Differing(straight, view->Render(kShot)) > 0.05);

  // A layout refused shows the preview's refusal.
  OpenedDialog huge = OpenDialog({"40000", "40000", "1", "90"}, dir_->path());
  const LayoutsDialogProbe huge_ui(*huge.dialog);
  QVERIFY(huge_ui.Shown(C::kLayoutRefusal));
  // The view must carry exactly the text of the dialog's refusal label.
  QCOMPARE(SolidOf(*huge.dialog)->Refusal(), huge_ui.Text(C::kLayoutRefusal));
}

void SolidViewTest::savesTheSolidAsTheOtherFiles() {
  int asked = 0;
  // Counts each question and cancels it. The hook is cleared at the end so later tests do not see
  // it.
  SetReplaceQuestion([&asked](const QStringList&) {
    ++asked;
    return ReplaceAnswer::kCancel;
  });
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  ui.Enter(C::kSegments, 5);
  auto* save = dialog.findChild<QPushButton*>(QStringLiteral("ButtonSave3d"));
  QVERIFY(save && save->isEnabled());
  save->click();
  // The file name is built from the four dimensions and the segment count.
  const QString path = dir_->filePath(QStringLiteral("530x800x3x90-n5.stl"));
  QVERIFY(QFileInfo::exists(path));
  // The file did not exist before, so nothing was asked.
  QCOMPARE(asked, 0);
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  file.close();
  // The command line's bytes for the same elbow.
  QCOMPARE(otvod4::testing::Run(QStringLiteral(OTVOD4_CLI),
                                {"--segments", "5", "--stl", "--", "530", "800", "3", "90"}, dir_->path()),
           0);
  // The command line writes to the same path, so reading it again gets the command line's bytes.
  QFile cli(path);
  QVERIFY(cli.open(QIODevice::ReadOnly));
  QCOMPARE(cli.readAll(), bytes);
  cli.close();
  // Asked before it is replaced; cancelled, the file stays.
  QVERIFY(QFile(path).resize(10));
  save->click();
  QCOMPARE(asked, 1);
  QCOMPARE(QFileInfo(path).size(), 10);
  SetReplaceQuestion({});
}

// OTVOD4_WRITE_SCREENSHOT=FILE: the dialog's «3D» tab as the guide shows
// it, the elbow of the command line's example.
void SolidViewTest::screenshotForTheGuide() {
  const QString target = qEnvironmentVariable("OTVOD4_WRITE_SCREENSHOT");
  // Runs only when the environment variable names a target file.
  if (target.isEmpty()) QSKIP("no screenshot asked for");
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  // The size the guide's picture is taken at.
  dialog.resize(1280, 720);
  ui.Enter(C::kSegments, 5);
  ui.Enter(C::kTangentIn, QStringLiteral("200"));
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  ShowSolidTab(dialog);
  QVERIFY(dialog.grab().save(target));
}

QTEST_MAIN(SolidViewTest)
#include "window_solid_test.moc"
