/*
 * Implements the report label. Its stale note is a child label that is hidden until SetStale gets
 * a non-empty note, and it is kept at the bottom-left on each resize. Its context menu is built
 * anew on each right-click from Qt's translated texts.
 */
#include "app/report_label.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <algorithm>

namespace otvod4::app {
namespace {

// A menu item as Qt's text widgets write it: the text from Qt's own
// catalogue, then a tab and the shortcut.
QString MenuText(const char* source, QKeySequence::StandardKey key) {
  // Translating in Qt's own context makes the item read as in Qt's text widgets once the Russian
  // catalogue is installed.
  return QCoreApplication::translate("QWidgetTextControl", source) + QLatin1Char('\t') +
         QKeySequence(key).toString(QKeySequence::NativeText);
}

}  // namespace

ReportLabel::ReportLabel(QWidget* parent) : QLabel(parent), stale_note_(new QLabel(this)) {
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setFocusPolicy(Qt::ClickFocus);
  stale_note_->setObjectName(QStringLiteral("LabelSpravkaStale"));
  stale_note_->setTextFormat(Qt::PlainText);
  stale_note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  stale_note_->setFrameShape(QFrame::Box);
  stale_note_->setMargin(2);
  stale_note_->setAutoFillBackground(true);
  // The note takes the tooltip colours so that it stands out from the dimmed report.
  QPalette note = stale_note_->palette();
  note.setColor(QPalette::Window, note.color(QPalette::ToolTipBase));
  note.setColor(QPalette::WindowText, note.color(QPalette::ToolTipText));
  stale_note_->setPalette(note);
  stale_note_->hide();
}

void ReportLabel::SetStale(const QString& note) {
  // Starting from the parent's palette each time means an empty note restores the undimmed colours
  // instead of keeping the earlier dimming.
  QPalette dimmed = parentWidget() ? parentWidget()->palette() : palette();
  if (!note.isEmpty()) {
    dimmed.setColor(QPalette::WindowText, dimmed.color(QPalette::Disabled, QPalette::WindowText));
    dimmed.setColor(QPalette::Text, dimmed.color(QPalette::Disabled, QPalette::Text));
  }
  setPalette(dimmed);
  // In the window's font, whatever size the report has had to take.
  if (parentWidget()) stale_note_->setFont(parentWidget()->font());
  stale_note_->setText(note);
  stale_note_->setVisible(!note.isEmpty());
  PlaceStaleNote();
}

// This checks isHidden rather than isVisible, so the answer is right even before the window is
// shown.
bool ReportLabel::IsStale() const { return !stale_note_->isHidden(); }

void ReportLabel::PlaceStaleNote() {
  stale_note_->adjustSize();
  // std::max keeps a note taller than the label pinned to the top edge instead of moving it above
  // the label.
  stale_note_->move(0, std::max(0, height() - stale_note_->height()));
}

void ReportLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  PlaceStaleNote();
}

QString ReportLabel::SelectedLines() const {
  QString lines = selectedText();
  // selectedText marks line breaks with Unicode separators, which other programs would not read as
  // new lines on the clipboard.
  lines.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  lines.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return lines;
}

void ReportLabel::contextMenuEvent(QContextMenuEvent* event) {
  // A selectable plain label of this Qt offers no menu of its own.
  auto* menu = new QMenu(this);
  // With WA_DeleteOnClose, each right-click's menu frees itself once closed.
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
