#pragma once
// The key filter of the number fields, shared by the window's four fields
// and the layouts dialog's: digits, the point and backspace pass, every
// other typed character is refused.  Text committed by a dead key, a compose
// sequence or an input method meets the same filter, character by
// character.
#include <QChar>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QString>

namespace otvod4::app {

inline bool FieldKeyPasses(QChar key) {
  return key == QChar(8) || key == QLatin1Char('.') || (key >= QLatin1Char('0') && key <= QLatin1Char('9'));
}

// A key press that types into the field, rather than moving the focus,
// deleting or running a shortcut.
inline bool TypesCharacter(const QKeyEvent& event) {
  if (event.text().isEmpty()) return false;
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return false;
    default:
      return true;
  }
}

// The filter on one event of a field: true when it is eaten (a typed
// character refused); a committed text keeps only what passes.
inline bool FilterFieldEvent(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key_event = static_cast<QKeyEvent*>(event);
    if (!TypesCharacter(*key_event)) return false;
    for (QChar key : key_event->text())
      if (!FieldKeyPasses(key)) return true;
    return false;
  }
  if (event->type() == QEvent::InputMethod) {
    auto* input = static_cast<QInputMethodEvent*>(event);
    const QString committed = input->commitString();
    QString passed;
    for (QChar key : committed)
      if (FieldKeyPasses(key)) passed += key;
    if (passed != committed) input->setCommitString(passed);
  }
  return false;
}

}  // namespace otvod4::app
