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
#include "app/plan_summary.h"
#include "app/platform_dialogs.h"
#include "app/sheet_planner.h"
#include "app/sheets_view.h"
#include "calc/execute.h"
#include "config_home.h"
#include "export/export_input.h"
#include "export/layout_files.h"
#include "export/tile_plan.h"
#include "layout/sheet_plan.h"
#include "opened_dialog.h"
#include "read_file.h"
#include "requests.h"

Q_DECLARE_METATYPE(otvod4::SheetOptions)

using namespace otvod4;
using namespace otvod4::app;
using otvod4::testing::Inputs;
using otvod4::testing::OpenDialog;
using otvod4::testing::OpenedDialog;
using otvod4::testing::Run;

namespace {

const otvod4::testing::ConfigHome kConfigHome;

// Long enough for a nesting run under the sanitizers on a busy machine.
constexpr int kPlanWait = 120000;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
QString U(const std::string& utf8) { return QString::fromStdString(utf8); }

QByteArray ReadFile(const QString& path) {
  return QByteArray::fromStdString(otvod4::testing::ReadFile(QFile::encodeName(path).toStdString()));
}

void ChooseSheet(LayoutsDialog& dialog, const QString& text) {
  const int index = dialog.ComboSheet->findText(text);
  QVERIFY2(index >= 0, qPrintable(text));
  dialog.ComboSheet->setCurrentIndex(index);
}

// The plan the core makes of the dialog's elbow for these options.
SheetPlan CorePlan(const LayoutsDialog& dialog, int quantity, const SheetOptions& options) {
  const OrRefusal<SheetPlan> made = PlanSheets({JobElbowOf(*dialog.Input(), quantity)}, options);
  if (const Refusal* refused = RefusalOf(made)) qFatal("the core refused: %s", refused->message.c_str());
  return std::get<SheetPlan>(made);
}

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

class SheetsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    shown_.clear();
    SetMessageSink([this](const ShownMessage& shown) { shown_.push_back(shown); });
    SetReplaceQuestion([this](const QStringList& existing) {
      asked_.push_back(existing);
      return ReplaceAnswer::kReplace;
    });
    asked_.clear();
    QSettings(QStringLiteral("otvod4"), QStringLiteral("otvod4")).clear();
  }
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
  void refusedSheetOptionBesideItsField_data();
  void refusedSheetOptionBesideItsField();
  void sheetTooSmallIsToldInTheView();
  void keepsTheUsersOwnSheetSize();
  void sheetFilesAreTheCommandLines();
  void saveRemovesTheEarlierPlansSurplusSheets();

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::vector<ShownMessage> shown_;
  std::vector<QStringList> asked_;
};

void SheetsDialogTest::noSheetByDefault() {
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  QCOMPARE(dialog.ComboSheet->currentIndex(), 0);
  QVERIFY(!dialog.SheetsChosen());
  QVERIFY(!dialog.Planner->Running());
  QCOMPARE(dialog.ViewTabs->currentIndex(), 0);
  QVERIFY(!dialog.EditQuantity->isEnabled());
  QVERIFY(dialog.ButtonSaveDxf->isEnabled());
  QCOMPARE(dialog.Sheets->Note(), U("Лист не выбран: раскрой одним листом по размеру деталей"));
  // The stock list, then the user's own entry.
  QStringList items;
  for (int i = 1; i < dialog.ComboSheet->count(); ++i) items << dialog.ComboSheet->itemText(i);
  QCOMPARE(items, (QStringList{U("1000 × 2000"), U("1250 × 2500"), U("1500 × 3000"), U("1500 × 6000"),
                               U("2000 × 6000"), U("Свой размер…")}));
  QStringList gaps;
  for (int i = 0; i < dialog.ComboGap->count(); ++i) gaps << dialog.ComboGap->itemText(i);
  QCOMPARE(gaps, (QStringList{U("6"), U("10"), U("15")}));
  QCOMPARE(dialog.ComboGap->currentText(), U("10"));
}

