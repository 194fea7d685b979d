// What the window's start loads: shown and painted once, the process has
// neither Qt's print support nor the CUPS client (they come with the
// printing module, when the user prints), and no image plugin: the icon
// and the group box's frame are read as PNG, which Qt reads itself, so
// neither the SVG plugin nor any other is loaded for them.  A process of
// its own, since whatever another test loads stays loaded.
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "config_home.h"

namespace {

const otvod4::testing::ConfigHome kConfigHome;

// The shared objects mapped into this process whose path holds `part`.
QStringList MappedWith(const QString& part) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(no /proc/self/maps)")};
  QStringList found;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
    if (line.contains('/') && path.contains(part) && !found.contains(path)) found << path;
  }
  return found;
}

}  // namespace

class WindowStartTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    form_ = std::make_unique<otvod4::app::TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QVERIFY(!form_->findChildren<QGroupBox*>().isEmpty());  // its frame is painted with the window
    form_->repaint();
    QVERIFY(!form_->windowIcon().isNull());
  }
  void startLoadsNoPrintingNorImagePlugin_data() {
    QTest::addColumn<QString>("part");
    QTest::newRow("Qt print support") << QStringLiteral("libQt6PrintSupport");
    QTest::newRow("CUPS client") << QStringLiteral("libcups");
    QTest::newRow("image plugins") << QStringLiteral("/imageformats/");
    QTest::newRow("icon engines") << QStringLiteral("/iconengines/");
    QTest::newRow("Qt SVG") << QStringLiteral("libQt6Svg");
  }
  void startLoadsNoPrintingNorImagePlugin() {
    QFETCH(QString, part);
    const QStringList mapped = MappedWith(part);
    QVERIFY2(mapped.isEmpty(), qPrintable(mapped.join(QLatin1Char(' '))));
  }
  void cleanupTestCase() { form_.reset(); }

 private:
  std::unique_ptr<otvod4::app::TForm1> form_;
};

QTEST_MAIN(WindowStartTest)
#include "window_start_test.moc"
