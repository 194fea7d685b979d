#include "app/report_label.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>

namespace otvod4::app {
namespace {

// A menu item as Qt's text widgets write it: the text from Qt's own
// catalogue, then a tab and the shortcut.
QString MenuText(const char* source, QKeySequence::StandardKey key) {
  return QCoreApplication::translate("QWidgetTextControl", source) + QLatin1Char('\t') +
         QKeySequence(key).toString(QKeySequence::NativeText);
}

}  // namespace

ReportLabel::ReportLabel(QWidget* parent) : QLabel(parent) {
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setFocusPolicy(Qt::ClickFocus);
}

QString ReportLabel::SelectedLines() const {
  QString lines = selectedText();
  lines.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  lines.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return lines;
}

void ReportLabel::contextMenuEvent(QContextMenuEvent* event) {
  // A selectable plain label of this Qt offers no menu of its own.
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* copy = menu->addAction(MenuText("&Copy", QKeySequence::Copy),
                                  [this] { QApplication::clipboard()->setText(SelectedLines()); });
  copy->setEnabled(hasSelectedText());
  menu->addSeparator();
  menu->addAction(MenuText("Select All", QKeySequence::SelectAll),
                  [this] { setSelection(0, static_cast<int>(text().size())); });
  menu->popup(event->globalPos());
  event->accept();
}

}  // namespace otvod4::app
