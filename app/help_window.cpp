#include "app/help_window.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

// Outside the namespace, as Qt's macro needs.
static void InitHelpResources() { Q_INIT_RESOURCE(help); }

namespace otvod4::app {
namespace {

constexpr const char* kHelpWindowName = "HelpWindow";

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
