// The layouts dialog on a 1366 × 768 screen (the screen forced on the
// offscreen platform): the dialog opens as large as the screen allows, and
// every control of the common job (the dimensions, the segments, the
// seams, the allowances, the sheet) is in view without scrolling the
// options panel, the preview tabs beside them.
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/layouts_dialog.h"
#include "app/layouts_dialog_probe.h"
#include "config_home.h"
#include "opened_dialog.h"

using namespace otvod4;
using namespace otvod4::app;
using C = otvod4::app::LayoutsControl;

namespace {

const otvod4::testing::ConfigHome kConfigHome;

}  // namespace

class DialogFitTest : public QObject {
  Q_OBJECT

 private slots:
  void commonJobInViewWithoutScrolling_data();
  void commonJobInViewWithoutScrolling();
};

void DialogFitTest::commonJobInViewWithoutScrolling_data() {
  QTest::addColumn<int>("control");
  const std::pair<const char*, C> rows[] = {
      {"D", C::kD},
      {"Rsr", C::kRsr},
      {"S", C::kS},
      {"Beta", C::kBeta},
      {"segments", C::kSegments},
      {"seams", C::kSeams},
      {"seam_allowance", C::kSeamAllowance},
      {"joint_allowance", C::kJointAllowance},
      {"sheet", C::kSheet},
  };
  for (const auto& [name, control] : rows) QTest::newRow(name) << static_cast<int>(control);
}

void DialogFitTest::commonJobInViewWithoutScrolling() {
  QFETCH(int, control);
  QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1366, 768));
  const QTemporaryDir dir;
  otvod4::testing::OpenedDialog opened = otvod4::testing::OpenDialog({"530", "800", "3", "90"}, dir.path());
  LayoutsDialog& dialog = *opened.dialog;
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QCoreApplication::processEvents();
  QVERIFY(dialog.height() <= 768 && dialog.width() <= 1366);
  const LayoutsDialogProbe ui(dialog);
  const QWidget* widget = ui.Widget(static_cast<C>(control));
  QVERIFY(widget && widget->isVisible());
  auto* panel = dialog.findChild<QScrollArea*>(QStringLiteral("OptionsPanel"));
  QVERIFY(panel);
  QCOMPARE(panel->verticalScrollBar()->value(), 0);
  const QRect in_panel(widget->mapTo(panel->viewport(), QPoint(0, 0)), widget->size());
  QVERIFY2(panel->viewport()->rect().contains(in_panel),
           qPrintable(QStringLiteral("%1,%2 %3x%4 outside the panel's %5 px")
                          .arg(in_panel.x())
                          .arg(in_panel.y())
                          .arg(in_panel.width())
                          .arg(in_panel.height())
                          .arg(panel->viewport()->height())));
  // The preview tabs take the rest of the width.
  const auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("ViewTabs"));
  QVERIFY(tabs && tabs->width() > dialog.width() / 2);
}

QTEST_MAIN(DialogFitTest)
#include "window_fit_test.moc"
