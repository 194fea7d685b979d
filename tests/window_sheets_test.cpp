// The sheet plan in the dialog "Раскрой и печать": the sheet options, the
// «Листы» view and its background run, and the sheets' files, which must be
// the command line's for the same options.  Every wait is on the planner's
// Finished signal, never on a bare timer.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "app/layouts_dialog.h"
#include "app/layouts_dialog_probe.h"
#include "app/plan_summary.h"
#include "app/platform_dialogs.h"
#include "app/sheet_planner.h"
#include "app/sheets_view.h"
#include "calc/execute.h"
#include "config_home.h"
#include "export/export_input.h"
#include "export/layout_files.h"
#include "export/tiling.h"
#include "layout/sheet_plan.h"
#include "opened_dialog.h"
#include "read_file.h"
#include "requests.h"

// Registers SheetOptions with Qt's meta-type system so it can serve as a QTest data column; the
// addColumn<SheetOptions> and QFETCH(SheetOptions, …) calls below depend on it.
Q_DECLARE_METATYPE(otvod4::SheetOptions)

using namespace otvod4;
using namespace otvod4::app;
using C = otvod4::app::LayoutsControl;
using otvod4::testing::Inputs;
using otvod4::testing::OpenDialog;
using otvod4::testing::OpenedDialog;
using otvod4::testing::Run;

namespace {

// A single namespace-scope instance, built before QTEST_MAIN's main begins and destroyed after it
// returns, so it spans every test function.
const otvod4::testing::ConfigHome kConfigHome;

// Long enough for a nesting run under the sanitizers on a busy machine.
constexpr int kPlanWait = 120000;

// Both overloads read their bytes as UTF-8, so the Cyrillic captions written here compare equal to
// the dialog's text; the std::string overload takes the core's messages and summary lines.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
QString U(const std::string& utf8) { return QString::fromStdString(utf8); }

// Converts the path to the local 8-bit file name the std::string reader expects. The tests treat
// an empty result as a file not written.
QByteArray ReadFile(const QString& path) {
  return QByteArray::fromStdString(otvod4::testing::ReadFile(QFile::encodeName(path).toStdString()));
}

// A failed QVERIFY2 returns only from this helper, not from the calling test, and prints the text
// that could not be chosen; the caller still continues.
void ChooseSheet(LayoutsDialog& dialog, const QString& text) {
  QVERIFY2(LayoutsDialogProbe(dialog).ChooseText(C::kSheet, text), qPrintable(text));
}

// The plan the core makes of the dialog's elbow for these options.
SheetPlan CorePlan(const LayoutsDialog& dialog, int quantity, const SheetOptions& options) {
  // Builds a one-elbow job from the dialog's current input with the given quantity, so the
  // expectation uses exactly the elbow the dialog plans.
  const OrRefusal<SheetPlan> made = PlanSheets({JobElbowOf(*dialog.Input(), quantity)}, options);
  // A refusal here leaves no expected plan to compare against, so it aborts the whole run. Tests
  // that expect a refusal call PlanSheets themselves, as sheetTooSmallIsToldInTheView does.
  if (const Refusal* refused = RefusalOf(made)) qFatal("the core refused: %s", refused->message.c_str());
  // Safe to take the plan here, since the refusal case has already stopped the process.
  return std::get<SheetPlan>(made);
}

// The defaults are the core's own, so Options(1500, 6000) is the plan for untouched gap, margin
// and nest-time fields. Arguments are positional: the margin row writes Options(1500, 6000, 10,
// 25), spelling out gap 10 (the gap field's initial text) to reach the margin.
SheetOptions Options(double width, double length, double gap = kDefaultSheetGap,
                     double margin = kDefaultSheetMargin, double nest_seconds = kDefaultNestSeconds) {
  SheetOptions o;
  o.sheet = {width, length};
  o.gap = gap;
  o.margin = margin;
  o.nest_seconds = nest_seconds;
  return o;
}

}  // namespace

// Each private slot is a test function that QTest runs in turn, with init before each function or
// data row and cleanup after it; the three fields carry per-test state between the hooks and the
// tests.
class SheetsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // A fresh temporary folder per test means no earlier files can trigger a replace question.
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    shown_.clear();
    // Messages the dialog would show in a window are collected here instead, so a test can check
    // that shown_ is empty to mean no error was reported.
    SetMessageSink([this](const ShownMessage& shown) { shown_.push_back(shown); });
    // Each replace question's file list is recorded and answered with replace, so a save over
    // existing files proceeds without a blocking prompt.
    SetReplaceQuestion([this](const QStringList& existing) {
      asked_.push_back(existing);
      return ReplaceAnswer::kReplace;
    });
    asked_.clear();
    // Clears the kept sheet sizes and options, so what one test leaves behind
    // (keepsTheUsersOwnSheetSize keeps several) cannot reach the next; the sheet list starts from
    // the stock entries only.
    QSettings(QStringLiteral("otvod4"), QStringLiteral("otvod4")).clear();
  }
  // Destroying the QTemporaryDir deletes the folder and every file a save wrote into it.
  void cleanup() { dir_.reset(); }

  void noSheetByDefault();
  void showsThePlanTheCoreMakes_data();
  void showsThePlanTheCoreMakes();
  void changeRestartsThePlan_data();
  void changeRestartsThePlan();
  void cancelLeavesNoPlanAndSaysSo();
  void closingWhileNestingStopsTheWorker();
  void quickChangesKeepOneWorkerAndTellTheLatest();
  void closingMidPlanDropsEveryRequest();
  void summaryOfManySheetsScrollsInItsBox();
  void statusNamesThePlacementThatStood_data();
  void statusNamesThePlacementThatStood();
  void refusedSheetOptionBesideItsField_data();
  void refusedSheetOptionBesideItsField();
  void sheetTooSmallIsToldInTheView();
  void keepsTheUsersOwnSheetSize();
  void sheetFilesAreTheCommandLines();
  void saveRemovesTheEarlierPlansSurplusSheets();

 private:
  // Made in init and removed in cleanup; its path is where OpenDialog points the dialog's saves.
  std::unique_ptr<QTemporaryDir> dir_;
  // Filled by the message sink installed in init.
  std::vector<ShownMessage> shown_;
  // One entry per replace question, holding the file list the dialog asked about.
  std::vector<QStringList> asked_;
};

