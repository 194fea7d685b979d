// The layouts dialog's behaviour around the options: the wheel that must
// not change them, Esc that closes the dialog from any control, what is
// kept between runs and «Сбросить настройки», the preset line, the size,
// the list of written files and the reason a PDF did not open.  Each test
// opens the dialog through its constructor; message boxes go to a
// recording sink.
#include <QtTest/qtestspontaneevent.h>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "app/calibration_dialog.h"
#include "app/kept_options.h"
#include "app/layout_preview.h"
#include "app/layouts_dialog.h"
#include "app/layouts_dialog_probe.h"
#include "app/main_window.h"
#include "app/pipe_controls.h"
#include "app/platform_dialogs.h"
#include "app/sheet_planner.h"
#include "app/written_list.h"
#include "config_home.h"
#include "opened_dialog.h"

using namespace otvod4;
using namespace otvod4::app;
using C = otvod4::app::LayoutsControl;
using otvod4::testing::OpenDialog;
using otvod4::testing::OpenedDialog;

namespace {

const otvod4::testing::ConfigHome kConfigHome;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

QSettings Store() { return QSettings(QStringLiteral("otvod4"), QStringLiteral("otvod4")); }

// The controls that hold an option: combo boxes, spin boxes and fields,
// without the fields inside a combo or a spin box (the wheel over those
// reaches their owner).
std::vector<QWidget*> OptionControls(QWidget* window) {
  std::vector<QWidget*> controls;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    const bool option = qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
                        qobject_cast<QLineEdit*>(widget);
    const QWidget* owner = widget->parentWidget();
    const bool inner = qobject_cast<const QComboBox*>(owner) || qobject_cast<const QAbstractSpinBox*>(owner);
    if (option && !inner && !widget->objectName().isEmpty()) controls.push_back(widget);
  }
  return controls;
}

// What every option control of `window` shows.
QStringList Values(QWidget* window) {
  QStringList values;
  for (QWidget* control : OptionControls(window)) {
    QString value;
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
      value = QString::number(combo->currentIndex()) + QLatin1Char(' ') + combo->currentText();
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
      value = spin->text();
    } else {
      value = static_cast<QLineEdit*>(control)->text();
    }
    values << control->objectName() + QLatin1Char('=') + value;
  }
  return values;
}

// One notch of a real mouse wheel over the middle of `control`, as the
// window system delivers it: to the window, which hands it to the widget
// under the pointer, then on up to its parents while none takes it.
void TurnWheel(QWidget* control, int notches) {
  QWidget* window = control->window();
  const QPointF at = control->mapTo(window, control->rect().center());
  QWheelEvent wheel(at, control->mapToGlobal(control->rect().center()), QPoint(), QPoint(0, 120 * notches),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // Straight to notify, as QTest does: sendEvent would make it a program's.
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  qApp->notify(window->windowHandle(), &wheel);
  QCoreApplication::processEvents();
}

QScrollArea* ScrollAreaOf(QWidget* control) {
  for (QWidget* up = control->parentWidget(); up; up = up->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(up)) return area;
  return nullptr;
}

// The dialog with every option control shown and enabled: a sheet plan of
// the user's own size (made and shown), the seams at an angle.
void ShowEveryControl(LayoutsDialog& dialog) {
  const LayoutsDialogProbe ui(dialog);
  QVERIFY(ui.Choose(C::kSeams, static_cast<int>(SeamPlacement::kAngle)));
  QVERIFY(ui.Choose(C::kSheet, QLatin1String(kOwnSheetItem)));
  ui.Enter(C::kSheetSize, QStringLiteral("1500x3000"));
  QVERIFY(ui.ChooseText(C::kViewTabs, U("Раскрой")));  // the sheet's choice showed «Листы»
}

// From pipe, with a bevel: the pipe's own fields enabled.
void ShowPipeControls(LayoutsDialog& dialog) {
  auto* making = dialog.findChild<QComboBox*>(QStringLiteral("ComboMaking"));
  QVERIFY(making);
  making->setCurrentIndex(making->findData(kFromPipe));
  auto* bevel = dialog.findChild<QLineEdit*>(QStringLiteral("EditBevel"));
  QVERIFY(bevel);
  bevel->setText(QStringLiteral("30"));
}

enum class Window { kLayouts, kLayoutsFromPipe, kCalibration, kMain };

}  // namespace

class DialogOptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    SetMessageSink([this](const ShownMessage& shown) { shown_.push_back(shown); });
  }
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    shown_.clear();
    Store().clear();
  }
  void cleanup() {
    SetFileOpener(nullptr);
    dir_.reset();
  }

  void wheelNeverChangesAnUnfocusedControl_data();
  void wheelNeverChangesAnUnfocusedControl();
  void wheelStillStepsAControlTheUserChose();
  void escClosesFromEveryControl_data();
  void escClosesFromEveryControl();
  void keptOptionComesBackAndResets_data();
  void keptOptionComesBackAndResets();
  void elbowOptionsAreNotKept();
  void optionsStoredByAnEarlierVersionAreRead();
  void presetLineShowsTheElbowCut();
  void opensAsLargeAsTheScreenAndKeepsItsSize();
  void writtenFilesScrollInsideTheList();
  void openPdfSaysWhyNothingOpened_data();
  void openPdfSaysWhyNothingOpened();
  void previewKeepsTextsOnTheSheet_data();
  void previewKeepsTextsOnTheSheet();

 private:
  std::unique_ptr<QWidget> OpenWindow(Window kind, std::optional<OpenedDialog>& opened) {
    std::unique_ptr<QWidget> window;
    switch (kind) {
      case Window::kLayouts: {
        opened = OpenDialog({"200", "300", "0.5", "60"}, dir_ ? dir_->path() : QDir::tempPath());
        ShowEveryControl(*opened->dialog);
        break;
      }
      case Window::kLayoutsFromPipe: {
        opened = OpenDialog({"200", "300", "0.5", "60"}, dir_ ? dir_->path() : QDir::tempPath());
        ShowEveryControl(*opened->dialog);
        ShowPipeControls(*opened->dialog);
        break;
      }
      case Window::kCalibration:
        window = std::make_unique<CalibrationDialog>();
        break;
      case Window::kMain:
        window = std::make_unique<TForm1>();
        break;
    }
    if (window) window->show();
    return window;
  }

  std::unique_ptr<QTemporaryDir> dir_;
  std::vector<ShownMessage> shown_;
};

void DialogOptionsTest::wheelNeverChangesAnUnfocusedControl_data() {
  QTest::addColumn<int>("window");
  QTest::addColumn<QString>("control");
  const std::pair<Window, const char*> windows[] = {{Window::kLayouts, "layouts"},
                                                    {Window::kLayoutsFromPipe, "layouts-pipe"},
                                                    {Window::kCalibration, "calibration"},
                                                    {Window::kMain, "main"}};
  // The layouts dialog's pipe fields are shown from pipe only, and from
  // pipe only they are tried.
  const std::set<QString> kPipeOnly = {QStringLiteral("EditKerf"), QStringLiteral("EditPipeLengths"),
                                       QStringLiteral("EditRemnants"), QStringLiteral("EditBevel"),
                                       QStringLiteral("EditLand")};
  for (const auto& [kind, caption] : windows) {
    std::optional<OpenedDialog> opened;
    std::unique_ptr<QWidget> window = OpenWindow(kind, opened);
    QWidget* shown = window ? window.get() : opened->dialog.get();
    for (QWidget* control : OptionControls(shown)) {
      // The reducer's fields, shown for a reducer only, have the same guard.
      if (!control->isVisibleTo(shown)) continue;
      const bool pipe_only = kPipeOnly.count(control->objectName()) > 0;
      if (opened && (kind == Window::kLayouts) == pipe_only) continue;
      const QByteArray name = QByteArray(caption) + '/' + control->objectName().toUtf8();
      QTest::newRow(name.constData()) << static_cast<int>(kind) << control->objectName();
    }
  }
}

