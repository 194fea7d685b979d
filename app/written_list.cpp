/*
 * Shows a text's lines as list rows, hidden while the text is empty. When shown, the list is fixed
 * to the height of at most kLinesInView rows. A copy action puts the selected rows, or every row
 * if none is selected, on the clipboard.
 */
#include "app/written_list.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QScrollBar>
#include <QStringList>
#include <algorithm>

namespace otvod4::app {

WrittenList::WrittenList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* copy = new QAction(QString::fromUtf8("Копировать"), this);
  copy->setShortcut(QKeySequence::Copy);
  // Ctrl+C fires only while this list has focus.
  copy->setShortcutContext(Qt::WidgetShortcut);
  connect(copy, &QAction::triggered, this, [this] {
    QStringList lines;
    // Walks rows in list order, so copied lines keep their order whatever the selection order.
    for (int row = 0; row < count(); ++row)
      if (selectedItems().isEmpty() || item(row)->isSelected()) lines << item(row)->text();
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
  });
  addAction(copy);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  hide();
}

void WrittenList::setText(const QString& text) {
  clear();
  if (text.isEmpty()) {
    hide();
    return;
  }
  addItems(text.split(QLatin1Char('\n')));
  const int lines = std::min(count(), kLinesInView);
  const int scroll_bar = horizontalScrollBar()->sizeHint().height();
  // Seven lines give min(7, 4) = 4 rows of the first row's height, plus both frame edges and room
  // for the horizontal scroll bar.
  setFixedHeight(lines * sizeHintForRow(0) + 2 * frameWidth() + scroll_bar);
  show();
}

QString WrittenList::text() const {
  QStringList lines;
  // Joins the rows back with '\n', so a non-empty text given to setText reads back unchanged.
  for (int row = 0; row < count(); ++row) lines << item(row)->text();
  return lines.join(QLatin1Char('\n'));
}

}  // namespace otvod4::app