void SheetsDialogTest::noSheetByDefault() {
  // The third argument is the elbow's S; it appears in the captions as "S = 3 мм".
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  // Index 0 is the empty "no sheet" entry; Items(C::kSheet).mid(1) skips it, and Choose(C::kSheet,
  // QString()) goes back to it.
  QCOMPARE(ui.Index(C::kSheet), 0);
  QVERIFY(!dialog.SheetsChosen());
  QVERIFY(!ui.Planner().Running());
  QCOMPARE(ui.Index(C::kViewTabs), 0);
  // With no sheet chosen there is nothing to multiply, so the quantity field is off, while the
  // one-sheet layout can still be saved.
  QVERIFY(!ui.Enabled(C::kQuantity));
  QVERIFY(ui.Enabled(C::kSaveDxf));
  QCOMPARE(ui.Sheets().Note(), U("Лист не выбран: раскрой одним листом по размеру деталей"));
  // The stock list, then the user's own entry.
  QCOMPARE(ui.Items(C::kSheet).mid(1), (QStringList{U("1000 × 2000"), U("1250 × 2500"), U("1500 × 3000"),
                                                    U("1500 × 6000"), U("2000 × 6000"), U("Свой размер…")}));
  QCOMPARE(ui.Items(C::kGap), (QStringList{U("6"), U("10"), U("15")}));
  QCOMPARE(ui.Text(C::kGap), U("10"));
}

// A sheets value of -1 means the row does not fix the count; the shown plan is then compared only
// with the core's.
void SheetsDialogTest::showsThePlanTheCoreMakes_data() {
  QTest::addColumn<QString>("d");
  QTest::addColumn<int>("segments");
  QTest::addColumn<QString>("sheet");
  QTest::addColumn<QString>("gap");
  QTest::addColumn<int>("quantity");
  QTest::addColumn<SheetOptions>("options");
  QTest::addColumn<int>("sheets");
  // Four five-segment elbows on 1500 × 6000 must come out on exactly two sheets.
  QTest::newRow("530, five segments, four elbows on 1500 × 6000")
      << U("530") << 5 << U("1500 × 6000") << U("10") << 4 << Options(1500, 6000) << 2;
  QTest::newRow("530, plasma gap, one elbow on 1250 × 2500")
      << U("530") << 3 << U("1250 × 2500") << U("6") << 1 << Options(1250, 2500, 6) << -1;
  QTest::newRow("1020, split into plates on 1500 × 3000")
      << U("1020") << 4 << U("1500 × 3000") << U("15") << 1 << Options(1500, 3000, 15) << -1;
}