void SheetsDialogTest::showsThePlanTheCoreMakes_data() {
  QTest::addColumn<QString>("d");
  QTest::addColumn<int>("segments");
  QTest::addColumn<QString>("sheet");
  QTest::addColumn<QString>("gap");
  QTest::addColumn<int>("quantity");
  QTest::addColumn<SheetOptions>("options");
  QTest::addColumn<int>("sheets");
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
  OpenedDialog opened =
      OpenDialog({d_text.constData(), d == U("530") ? "800" : "1500", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  dialog.SpinSegments->setValue(segments);
  dialog.EditQuantity->setText(QString::number(quantity));
  dialog.ComboGap->setEditText(gap);
  QSignalSpy finished(dialog.Planner, &SheetPlanner::Finished);
  ChooseSheet(dialog, sheet);
  QVERIFY(dialog.Planner->Running());
  QVERIFY(!dialog.SheetPlanShown());
  QVERIFY(!dialog.ButtonSaveAll->isEnabled());  // the files wait for the plan
  QVERIFY(finished.wait(kPlanWait));
  QVERIFY(dialog.SheetPlanShown());

  const SheetPlan expected = CorePlan(dialog, quantity, options);
  const SheetPlan& shown = *dialog.SheetPlanShown();
  if (sheets > 0) QCOMPARE(static_cast<int>(shown.sheets.size()), sheets);
  QCOMPARE(shown.sheets.size(), expected.sheets.size());
  QCOMPARE(shown.utilisation, expected.utilisation);
  QCOMPARE(shown.remnant, expected.remnant);
  QCOMPARE(shown.pieces.size(), expected.pieces.size());
  // The sheet and its thickness (the elbow's S), then the core's summary.
  QStringList lines = {U("лист ") + sheet + U(", S = 3 мм")};
  for (const std::string& line : PlanSummaryLines(expected)) lines << U(line);
  QCOMPARE(dialog.LabelSheetPlan->text(), lines.join(QLatin1Char('\n')));
  QVERIFY(!dialog.LabelSheetPlan->isHidden());
  // The PDF's page count has a cutting-plan page a sheet besides the template's.
  const int pages = dialog.Plan()->page_count() + static_cast<int>(shown.sheets.size());
  QVERIFY2(dialog.LabelSheetCount->text().endsWith(U(": ") + U(SheetCountText(pages))),
           qPrintable(dialog.LabelSheetCount->text()));
  QCOMPARE(dialog.Sheets->Plan(), &shown);
  for (std::size_t i = 0; i < expected.sheets.size(); ++i) {
    QCOMPARE(shown.sheets[i].utilisation, expected.sheets[i].utilisation);
    QVERIFY2(dialog.Sheets->SheetCaption(i).contains(U(UtilisationText(expected.sheets[i].utilisation))),
             qPrintable(dialog.Sheets->SheetCaption(i)));
    QVERIFY2(dialog.Sheets->SheetCaption(i).startsWith(
                 U("Лист %1 из %2, S = 3 мм: ").arg(i + 1).arg(expected.sheets.size())),
             qPrintable(dialog.Sheets->SheetCaption(i)));
    // Every sheet drawn whole across the view.
    const QRectF drawn = dialog.Sheets->SheetRect(i);
    QVERIFY(drawn.width() > 0);
    QVERIFY(drawn.left() >= 0 && drawn.right() <= dialog.Sheets->width());
  }
  QVERIFY(dialog.ButtonSaveAll->isEnabled());
}

void SheetsDialogTest::changeRestartsThePlan_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("quantity");
  QTest::addColumn<SheetOptions>("options");
  QTest::addColumn<int>("segments");
  QTest::newRow("quantity") << U("EditQuantity") << U("2") << 2 << Options(1500, 6000) << 5;
  QTest::newRow("gap") << U("ComboGap") << U("15") << 1 << Options(1500, 6000, 15) << 5;
  QTest::newRow("margin") << U("EditMargin") << U("25") << 1 << Options(1500, 6000, 10, 25) << 5;
  QTest::newRow("nest time") << U("EditNestSeconds") << U("3") << 1 << Options(1500, 6000, 10, 10, 3) << 5;
  QTest::newRow("segments") << U("SpinSegments") << U("3") << 1 << Options(1500, 6000) << 3;
  QTest::newRow("elbow") << U("EditD") << U("426") << 1 << Options(1500, 6000) << 5;
  QTest::newRow("sheet") << U("ComboSheet") << U("2000 × 6000") << 1 << Options(2000, 6000) << 5;
}

void SheetsDialogTest::changeRestartsThePlan() {
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(int, quantity);
  QFETCH(SheetOptions, options);
  QFETCH(int, segments);
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  dialog.SpinSegments->setValue(5);
  QSignalSpy finished(dialog.Planner, &SheetPlanner::Finished);
  ChooseSheet(dialog, U("1500 × 6000"));
  QVERIFY(dialog.Planner->Running());
  // Changed while the first run is still going: it is dropped.
  if (field == U("SpinSegments")) {
    dialog.SpinSegments->setValue(text.toInt());
  } else if (field == U("ComboSheet")) {
    ChooseSheet(dialog, text);
  } else if (field == U("ComboGap")) {
    dialog.ComboGap->setEditText(text);
  } else {
    auto* edit = dialog.findChild<QLineEdit*>(field);
    QVERIFY(edit);
    edit->setText(text);
  }
  QVERIFY(dialog.Planner->Running());
  QVERIFY(!dialog.SheetPlanShown());
  QVERIFY(finished.wait(kPlanWait));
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
  QCOMPARE(U(shown.elbows.front().stem), (field == U("EditD") ? U("426x800x3x90") : U("530x800x3x90")) +
                                             U("-n") + QString::number(segments));
  const SheetPlan expected = CorePlan(dialog, quantity, options);
  QCOMPARE(shown.sheets.size(), expected.sheets.size());
  QCOMPARE(shown.utilisation, expected.utilisation);
  // The dropped run's thread ends on its own.
  QTRY_COMPARE_WITH_TIMEOUT(dialog.Planner->Threads(), std::size_t{0}, kPlanWait);
  QCOMPARE(finished.count(), 1);
}

void SheetsDialogTest::cancelLeavesNoPlanAndSaysSo() {
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  dialog.SpinSegments->setValue(5);
  dialog.EditQuantity->setText(QStringLiteral("4"));
  QSignalSpy finished(dialog.Planner, &SheetPlanner::Finished);
  ChooseSheet(dialog, U("1500 × 6000"));
  QVERIFY(dialog.ButtonCancelSheets->isEnabled());
  QVERIFY(!dialog.ProgressSheets->isHidden());
  QTest::mouseClick(dialog.ButtonCancelSheets, Qt::LeftButton);
  QVERIFY(finished.wait(kPlanWait));
  QVERIFY(!dialog.SheetPlanShown());
  QCOMPARE(dialog.Sheets->Plan(), nullptr);
  QCOMPARE(dialog.LabelSheetStatus->text(), U("раскрой отменен"));
  QCOMPARE(dialog.Sheets->Note(), U("раскрой отменен"));
  QVERIFY(dialog.ProgressSheets->isHidden());
  QVERIFY(!dialog.ButtonCancelSheets->isEnabled());
  for (QPushButton* button :
       {dialog.ButtonSaveDxf, dialog.ButtonSaveSvg, dialog.ButtonSavePdf, dialog.ButtonSaveAll})
    QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
  // A change plans again.
  dialog.EditQuantity->setText(QStringLiteral("1"));
  QVERIFY(finished.wait(kPlanWait));
  QVERIFY(dialog.SheetPlanShown());
  QVERIFY(dialog.ButtonSaveAll->isEnabled());
}

void SheetsDialogTest::closingWhileNestingStopsTheWorker() {
  for (bool closed_first : {false, true}) {
    OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
    LayoutsDialog& dialog = *opened.dialog;
    dialog.SpinSegments->setValue(5);
    dialog.EditQuantity->setText(QStringLiteral("4"));
    ChooseSheet(dialog, U("1500 × 6000"));
    dialog.EditQuantity->setText(QStringLiteral("3"));  // two threads now
    QVERIFY(dialog.Planner->Threads() >= 1);
    if (closed_first) {
      dialog.reject();
      QVERIFY(!dialog.Planner->Running());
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
  dialog.SpinSegments->setValue(5);
  QSignalSpy finished(dialog.Planner, &SheetPlanner::Finished);
  ChooseSheet(dialog, U("1500 × 6000"));
  for (int quantity = 20; quantity >= 1; --quantity) {
    dialog.EditQuantity->setText(QString::number(quantity * 10));
    QVERIFY(dialog.Planner->Threads() <= 1);
    QVERIFY(dialog.Planner->Running());
    // Let the cancelled runs end now and then, as a typist's pauses do.
    if (quantity % 5 == 0) QTest::qWait(50);
    QVERIFY(dialog.Planner->Threads() <= 1);
  }
  QVERIFY(finished.wait(kPlanWait));
  QCOMPARE(finished.count(), 1);
  QVERIFY(dialog.SheetPlanShown());
  QCOMPARE(dialog.SheetPlanShown()->elbows.front().quantity, 10);
  QCOMPARE(dialog.Planner->Threads(), std::size_t{0});
  QVERIFY(!dialog.Planner->Running());
}

// Closing the dialog while a large job is planned (its pieces, strip block
// and nesting take seconds) and another request waits: nothing is planned
// any more, no request waits, and the one thread is told to stop, so the
// dialog's end does not wait for a plan nobody will see.
void SheetsDialogTest::closingMidPlanDropsEveryRequest() {
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  dialog.SpinSegments->setValue(10);
  dialog.EditNestSeconds->setText(QStringLiteral("3600"));
  dialog.EditQuantity->setText(QStringLiteral("1000"));
  QSignalSpy finished(dialog.Planner, &SheetPlanner::Finished);
  ChooseSheet(dialog, U("Свой размер…"));
  dialog.EditSheetSize->setText(QStringLiteral("700x1200"));
  dialog.EditQuantity->setText(QStringLiteral("999"));  // waits for the first run's thread
  QCOMPARE(dialog.Planner->Threads(), std::size_t{1});
  QVERIFY(dialog.Planner->Running());
  dialog.reject();
  QVERIFY(!dialog.Planner->Running());
  QVERIFY(dialog.Planner->Threads() <= 1);
  // The cancelled run's end tells nothing, and no waiting request starts.
  QTRY_COMPARE_WITH_TIMEOUT(dialog.Planner->Threads(), std::size_t{0}, kPlanWait);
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
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  dialog.ViewTabs->setCurrentIndex(1);
  QCoreApplication::processEvents();
  const QSize before = dialog.size();
  dialog.SpinSegments->setValue(5);
  dialog.EditNestSeconds->setText(QStringLiteral("0.01"));
  dialog.EditQuantity->setText(QStringLiteral("12"));
  QSignalSpy finished(dialog.Planner, &SheetPlanner::Finished);
  ChooseSheet(dialog, U("Свой размер…"));
  dialog.EditSheetSize->setText(QStringLiteral("700x1200"));
  QVERIFY(finished.wait(kPlanWait));
  QVERIFY(dialog.SheetPlanShown());
  const SheetPlan& shown = *dialog.SheetPlanShown();
  QVERIFY2(shown.sheets.size() >= 50, qPrintable(QString::number(shown.sheets.size())));
  QCoreApplication::processEvents();
  QCOMPARE(dialog.size(), before);
  QCOMPARE(dialog.LabelSheetPlan->text().count(QLatin1Char('\n')) + 1,
           static_cast<int>(shown.sheets.size()) + 3 + 1);
  QVERIFY(dialog.LabelSheetPlan->height() <=
          (PlanSummary::kShownLines + 1) * dialog.LabelSheetPlan->fontMetrics().lineSpacing());
  QVERIFY(dialog.LabelSheetPlan->verticalScrollBar()->maximum() > 0);
  // Every button still on the dialog.
  for (QPushButton* button : {dialog.ButtonSaveAll, dialog.ButtonSavePdf})
    QVERIFY(dialog.rect().contains(button->mapTo(&dialog, button->rect().bottomRight())));
  // A paint of what the scroll area shows draws the few sheets it reaches,
  // found from their rectangles: none beyond them, none of them missed.
  const QRectF area(0, dialog.Sheets->SheetRect(30).top() - 5, dialog.Sheets->width(), 300);
  const auto [first, last] = dialog.Sheets->SheetsIn(area);
  QVERIFY(first < last && last - first < 10);
  for (std::size_t i = 0; i < shown.sheets.size(); ++i) {
    const QRectF drawn = dialog.Sheets->SheetRect(i).adjusted(0, -dialog.fontMetrics().height(), 0, 0);
    if (drawn.intersects(area)) QVERIFY2(i >= first && i < last, qPrintable(QString::number(i)));
  }
  QVERIFY(shown.cut_short);
  QCOMPARE(dialog.LabelSheetStatus->text(),
           U("Раскрой по контуру не закончен за 0.01 с: детали стоят полосой. Чтобы дать ему больше "
             "времени, увеличьте «Время раскроя по контуру, с» (до 3600)"));
}

void SheetsDialogTest::refusedSheetOptionBesideItsField_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("message");
  auto message = [](const auto& parsed) { return U(RefusalOf(parsed)->message); };
  for (const char* size : {"1500", "1500x", "0x6000", "1500x200000", "abc"}) {
    QTest::addRow("sheet %s", size) << U("EditSheetSize") << U(size) << U("LabelSheetSizeError")
                                    << message(ParseSheetSize(size));
  }
  for (const char* gap : {"0", "-6", "x", "100001"})
    QTest::addRow("gap %s", gap) << U("ComboGap") << U(gap) << U("LabelGapError")
                                 << message(ParseSheetGap(gap));
  for (const char* margin : {"0", "ten"}) {
    QTest::addRow("margin %s", margin)
        << U("EditMargin") << U(margin) << U("LabelMarginError") << message(ParseSheetMargin(margin));
  }
  for (const char* quantity : {"0", "1001", "2.5", ""}) {
    QTest::addRow("quantity '%s'", quantity)
        << U("EditQuantity") << U(quantity) << U("LabelQuantityError") << message(ParseQuantity(quantity));
  }
  for (const char* seconds : {"0", "3601", "-1", "две"}) {
    QTest::addRow("nest time %s", seconds) << U("EditNestSeconds") << U(seconds) << U("LabelNestSecondsError")
                                           << message(ParseNestSeconds(seconds));
  }
  // The messages are the core's: a few spelt out, so a change of them is seen.
  QTest::newRow("quantity text") << U("EditQuantity") << U("0") << U("LabelQuantityError")
                                 << U("число отводов должно быть целым от 1 до 1000");
  QTest::newRow("gap text") << U("ComboGap") << U("0") << U("LabelGapError")
                            << U("зазор между деталями должен быть больше 0 и не больше 100 м");
}

void SheetsDialogTest::refusedSheetOptionBesideItsField() {
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(QString, label);
  QFETCH(QString, message);
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  ChooseSheet(dialog, field == U("EditSheetSize") ? U("Свой размер…") : U("1500 × 6000"));
  QVERIFY(!dialog.EditSheetSize->isHidden() || field != U("EditSheetSize"));
  if (field == U("ComboGap")) {
    dialog.ComboGap->setEditText(text);
  } else {
    dialog.findChild<QLineEdit*>(field)->setText(text);
  }
  auto* error = dialog.findChild<QLabel*>(label);
  QVERIFY(error);
  QVERIFY(!error->isHidden());
  QCOMPARE(error->text(), message);
  QVERIFY(!dialog.Planner->Running());
  QVERIFY(!dialog.SheetPlanShown());
  QVERIFY(!dialog.ButtonSaveDxf->isEnabled());
  QCOMPARE(dialog.Sheets->Note(), U("Раскроя нет: исправьте параметры листа"));
  // Back to no sheet: the one-sheet layout is written again, the message gone.
  dialog.ComboSheet->setCurrentIndex(0);
  QVERIFY(error->isHidden());
  QVERIFY(dialog.ButtonSaveDxf->isEnabled());
}

void SheetsDialogTest::sheetTooSmallIsToldInTheView() {
  OpenedDialog opened = OpenDialog({"1020", "1500", "10", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  QSignalSpy finished(dialog.Planner, &SheetPlanner::Finished);
  ChooseSheet(dialog, U("Свой размер…"));
  dialog.EditSheetSize->setText(QStringLiteral("100x1000"));
  QVERIFY(finished.wait(kPlanWait));
  SheetOptions options = Options(100, 1000);
  const OrRefusal<SheetPlan> core = PlanSheets({JobElbowOf(*dialog.Input(), 1)}, options);
  QVERIFY(RefusalOf(core));
  QCOMPARE(dialog.LabelSheetStatus->text(), U(RefusalOf(core)->message));
  QVERIFY(!dialog.SheetPlanShown());
  QVERIFY(!dialog.ButtonSaveAll->isEnabled());
}

void SheetsDialogTest::keepsTheUsersOwnSheetSize() {
  {
    OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
    LayoutsDialog& dialog = *opened.dialog;
    ChooseSheet(dialog, U("Свой размер…"));
    dialog.EditSheetSize->setText(QStringLiteral("1400 x 4000"));
    dialog.ComboGap->setEditText(QStringLiteral("6"));
    dialog.EditMargin->setText(QStringLiteral("15"));
    dialog.EditQuantity->setText(QStringLiteral("3"));
    dialog.EditNestSeconds->setText(QStringLiteral("7.5"));
    dialog.reject();
  }
  {
    OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
    LayoutsDialog& dialog = *opened.dialog;
    QCOMPARE(dialog.ComboSheet->currentText(), U("1400 × 4000"));
    QCOMPARE(dialog.ComboSheet->findText(U("1400 × 4000")),
             dialog.ComboSheet->findText(U("Свой размер…")) - 1);
    QCOMPARE(dialog.ComboGap->currentText(), U("6"));
    QCOMPARE(dialog.EditMargin->text(), U("15"));
    QCOMPARE(dialog.EditQuantity->text(), U("1"));  // the number of elbows is one job's
    QCOMPARE(dialog.EditNestSeconds->text(), U("7.5"));
    QVERIFY(dialog.Planner->Running());  // the kept sheet is planned at once
    // A second size of the user's goes first; a stock size typed is not kept twice.
    ChooseSheet(dialog, U("Свой размер…"));
    dialog.EditSheetSize->setText(QStringLiteral("1500x6000"));
    dialog.reject();
  }
  {
    OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
    LayoutsDialog& dialog = *opened.dialog;
    QCOMPARE(dialog.ComboSheet->currentText(), U("1500 × 6000"));
    QCOMPARE(dialog.ComboSheet->count(), 1 + 5 + 1 + 1);
    QCOMPARE(dialog.ComboSheet->findText(U("1500 × 6000")), 4);
    ChooseSheet(dialog, U("Свой размер…"));
    dialog.EditSheetSize->setText(QStringLiteral("1000x1000"));
    dialog.reject();
  }
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  QCOMPARE(dialog.ComboSheet->itemText(6), U("1000 × 1000"));
  QCOMPARE(dialog.ComboSheet->itemText(7), U("1400 × 4000"));
  QCOMPARE(dialog.ComboSheet->currentText(), U("1000 × 1000"));
}

void SheetsDialogTest::sheetFilesAreTheCommandLines() {
  QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("dialog")));
  QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("reference")));
  const QString folder = QDir(dir_->path()).filePath(QStringLiteral("dialog"));
  const QString reference = QDir(dir_->path()).filePath(QStringLiteral("reference"));
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, folder);
  LayoutsDialog& dialog = *opened.dialog;
  dialog.SpinSegments->setValue(5);
  dialog.EditQuantity->setText(QStringLiteral("4"));
  QSignalSpy finished(dialog.Planner, &SheetPlanner::Finished);
  ChooseSheet(dialog, U("1500 × 6000"));
  QVERIFY(finished.wait(kPlanWait));
  QVERIFY(dialog.SheetPlanShown());
  const std::size_t sheets = dialog.SheetPlanShown()->sheets.size();
  QCOMPARE(sheets, std::size_t{2});
  dialog.SaveAll();
  QVERIFY(shown_.empty());
  QVERIFY(asked_.empty());
  QCOMPARE(Run(QStringLiteral(OTVOD4_CLI),
               {"--segments", "5", "--quantity", "4", "--sheet", "1500x6000", "--dxf", "--svg", "--pdf", "--",
                "530", "800", "3", "90"},
               reference),
           0);
  QStringList names;
  for (std::size_t i = 1; i <= sheets; ++i) {
    for (const char* extension : {".dxf", ".svg"}) {
      const QString name = QStringLiteral("530x800x3x90-n5-sheet%1%2").arg(i).arg(QLatin1String(extension));
      names << QDir::toNativeSeparators(QDir(folder).filePath(name));
      const QByteArray written = ReadFile(QDir(folder).filePath(name));
      QVERIFY2(!written.isEmpty(), qPrintable(name));
      QVERIFY2(written == ReadFile(QDir(reference).filePath(name)), qPrintable(name));
    }
  }
  names << QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("530x800x3x90-n5.pdf")));
  QVERIFY(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("530x800x3x90-n5.pdf"))));
  QCOMPARE(QDir(folder).entryList(QDir::Files).size(), QDir(reference).entryList(QDir::Files).size());
  QCOMPARE(dialog.LabelWritten->text().count(U("Записан: ")), static_cast<int>(2 * sheets + 1));
  // Saving again asks about every one of those files first.
  dialog.SaveAll();
  QCOMPARE(asked_.size(), std::size_t{1});
  QCOMPARE(asked_.front(), names);
}

