// The layouts dialog derives its elbow once for what it shows: opening it
// with kept options lays the elbow out once (not once for the defaults and
// again for what was kept), and every change of an option once more.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "app/layouts_dialog.h"
#include "app/options_store.h"
#include "config_home.h"
#include "layout/pattern_outline.h"
#include "opened_dialog.h"

using namespace otvod4;

namespace {

const testing::ConfigHome kConfigHome;

}  // namespace

class ModelTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { app::OptionsStore().clear(); }

  void openingLaysTheElbowOutOnce_data() {
    QTest::addColumn<int>("segments");
    QTest::addColumn<QString>("marks");
    QTest::newRow("defaults") << 0 << QString();
    QTest::newRow("kept_segments") << 5 << QString();
    QTest::newRow("kept_segments_and_marks") << 7 << QStringLiteral("notches");
  }
  void openingLaysTheElbowOutOnce() {
    QFETCH(int, segments);
    QFETCH(QString, marks);
    {
      QSettings kept = app::OptionsStore();
      if (segments > 0) kept.setValue(QStringLiteral("layouts/segments"), segments);
      if (!marks.isEmpty()) kept.setValue(QStringLiteral("layouts/marks"), marks);
    }
    const long before = PieceBuildCount();
    testing::OpenedDialog opened = testing::OpenDialog({"530", "800", "3", "90"}, dir_.path());
    QVERIFY(opened.dialog);
    QCOMPARE(PieceBuildCount() - before, 1L);
    // And it is the elbow as kept.
    QVERIFY(opened.dialog->Input().has_value());
    QCOMPARE(opened.dialog->Input()->shape().segments, segments > 0 ? segments : kDefaultSegments);
    QCOMPARE(opened.dialog->Input()->shape().marks,
             marks.isEmpty() ? MatchMarks::kNone : MatchMarks::kNotches);
  }

 private:
  QTemporaryDir dir_;
};

QTEST_MAIN(ModelTest)
#include "window_model_test.moc"