void SheetsDialogTest::showsThePlanTheCoreMakes() {
  QFETCH(QString, d);
  QFETCH(int, segments);
  QFETCH(QString, sheet);
  QFETCH(QString, gap);
  QFETCH(int, quantity);
  QFETCH(SheetOptions, options);
  QFETCH(int, sheets);
  const QByteArray d_text = d.toUtf8();
  // The 1020 row opens with 1500 as its second argument and the 530 rows with 800; the thickness
  // and angle are shared.
  OpenedDialog opened =
      OpenDialog({d_text.constData(), d == U("530") ? "800" : "1500", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  ui.Enter(C::kSegments, segments);
  ui.Enter(C::kQuantity, QString::number(quantity));
  ui.Enter(C::kGap, gap);
  // The spy is attached before the sheet is chosen, because choosing starts the run; a Finished
  // sent before the spy exists would be lost.
  QSignalSpy finished(&ui.Planner(), &SheetPlanner::Finished);
  ChooseSheet(dialog, sheet);
  // Planning runs in the background: immediately after the choice the run is going, nothing is
  // shown, and save-all waits.
  QVERIFY(ui.Planner().Running());
  QVERIFY(!dialog.SheetPlanShown());
  QVERIFY(!ui.Enabled(C::kSaveAll));  // the files wait for the plan
  QVERIFY(finished.wait(kPlanWait));
  QVERIFY(dialog.SheetPlanShown());

  // Computed after the wait, on the test's thread, from the same input, so both plans come from
  // one elbow and one set of options.
  const SheetPlan expected = CorePlan(dialog, quantity, options);
  const SheetPlan& shown = *dialog.SheetPlanShown();
  if (sheets > 0) QCOMPARE(static_cast<int>(shown.sheets.size()), sheets);
  QCOMPARE(shown.sheets.size(), expected.sheets.size());
  // Utilisation is compared exactly, so the dialog's run must yield the same numbers as a direct
  // core call.
  QCOMPARE(shown.utilisation, expected.utilisation);
  QCOMPARE(shown.remnant, expected.remnant);
  QCOMPARE(shown.pieces.size(), expected.pieces.size());
  // The sheet and its thickness (the elbow's S), then the core's summary.
  QStringList lines = {U("лист ") + sheet + U(", S = 3 мм")};
  for (const std::string& line : PlanSummaryLines(expected)) lines << U(line);
  QCOMPARE(ui.Text(C::kSheetPlan), lines.join(QLatin1Char('\n')));
  QVERIFY(!ui.Hidden(C::kSheetPlan));
  // The PDF's page count has a cutting-plan page a sheet besides the template's.
  const int pages = dialog.PageTiling()->page_count() + static_cast<int>(shown.sheets.size());
  QVERIFY2(ui.Text(C::kSheetCount).endsWith(U(": ") + U(PageCountText(pages))),
           qPrintable(ui.Text(C::kSheetCount)));
  // The view draws the very plan object the dialog holds, not a copy.
  QCOMPARE(ui.Sheets().Plan(), &shown);
  for (std::size_t i = 0; i < expected.sheets.size(); ++i) {
    QCOMPARE(shown.sheets[i].utilisation, expected.sheets[i].utilisation);
    QVERIFY2(ui.Sheets().SheetCaption(i).contains(U(UtilisationText(expected.sheets[i].utilisation))),
             qPrintable(ui.Sheets().SheetCaption(i)));
    // Captions count from 1: index 0 of a two-sheet plan reads "Лист 1 из 2, S = 3 мм: ".
    QVERIFY2(ui.Sheets().SheetCaption(i).startsWith(
                 U("Лист %1 из %2, S = 3 мм: ").arg(i + 1).arg(expected.sheets.size())),
             qPrintable(ui.Sheets().SheetCaption(i)));
    // Every sheet drawn whole across the view.
    const QRectF drawn = ui.Sheets().SheetRect(i);
    QVERIFY(drawn.width() > 0);
    // Each sheet's rectangle lies entirely between 0 and the view's width.
    QVERIFY(drawn.left() >= 0 && drawn.right() <= ui.Sheets().width());
  }
  QVERIFY(ui.Enabled(C::kSaveAll));
}

// Each row changes one field while the first run is still going, and gives the quantity, options
// and segment count the second run must use.
void SheetsDialogTest::changeRestartsThePlan_data() {
  QTest::addColumn<LayoutsControl>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("quantity");
  QTest::addColumn<SheetOptions>("options");
  QTest::addColumn<int>("segments");
  // Rows that leave quantity alone expect 1, the field's starting value.
  QTest::newRow("quantity") << C::kQuantity << U("2") << 2 << Options(1500, 6000) << 5;
  QTest::newRow("gap") << C::kGap << U("15") << 1 << Options(1500, 6000, 15) << 5;
  QTest::newRow("margin") << C::kMargin << U("25") << 1 << Options(1500, 6000, 10, 25) << 5;
  QTest::newRow("nest time") << C::kNestSeconds << U("3") << 1 << Options(1500, 6000, 10, 10, 3) << 5;
  QTest::newRow("segments") << C::kSegments << U("3") << 1 << Options(1500, 6000) << 3;
  QTest::newRow("elbow") << C::kD << U("426") << 1 << Options(1500, 6000) << 5;
  QTest::newRow("sheet") << C::kSheet << U("2000 × 6000") << 1 << Options(2000, 6000) << 5;
}

void SheetsDialogTest::changeRestartsThePlan() {
  QFETCH(LayoutsControl, field);
  QFETCH(QString, text);
  QFETCH(int, quantity);
  QFETCH(SheetOptions, options);
  QFETCH(int, segments);
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  ui.Enter(C::kSegments, 5);
  QSignalSpy finished(&ui.Planner(), &SheetPlanner::Finished);
  ChooseSheet(dialog, U("1500 × 6000"));
  QVERIFY(ui.Planner().Running());
  // Changed while the first run is still going: it is dropped.
  if (field == C::kSheet) {
    ChooseSheet(dialog, text);
  } else {
    ui.Enter(field, text);
  }
  QVERIFY(ui.Planner().Running());
  // The first run's result is never shown, even if it finished before the change.
  QVERIFY(!dialog.SheetPlanShown());
  QVERIFY(finished.wait(kPlanWait));
  // One Finished in all: the second run's.
  QCOMPARE(finished.count(), 1);  // the dropped run told nothing
  QVERIFY(dialog.SheetPlanShown());
  const SheetPlan& shown = *dialog.SheetPlanShown();
  QCOMPARE(shown.options.sheet, options.sheet);
  QCOMPARE(shown.options.gap, options.gap);
  QCOMPARE(shown.options.margin, options.margin);
  QCOMPARE(shown.options.nest_seconds, options.nest_seconds);
  QCOMPARE(shown.elbows.front().quantity, quantity);
  QCOMPARE(shown.elbows.front().shape.segments, segments);
  // The elbow is named as its layout files are, its segment count and all.
  QCOMPARE(U(shown.elbows.front().stem),
           (field == C::kD ? U("426x800x3x90") : U("530x800x3x90")) + U("-n") + QString::number(segments));
  const SheetPlan expected = CorePlan(dialog, quantity, options);
  QCOMPARE(shown.sheets.size(), expected.sheets.size());
  QCOMPARE(shown.utilisation, expected.utilisation);
  // The dropped run's thread ends on its own.
  QTRY_COMPARE_WITH_TIMEOUT(ui.Planner().Threads(), std::size_t{0}, kPlanWait);
  // Still one after the dropped thread has ended, so its end sent nothing.
  QCOMPARE(finished.count(), 1);
}

void SheetsDialogTest::cancelLeavesNoPlanAndSaysSo() {
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  ui.Enter(C::kSegments, 5);
  ui.Enter(C::kQuantity, QStringLiteral("4"));
  QSignalSpy finished(&ui.Planner(), &SheetPlanner::Finished);
  ChooseSheet(dialog, U("1500 × 6000"));
  // While the run is going, cancel is on and the progress bar is visible.
  QVERIFY(ui.Enabled(C::kCancelSheets));
  QVERIFY(!ui.Hidden(C::kProgressSheets));
  ui.Click(C::kCancelSheets);
  // A cancelled run still ends with Finished, which is what this wait relies on.
  QVERIFY(finished.wait(kPlanWait));
  QVERIFY(!dialog.SheetPlanShown());
  QCOMPARE(ui.Sheets().Plan(), nullptr);
  QCOMPARE(ui.Text(C::kSheetStatus), U("раскрой отменен"));
  QCOMPARE(ui.Sheets().Note(), U("раскрой отменен"));
  QVERIFY(ui.Hidden(C::kProgressSheets));
  QVERIFY(!ui.Enabled(C::kCancelSheets));
  // Unlike the no-sheet state, DXF is off as well: a cancelled sheet plan leaves nothing to write.
  for (const C button : {C::kSaveDxf, C::kSaveSvg, C::kSavePdf, C::kSaveAll})
    QVERIFY2(!ui.Enabled(button), qPrintable(LayoutsDialogProbe::ObjectName(button)));
  // A change plans again.
  ui.Enter(C::kQuantity, QStringLiteral("1"));
  QVERIFY(finished.wait(kPlanWait));
  QVERIFY(dialog.SheetPlanShown());
  QVERIFY(ui.Enabled(C::kSaveAll));
}

void SheetsDialogTest::closingWhileNestingStopsTheWorker() {
  // Runs twice: first destroying the dialog while it plans, then rejecting it first and destroying
  // it afterwards.
  for (bool closed_first : {false, true}) {
    OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
    LayoutsDialog& dialog = *opened.dialog;
    const LayoutsDialogProbe ui(dialog);
    ui.Enter(C::kSegments, 5);
    ui.Enter(C::kQuantity, QStringLiteral("4"));
    ChooseSheet(dialog, U("1500 × 6000"));
    // A second change while the first run is going, so the first run is cancelled and a new one is
    // requested.
    ui.Enter(C::kQuantity, QStringLiteral("3"));  // two threads now
    QVERIFY(ui.Planner().Threads() >= 1);
    if (closed_first) {
      dialog.reject();
      // Rejecting the dialog stops the planner before the dialog is destroyed.
      QVERIFY(!ui.Planner().Running());
    }
    opened.dialog.reset();  // waits for its threads; the sanitizers see the rest
  }
}

// Retyping the quantity digit by digit used to leave a planner thread per
// keystroke running; now a new request cancels the run before it and waits
// for its thread, and only the latest is told.
void SheetsDialogTest::quickChangesKeepOneWorkerAndTellTheLatest() {
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  ui.Enter(C::kSegments, 5);
  QSignalSpy finished(&ui.Planner(), &SheetPlanner::Finished);
  ChooseSheet(dialog, U("1500 × 6000"));
  // Twenty requests, quantities 200 down to 10; each cancels the one before it.
  for (int quantity = 20; quantity >= 1; --quantity) {
    ui.Enter(C::kQuantity, QString::number(quantity * 10));
    // Checked both before and after the pauses: at no point is there more than one planner thread.
    QVERIFY(ui.Planner().Threads() <= 1);
    QVERIFY(ui.Planner().Running());
    // Let the cancelled runs end now and then, as a typist's pauses do.
    if (quantity % 5 == 0) QTest::qWait(50);
    QVERIFY(ui.Planner().Threads() <= 1);
  }
  QVERIFY(finished.wait(kPlanWait));
  // Only the last request is reported.
  QCOMPARE(finished.count(), 1);
  QVERIFY(dialog.SheetPlanShown());
  // The last loop pass has quantity 1, entered as 10.
  QCOMPARE(dialog.SheetPlanShown()->elbows.front().quantity, 10);
  QCOMPARE(ui.Planner().Threads(), std::size_t{0});
  QVERIFY(!ui.Planner().Running());
}

// Closing the dialog while a large job is planned (its pieces, strip block
// and nesting take seconds) and another request waits: nothing is planned
// any more, no request waits, and the one thread is told to stop, so the
// dialog's end does not wait for a plan nobody will see.
void SheetsDialogTest::closingMidPlanDropsEveryRequest() {
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  // Ten segments, an hour of nesting and a thousand elbows make a run that takes seconds, so it is
  // still going when the dialog closes.
  ui.Enter(C::kSegments, 10);
  ui.Enter(C::kNestSeconds, QStringLiteral("3600"));
  ui.Enter(C::kQuantity, QStringLiteral("1000"));
  QSignalSpy finished(&ui.Planner(), &SheetPlanner::Finished);
  // Choosing the custom entry and then typing a size starts the first run; the size is what makes
  // it plannable.
  ChooseSheet(dialog, U("Свой размер…"));
  ui.Enter(C::kSheetSize, QStringLiteral("700x1200"));
  ui.Enter(C::kQuantity, QStringLiteral("999"));  // waits for the first run's thread
  // The first run's thread is the only one, and the second request is waiting for it.
  QCOMPARE(ui.Planner().Threads(), std::size_t{1});
  QVERIFY(ui.Planner().Running());
  dialog.reject();
  // Right after the reject nothing is planning, though the cancelled thread may still be winding
  // down.
  QVERIFY(!ui.Planner().Running());
  QVERIFY(ui.Planner().Threads() <= 1);
  // The cancelled run's end tells nothing, and no waiting request starts.
  QTRY_COMPARE_WITH_TIMEOUT(ui.Planner().Threads(), std::size_t{0}, kPlanWait);
  // Zero Finished signals: neither the cancelled run nor the waiting request reported anything.
  QCOMPARE(finished.count(), 0);
  QVERIFY(!dialog.SheetPlanShown());
  opened.dialog.reset();
}

// A plan of a sheet a piece has a summary line a sheet: the lines scroll
// in their own box, and the dialog keeps its size.  The nesting is given
// too little time, so the status says so and how to give it more.
void SheetsDialogTest::summaryOfManySheetsScrollsInItsBox() {
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  // Shown and exposed so that sizes and scroll ranges are real, and the «Листы» tab is chosen so
  // the sheet view is the one laid out.
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QVERIFY(ui.ChooseText(C::kViewTabs, U("Листы")));
  QCoreApplication::processEvents();
  // Taken before any plan exists, to show the long summary does not grow the dialog.
  const QSize before = dialog.size();
  ui.Enter(C::kSegments, 5);
  // 0.01 s is too short for the nesting, so the plan comes back cut short.
  ui.Enter(C::kNestSeconds, QStringLiteral("0.01"));
  ui.Enter(C::kQuantity, QStringLiteral("12"));
  QSignalSpy finished(&ui.Planner(), &SheetPlanner::Finished);
  ChooseSheet(dialog, U("Свой размер…"));
  ui.Enter(C::kSheetSize, QStringLiteral("700x1200"));
  QVERIFY(finished.wait(kPlanWait));
  QVERIFY(dialog.SheetPlanShown());
  const SheetPlan& shown = *dialog.SheetPlanShown();
  // Twelve elbows on a 700 × 1200 sheet must spread over at least 50 sheets.
  QVERIFY2(shown.sheets.size() >= 50, qPrintable(QString::number(shown.sheets.size())));
  QCoreApplication::processEvents();
  QCOMPARE(dialog.size(), before);
  // The sheet line plus the core's summary, which has one line per sheet and three more; with 50
  // sheets that is 54 lines, or 53 newlines.
  QCOMPARE(ui.Text(C::kSheetPlan).count(QLatin1Char('\n')) + 1,
           static_cast<int>(shown.sheets.size()) + 3 + 1);
  const auto* summary = qobject_cast<const PlanSummary*>(ui.Widget(C::kSheetPlan));
  // The box is capped at kShownLines + 1 line heights, and a positive scroll maximum shows the
  // rest scrolls inside it.
  QVERIFY(summary->height() <= (PlanSummary::kShownLines + 1) * summary->fontMetrics().lineSpacing());
  QVERIFY(summary->verticalScrollBar()->maximum() > 0);
  // Every button still on the dialog.
  for (const QWidget* button : {ui.Widget(C::kSaveAll), ui.Widget(C::kSavePdf)})
    QVERIFY(dialog.rect().contains(button->mapTo(&dialog, button->rect().bottomRight())));
  // A paint of what the scroll area shows draws the few sheets it reaches,
  // found from their rectangles: none beyond them, none of them missed.
  const QRectF area(0, ui.Sheets().SheetRect(30).top() - 5, ui.Sheets().width(), 300);
  // SheetsIn gives a half-open range [first, last) of sheet indices; fewer than ten is expected to
  // reach the band.
  const auto [first, last] = ui.Sheets().SheetsIn(area);
  QVERIFY(first < last && last - first < 10);
  for (std::size_t i = 0; i < shown.sheets.size(); ++i) {
    // Each rectangle is extended upward by one font height so that the caption above the sheet
    // counts as part of it.
    const QRectF drawn = ui.Sheets().SheetRect(i).adjusted(0, -dialog.fontMetrics().height(), 0, 0);
    // Any sheet touching the band, caption included, must be in the range, so none is missed.
    if (drawn.intersects(area)) QVERIFY2(i >= first && i < last, qPrintable(QString::number(i)));
  }
  // Set because the 0.01 s nesting ran out of time.
  QVERIFY(shown.cut_short);
  // The summary's first line names what stood; the status says the same.
  const QString stood = ui.Text(C::kSheetPlan).section(QLatin1Char('\n'), 1, 1).section(U(", раскрой "), -1);
  QCOMPARE(ui.Text(C::kSheetStatus), U("Раскрой по контуру не закончен за 0.01 с: детали стоят ") + stood +
                                         U(". Чтобы дать ему больше времени, увеличьте «Время раскроя по "
                                           "контуру, с» (до 3600)"));
}

void SheetsDialogTest::statusNamesThePlacementThatStood_data() {
  // Each row sets one placement flag, or none for the strip block, and gives the words both the
  // status and the summary use for it.
  QTest::addColumn<bool>("shelf");
  QTest::addColumn<bool>("filled");
  QTest::addColumn<bool>("nested");
  QTest::addColumn<QString>("words");
  QTest::newRow("strip block") << false << false << false << U("полосой");
  QTest::newRow("shelves") << true << false << false << U("по габаритам");
  QTest::newRow("fill") << false << true << false << U("блоками с заполнением");
  // Nested in one thickness, cut short in another.
  QTest::newRow("nesting") << false << false << true << U("по контуру");
}

// When the nesting runs out of time the status says how the pieces stand,
// in the words of the summary's first line, not always the strip block.
void SheetsDialogTest::statusNamesThePlacementThatStood() {
  QFETCH(bool, shelf);
  QFETCH(bool, filled);
  QFETCH(bool, nested);
  QFETCH(QString, words);
  // Built by hand, with no planning, so only the status and summary wording is under test.
  SheetPlan plan;
  plan.options.nest_seconds = 2;
  plan.shelf = shelf;
  plan.filled = filled;
  plan.nested = nested;
  // A plan that was not cut short has no status text.
  QCOMPARE(U(PlanStatusText(plan)), QString());
  plan.cut_short = true;
  // The nest time is written as given: 2 becomes "за 2 с".
  QCOMPARE(U(PlanStatusText(plan)), U("Раскрой по контуру не закончен за 2 с: детали стоят ") + words +
                                        U(". Чтобы дать ему больше времени, увеличьте «Время раскроя по "
                                          "контуру, с» (до 3600)"));
  const std::vector<std::string> lines = PlanSummaryLines(plan);
  // The first summary line ends with the same words, and the last line repeats them.
  QVERIFY(U(lines.front()).endsWith(U(", раскрой ") + words));
  QCOMPARE(U(lines.back()), U("раскрой не закончен за отведенное время: детали стоят ") + words);
}

void SheetsDialogTest::refusedSheetOptionBesideItsField_data() {
  QTest::addColumn<LayoutsControl>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<LayoutsControl>("label");
  QTest::addColumn<QString>("message");
  // Takes the refusal text from the core's own parser, so each row expects exactly what the core
  // says for that input.
  auto message = [](const auto& parsed) { return U(RefusalOf(parsed)->message); };
  // Missing length, empty length, zero width, an oversized length, and no number at all.
  for (const char* size : {"1500", "1500x", "0x6000", "1500x200000", "abc"}) {
    QTest::addRow("sheet %s", size) << C::kSheetSize << U(size) << C::kSheetSizeError
                                    << message(ParseSheetSize(size));
  }
  for (const char* gap : {"0", "-6", "x", "100001"})
    QTest::addRow("gap %s", gap) << C::kGap << U(gap) << C::kGapError << message(ParseSheetGap(gap));
  for (const char* margin : {"0", "ten"}) {
    QTest::addRow("margin %s", margin)
        << C::kMargin << U(margin) << C::kMarginError << message(ParseSheetMargin(margin));
  }
  // The empty quantity is a row of its own, shown in the row name between quotes.
  for (const char* quantity : {"0", "1001", "2.5", ""}) {
    QTest::addRow("quantity '%s'", quantity)
        << C::kQuantity << U(quantity) << C::kQuantityError << message(ParseQuantity(quantity));
  }
  for (const char* seconds : {"0", "3601", "-1", "две"}) {
    QTest::addRow("nest time %s", seconds)
        << C::kNestSeconds << U(seconds) << C::kNestSecondsError << message(ParseNestSeconds(seconds));
  }
  // The messages are the core's: a few spelt out, so a change of them is seen.
  QTest::newRow("quantity text") << C::kQuantity << U("0") << C::kQuantityError
                                 << U("число отводов должно быть целым от 1 до 1000");
  QTest::newRow("gap text") << C::kGap << U("0") << C::kGapError
                            << U("зазор между деталями должен быть больше 0 и не больше 100 м");
}

void SheetsDialogTest::refusedSheetOptionBesideItsField() {
  QFETCH(LayoutsControl, field);
  QFETCH(QString, text);
  QFETCH(LayoutsControl, label);
  QFETCH(QString, message);
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  // The size row needs the custom entry, so the size field is visible; other rows take a stock
  // sheet.
  ChooseSheet(dialog, field == C::kSheetSize ? U("Свой размер…") : U("1500 × 6000"));
  QVERIFY(!ui.Hidden(C::kSheetSize) || field != C::kSheetSize);
  ui.Enter(field, text);
  QVERIFY(!ui.Hidden(label));
  QCOMPARE(ui.Text(label), message);
  // A refused option starts no run, shows no plan and turns DXF off, and the view explains why.
  QVERIFY(!ui.Planner().Running());
  QVERIFY(!dialog.SheetPlanShown());
  QVERIFY(!ui.Enabled(C::kSaveDxf));
  QCOMPARE(ui.Sheets().Note(), U("Раскроя нет: исправьте параметры листа"));
  // Back to no sheet: the one-sheet layout is written again, the message gone.
  QVERIFY(ui.Choose(C::kSheet, QString()));
  QVERIFY(ui.Hidden(label));
  QVERIFY(ui.Enabled(C::kSaveDxf));
}

void SheetsDialogTest::sheetTooSmallIsToldInTheView() {
  // A 1020 elbow with thickness 10 cannot fit a 100 × 1000 sheet.
  OpenedDialog opened = OpenDialog({"1020", "1500", "10", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  QSignalSpy finished(&ui.Planner(), &SheetPlanner::Finished);
  ChooseSheet(dialog, U("Свой размер…"));
  ui.Enter(C::kSheetSize, QStringLiteral("100x1000"));
  // The run ends with Finished even when the core refuses.
  QVERIFY(finished.wait(kPlanWait));
  SheetOptions options = Options(100, 1000);
  const OrRefusal<SheetPlan> core = PlanSheets({JobElbowOf(*dialog.Input(), 1)}, options);
  QVERIFY(RefusalOf(core));
  // The status shows the core's refusal message verbatim.
  QCOMPARE(ui.Text(C::kSheetStatus), U(RefusalOf(core)->message));
  QVERIFY(!dialog.SheetPlanShown());
  QVERIFY(!ui.Enabled(C::kSaveAll));
}

// Four dialogs opened one after another; each scope ends its dialog before the next opens, and the
// next sees what the last one kept.
void SheetsDialogTest::keepsTheUsersOwnSheetSize() {
  {
    OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
    LayoutsDialog& dialog = *opened.dialog;
    const LayoutsDialogProbe ui(dialog);
    ChooseSheet(dialog, U("Свой размер…"));
    // Spaces around the x are accepted; the entry is listed as "1400 × 4000".
    ui.Enter(C::kSheetSize, QStringLiteral("1400 x 4000"));
    ui.Enter(C::kGap, QStringLiteral("6"));
    ui.Enter(C::kMargin, QStringLiteral("15"));
    ui.Enter(C::kQuantity, QStringLiteral("3"));
    ui.Enter(C::kNestSeconds, QStringLiteral("7.5"));
    dialog.reject();
  }
  {
    OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
    LayoutsDialog& dialog = *opened.dialog;
    const LayoutsDialogProbe ui(dialog);
    QCOMPARE(ui.Text(C::kSheet), U("1400 × 4000"));
    // A kept size of the user's sits directly before the custom entry.
    QCOMPARE(ui.Items(C::kSheet).indexOf(U("1400 × 4000")),
             ui.Items(C::kSheet).indexOf(U("Свой размер…")) - 1);
    QCOMPARE(ui.Text(C::kGap), U("6"));
    QCOMPARE(ui.Text(C::kMargin), U("15"));
    // Quantity is not kept: it returns to 1 on the next open.
    QCOMPARE(ui.Text(C::kQuantity), U("1"));  // the number of elbows is one job's
    QCOMPARE(ui.Text(C::kNestSeconds), U("7.5"));
    // Opening with a kept sheet already chosen starts planning at once, with no choice made.
    QVERIFY(ui.Planner().Running());  // the kept sheet is planned at once
    // A second size of the user's goes first; a stock size typed is not kept twice.
    ChooseSheet(dialog, U("Свой размер…"));
    // Typed in the custom form, a stock size selects the stock entry and adds nothing.
    ui.Enter(C::kSheetSize, QStringLiteral("1500x6000"));
    dialog.reject();
  }
  {
    OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
    LayoutsDialog& dialog = *opened.dialog;
    const LayoutsDialogProbe ui(dialog);
    QCOMPARE(ui.Text(C::kSheet), U("1500 × 6000"));
    // The empty entry, five stock sizes, the one user size and the custom entry make eight, so
    // 1500x6000 was not added twice.
    QCOMPARE(ui.Items(C::kSheet).size(), qsizetype{1 + 5 + 1 + 1});
    // Index 4 is the stock 1500 × 6000, counting the empty entry at 0.
    QCOMPARE(ui.Items(C::kSheet).indexOf(U("1500 × 6000")), 4);
    ChooseSheet(dialog, U("Свой размер…"));
    ui.Enter(C::kSheetSize, QStringLiteral("1000x1000"));
    dialog.reject();
  }
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  // The newest user size comes right after the five stock sizes, ahead of the earlier one.
  QCOMPARE(ui.Items(C::kSheet).at(6), U("1000 × 1000"));
  QCOMPARE(ui.Items(C::kSheet).at(7), U("1400 × 4000"));
  QCOMPARE(ui.Text(C::kSheet), U("1000 × 1000"));
}

void SheetsDialogTest::sheetFilesAreTheCommandLines() {
  // The dialog saves into one folder and the command line into another, so the two sets of files
  // can be compared name by name.
  QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("dialog")));
  QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("reference")));
  const QString folder = QDir(dir_->path()).filePath(QStringLiteral("dialog"));
  const QString reference = QDir(dir_->path()).filePath(QStringLiteral("reference"));
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, folder);
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  ui.Enter(C::kSegments, 5);
  ui.Enter(C::kQuantity, QStringLiteral("4"));
  QSignalSpy finished(&ui.Planner(), &SheetPlanner::Finished);
  ChooseSheet(dialog, U("1500 × 6000"));
  QVERIFY(finished.wait(kPlanWait));
  QVERIFY(dialog.SheetPlanShown());
  const std::size_t sheets = dialog.SheetPlanShown()->sheets.size();
  QCOMPARE(sheets, std::size_t{2});
  dialog.SaveAll();
  // The first save into an empty folder reports no message and asks no question.
  QVERIFY(shown_.empty());
  QVERIFY(asked_.empty());
  // The same elbow and options on the command line, run in the reference folder; exit code 0 is
  // required before comparing files.
  QCOMPARE(Run(QStringLiteral(OTVOD4_CLI),
               {"--segments", "5", "--quantity", "4", "--sheet", "1500x6000", "--dxf", "--svg", "--pdf", "--",
                "530", "800", "3", "90"},
               reference),
           0);
  QStringList names;
  // Sheets count from 1 in the file names, each with a DXF and an SVG.
  for (std::size_t i = 1; i <= sheets; ++i) {
    for (const char* extension : {".dxf", ".svg"}) {
      const QString name = QStringLiteral("530x800x3x90-n5-sheet%1%2").arg(i).arg(QLatin1String(extension));
      // Collected in the order the second save is expected to ask: sheet 1 DXF and SVG, sheet 2
      // DXF and SVG, then the PDF.
      names << QDir::toNativeSeparators(QDir(folder).filePath(name));
      const QByteArray written = ReadFile(QDir(folder).filePath(name));
      QVERIFY2(!written.isEmpty(), qPrintable(name));
      // Byte-for-byte equal to the command line's file of the same name.
      QVERIFY2(written == ReadFile(QDir(reference).filePath(name)), qPrintable(name));
    }
  }
  names << QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("530x800x3x90-n5.pdf")));
  QVERIFY(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("530x800x3x90-n5.pdf"))));
  // The same number of files in both folders, so neither side wrote an extra one.
  QCOMPARE(QDir(folder).entryList(QDir::Files).size(), QDir(reference).entryList(QDir::Files).size());
  // One "Записан: " per file written: 2 × 2 sheets + 1 PDF = 5.
  QCOMPARE(ui.Text(C::kWritten).count(U("Записан: ")), static_cast<int>(2 * sheets + 1));
  // Saving again asks about every one of those files first.
  dialog.SaveAll();
  // A single question covers all five files, not one per file.
  QCOMPARE(asked_.size(), std::size_t{1});
  QCOMPARE(asked_.front(), names);
}