// A save after a plan of fewer sheets names the earlier plan's surplus
// sheets in its question, then removes them and says so.
void SheetsDialogTest::saveRemovesTheEarlierPlansSurplusSheets() {
  OpenedDialog opened = OpenDialog({"530", "800", "3", "90"}, dir_->path());
  LayoutsDialog& dialog = *opened.dialog;
  dialog.SpinSegments->setValue(5);
  dialog.EditQuantity->setText(QStringLiteral("4"));
  QSignalSpy finished(dialog.Planner, &SheetPlanner::Finished);
  ChooseSheet(dialog, U("1500 × 6000"));
  QVERIFY(finished.wait(kPlanWait));
  QCOMPARE(dialog.SheetPlanShown()->sheets.size(), std::size_t{2});
  dialog.SaveDxf();
  dialog.SaveSvg();
  QVERIFY(asked_.empty());

  dialog.EditQuantity->setText(QStringLiteral("1"));
  QVERIFY(finished.wait(kPlanWait));
  QVERIFY(dialog.SheetPlanShown());
  QCOMPARE(dialog.SheetPlanShown()->sheets.size(), std::size_t{1});
  dialog.SaveDxf();
  const auto path = [&](const char* name) {
    return QDir::toNativeSeparators(QDir(dir_->path()).filePath(QLatin1String(name)));
  };
  QCOMPARE(asked_.size(), std::size_t{1});
  QCOMPARE(asked_.front(), (QStringList{path("530x800x3x90-n5-sheet1.dxf"),
                                        path("530x800x3x90-n5-sheet2.dxf") + U(kStaleMark),
                                        path("530x800x3x90-n5-sheet2.svg") + U(kStaleMark)}));
  QVERIFY(shown_.empty());
  QCOMPARE(QDir(dir_->path()).entryList(QDir::Files),
           (QStringList{"530x800x3x90-n5-sheet1.dxf", "530x800x3x90-n5-sheet1.svg"}));
  QCOMPARE(dialog.LabelWritten->text(), U("Записан: ") + path("530x800x3x90-n5-sheet1.dxf") +
                                            U("\nУдален устаревший: ") + path("530x800x3x90-n5-sheet2.dxf") +
                                            U("\nУдален устаревший: ") + path("530x800x3x90-n5-sheet2.svg"));
}

QTEST_MAIN(SheetsDialogTest)
#include "window_sheets_test.moc"