// Over every control of every window, unfocused: no option changes, the
// sheet plan is not made again, and where the control sits in a panel that
// scrolls, the panel scrolls.
void DialogOptionsTest::wheelNeverChangesAnUnfocusedControl() {
  QFETCH(int, window);
  QFETCH(QString, control);
  std::optional<OpenedDialog> opened;
  std::unique_ptr<QWidget> own = OpenWindow(static_cast<Window>(window), opened);
  QWidget* shown = own ? own.get() : opened->dialog.get();
  QVERIFY(QTest::qWaitForWindowExposed(shown));
  LayoutsDialog* dialog = opened ? opened->dialog.get() : nullptr;
  // From pipe there is no sheet plan: the pipe's plan is what must stay.
  const bool pipe = static_cast<Window>(window) == Window::kLayoutsFromPipe;
  auto planned = [pipe](const LayoutsDialog& d) {
    return pipe ? d.PipeWorkShown() != nullptr : d.SheetPlanShown().has_value();
  };
  if (dialog) {
    dialog->resize(900, 480);  // so that the options panel scrolls
    QTRY_VERIFY(planned(*dialog));
  }
  auto* target = shown->findChild<QWidget*>(control);
  QVERIFY(target && target->isVisible() && target->isEnabled());
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  QScrollArea* panel = ScrollAreaOf(target);
  if (panel) panel->ensureWidgetVisible(target);
  QScrollBar* bar = panel ? panel->verticalScrollBar() : nullptr;
  const int scrolled = bar ? bar->value() : 0;
  const int notches = bar && bar->value() == bar->maximum() ? 1 : -1;  // down while it can
  const QStringList before = Values(shown);

  TurnWheel(target, notches);
  QCOMPARE(Values(shown), before);
  QVERIFY(!target->hasFocus());
  if (bar && bar->maximum() > 0) QVERIFY2(bar->value() != scrolled, "the panel did not scroll");
  if (dialog) {
    QVERIFY(!LayoutsDialogProbe(*dialog).Planner().Running());
    QVERIFY(planned(*dialog));
  }
}

