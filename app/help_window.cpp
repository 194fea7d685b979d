#include "app/help_window.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

// Outside the namespace, as Qt's macro needs.
static void InitHelpResources() { Q_INIT_RESOURCE(help); }

namespace otvod4::app {
namespace {

constexpr const char* kHelpWindowName = "HelpWindow";

// A heading's anchor as the guide's links name it, the way the source
// tree's viewers make one: lower case, letters, digits, '-' and '_' kept,
// blanks made '-', the rest dropped ("Диалог «Раскрой и печать»" gives
// "диалог-раскрой-и-печать").
QString HeadingAnchor(const QString& heading) {
  QString anchor;
  for (const QChar c : heading.toLower()) {
    if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) {
      anchor += c;
    } else if (c == QLatin1Char(' ')) {
      anchor += QLatin1Char('-');
    }
  }
  return anchor;
}

// Qt's Markdown reader gives headings no anchors; the guide's contents
// link to them, so each heading gets its own.
void AnchorHeadings(QTextDocument* document) {
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 0 || block.text().isEmpty()) continue;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat anchor;
    anchor.setAnchor(true);
    anchor.setAnchorNames({HeadingAnchor(block.text())});
    cursor.mergeCharFormat(anchor);
  }
}

QWidget* MakeHelpWindow(QWidget* owner) {
  InitHelpResources();
  auto* window = new QWidget(owner, Qt::Window);
  window->setObjectName(QString::fromLatin1(kHelpWindowName));
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(QString::fromUtf8("Справка otvod4"));
  auto* layout = new QVBoxLayout(window);
  auto* browser = new QTextBrowser(window);
  browser->setObjectName(QStringLiteral("HelpText"));
  // The guide's own links between its pages stay inside the program; a
  // link to the web opens in the desktop's browser.
  browser->setOpenExternalLinks(true);
  QObject::connect(browser, &QTextBrowser::sourceChanged, browser,
                   [browser] { AnchorHeadings(browser->document()); });
  browser->setSource(QUrl(QString::fromLatin1(kHelpGuideUrl)), QTextDocument::MarkdownResource);
  layout->addWidget(browser);
  auto* close = new QPushButton(QString::fromUtf8("Закрыть"), window);
  QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
  layout->addWidget(close, 0, Qt::AlignRight);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
  window->resize(820, 700);
  return window;
}

}  // namespace

QWidget* ShowHelp(QWidget* from) {
  QWidget* owner = from->window();
  QWidget* window = nullptr;
  for (QWidget* child :
       owner->findChildren<QWidget*>(QString::fromLatin1(kHelpWindowName), Qt::FindDirectChildrenOnly))
    window = child;
  if (window == nullptr) window = MakeHelpWindow(owner);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

void AddHelpKey(QWidget* window) {
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
  key->setContext(Qt::WindowShortcut);
  QObject::connect(key, &QShortcut::activated, window, [window] { ShowHelp(window); });
}

}  // namespace otvod4::app
