#pragma once
// The key filter of the number fields, shared by the window's four fields
// and the layouts dialog's: digits, the point and backspace pass, a comma
// goes in as the point, every other typed character is refused.  Text committed by a dead key, a compose
// sequence or an input method meets the same filter, character by
// character.
#include <QChar>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

namespace otvod4::app {

// A key as the field takes it: digits, the point and backspace as typed; a
// comma, the decimal separator of a Russian keyboard and what its keypad's
// decimal key types, as the point the conversion reads (dropped, "4,5"
// would read as 45, a tenfold thickness); anything else refused (QChar(0)).
inline QChar FieldKey(QChar key) {
  if (key == QLatin1Char(',')) return QLatin1Char('.');
  const bool passes =
      key == QChar(8) || key == QLatin1Char('.') || (key >= QLatin1Char('0') && key <= QLatin1Char('9'));
  return passes ? key : QChar(0);
}

// A typed text through FieldKey, character by character.
inline QString FieldText(const QString& typed) {
  QString passed;
  for (QChar key : typed)
    if (const QChar taken = FieldKey(key); !taken.isNull()) passed += taken;
  return passed;
}

// A key press that types into the field, rather than moving the focus,
// deleting, running a shortcut or closing a dialog (Esc, whose text is the
// control character ESC).
inline bool TypesCharacter(const QKeyEvent& event) {
  if (event.text().isEmpty()) return false;
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    case Qt::Key_Escape:
      return false;
    default:
      return true;
  }
}

// The filter on one event of a field, `filter` turning a typed text into
// what goes in: true when the event is eaten.  A typed character that the
// filter replaced goes in as its replacement, as typing it would: over the
// selection, at the cursor.  A dead key, a compose sequence or an input
// method hands the field its text in one commit: what passes goes in, what
// is refused goes nowhere; the text being composed is shown as it is.
template <typename Filter>
bool FilterFieldEvent(QLineEdit* field, QEvent* event, Filter filter) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key_event = static_cast<QKeyEvent*>(event);
    if (!TypesCharacter(*key_event)) return false;
    const QString typed = key_event->text();
    const QString passed = filter(typed);
    if (passed == typed) return false;
    if (!passed.isEmpty()) field->insert(passed);
    return true;
  }
  if (event->type() == QEvent::InputMethod) {
    auto* input = static_cast<QInputMethodEvent*>(event);
    const QString committed = input->commitString();
    const QString passed = filter(committed);
    if (passed != committed) input->setCommitString(passed);
  }
  return false;
}

}  // namespace otvod4::app
