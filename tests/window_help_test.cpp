// The program's help: F1 and «Справка» in the main window, and F1 in the
// layouts dialog, open the Russian user's guide compiled into the program,
// with no network and no installed documents.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <memory>

#include "app/main_window.h"
#include "app/platform_dialogs.h"
#include "config_home.h"
#include "opened_dialog.h"
#include "read_file.h"

using namespace otvod4;
using namespace otvod4::app;

namespace {

const testing::ConfigHome kConfigHome;

// The guide's first heading as its source has it: "# Руководство ..." without the "# ".
QString GuideHeading() {
  const std::string guide = testing::ReadFile(OTVOD4_GUIDE);
  const std::string first = guide.substr(0, guide.find('\n'));
  return first.rfind("# ", 0) == 0 ? QString::fromStdString(first.substr(2)) : QString();
}

// The help window that belongs to `owner`'s window, or null.
QWidget* HelpOf(QWidget* owner) {
  return owner->window()->findChild<QWidget*>(QStringLiteral("HelpWindow"), Qt::FindDirectChildrenOnly);
}

// The first block of the help window's text: the guide's title.
QString ShownHeading(QWidget* help) {
  auto* browser = help->findChild<QTextBrowser*>(QStringLiteral("HelpText"));
  if (browser == nullptr) return QStringLiteral("<no text>");
  const QTextBlock first = browser->document()->firstBlock();
  return first.blockFormat().headingLevel() == 1 ? first.text() : QStringLiteral("<not a heading>");
}

// The anchors the guide's own contents link to: "(#главное-окно)".
QStringList ContentsLinks() {
  const QString guide = QString::fromStdString(testing::ReadFile(OTVOD4_GUIDE));
  QStringList links;
  for (qsizetype at = guide.indexOf(QStringLiteral("](#")); at >= 0;
       at = guide.indexOf(QStringLiteral("](#"), at + 1)) {
    const qsizetype start = at + 3;
    links << guide.mid(start, guide.indexOf(QLatin1Char(')'), start) - start);
  }
  return links;
}

// The anchor names the help window's text holds.
QStringList Anchors(QWidget* help) {
  QStringList names;
  auto* browser = help->findChild<QTextBrowser*>(QStringLiteral("HelpText"));
  for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
      names << fragment.fragment().charFormat().anchorNames();
  }
  return names;
}

}  // namespace

class HelpTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    SetMessageSink([](const ShownMessage&) {});
    QVERIFY(QDir::setCurrent(dir_.path()));
    QVERIFY(!GuideHeading().isEmpty());
  }

  void f1AndTheButtonOpenOneGuideInTheMainWindow() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(HelpOf(&form) == nullptr);
    QTest::keyClick(form.EditD, Qt::Key_F1);
    QWidget* help = HelpOf(&form);
    QVERIFY(help != nullptr);
    QVERIFY(help->isVisible() && help->isWindow());
    QCOMPARE(ShownHeading(help), GuideHeading());
    // Every link of the guide's contents finds its heading.
    const QStringList links = ContentsLinks();
    QVERIFY(links.size() >= 5);
    const QStringList anchors = Anchors(help);
    for (const QString& link : links) QVERIFY2(anchors.contains(link), qPrintable(link));
    // The field keeps its text: F1 is no character.
    QCOMPARE(form.EditD->text(), QStringLiteral("200"));
    // The button raises the same window, not a second one.
    QTest::mouseClick(form.ButtonSpravka, Qt::LeftButton);
    QCOMPARE(form.findChildren<QWidget*>(QStringLiteral("HelpWindow")).size(), qsizetype{1});
    // «Закрыть» closes it.
    auto* close = help->findChild<QPushButton*>();
    QVERIFY(close != nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(HelpOf(&form) == nullptr);
  }

  void f1InTheLayoutsDialogOpensTheGuideOverIt() {
    testing::OpenedDialog opened = testing::OpenDialog({"530", "800", "3", "90"}, dir_.path());
    QVERIFY(opened.dialog);
    QVERIFY(QTest::qWaitForWindowExposed(opened.dialog.get()));
    QTest::keyClick(opened.dialog.get(), Qt::Key_F1);
    QWidget* help = HelpOf(opened.dialog.get());
    QVERIFY(help != nullptr);
    QCOMPARE(ShownHeading(help), GuideHeading());
  }

 private:
  QTemporaryDir dir_;
};

QTEST_MAIN(HelpTest)
#include "window_help_test.moc"