// The guard does not take the wheel from a control the user clicked or
// tabbed into, and a click still focuses it.
void DialogOptionsTest::wheelStillStepsAControlTheUserChose() {
  OpenedDialog opened = OpenDialog({"200", "300", "0.5", "60"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  for (QWidget* control : OptionControls(&dialog))
    if (qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractSpinBox*>(control))
      QVERIFY2(control->focusPolicy() == Qt::StrongFocus, qPrintable(control->objectName()));
  ui.Widget(C::kSegments)->setFocus(Qt::TabFocusReason);
  TurnWheel(ui.Widget(C::kSegments), 1);
  QCOMPARE(ui.Text(C::kSegments).toInt(), kDefaultSegments + 1);
  ui.Widget(C::kMarks)->setFocus(Qt::MouseFocusReason);
  TurnWheel(ui.Widget(C::kMarks), -1);
  QCOMPARE(ui.Index(C::kMarks), 1);
}

void DialogOptionsTest::escClosesFromEveryControl_data() {
  QTest::addColumn<QString>("control");
  // Only the controls are listed: nothing is written.
  OpenedDialog opened = OpenDialog({"200", "300", "0.5", "60"}, QDir::tempPath());
  ShowEveryControl(*opened.dialog);
  for (QWidget* widget : opened.dialog->findChildren<QWidget*>())
    if (widget->focusPolicy() != Qt::NoFocus && !widget->objectName().isEmpty() &&
        !widget->objectName().startsWith(QLatin1String("qt_")) && widget->isVisibleTo(opened.dialog.get()))
      QTest::newRow(widget->objectName().toUtf8().constData()) << widget->objectName();
}

void DialogOptionsTest::escClosesFromEveryControl() {
  QFETCH(QString, control);
  OpenedDialog opened = OpenDialog({"200", "300", "0.5", "60"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  ShowEveryControl(dialog);
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  auto* target = dialog.findChild<QWidget*>(control);
  QVERIFY(target);
  target->setFocus(Qt::TabFocusReason);
  QVERIFY(QApplication::focusWidget());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QVERIFY2(!dialog.isVisible(), qPrintable(U("Esc in ") + control));
}

namespace {

// A value other than the default for every kept option, and what it
// makes of the dialog.
struct Sample {
  QVariant value;
  std::function<bool(LayoutsDialog&)> shown;
};

// A field of the pipe's, as typed.
QString PipeField(const LayoutsDialog& dialog, const char* name) {
  const auto* field = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
  return field ? field->text() : QString();
}

std::map<QString, Sample> Samples(const QString& folder) {
  auto shape = [](LayoutsDialog& d) { return d.Input() ? d.Input()->layout.shape : ElbowShape{}; };
  return {
      {"layouts/segments", {6, [=](LayoutsDialog& d) { return shape(d).segments == 6; }}},
      {"layouts/diameter_basis",
       {"inner", [=](LayoutsDialog& d) { return shape(d).diameter_basis == DiameterBasis::kInner; }}},
      {"layouts/radius_basis",
       {"throat", [=](LayoutsDialog& d) { return shape(d).radius_basis == RadiusBasis::kThroat; }}},
      {"layouts/seams", {"inner", [=](LayoutsDialog& d) { return shape(d).seams == SeamPlacement::kInner; }}},
      {"layouts/seam_angle",
       {"45", [](LayoutsDialog& d) { return LayoutsDialogProbe(d).Text(C::kSeamAngle) == "45"; }}},
      {"layouts/seam_allowance", {"5,5", [=](LayoutsDialog& d) { return shape(d).seam_allowance == 5.5; }}},
      {"layouts/joint_allowance", {"2", [=](LayoutsDialog& d) { return shape(d).joint_allowance == 2; }}},
      {"layouts/divisions", {"24", [=](LayoutsDialog& d) { return shape(d).divisions == 24; }}},
      {"layouts/marks",
       {"notches", [=](LayoutsDialog& d) { return shape(d).marks == MatchMarks::kNotches; }}},
      {"layouts/common_cut", {"true", [=](LayoutsDialog& d) { return shape(d).common_cut; }}},
      {"layouts/making", {"pipe", [](LayoutsDialog& d) { return d.FromPipe() && d.PipeWorkShown(); }}},
      {"layouts/root_gap", {"1.5", [=](LayoutsDialog& d) { return shape(d).root_gap == 1.5; }}},
      {"layouts/kerf", {"3", [](LayoutsDialog& d) { return PipeField(d, "EditKerf") == "3"; }}},
      {"layouts/pipe_lengths",
       {"6000, 11700", [](LayoutsDialog& d) { return PipeField(d, "EditPipeLengths") == "6000, 11700"; }}},
      {"layouts/remnants", {"2400", [](LayoutsDialog& d) { return PipeField(d, "EditRemnants") == "2400"; }}},
      {"layouts/bevel", {"30", [](LayoutsDialog& d) { return PipeField(d, "EditBevel") == "30"; }}},
      {"layouts/land", {"1.5", [](LayoutsDialog& d) { return PipeField(d, "EditLand") == "1.5"; }}},
      {"layouts/paper", {"A3", [](LayoutsDialog& d) { return d.ChosenPaper() == Paper::kA3; }}},
      {"layouts/folder",
       {folder, [=](LayoutsDialog& d) { return d.TargetPath(".dxf").startsWith(folder + "/"); }}},
      {"layouts/user_sheets",
       {QStringList{U("1400 × 4000")},
        [](LayoutsDialog& d) { return LayoutsDialogProbe(d).Find(C::kSheet, U("1400 × 4000")) > 0; }}},
      {"layouts/sheet",
       {U("1500 × 6000"),
        [](LayoutsDialog& d) {
          return d.SheetsChosen() && LayoutsDialogProbe(d).Text(C::kSheet) == U("1500 × 6000");
        }}},
      {"layouts/gap", {"6", [](LayoutsDialog& d) { return LayoutsDialogProbe(d).Text(C::kGap) == "6"; }}},
      {"layouts/margin",
       {"15", [](LayoutsDialog& d) { return LayoutsDialogProbe(d).Text(C::kMargin) == "15"; }}},
      {"layouts/nest_seconds",
       {"7.5", [](LayoutsDialog& d) { return LayoutsDialogProbe(d).Text(C::kNestSeconds) == "7.5"; }}},
      {"printer/calibration",
       {"98.6x100.4", [](LayoutsDialog& d) { return d.ChosenCalibration().x == 98.6; }}},
  };
}

}  // namespace

void DialogOptionsTest::keptOptionComesBackAndResets_data() {
  QTest::addColumn<QString>("key");
  for (const KeptOption& row : KeptOptions()) QTest::newRow(row.key) << QString::fromLatin1(row.key);
}

// Stored, an option shows in the dialog; closing stores it as it was;
// «Сбросить настройки» puts its default back and leaves no key, also
// after the dialog closes.
void DialogOptionsTest::keptOptionComesBackAndResets() {
  QFETCH(QString, key);
  const QString folder = QDir(dir_->path()).filePath(QStringLiteral("out"));
  QVERIFY(QDir().mkpath(folder));
  const std::map<QString, Sample> samples = Samples(folder);
  const auto sample = samples.find(key);
  QVERIFY2(sample != samples.end(), "a kept option without a sample value in this test");
  const KeptOption* row = nullptr;
  for (const KeptOption& each : KeptOptions())
    if (key == QLatin1String(each.key)) row = &each;
  QVERIFY(row && sample->second.value != row->initial);

  Store().setValue(key, sample->second.value);
  {
    OpenedDialog opened = OpenDialog({"530", "800", "8", "90"}, dir_->path());
    QVERIFY(sample->second.shown(*opened.dialog));
    QCOMPARE(row->write(*opened.dialog), sample->second.value);
    opened.dialog->reject();
  }
  QCOMPARE(Store().value(key), sample->second.value);
  OpenedDialog again = OpenDialog({"530", "800", "8", "90"}, dir_->path());
  LayoutsDialog& dialog = *again.dialog;
  const LayoutsDialogProbe ui(dialog);
  QVERIFY(sample->second.shown(dialog));

  ui.Click(C::kResetOptions);
  QVERIFY(!sample->second.shown(dialog));
  QCOMPARE(row->write(dialog), row->initial);
  QVERIFY(!Store().contains(key));
  QVERIFY(dialog.Input());  // the layout is made again with the default
  dialog.reject();
  QVERIFY(!Store().contains(key));
}

// The straight ends, the standard size and the number of elbows belong to
// one elbow: the next opening starts without them.
void DialogOptionsTest::elbowOptionsAreNotKept() {
  {
    OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
    LayoutsDialog& dialog = *opened.dialog;
    const LayoutsDialogProbe ui(dialog);
    ui.Enter(C::kTangentIn, QStringLiteral("100"));
    ui.Enter(C::kTangentOut, QStringLiteral("50"));
    QVERIFY(ui.Choose(C::kSheet, U("1000 × 2000")));
    ui.Enter(C::kQuantity, QStringLiteral("12"));
    QVERIFY(ui.Choose(C::kPreset, 2));  // the third size of the table
    dialog.reject();
  }
  OpenedDialog again = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *again.dialog;
  const LayoutsDialogProbe ui(dialog);
  QCOMPARE(ui.Text(C::kTangentIn), QStringLiteral("0"));
  QCOMPARE(ui.Text(C::kTangentOut), QStringLiteral("0"));
  QCOMPARE(ui.Text(C::kQuantity), QStringLiteral("1"));
  QCOMPARE(ui.Index(C::kPreset), 0);
  QCOMPARE(ui.Index(C::kSheet), 1);  // the sheet is the shop's
}

// A file as the dialog wrote it before the table: the seam angle only with
// the seams at an angle, the quantity kept.
void DialogOptionsTest::optionsStoredByAnEarlierVersionAreRead() {
  QFile file(QString::fromStdString(kConfigHome.OptionsFile()));
  QVERIFY(QDir().mkpath(QFileInfo(file).path()));
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(
      "[layouts]\nsegments=5\nseams=angle\nseam_angle=30\nseam_allowance=\"5,5\"\njoint_allowance=2\n"
      "paper=A2\nsheet=1500 \xc3\x97 6000\nuser_sheets=1400 \xc3\x97 4000, 1250 \xc3\x97 5000\ngap=6\n"
      "margin=12\nquantity=12\n\n[printer]\ncalibration=\"98.6,100.4\"\n");
  file.close();
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  QVERIFY(dialog.Input());
  const ElbowShape& shape = dialog.Input()->layout.shape;
  QCOMPARE(shape.segments, 5);
  QCOMPARE(shape.seams, SeamPlacement::kAngle);
  QCOMPARE(shape.seam_angle, 30.0);
  QCOMPARE(shape.seam_allowance, 5.5);
  QCOMPARE(shape.joint_allowance, 2.0);
  QCOMPARE(dialog.ChosenPaper(), Paper::kA2);
  QCOMPARE(ui.Text(C::kSheet), U("1500 × 6000"));
  QVERIFY(ui.Find(C::kSheet, U("1400 × 4000")) > 0);
  QVERIFY(ui.Find(C::kSheet, U("1250 × 5000")) > 0);
  QCOMPARE(ui.Text(C::kGap), QStringLiteral("6"));
  QCOMPARE(ui.Text(C::kMargin), QStringLiteral("12"));
  QCOMPARE(ui.Text(C::kQuantity), QStringLiteral("1"));
  QCOMPARE(dialog.ChosenCalibration().y, 100.4);
}

// After a size is chosen, the line under it names the elbow that will be
// cut: the user's S as it changes; once a basis or the segment count makes
// another elbow, the list is back at its first item and the line hidden.
void DialogOptionsTest::presetLineShowsTheElbowCut() {
  OpenedDialog opened = OpenDialog({"530", "800", "3", "60"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  const auto choose = [&ui] {
    const QString size = U("ОСТ 36-21-77 Dу 1000, 90°: D 1020, R 1500, N = 4");
    return ui.ChooseText(C::kPreset, size) ? ui.Index(C::kPreset) : -1;
  };
  const int index = choose();
  QVERIFY(index > 0);
  ui.Enter(C::kS, QStringLiteral("8"));
  QCOMPARE(ui.Index(C::kPreset), index);
  QVERIFY(ui.Shown(C::kPresetLine));
  QCOMPARE(ui.Text(C::kPresetLine),
           U("D = 1020 мм (наружный), Rsr = 1500 мм (до оси), S = 8 мм, Beta = 90°"));
  QCOMPARE(dialog.Input()->params.S, 8.0);

  const std::function<void()> changes[] = {
      // внутренний: D 1020 is now 1036 outside
      [&] { QVERIFY(ui.Choose(C::kDiameterBasis, static_cast<int>(DiameterBasis::kInner))); },
      [&] { QVERIFY(ui.Choose(C::kRadiusBasis, static_cast<int>(RadiusBasis::kHeel))); },
      [&] { ui.Enter(C::kSegments, 5); },
      [&] { ui.Enter(C::kBeta, QStringLiteral("60")); },
  };
  for (const auto& change : changes) {
    QVERIFY(ui.Choose(C::kPreset, -1));  // «свой (из окна)»
    choose();
    QVERIFY(ui.Shown(C::kPresetLine));
    change();
    QCOMPARE(ui.Index(C::kPreset), 0);
    QVERIFY(!ui.Shown(C::kPresetLine));
    QVERIFY(dialog.Input());  // the fields stay as they were made
  }
}

// As large as the screen's room (less the frame), or as the user left it.
void DialogOptionsTest::opensAsLargeAsTheScreenAndKeepsItsSize() {
  const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size() - QSize(16, 48);
  if (room.width() <= 1200 || room.height() <= 660)
    QSKIP("needs a screen larger than 1216 x 708 (ctest gives one)");
  {
    OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
    QCOMPARE(opened.dialog->size(), room.expandedTo(opened.dialog->minimumSizeHint()));
    opened.dialog->resize(room - QSize(40, 30));
    opened.dialog->reject();
  }
  OpenedDialog again = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  QCOMPARE(again.dialog->size(), (room - QSize(40, 30)).expandedTo(again.dialog->minimumSizeHint()));
  // The size is no option: a reset keeps it.
  LayoutsDialogProbe(*again.dialog).Click(C::kResetOptions);
  QVERIFY(Store().contains(QStringLiteral("layouts/dialog_size")));
}

// However many files a save names, the list scrolls and the dialog and its
// preview keep their size.
void DialogOptionsTest::writtenFilesScrollInsideTheList() {
  OpenedDialog opened = OpenDialog({"200", "300", "0.5", "60"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QVERIFY(!ui.Shown(C::kWritten));
  dialog.SaveAll();
  QVERIFY(shown_.empty());
  auto* written = dynamic_cast<WrittenList*>(ui.Widget(C::kWritten));
  QVERIFY(written);
  QCOMPARE(written->count(), 3);
  QVERIFY(ui.Shown(C::kWritten));
  QVERIFY(written->item(0)->text().startsWith(U("Записан: ")));
  QCoreApplication::processEvents();
  const QSize dialog_size = dialog.size();
  const int preview_height = ui.Preview().height();

  QStringList lines;
  for (int sheet = 1; sheet <= 60; ++sheet)
    lines << U("Записан: ") + dir_->path() + QStringLiteral("/200x300x0.5x60-sheet%1.dxf").arg(sheet);
  written->setText(lines.join(QLatin1Char('\n')));
  QCoreApplication::processEvents();
  QCOMPARE(dialog.size(), dialog_size);
  QCOMPARE(ui.Preview().height(),
           preview_height - written->sizeHintForRow(0) * (WrittenList::kLinesInView - 3));
  QCOMPARE(ui.Text(C::kWritten), lines.join(QLatin1Char('\n')));
  QVERIFY(written->verticalScrollBar()->maximum() > 0);
}

void DialogOptionsTest::openPdfSaysWhyNothingOpened_data() {
  QTest::addColumn<int>("status");   // of the xdg-open on the PATH
  QTest::addColumn<QString>("why");  // empty: no message
  QTest::newRow("opened") << 0 << QString();
  QTest::newRow("file missing") << 2 << U("файл не найден");
  QTest::newRow("no viewer installed")
      << 3 << U("не установлена программа для просмотра файлов PDF (xdg-open не нашла, чем открыть файл)");
  QTest::newRow("viewer failed") << 4 << U("программа просмотра не смогла открыть файл");
  QTest::newRow("unknown status") << 9 << U("xdg-open завершилась с ошибкой (код 9)");
}

// The desktop's own opener, an xdg-open of the test's on the PATH that
// ends with `status`: the message gives the reason its status means.
void DialogOptionsTest::openPdfSaysWhyNothingOpened() {
  QFETCH(int, status);
  QFETCH(QString, why);
  const QString bin = QDir(dir_->path()).filePath(QStringLiteral("bin"));
  QVERIFY(QDir().mkpath(bin));
  QFile opener(bin + QStringLiteral("/xdg-open"));
  QVERIFY(opener.open(QIODevice::WriteOnly));
  opener.write(QStringLiteral("#!/bin/sh\necho \"$1\" > \"%1/opened\"\nexit %2\n")
                   .arg(dir_->path())
                   .arg(status)
                   .toUtf8());
  opener.close();
  QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(bin) + ":" + path);
  OpenedDialog opened = OpenDialog({"200", "300", "0.5", "60"}, dir_->path());
  LayoutsDialogProbe(*opened.dialog).Click(C::kOpenPdf);
  qputenv("PATH", path);
  const QString pdf = QDir(dir_->path()).absoluteFilePath(QStringLiteral("200x300x0.5x60.pdf"));
  QTRY_VERIFY(QFile::exists(dir_->path() + QStringLiteral("/opened")));
  if (why.isEmpty()) {
    QTest::qWait(300);
    QVERIFY(shown_.empty());
    return;
  }
  QTRY_COMPARE(shown_.size(), size_t{1});
  QCOMPARE(shown_[0].text, U("Не удалось открыть файл ") + pdf + U(":\n") + why);
}

void DialogOptionsTest::previewKeepsTextsOnTheSheet_data() {
  QTest::addColumn<QString>("d");
  QTest::addColumn<QString>("rsr");
  QTest::addColumn<QString>("s");
  QTest::addColumn<QString>("beta");
  QTest::addColumn<QSize>("view");
  const QSize views[] = {{260, 180}, {420, 300}, {900, 600}};
  const char* elbows[][4] = {{"530", "800", "3", "90"},
                             {"200", "300", "0.5", "60"},
                             {"2.1", "3", "1", "60"},
                             {"1420", "2000", "12", "15"}};
  for (const auto& elbow : elbows)
    for (const QSize& view : views) {
      const QByteArray name = QByteArray(elbow[0]) + 'x' + elbow[1] + 'x' + elbow[2] + 'x' + elbow[3] +
                              " in " + QByteArray::number(view.width()) + 'x' +
                              QByteArray::number(view.height());
      QTest::newRow(name.constData()) << elbow[0] << elbow[1] << elbow[2] << elbow[3] << view;
    }
}

// Fitted into views from small to large, no text of the layout reaches the
// grey around the sheet: a text too long for the room it has on the sheet
// is drawn smaller, or shortened.
void DialogOptionsTest::previewKeepsTextsOnTheSheet() {
  QFETCH(QString, d);
  QFETCH(QString, rsr);
  QFETCH(QString, s);
  QFETCH(QString, beta);
  QFETCH(QSize, view);
  const std::string texts[] = {d.toStdString(), rsr.toStdString(), s.toStdString(), beta.toStdString()};
  OpenedDialog opened =
      OpenDialog({texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), texts[3].c_str()}, dir_->path());
  QVERIFY(opened.dialog->Input());
  LayoutPreview preview;
  preview.resize(view);
  preview.SetLayout(&opened.dialog->Input()->layout);
  preview.FitToView();
  QImage image(view, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    preview.Render(painter);
  }
  const PatternLayout& layout = opened.dialog->Input()->layout;
  // The outlines' antialiased pens may touch a pixel past the sheet's edge.
  const QRect sheet =
      QRectF(preview.ToWidget(Point{0, layout.height}), preview.ToWidget(Point{layout.width, 0}))
          .toAlignedRect()
          .adjusted(-2, -2, 2, 2);
  const QRgb grey = qRgb(0xc8, 0xc8, 0xc8);
  int outside = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!sheet.contains(x, y) && image.pixel(x, y) != grey) ++outside;
  QCOMPARE(outside, 0);
}

QTEST_MAIN(DialogOptionsTest)
#include "window_dialog_test.moc"