// A save after a plan of fewer sheets names the earlier plan's surplus
// sheets in its question, then removes them and says so.
void SheetsDialogTest::saveRemovesTheEarlierPlansSurplusSheets() {
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  const LayoutsDialogProbe ui(dialog);
  ui.Enter(C::kSegments, 5);
  ui.Enter(C::kQuantity, QStringLiteral("4"));
  QSignalSpy finished(&ui.Planner(), &SheetPlanner::Finished);
  ChooseSheet(dialog, U("1500 × 6000"));
  QVERIFY(finished.wait(kPlanWait));
  QCOMPARE(dialog.SheetPlanShown()->sheets.size(), std::size_t{2});
  // Writes the DXF and SVG of both sheets; the folder was empty, so nothing is asked.
  dialog.SaveDxf();
  dialog.SaveSvg();
  QVERIFY(asked_.empty());

  // One elbow needs one sheet, so both files of sheet 2 belong to the earlier plan.
  ui.Enter(C::kQuantity, QStringLiteral("1"));
  QVERIFY(finished.wait(kPlanWait));
  QVERIFY(dialog.SheetPlanShown());
  QCOMPARE(dialog.SheetPlanShown()->sheets.size(), std::size_t{1});
  dialog.SaveDxf();
  const auto path = [&](const char* name) {
    return QDir::toNativeSeparators(QDir(dir_->path()).filePath(QLatin1String(name)));
  };
  QCOMPARE(asked_.size(), std::size_t{1});
  // Sheet 1's DXF is asked about as an existing file, and both sheet 2 files carry the stale mark.
  // The SVG is listed although only DXF is being saved.
  QCOMPARE(asked_.front(), (QStringList{path("530x800x3x90-n5-sheet1.dxf"),
                                        path("530x800x3x90-n5-sheet2.dxf") + U(kStaleMark),
                                        path("530x800x3x90-n5-sheet2.svg") + U(kStaleMark)}));
  QVERIFY(shown_.empty());
  // Sheet 1's SVG remains from the first save, untouched, while both files of sheet 2 are gone.
  QCOMPARE(QDir(dir_->path()).entryList(QDir::Files),
           (QStringList{"530x800x3x90-n5-sheet1.dxf", "530x800x3x90-n5-sheet1.svg"}));
  // One line per action: the file written, then each surplus file removed.
  QCOMPARE(ui.Text(C::kWritten), U("Записан: ") + path("530x800x3x90-n5-sheet1.dxf") +
                                     U("\nУдален устаревший: ") + path("530x800x3x90-n5-sheet2.dxf") +
                                     U("\nУдален устаревший: ") + path("530x800x3x90-n5-sheet2.svg"));
}

// QTEST_MAIN supplies main with a QApplication and runs every private slot. The moc include
// compiles the Q_OBJECT code for a class declared inside this .cpp.
QTEST_MAIN(SheetsDialogTest)
#include "window_sheets_test.moc"
